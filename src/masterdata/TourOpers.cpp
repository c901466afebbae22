/*
 * Supports the tour operator windows: list queries, name checks, season row captions, deletion and
 * display order. Deleting counts the rows that refer to the operator and removes it only when
 * there are none, with check and delete inside one locked write. Reordering works on an in-memory
 * list: it is read from a dataset, changed by the move functions, and reaches the database only
 * when it is saved under the same general lock.
 */
#include "masterdata/TourOpers.h"

#include "platform/core/Dates.h"
#include "common/ParamsBoard.h"
#include "common/Utf8.h"
#include "data/Locks.h"
#include "platform/db/DbError.h"
#include "platform/db/DbTransaction.h"

#include <algorithm>

const QString TourOperAllSql = QStringLiteral("SELECT * FROM touroper;");
const QString TourOperGetSql = QStringLiteral("SELECT * FROM touroper WHERE touroper_id = :touroper_id");
const QString RatesSetsSql = QStringLiteral("SELECT DISTINCT rates_set_name, rates_set_id FROM rates;");
const QString TourOperOrderSql = QStringLiteral("SELECT * FROM touroper WHERE enabled = 1 ORDER BY display_order");
const QString TourOperNamesEmptyMessage = QStringLiteral("Tο Όνομα και η Επωνυμία δέν πρέπει να είναι κενά!");

namespace {
constexpr int TourOperNameMaxChars = 80;
}

QString TourOperListSql(bool onlyActive) {
  return onlyActive ? QStringLiteral("SELECT * FROM touroper WHERE enabled = 1 ORDER BY enabled DESC, display_name ")
                    : QStringLiteral("SELECT * FROM touroper ORDER BY enabled DESC, display_name ");
}

// Both names are trimmed, cut and checked before either is assigned, so a refusal leaves tourOper
// as it was. Trimming comes first, so a name of blanks counts as empty.
bool TakeTourOperNames(const QString& displayName, const QString& name, TTourOper& tourOper) {
  const QString d = CutToChars(displayName.trimmed(), TourOperNameMaxChars);
  const QString n = CutToChars(name.trimmed(), TourOperNameMaxChars);
  if (d.isEmpty() || n.isEmpty()) return false;
  tourOper.display_name = d;
  tourOper.name = n;
  return true;
}

// k indexes Seasons directly and is not checked here, so the caller must pass a valid season
// number.
QString SeasonRowCaption(int k) {
  return DateToStr(Seasons[k].FromDate) + QStringLiteral(" - ") + DateToStr(Seasons[k].ToDate);
}

// Row 1 shows even when SeasonCount is 0; with a count of 3, rows 1 to 3 show.
bool SeasonRowVisible(int k) { return k == 1 || SeasonCount >= k; }

// ---------------------------------------------------------------------------------------------
// Delete
// ---------------------------------------------------------------------------------------------
namespace {
// Counts with a locking read, so that no row naming the operator can be added by another
// workstation until this transaction ends. Table names are fixed here, never from input.
int LockedCount(DbConnection& db, const QString& sql, int touroperId) {
  DbQuery q(db, sql);
  q.setInt(QStringLiteral("touroper_id"), touroperId);
  q.open();
  return int(q.asInt(QStringLiteral("n")));
}

TTourOperUse TourOperUse(DbConnection& db, int id) {
  TTourOperUse use;
  use.bookings = LockedCount(
      db, QStringLiteral("SELECT COUNT(*) AS n FROM bookings WHERE touroper_id = :touroper_id FOR UPDATE"), id);
  // The four document tables add up into one figure: 2 rows in a_receipts and 1 in b_invoices give
  // documents = 3.
  for (const char* table : {"a_receipts", "b_receipts", "a_invoices", "b_invoices"})
    use.documents +=
        LockedCount(db,
                    QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE touroper_id = :touroper_id FOR UPDATE")
                        .arg(QLatin1String(table)),
                    id);
  use.payments = LockedCount(
      db, QStringLiteral("SELECT COUNT(*) AS n FROM payments WHERE touroper_id = :touroper_id FOR UPDATE"), id);
  // The parameters hold the operator's id as a plain value under two keys, so they are searched by
  // key name and value; one match is enough to block the delete.
  use.hotelOperator =
      LockedCount(db,
                  QStringLiteral("SELECT COUNT(*) AS n FROM params WHERE key_name IN ('Hotel1TourOperId', "
                                 "'Hotel2TourOperId') AND value_int = :touroper_id FOR UPDATE"),
                  id) > 0;
  return use;
}
}  // namespace

