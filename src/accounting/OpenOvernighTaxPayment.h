#pragma once
// How a day's arrivals pay the stay fee, for other windows: shown modally on db and freed.

class DbConnection;
class QWidget;

void OpenOvernighTaxPayment(QWidget* owner, DbConnection& db);
