#pragma once
// Opens the former guests window ("Πελάτες"), the one instance of the program, kept between
// showings. A guest name (the returning-guest lookup) is searched by name at its showing.

#include <QString>

class QWidget;
class DbConnection;

void ShowOldGuests(DbConnection& db, QWidget* owner, const QString& guestName = {});
