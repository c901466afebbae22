#pragma once
// The bookings list of one arrival year: its statement, views, sort orders, hotel choice and
// the filter's condition, without a widget. The statement is put together from fixed texts
// only; every date, year, name, number and id travels as a bound parameter.

#include "platform/core/Clock.h"
#include "platform/db/DbQuery.h"

#include <QCollatorSortKey>
#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// The sixteen views (the tags of the menu "Παρουσίαση" and of the quick buttons).
enum TBookingsView {
  bvYesterdayArrivals = 1,
  bvYesterdayDepartures,
  bvTodayArrivals,
  bvTodayDepartures,
  bvTomorrowArrivals,
  bvTomorrowDepartures,
  bvAll,
  bvAllocatedUnallocated,
  bvAllocated,
  bvUnallocated,
  bvCheckedIn,
  bvCheckedOut,
  bvCanceled,
  bvNoShow,
  bvUnconfirmed,
  bvFromToday,
};
inline constexpr int BookingsViewCount = 16;

// The seven sort orders (tags of the menu "Ταξινόμηση").
enum TBookingsSort {
  bsNone = 0,
  bsArrival = 1,
  bsDeparture,
  bsRoom,
  bsName,
  bsTourOper,
  bsBookingDate,
  bsBookingNumber,
};
inline constexpr int BookingsSortCount = 7;

// A WHERE condition with the values of its named parameters, in the order they were added.
struct TListCondition {
  QString where;
  QList<QPair<QString, QVariant>> params;

  void add(const QString& text) { where += (where.isEmpty() ? QString() : QStringLiteral(" AND ")) + text; }
  void bind(const QString& name, const QVariant& value) { params.append({name, value}); }
  QVariant param(const QString& name) const;
};

// The list's SELECT without WHERE and ORDER BY.
const QString& BookingsListSelect();
// The order until the first sort choice (newest booking date first).
const QString& DefaultBookingsOrder();

// The fixed condition of a view (1..16); throws std::out_of_range for any other tag.
const QString& ViewConditionText(int view);
// "", "( bookings.hotel_id = 1 ) AND " or "( bookings.hotel_id = 2 ) AND " for 0, 1, 2.
QString HotelConditionText(int hotelChoice);
// A view's condition for the year and day: the hotel text in front, the dates and the year bound.
TListCondition ViewCondition(int view, int hotelChoice, int viewYear, const QDate& today);

// The ORDER BY text of a sort tag (1..7), ascending or descending.
const QString& SortOrderText(int sort, bool descending);
// The sort tag a click on a column title asks for, by the column's field; bsNone for the others.
int SortOfField(const QString& field);

// The list's year when it is shown on the given day: the day's year, in November and December
// the next one.
int DefaultViewYear(const QDate& today);

// The whole statement: select, WHERE (left out when the condition is empty), ORDER BY.
QString BookingsListStatement(const TListCondition& condition, const QString& order);

// ---------------------------------------------------------------------------------------------
// The filter dialog's criteria and condition
// ---------------------------------------------------------------------------------------------
// The state boxes in the dialog's order and their codes.
inline constexpr std::array<int, 7> FilterStateCodes = {0, 1, 4, 2, 3, 5, 6};

struct TBookingsFilter {
  int tourOperId = -1;  // -1 none
  int hotelIndex = -1;  // -1 none, 0 hotel 1, 1 hotel 2
  QString name;         // trimmed by the caller
  QString bookingNumber;
  QDate fromBookingDate, toBookingDate;  // invalid: no bound
  QDate fromArrival, toArrival;
  QDate fromDeparture, toDeparture;
  // Checked state boxes in the order of FilterStateCodes; the dialog starts with all but
  // "Canceled".
  std::array<bool, 7> states = {true, true, false, true, true, true, true};
};

// The condition of the filter: the parts in the dialog's order, each value bound. An empty
// filter with no state box checked gives an empty condition. A typed name is matched as text:
// '%', '_' and '\' in it match only themselves.
TListCondition FilterCondition(const TBookingsFilter& filter);
// The condition of a day handed by the main window: not cancelled and arriving (or, when the
// departures day is set, departing) that day.
TListCondition DayCondition(const QDate& arrivalsDay, const QDate& departuresDay);
// The arrival's year AND condition; the year alone for an empty condition.
TListCondition WithViewYear(TListCondition condition, int viewYear);

