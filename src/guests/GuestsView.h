#pragma once
// The logic of the guests in house window: the list's statement with its sort line, the sort
// state, the guest search, the charges of a room and the list's model with the hotel mark.

#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTableModel.h"

#include <QStringList>
#include <optional>

// The fifteen lines of the list's statement; the last is the sort line.
QStringList GuestsViewSqlLines(const QString& sortLine);

// Sort tags: 1 arrival, 2 departure, 3 room number.
struct TGuestsSort {
  int column = 3;
  bool ascending = true;
  // A choice of the same column turns the direction over; another column sorts it ascending.
  void choose(int tag);
  QString line() const;
};

// The first row from `from` on whose name_1..name_5 (each when not empty) begins with the text
// (exact, case-sensitive); -1 when none does or the text is empty.
int FindGuestRow(const DbQuery& list, int from, const QString& name);

// A charge's amount and the room's sum (edSummary) in the program's money format "#,##0.00";
// no sum (no charges) shows empty.
QString ChargeAmountText(Money amount);
QString ChargesTotalText(const std::optional<Money>& total);

extern const QString RoomChargesSql;  // :room_number, newest first

// The list: every room in house with the hotel mark "■" in the first column (its colour the
// booking's hotel, or the room's for a room without a booking) and, for a room without a
// booking, only the mark, the room type and the room number.
class TGuestsViewModel : public DbTableModel {
public:
  explicit TGuestsViewModel(DbQuery& query, QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // The hotel whose colour marks the row.
  int HotelOfRow(int row) const;
  bool RowHasBooking(int row) const;

protected:
  QVariant cellValue(int row, int column) const override;
};
