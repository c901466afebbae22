#pragma once
// The short text lists about the guests in house: the count per nationality, the ages and the
// names per room, the average age and the rooms whose guests lack a passport number.

#include "guests/GuestEntries.h"
#include "platform/core/Clock.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// A room of the guests list: its number, its booking's stay and its five persons.
struct TGuestListRoom {
  QString room_number;
  QDate arrival;
  QDate departure;
  TGuestEntries guests;
};

// The rooms in house in room order, with their booking's arrival and departure: what the
// guests list shows, for a caller that has no list of its own.
extern const QString InHouseRoomsSql;
// Every row of a list that carries room_number, arrival, departure and the persons' columns;
// the list's current row does not move.
QList<TGuestListRoom> ReadInHouseRooms(const DbQuery& list);

// Every room's persons by nationality ("SELECT * FROM rooms"): one "%-20s %3d" line each in
// ascending count (equal counts in order of first appearance), a dash line and the TOTAL.
// Texts differing in a trailing blank are two nationalities. Empty when nobody has one.
QStringList NationalityLines(DbConnection& db);
// " %4s |  DD/MM | " and five "%-4s " age cells (this year minus the birth year, blank without a
// birthday) separated by " | ", one line per room.
QStringList AgeLines(const QList<TGuestListRoom>& rooms, const QDate& today = Today());
// " %4s| DD-MM |" and five "%-16s " name cells (16 characters) separated by "|".
QStringList NameLines(const QList<TGuestListRoom>& rooms);
QList<QDate> Birthdays(const QList<TGuestListRoom>& rooms);
// Rooms that arrived before today with a named person without passport:
// "Δωμάτια χωρίς διαβατήρια : \n101 205 ", or "Όλα εντάξει!".
QString EmptyPassportsMessage(const QList<TGuestListRoom>& rooms, const QDate& today = Today());
