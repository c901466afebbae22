#pragma once
// The day view's data: the bookings that arrive and those that depart on one day, their
// statements and sort orders, the texts the grids show (marks included), the day caption, the
// names list of the arriving guests and the rows the two day printouts are made from. Nothing
// here touches a widget; the panel TAppDayView shows it.

#include "common/Printouts.h"
#include "common/BookingRecord.h"
#include "platform/db/DbQuery.h"
#include "platform/core/Clock.h"

#include "platform/db/DbTableModel.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// ---------------------------------------------------------------------------------------------
// Statements and sort orders
// ---------------------------------------------------------------------------------------------
enum TDayOrder { doRoom, doBookingNumber, doDeparture, doName };

// The ORDER BY text of an order.
QString DayOrderLine(TDayOrder order);

// The arrivals statement in its 14 lines; the last line is the order. A booking without a room,
// tour operator or room type is not an arrival (inner joins).
QStringList ArrivalsSqlLines(TDayOrder order);
// The departures statement in its 21 lines; the last line is the order. Statuses allocated,
// unallocated, checked in and checked out, in every order alike.
QStringList DeparturesSqlLines(TDayOrder order);

// The order a click on a column title asks for, by the column's field; false when that column
// does not sort.
bool ArrivalsOrderOfField(const QString& field, TDayOrder& order);
bool DeparturesOrderOfField(const QString& field, TDayOrder& order);

// The two lists of one day on one connection. The chosen orders stay when the day changes.
class TDayLists {
public:
  explicit TDayLists(DbConnection& db);

  DbQuery qryTodayArrivals;
  DbQuery qryTodayDepartures;

  QDate day() const { return day_; }
  void setDay(const QDate& day) { day_ = day; }
  TDayOrder arrivalsOrder() const { return arrivalsOrder_; }
  TDayOrder departuresOrder() const { return departuresOrder_; }

  // (Re)read one list, or both, for the day in the order in force.
  void OpenArrivals();
  void OpenDepartures();
  void Open();
  void Close();
  // Read again for the day in force; when that fails, the list keeps the rows it had.
  void RereadArrivals();
  void RereadDepartures();
  // Sets a list's query up as the rereading does (the day and the order in force), without
  // reading: for a list read elsewhere.
  void SetUpArrivals(DbQuery& list) const;
  void SetUpDepartures(DbQuery& list) const;

  // A title click: sets the order the field asks for and rereads that list; false (nothing
  // changes) when the field does not sort.
  bool SortArrivals(const QString& field);
  bool SortDepartures(const QString& field);
  // Sets an order and rereads the list.
  void SetArrivalsOrder(TDayOrder order);
  void SetDeparturesOrder(TDayOrder order);

private:
  QDate day_ = Today();
  TDayOrder arrivalsOrder_ = doBookingNumber;
  TDayOrder departuresOrder_ = doBookingNumber;
};

// Empties the note of a booking (the departures' "Διαγραφή σημείωσης"); no lock is taken.
void ClearBookingNote(DbConnection& db, int bookingId);
// Empties the notes of every booking of an open list ("Διαγραφή σημειώσεων"); no lock is taken.
void ClearBookingNotes(DbConnection& db, const DbQuery& list);

// "Τετάρτη 15/07/26  ( Σ )": the long weekday name of the regional settings, the date, and a
// mark for yesterday (Χ), today (Σ) or tomorrow (Α).
QString DayCaption(const QDate& shown, const QDate& today = Today());

// ---------------------------------------------------------------------------------------------
// Grid columns
// ---------------------------------------------------------------------------------------------
enum class TDayMark {
  None,           // the field's value as it is
  Arrived,        // "√" when checked in or out
  ArrivalRoom,    // the room, "*" in front when a room move is planned
  Children,       // the number only when above 0
  Departed,       // "√" when checked out
  Invoiced,       // "√" when a document was issued
  DepartureRoom,  // the room moved to when the move is done, else the room
  AirCondition,   // "√   " when air conditioning is rented
  SafeBox,        // "√   " when a safe box is rented
};

struct TDayColumn {
  const char* title;
  const char* field;  // empty: no field of its own (the mark alone)
  int width;
  bool centred;
  bool redTitle;  // red title; the others are maroon
  TDayMark mark;
};

extern const QList<TDayColumn> ArrivalColumns;
extern const QList<TDayColumn> DepartureColumns;

// The text a cell of a list shows: the mark of a marked column, else the field's value.
QString DayCellText(const DbQuery& list, int row, const TDayColumn& column);

// One list in a grid: the dataset model over the list with the day columns. Marked columns
// are drawn by the view (role DrawnRole); the text is the DisplayRole in both cases.
class TDayListModel : public DbTableModel {
public:
  static constexpr int DrawnRole = Qt::UserRole + 1;

  TDayListModel(DbQuery& list, const QList<TDayColumn>& columns, QObject* parent = nullptr);
  const QList<TDayColumn>& dayColumns() const { return columns_; }
  DbQuery& list() const { return query(); }

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

protected:
  QVariant cellValue(int row, int column) const override;

private:
  QList<TDayColumn> columns_;
};

// ---------------------------------------------------------------------------------------------
// Names of the day's arriving guests
// ---------------------------------------------------------------------------------------------
// The lines of the names list of the day: the date, a line of one space, the heading, dashes,
// and one line per arriving booking (cancelled ones left out) by booking number and room.
// Empty when nobody arrives that day.
QStringList ArrivalNamesLines(DbConnection& db, const QDate& day);

// ---------------------------------------------------------------------------------------------
// Rows of the day printouts
// ---------------------------------------------------------------------------------------------
// A day printout holds at most MaxDayListRows lines.
inline const QString ArrivalsOverflowMessage = QStringLiteral("Οι αφίξεις είναι πάνω από 100!");
inline const QString DeparturesOverflowMessage = QStringLiteral("Οι αναχωρήσεις είναι πάνω από 100!");
// The departures list has no room left for some of the day's air-conditioning switch-offs.
QString SwitchOffsLeftOutMessage(int count);

// The arrivals as the printout takes them: each booking with its tour operator's name, and
// whether it collects its balance (document kind receipt). Read from the rows of the open
// arrivals list in its order, at most MaxDayListRows; Overflow when the list holds more. The
// list is left on its first row.
struct TArrivalsPrintData {
  QList<TBooking> Bookings;
  QList<bool> Flags;
  bool Overflow = false;
};
TArrivalsPrintData ArrivalsPrintData(DbQuery& arrivals);

// The departures list as the printout takes it, from the rows of the open departures list in
// its order: one line per departing room (the room moved to when the move is done) with its
// late check-out, then the marker line and the rooms whose air conditioning is switched off
// that day without their stay ending, all within MaxDayListRows lines. Overflow when there are
// more departures than that; SwitchOffsLeftOut counts the switch-off rooms that found no line.
// No lines when the day has no departures. The list is left on its first row.
struct TDeparturesPrintData {
  QDate Day;
  QList<TDepartureLine> Lines;
  bool Overflow = false;
  int SwitchOffsLeftOut = 0;
};
TDeparturesPrintData DeparturesPrintData(DbConnection& db, DbQuery& departures);
