#pragma once
// What the toolkit's default error handler did for a window's handler: an error that reaches it
// (a database error, a money overflow) is shown with its own text in a message box, and the
// window stays open. Handlers run their work through RunShowingErrors, so no exception ever
// leaves a Qt slot.

#include <functional>

// Runs work; an exception is shown with ShowMessage. True when work ended without one.
bool RunShowingErrors(const std::function<void()>& work);
