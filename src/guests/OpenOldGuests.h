#pragma once
// Opens the former guests window ("Πελάτες"), the one instance of the program, kept between
// showings. A guest name (the returning-guest lookup) is searched by name at its showing.

#include <QString>
#include <QStringList>

class QWidget;
class DbConnection;

void ShowOldGuests(DbConnection& db, QWidget* owner, const QString& guestName = {});
// The returning-guest lookup: one of the names (a booking's or a room's) is chosen with the
// guest-name chooser and the former guests window searches it; nothing when it was not chosen
// or when every name is empty.
void ShowReturningGuest(DbConnection& db, QWidget* owner, const QStringList& names);
