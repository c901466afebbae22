#pragma once
// The grid of the bookings list: its 27 columns and what each cell shows, over the rows the
// list fetched. Dates of day zero and zero counts stay blank, amounts are the exact money with
// two decimals, a booking moved on its break date shows its second room and that room's type,
// and the room, state and hotel cells carry the colours of the states and hotels. Nothing is
// read per cell: the room types of second rooms are read once per reload.

#include "platform/db/DbTableModel.h"

#include <QColor>
#include <cstdint>
#include <QHash>
#include <QList>
#include <QString>

enum class TBookingsCell {
  Plain,         // the field as stored
  DateOrBlank,   // the date; day zero blank
  DayAndDate,    // "Τετ  10/07"
  RoomType,      // the short name of the room's type (of the second room once moved)
  Room,          // "* " + second room once moved; blank when cancelled; state colour
  Tick,          // "√" when set
  CountOrBlank,  // the number only when above 0
  Amount,        // "1,234.50 " (exact, grouped, two decimals, one blank after)
  State,         // "Alloc  ", ... in the state's colour
  Invoiced,      // "Τιμολ  " when set
  Hotel,         // "■   " in the hotel's colour; blank for any other hotel
};

struct TBookingsColumn {
  const char* title;
  const char* field;  // empty: no field of the list
  int width;
  Qt::Alignment alignment;
  TBookingsCell cell;
  bool maroonTitle;
};

extern const QList<TBookingsColumn> BookingsColumns;

// The state texts of the "Κατάστ" column (statuses 0..6; others blank).
QString BookingStateText(int status);
// The colour code of a status (Allocated, ... from the colour parameters); false for a status
// without one (unconfirmed and unknown codes keep the grid's colour in the room column).
bool StateColorCode(int status, bool stateColumn, std::uint32_t& code);

class TBookingsGridModel : public DbTableModel {
public:
  explicit TBookingsGridModel(DbQuery& list, QObject* parent = nullptr);

  // Call after the list was (re)opened: reads the room types of the second rooms once.
  void reloadRows();

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
  // The field a column sorts by on a title click ("" for none).
  QString columnField(int column) const;

protected:
  QVariant cellValue(int row, int column) const override;

private:
  QColor foreground(int row, int column) const;
  int col(const char* name) const { return list().fieldIndex(QString::fromLatin1(name)); }
  DbQuery& list() const { return query(); }
  // Looks up the list's column of every grid column and of the fields the cells consult, once
  // per reload instead of by name per cell.
  void findColumns();

  QHash<QString, QString> secondRoomTypes_;
  QList<int> fieldOf_;  // the list's column of each grid column (-1 none)
  int status_ = -1, breakDone_ = -1, breakRoom_ = -1, roomTypeShort_ = -1, hotel_ = -1;
};
