#pragma once
// Every modal showing of a window goes through ShowModal, so that a test can play the user:
// it installs a handler that fills the dialog's controls and returns the modal result, and no
// event loop ever waits for a person.

#include <QDialog>
#include <functional>

using TModalHandler = std::function<int(QDialog&)>;

// Shows the dialog modally (or hands it to the installed handler) and returns its result
// (QDialog::Accepted or QDialog::Rejected).
int ShowModal(QDialog& dialog);
// Installs a handler; an empty one restores the real modal loop.
void SetModalHandler(TModalHandler handler);
