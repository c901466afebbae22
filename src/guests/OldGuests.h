#pragma once
// The archive of former guests (old_guests): the list statement with its search and sort, the
// counts over the listed rows, the delete, the change of a row and the copy of a stay's persons
// for the guests editor of a room in house.

#include "common/GuestRecords.h"
#include "guests/GuestEntries.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

// The search modes, numbered as the menu's tags ("Όλοι οι πελάτες" has none of its own).
enum class TOldGuestsMode { All = 0, Arrival = 1, Departure = 2, Period = 3, Surname = 4, Name = 5 };

struct TOldGuestsSearch {
  TOldGuestsMode mode = TOldGuestsMode::Period;
  QDate from;
  QDate to;
  QString name;              // as typed; trimmed and kept to 80 characters when used
  bool limitToYear = false;  // the name modes: only stays that arrived in year
  int year = 0;
};

// The default order of the list: the latest departures first.
extern const QString OldGuestsDefaultOrder;
// The ORDER BY text of a sort tag (1 arrival, 2 departure, 3 tour operator, 4..8 names 1..5).
QString OldGuestsOrder(int tag, bool ascending);

// The sort state: a new tag sorts ascending, the same tag again flips the direction.
struct TOldGuestsSort {
  int lastTag = -1;
  bool ascending = false;
  void Request(int tag);
};

// The list statement: every former guest for the owner (LEFT JOIN of the operators), only those
// whose operator exists for anyone else (INNER JOIN). A search adds its condition, a sort its
// order; the statement is composed whole each time, so condition and order always follow the
// join.
class TOldGuestsList {
public:
  explicit TOldGuestsList(bool owner = false) : owner_(owner) {}
  void SetOwner(bool owner) { owner_ = owner; }
  bool Owner() const { return owner_; }
  // Every row, no condition and no order ("Όλοι οι πελάτες").
  void Reset();
  void SetSearch(const TOldGuestsSearch& search);
  void SetOrder(const QString& order) { order_ = order; }
  const QString& Order() const { return order_; }
  QString Sql() const;
  // Gives the query the statement and the search's parameters, and opens it.
  void Open(DbQuery& query) const;

private:
  bool owner_;
  bool searched_ = false;
  TOldGuestsSearch search_;
  QString order_;
};

// "Αριθμός πελατών": one person for every row plus one for each of name_2..name_5 not empty.
int CountOldGuestPersons(const DbQuery& list);
// The birthdays 1..5 of every listed row.
QList<QDate> OldGuestBirthdays(const DbQuery& list);

// Deletes one row; false when no row has the id any more.
bool DeleteOldGuest(DbConnection& db, int oldGuestId);

// The rows of the e-mail export: guest name and address of every former guest with an address.
struct TGuestEmail {
  QString name;
  QString email;
};
QList<TGuestEmail> ReadGuestEmails(DbConnection& db);
