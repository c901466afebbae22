#pragma once
// The balance windows for other windows: each opens on the given connection.

class DbConnection;
class QWidget;

// The kept balances of the operators paid by bank transfer (the main menu's instance).
void OpenTourOperBalance(QWidget* owner, DbConnection& db);
// The kept balances of the operators paid by card (the main menu's instance).
void OpenOnlineTOBalance(QWidget* owner, DbConnection& db);
// The quarterly document totals of the two hotels, modal.
void OpenOverbooking(QWidget* owner, DbConnection& db);
// The monthly guest shares of the two hotels, modal (the housekeeping history's "Ποσοστά").
void OpenCleaningPercentage(QWidget* owner, DbConnection& db);
