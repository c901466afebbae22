#pragma once
// Every modal showing of a window goes through ShowModal, so that a test can play the user:
// it installs a handler that fills the dialog's controls and returns the modal result, and no
// event loop ever waits for a person.
//
// A window is deleted only when nothing of the program stands on it. A box, question or dialog
// shown over a window is that window's child (its parent is the window that was active), lives
// on the stack of the code that showed it, and runs a loop of its own; Qt deletes a window's
// children with it, so a window deleted from inside that loop (a job's end, a timer, another
// box's answer) would take the box from under its own loop; and a dialog's code still holds it
// after its loop (it reads it, shows a message next): the window waits until it has let it go.

#include <QDialog>
#include <functional>

using TModalHandler = std::function<int(QDialog&)>;

// Shows the dialog modally (or hands it to the installed handler) and returns its result
// (QDialog::Accepted or QDialog::Rejected).
int ShowModal(QDialog& dialog);
// Installs a handler; an empty one restores the real modal loop.
void SetModalHandler(TModalHandler handler);

// True while a window of the program stands on window: one of its child windows is shown, is
// still inside its modal loop, or is a dialog its code holds still (ShowModal).
bool SomethingStandsOn(const QWidget* window);
// Deletes window at once when nothing stands on it; otherwise hides it at once and deletes it
// once the last window standing on it has gone. The application object sends every deferred
// deletion of a window (deleteLater, a close of a window deleted on close) here too.
void DeleteWhenFree(QWidget* window);
