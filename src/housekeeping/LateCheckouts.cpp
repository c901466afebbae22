/*
 * Proposes a room and a price for a late check-out, stores it, and pays, lists, sums and deletes
 * the stored rows. Both ways of storing first bring the record into its stored form, then take a
 * server-wide lock, and inside it run one transaction that claims the room and writes the row. The
 * commands on existing rows are single statements without that lock. The proposal relies on shared
 * state: FindFreeRooms leaves its result in FreeRooms, and the seasons come from the global season
 * table.
 */
#include "housekeeping/LateCheckouts.h"

#include "common/NumberInput.h"
#include "common/ParamsBoard.h"
#include "common/ParamsGeneral.h"
#include "common/SqlConstants.h"
#include "common/Utf8.h"
#include "data/FreeRooms.h"
#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "data/ServerLock.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

#include <algorithm>
#include <functional>

int LateCheckoutAmount(const std::optional<TRates>& rates, const QDate& departure, const TSeasonTable& seasons,
                       int seasonCount, bool anyFreeRoom) {
  // Three cases give 0: no rates, no free room, and a departure that falls in no season.
  if (!rates || !anyFreeRoom) return 0;
  const int season = SeasonOfDay(departure, seasons, seasonCount);
  if (season == 0) return 0;
  // Seasons count from 1 and SeasonFields from 0, so season 1 reads the first rate field.
  const qint64 units = ((*rates).*TRates::SeasonFields[size_t(season - 1)]).units();
  const qint64 half = Money::Scale / 2;
  // Rounds to the nearest whole amount, halves away from zero: 42.50 becomes 43 and 42.49 becomes
  // 42. Integer division cuts towards zero, so a negative value is turned positive, rounded and
  // turned back.
  const qint64 whole = units >= 0 ? (units + half) / Money::Scale : -((-units + half) / Money::Scale);
  // The limits are applied while the value is still 64 bits wide, so the conversion to int cannot
  // overflow. A negative amount ends as 0.
  return int(std::clamp<qint64>(whole, 0, LateCheckoutMaxAmount));
}

TLateCheckoutProposal ProposeLateCheckout(DbConnection& db, int roomTypeId, const QString& ownRoom,
                                          const QDate& departure) {
  TLateCheckoutProposal p;
  // Searches the one night that starts on the departure day. The result arrives in the global
  // FreeRooms and is copied at once, before another search can replace it.
  FindFreeRooms(db, roomTypeId, departure, departure.addDays(1));
  p.Rooms = FreeRooms;
  // The guest's own room is preselected when it is free. Otherwise indexOf gives -1, which max
  // turns into 0, the first room. With no free room RoomIndex keeps its default.
  if (!p.Rooms.isEmpty()) p.RoomIndex = std::max(0, int(p.Rooms.indexOf(ownRoom)));
  TRates rates;
  const bool found = LoadRates(db, LateCheckOutRatesId, roomTypeId, departure.year(), rates);
  p.Amount = LateCheckoutAmount(found ? std::optional<TRates>(rates) : std::nullopt, departure, Seasons, SeasonCount,
                                !p.Rooms.isEmpty());
  return p;
}

namespace {
const QString MsgLateCheckoutConflict = QStringLiteral(
    "Η ημιδιαμονή ΔΕΝ αποθηκεύτηκε: άλλος σταθμός άλλαζε την ίδια στιγμή ημιδιαμονές ή κρατήσεις. Δοκιμάστε ξανά.");
const QString MsgLateCheckoutsBusy =
    QStringLiteral("Άλλος σταθμός καταχωρεί αυτή τη στιγμή ημιδιαμονή. Δεν αποθηκεύτηκε τίποτα: δοκιμάστε ξανά.");
const QString WritersLockName = QStringLiteral("lumarin_late_checkout_");
constexpr int WritersLockSeconds = 15;
}  // namespace

