#pragma once
// The program ends only through every open window's own close, so that what a person typed is
// kept or asked about as that window's close does it: a box is dismissed as its close dismisses
// it, the notes save, a row editor asks its question, a change window ends as its close ends it.
// Topmost first: the modal windows from the top of their stack down, then the others. A window
// that stays open (the person went back to it, or its save failed and she chose to stay) ends
// the round: the program stays, with that window in front. A box that tells her something (what
// was sent and what failed, a backup stopped, a document not printed) is read before the program
// ends: the round leaves it standing and goes on once she has closed it.

class QString;
class QWidget;

// Closes every visible window but main, topmost first. True when all of them closed.
bool CloseOtherWindows(QWidget* main);
// Marks a box as one that tells her something, which the end's round leaves for her to read.
void ReadBeforeTheEnd(QWidget* box);
// True while CloseOtherWindows runs.
bool ProgramEnding();
// For a window whose close could not store what was typed (its own close, or the program's end):
// says what failed (failure names what is not stored) and asks whether the window closes all the
// same, or at the program's end whether the program ends. True: without it; false («Όχι», or the
// question closed): the window stays with what was typed.
bool CloseWithoutStoring(const QString& failure);