// ---------------------------------------------------------------------------------------------
// The list's state
// ---------------------------------------------------------------------------------------------
class TBookingsList {
public:
  explicit TBookingsList(DbConnection& db);

  DbQuery qryBookings;

  int ViewYear = 0;
  int ViewTag = bvAll;
  int HotelChoice = 0;
  bool NextSortDescending = false;
  // The sort item shown checked (bsNone when none); "by booking date" is checked at the start.
  int CheckedSort = bsBookingDate;
  // The view item shown checked (0 none); a filter checks "Όλες οι κρατήσεις".
  int CheckedView = bvAll;
  // True while a restricting view or a filter is on (the window's "Φίλτρο" sign).
  bool FilterShown = false;

  const TListCondition& condition() const { return condition_; }
  const QString& order() const { return order_; }
  QString statement() const { return BookingsListStatement(condition_, order_); }

  // Applies a view (1..16) for the given day and opens the list.
  void ApplyView(int view, const QDate& today = Today());
  // The hotel menu: 0 both, 1, 2; the current view again.
  void SetHotel(int choice, const QDate& today = Today());
  // A sort choice (1..7); the condition stays. The rows already fetched are put in the new
  // order on the client (the order the statement now names, for the next reading).
  void ApplySort(int sort);
  // A title click on a column of the given field; false (nothing done) when it does not sort.
  bool TitleClick(const QString& field);
  // A filter's condition (from the dialog or a day): the year is added; the view and hotel
  // choice are not used. Opens the list.
  void ApplyFilter(const TListCondition& condition);
  // The pop-up's day and group filters: the condition under the hotel choice, no year added;
  // the sort order stays. Opens the list.
  void ApplyCondition(TListCondition condition);
  // Opens the list again with its statement in force, back on the booking it stood on when
  // that booking is still listed (else on the first row).
  void Refresh();
  // Sets a query up with the statement and values in force, without reading: for the list read
  // elsewhere.
  void SetUp(DbQuery& list) const;
  // Takes the rows of that statement read elsewhere (readAt: the reading's number), as Refresh
  // reads them.
  void Put(DbRowsRead&& rows, quint64 readAt);
  // How many times the list has been read from the server: a window can tell whether the rows
  // were read since a given moment.
  int Reads() const { return reads_; }

private:
  void open();
  // What a reading of the list leaves behind: the count, the order fetched, no sort keys yet.
  void fetched();
  // The reading, back on the booking the list stood on when it is still listed.
  void keepingBooking(const std::function<void()>& read);
  // Sets the order of a sort choice; returns whether it is the descending one.
  bool chooseSort(int sort);
  // Whether the rows in the list are the ones this list fetched for the condition in force.
  bool rowsAreOurs() const;
  // Puts the fetched rows in the order of a sort choice, as the server would.
  void sortFetchedRows(int sort, bool descending);

  // The sort keys of one column of the fetched rows, by the position each row was fetched at:
  // numbers (day numbers, lengths in bytes, 0/1 for a missing/present text) and the collator's
  // keys of the texts.
  struct TKeyColumn {
    std::vector<qint64> number;
    std::vector<std::optional<QCollatorSortKey>> text;
  };
  enum class TKeyKind { Text, Date, Length };
  const TKeyColumn& keyColumn(TKeyKind kind, int column);

  TListCondition condition_;
  QString order_;
  int reads_ = 0;
  // The order of the statement the rows were fetched by. The list alone opens qryBookings (the
  // window's refresh goes through Refresh), so the kept keys below belong to its rows.
  QString fetchedOrder_;
  // Keys made once per fetch, at the first sort that needs them (a re-sort only compares), and
  // where each row now shown was fetched.
  QHash<quint64, TKeyColumn> keys_;
  std::vector<int> fetchedAt_;
};