namespace {
// Trimming comes before cutting, so blanks in front do not use up the allowed characters.
TLateCheckout LateCheckoutAsStored(TLateCheckout r) {
  r.departure_room = CutToChars(r.departure_room.trimmed(), LateCheckoutRoomMaxChars);
  r.latecheckout_room = CutToChars(r.latecheckout_room.trimmed(), LateCheckoutRoomMaxChars);
  r.ammount = std::clamp(r.ammount, 0, LateCheckoutMaxAmount);
  return r;
}

// Inserts r (over 0), or writes it over the row over: false when that row is not there any more.
// made: the row an insert made, as soon as known.
bool WriteLateCheckoutRow(DbConnection& db, const TLateCheckout& r, int over, QVariant* made) {
  // One workstation at a time: the re-check's locking read of a day locks the gap of the day
  // index where the new row goes, so two desks storing at once would deadlock on each other.
  TServerLock writers(db, WritersLockName, WritersLockSeconds, MsgLateCheckoutsBusy);
  bool there = true;
  RunInTransaction(
      db,
      [&] {
        // Looked up inside the transaction that would write, so a row deleted meanwhile is
        // reported to the caller and nothing is claimed or written.
        if (over && !RowThere(db, LateCheckoutTable().table, QStringLiteral("latecheckout_id"), over)) {
          there = false;
          return;
        }
        // The claim shares the transaction with the write below, so the room cannot be taken
        // between the two. It is also given the row being overwritten, or 0 for a new one.
        ClaimLateCheckout(db, r.departure_room, r.latecheckout_room, r.departure, over);
        if (over) {
          WriteRecordOver(db, LateCheckoutTable(), r, QStringLiteral("latecheckout_id"), over);
          return;
        }
        DbQuery q(db);
        // The new key is handed out on failure too, before the error goes on unchanged: an insert
        // whose answer was lost may still have made a row, and the caller needs its key to look
        // for it.
        try {
          WriteLateCheckout(q, r);
        } catch (const DbError&) {
          if (made) *made = q.lastInsertId();
          throw;
        }
        if (made) *made = q.lastInsertId();
      },
      MsgLateCheckoutConflict);
  return there;
}
}  // namespace

bool SaveLateCheckout(DbConnection& db, TLateCheckout lateCheckout) {
  const TLateCheckout r = LateCheckoutAsStored(std::move(lateCheckout));
  // Tested after trimming, so a room of blanks alone also counts as empty and nothing is written.
  if (r.departure_room.isEmpty()) return false;
  WriteLateCheckoutRow(db, r, 0, nullptr);
  return true;
}

bool StoreLateCheckoutOnce(DbConnection& db, const TLateCheckout& lateCheckout, TStoreInDoubt& doubt,
                           const std::function<void(const QString&)>& told) {
  const TLateCheckout r = LateCheckoutAsStored(lateCheckout);
  if (r.departure_room.isEmpty()) return false;
  // Repeating a store whose outcome is unknown must not leave a second row. The first function
  // writes over the row a former try made and tells whether it was still there; the second inserts
  // a new one. Since 0 means insert to WriteLateCheckoutRow, the key passed on must be that of a
  // real row.
  return doubt.StoreOnce(
      db, RowLook(LateCheckoutTable().table, QStringLiteral("latecheckout_id")),
      [&](const QVariant& key) { return WriteLateCheckoutRow(db, r, key.toInt(), nullptr); },
      [&](QVariant& made) {
        // made is set inside the transaction, so a COMMIT in doubt keeps it.
        WriteLateCheckoutRow(db, r, 0, &made);
      },
      told);
}

QString LateCheckoutsSql(TLateCheckoutView view) {
  // Date arithmetic, never CURDATE() - 1: that is integer arithmetic, wrong at every month end.
  QString where;
  switch (view) {
    case TLateCheckoutView::Today: where = QStringLiteral("departure = CURDATE()"); break;
    // On 1 March, CURDATE() - 1 would be a number ending in 0300, which is no date; the interval
    // gives the last day of February.
    case TLateCheckoutView::Yesterday: where = QStringLiteral("departure = CURDATE() - INTERVAL 1 DAY"); break;
    case TLateCheckoutView::Tomorrow: where = QStringLiteral("departure = CURDATE() + INTERVAL 1 DAY"); break;
    case TLateCheckoutView::Old: where = QStringLiteral("departure < CURDATE()"); break;
    case TLateCheckoutView::New: where = QStringLiteral("departure >= CURDATE()"); break;
    case TLateCheckoutView::All: break;
  }
  // Rows of the same day follow their ids, so the list keeps the same order each time it is read.
  return QStringLiteral("SELECT * FROM late_checkout") +
         (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) +
         QStringLiteral(" ORDER BY departure, latecheckout_id");
}