TTourOperDeleteResult DeleteTourOper(DbConnection& db, int touroperId) {
  TTourOperDeleteResult result;
  const std::optional<DbError> failed = TryWriteUnderLock(db, {TRecordLock::General()}, [&] {
    result.use = TourOperUse(db, touroperId);
    // The check runs in the same transaction as the delete below, so its locked counts still hold
    // when the row is removed.
    if (result.use.any()) {
      // Nothing was written: ending the transaction only releases the rows the check locked.
      result.outcome = TTourOperDeleteOutcome::InUse;
      return;
    }
    DbQuery cmd(db);
    cmd.setInt(QStringLiteral("delete_touroper_id"), touroperId);
    // Old guests do not block the delete: they are kept and only lose their link, which is cleared
    // before the operator's row goes. Both statements use the one parameter bound above.
    cmd.setSql(QStringLiteral("UPDATE old_guests SET touroper_id = NULL WHERE touroper_id = :delete_touroper_id;"));
    cmd.execute();
    cmd.setSql(QStringLiteral("DELETE FROM touroper WHERE touroper_id = :delete_touroper_id;"));
    cmd.execute();
    result.outcome = TTourOperDeleteOutcome::Deleted;
  });
  if (failed) {
    // Set after the locked write has returned, so a failure also replaces a Deleted that the
    // lambda had already noted.
    result.outcome = TTourOperDeleteOutcome::Failed;
    result.error = DbFailureText(QStringLiteral("Η διαγραφή εγγραφής ΔΕΝ έγινε!\n"), *failed);
  }
  return result;
}

QString TourOperInUseMessage(const TTourOperUse& use) {
  QStringList what;
  // Only the uses that were found are named, so 2 bookings and 1 payment give two entries joined
  // by a comma.
  if (use.bookings > 0) what << QStringLiteral("κρατήσεις: %1").arg(use.bookings);
  if (use.documents > 0) what << QStringLiteral("παραστατικά: %1").arg(use.documents);
  if (use.payments > 0) what << QStringLiteral("πληρωμές: %1").arg(use.payments);
  if (use.hotelOperator) what << QStringLiteral("πράκτορας ξενοδοχείου στις παραμέτρους");
  return QStringLiteral(
             "Η διαγραφή εγγραφής ΔΕΝ έγινε!\n"
             "Ο πράκτορας χρησιμοποιείται (%1).\n"
             "Για να μην εμφανίζεται στις λίστες, κάντε τον μη ενεργό.")
      .arg(what.join(QStringLiteral(", ")));
}

// ---------------------------------------------------------------------------------------------
// Display order
// ---------------------------------------------------------------------------------------------
TTourOperOrder ReadTourOperOrder(DbQuery& dataset) {
  TTourOperOrder order;
  // Reads from the dataset's current row onwards and leaves it at the end; it does not go back to
  // the first row.
  for (; !dataset.eof(); dataset.next())
    order.push_back(
        {int(dataset.asInt(QStringLiteral("touroper_id"))), dataset.asText(QStringLiteral("display_name"))});
  return order;
}

namespace {
bool Inside(const TTourOperOrder& order, int s) { return s >= 0 && s < int(order.size()); }

// Takes entry `from` out and puts it at `to`, shifting the entries between by one place.
int MoveEntry(TTourOperOrder& order, int from, int to) {
  // With A B C D, moving 1 to 3 gives A C D B, and moving 3 to 1 gives A D B C. Equal positions
  // change nothing. Both indexes must lie inside the list, which the callers ensure.
  if (from < to) std::rotate(order.begin() + from, order.begin() + from + 1, order.begin() + to + 1);
  else if (from > to) std::rotate(order.begin() + to, order.begin() + from, order.begin() + from + 1);
  return to;
}
}  // namespace

// The move functions return the entry's new index, so the caller can keep it selected. An index
// outside the list, such as -1 for no selection, comes back unchanged and nothing moves.
int MoveToTop(TTourOperOrder& order, int s) { return Inside(order, s) ? MoveEntry(order, s, 0) : s; }
int MoveUpOne(TTourOperOrder& order, int s) { return Inside(order, s) && s > 0 ? MoveEntry(order, s, s - 1) : s; }
int MoveDownOne(TTourOperOrder& order, int s) {
  return Inside(order, s) && s < int(order.size()) - 1 ? MoveEntry(order, s, s + 1) : s;
}
int MoveToBottom(TTourOperOrder& order, int s) {
  return Inside(order, s) ? MoveEntry(order, s, int(order.size()) - 1) : s;
}

void SaveTourOperOrder(DbConnection& db, const TTourOperOrder& order) {
  // One command serves the whole list, with both parameters set anew for each entry.
  DbQuery cmd(db,
              QStringLiteral("UPDATE touroper SET display_order = :display_order WHERE touroper_id = :touroper_id"));
  WriteUnderLock(db, {TRecordLock::General()}, [&] {
    for (int i = 0; i < int(order.size()); ++i) {
      // The position in the list becomes the stored order, counted from 0, so earlier gaps or
      // duplicates among the listed operators disappear. Operators not in the list keep the value
      // they had.
      cmd.setInt(QStringLiteral("display_order"), i);
      cmd.setInt(QStringLiteral("touroper_id"), order[size_t(i)].touroper_id);
      cmd.execute();
    }
  });
}
