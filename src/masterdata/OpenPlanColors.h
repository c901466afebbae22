#pragma once
// Opens the plan colours dialog for other subsystems (the plan's pop-up menu).

class DbConnection;
class QWidget;

// Shows "Χρώματα πλάνου" modally; true when it was closed with OK (the colours were stored).
bool OpenBookingsPlanColors(QWidget* owner, DbConnection& db);