std::optional<int> WholeAmount(const QString& text) { return ParseWholeNumberInput(text); }

namespace {
// The statement must hold :latecheckout_id; bind sets whatever other parameters it has. The number
// of rows changed is not looked at, so an id that is gone passes silently.
void RunOnRow(DbConnection& db, const QString& sql, int lateCheckoutId,
              const std::function<void(DbQuery&)>& bind = {}) {
  DbQuery q(db, sql);
  q.setInt(QStringLiteral("latecheckout_id"), lateCheckoutId);
  if (bind) bind(q);
  q.execute();
}
}  // namespace

// Stores the amount actually paid over the proposed one, exactly as passed, so keeping it in range
// is up to the caller.
void PayLateCheckout(DbConnection& db, int lateCheckoutId, int amount) {
  RunOnRow(db,
           QStringLiteral("UPDATE late_checkout SET latecheckout_paid = :latecheckout_paid, ammount = :ammount "
                          "WHERE latecheckout_id = :latecheckout_id"),
           lateCheckoutId, [amount](DbQuery& q) {
             q.setBool(QStringLiteral("latecheckout_paid"), true);
             q.setInt(QStringLiteral("ammount"), amount);
           });
}

void CancelLateCheckoutPayment(DbConnection& db, int lateCheckoutId) {
  // Only the paid flag goes back; the amount stays as the payment left it.
  RunOnRow(db,
           QStringLiteral("UPDATE late_checkout SET latecheckout_paid = 0 WHERE latecheckout_id = :latecheckout_id"),
           lateCheckoutId);
}

void DeleteLateCheckout(DbConnection& db, int lateCheckoutId) {
  RunOnRow(db, QStringLiteral("DELETE FROM late_checkout WHERE latecheckout_id = :latecheckout_id"), lateCheckoutId);
}

void DeleteOldLateCheckouts(DbConnection& db) {
  // The server's date decides, not the workstation's, and rows of today stay.
  DbQuery(db, QStringLiteral("DELETE FROM late_checkout WHERE departure < CURDATE()")).execute();
}

void DeleteAllLateCheckouts(DbConnection& db) { DbQuery(db, QStringLiteral("DELETE FROM late_checkout")).execute(); }

// Needs an opened list that has the ammount column, as the queries of LateCheckoutsSql do. Rows
// are read by index, and a NULL amount adds 0.
qint64 LateCheckoutsSum(const DbQuery& list) {
  const int column = list.fieldIndex(QStringLiteral("ammount"));
  qint64 sum = 0;
  for (int r = 0; r < list.recordCount(); ++r) sum += list.value(r, column).toLongLong();
  return sum;
}

std::optional<TLateCheckoutBooking> ReadLateCheckoutBooking(DbConnection& db, int bookingId) {
  const QString room = QString::fromLatin1(SqlPresentRoom);
  // One arg call fills both places of %1, so the room shown and the room joined come from the same
  // expression. The left joins keep a booking whose room or type is not found, with an empty type
  // name; nothing is returned only when the booking itself does not exist.
  DbQuery q(db, QStringLiteral("SELECT bookings.departure, %1 AS room, "
                               "COALESCE( t.room_type_name, '' ) AS room_type_name FROM bookings "
                               "LEFT JOIN rooms r ON r.room_number = %1 "
                               "LEFT JOIN room_types t ON t.room_type_id = r.room_type_id "
                               "WHERE bookings.booking_id = :booking_id")
                    .arg(room));
  q.setInt(QStringLiteral("booking_id"), bookingId);
  q.open();
  if (q.isEmpty()) return std::nullopt;
  return TLateCheckoutBooking{q.asText(QStringLiteral("room_type_name")), q.asText(QStringLiteral("room")),
                              q.asDate(QStringLiteral("departure"))};
}
