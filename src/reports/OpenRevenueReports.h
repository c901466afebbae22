#pragma once
// The revenue reports for other windows: each opens on the given connection.

class DbConnection;
class QWidget;

// Revenues per tour operator of one arrival year, modal.
void OpenBookingsRevenues(QWidget* owner, DbConnection& db);
// Revenues per month of the nights, a new window shown without a modal loop, freed on closing.
void OpenBookingsRevenuesPerMonth(QWidget* owner, DbConnection& db);
// Early-booking deposits per classic tour operator, modal.
void OpenLogisticsEarlyBookingsRevenues(QWidget* owner, DbConnection& db);
