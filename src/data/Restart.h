#pragma once
// Restarting the program: after a restore (and after the first start writes its colours) the
// running copy must give way to a fresh one that reads everything anew.

// Starts a new instance of the program's own executable (not waited for) and ends this one's
// event loop with exit code 0. The windows are not closed first, so the main window's close
// handler, and with it the backup on exit, does not run; nor does another window's: after a
// restore, what a window holds was typed against the database the restore replaced, and storing
// it would mix it into the restored one (the colour reset's restart comes before any window).
void RestartProgram();
