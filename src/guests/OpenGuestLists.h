#pragma once
// The lists of the guests in house, for the guests window's "Προβολή" menu and the main window.
// list: the guests window's list of rooms in house (room_number, arrival, departure and the
// persons' columns), walked in its order without moving its current row.

#include <QString>

class DbConnection;
class DbQuery;
class QWidget;

// Today's and tomorrow's birthdays; nothing is shown when there are none.
void ShowBirthdays(DbConnection& db, QWidget* parent = nullptr);
// "Εθνικότητες" of every room; nothing is shown when no guest has a nationality.
void ShowNationalities(DbConnection& db, QWidget* parent = nullptr);
// "Ηλικίες πελατών" per room of the list.
void ShowGuestAges(const DbQuery& list, QWidget* parent = nullptr);
// The average age of the list's guests in a message.
void ShowAverageAge(const DbQuery& list);
// The names per room: tag 1 shows them ("Ονόματα πελατών"), tag 2 prints them (PDF when pdf).
void ShowGuestNames(const DbQuery& list, int tag, bool pdf, QWidget* parent = nullptr);
// The rooms that arrived before today with a named guest without passport, in a message.
void ShowEmptyPassports(const DbQuery& list);
