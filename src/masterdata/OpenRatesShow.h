#pragma once
// The rates window ("Προβολή τιμών") for other subsystems: shown modally for looking prices up,
// and freed.

class DbConnection;
class QWidget;

void OpenRatesShow(QWidget* owner, DbConnection& db);
