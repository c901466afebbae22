#pragma once
// A start that checks itself and ends, for checking an installed program without a person:
// with the environment variable LUMARIN_START_CHECK set (to anything but empty), the program
// ends with exit code 0 as soon as its main window showed with the start-up completed and its
// help pages were found, and with exit code 3 at the first message box, question, file chooser
// or modal window before that (its text on the error output), or when the main window has not
// come within a minute. The reminders' windows that a completed start-up shows are closed as a
// user would close them. Without the variable the program runs as always.

class TAppLumarin;

bool StartCheckRequested();
// Replaces the dialog boxes and modal windows by the failure above and starts the minute.
void BeginStartCheck();
// After the main window's first showing: success or failure as above.
void EndStartCheck(const TAppLumarin& main);
