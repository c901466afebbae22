#include "data/Series.h"

#include "data/ParamStore.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "common/ParamsSeries.h"

#include <QHash>
#include <QMutex>

void ReadSeries(DbConnection& db) { ReadParamKeys(db, SeriesReadKeys()); }

void WriteSeries(DbConnection& db) { WriteParamKeys(db, SeriesWriteKeys()); }

void WriteColors(DbConnection& db) { WriteParamKeys(db, ColorWriteKeys()); }

namespace {
const char* const KindStems[] = {"APY", "TPY", "TD"};

void CheckKindAndHotel(TDocumentKind kind, int hotel) {
  if (kind < dkReceipt || kind > dkOvernightTax || hotel < 1 || hotel > 2)
    throw std::out_of_range("no such document series");
}

int& NumberGlobal(const QString& key) {
  static const QHash<QString, int*> globals = {
      {SeriesNumberKey(dkReceipt, 1), &APYNumber1},     {SeriesNumberKey(dkInvoice, 1), &TPYNumber1},
      {SeriesNumberKey(dkOvernightTax, 1), &TDNumber1}, {SeriesNumberKey(dkReceipt, 2), &APYNumber2},
      {SeriesNumberKey(dkInvoice, 2), &TPYNumber2},     {SeriesNumberKey(dkOvernightTax, 2), &TDNumber2}};
  const auto it = globals.constFind(key);
  if (it == globals.constEnd()) throw std::out_of_range(("no document counter " + key).toStdString());
  return **it;
}

// The in-memory copies belong to the user-interface thread; the lock only keeps a program that
// issues documents from more than one thread (as the tests do) from tearing them.
QMutex& GlobalsMutex() {
  static QMutex m;
  return m;
}

// The counters that the numbering transaction open on a connection has moved, by key: what the
// in-memory copies become once it commits.
QHash<const DbConnection*, QHash<QString, int>>& PendingCounters() {
  static QHash<const DbConnection*, QHash<QString, int>> pending;
  return pending;
}

// A counter moved inside the transaction: remembered until it commits, when a numbering
// transaction runs on the connection; otherwise the copies are left alone.
void CounterMoved(const DbConnection& db, const QString& key, int value) {
  QMutexLocker lock(&GlobalsMutex());
  const auto it = PendingCounters().find(&db);
  if (it != PendingCounters().end()) it->insert(key, value);
}
}  // namespace

void RunNumberedTransaction(DbConnection& db, const std::function<void()>& work) {
  if (db.inTransaction()) {
    // The caller's transaction: it alone knows whether it commits.
    RunInTransaction(db, work);
    return;
  }
  {
    QMutexLocker lock(&GlobalsMutex());
    PendingCounters().insert(&db, {});
  }
  QHash<QString, int> moved;
  try {
    RunInTransaction(db, [&] {
      // Run again after a lock conflict, the work moves the counters afresh.
      {
        QMutexLocker lock(&GlobalsMutex());
        PendingCounters()[&db].clear();
      }
      work();
    });
  } catch (...) {
    QMutexLocker lock(&GlobalsMutex());
    PendingCounters().remove(&db);
    throw;
  }
  QMutexLocker lock(&GlobalsMutex());
  moved = PendingCounters().take(&db);
  for (auto it = moved.cbegin(); it != moved.cend(); ++it) {
    NumberGlobal(it.key()) = it.value();
    RememberStored(it.key());
  }
}

int DocumentHotel(int hotelId) { return hotelId == 1 ? 1 : 2; }

QString DocumentTable(TDocumentKind kind, int hotelId) {
  static const char* const tables[] = {"receipts", "invoices", "overnight_tax"};
  CheckKindAndHotel(kind, DocumentHotel(hotelId));
  return (DocumentHotel(hotelId) == 1 ? QStringLiteral("a_") : QStringLiteral("b_")) +
         QString::fromLatin1(tables[kind]);
}

QString SeriesNumberKey(TDocumentKind kind, int hotel) {
  CheckKindAndHotel(kind, hotel);
  // Hotel 2's stay-tax counter is spelled with a Greek capital Nu in every database.
  if (kind == dkOvernightTax && hotel == 2) return QStringLiteral("TD\u039Dumber2");
  return QString::fromLatin1(KindStems[kind]) + QStringLiteral("Number") + QString::number(hotel);
}

QString SeriesLetterKey(TDocumentKind kind, int hotel) {
  CheckKindAndHotel(kind, hotel);
  return QString::fromLatin1(KindStems[kind]) + QStringLiteral("Letter") + QString::number(hotel);
}

int TakeNextNumber(DbConnection& db, const QString& numberKey) {
  NumberGlobal(numberKey);  // an unknown key is refused before anything is sent
  if (!db.inTransaction()) throw DbError(QStringLiteral("Ο αριθμός παραστατικού δίνεται μόνο μέσα σε συναλλαγή."));
  // The upsert locks the counter row (creating it when missing) until the caller's transaction
  // ends and advances it on the server, so no two transactions can take the same number and a
  // rollback gives the number back. The server refuses to advance past the largest integer.
  DbQuery advance(db, QStringLiteral("INSERT INTO params (key_name, value_int, value_str) VALUES (:key_name, 1, '') "
                                     "ON DUPLICATE KEY UPDATE value_int = value_int + 1"));
  advance.setText(QStringLiteral("key_name"), numberKey);
  advance.execute();
  DbQuery read(db, QStringLiteral("SELECT value_int FROM params WHERE key_name = :key_name FOR UPDATE"));
  read.setText(QStringLiteral("key_name"), numberKey);
  read.open();
  if (read.isEmpty()) throw DbError(QStringLiteral("Ο μετρητής %1 δεν βρέθηκε.").arg(numberKey));
  const int next = int(read.asInt(QStringLiteral("value_int")));
  CounterMoved(db, numberKey, next);
  return next - 1;
}

bool GiveBackNumber(DbConnection& db, const QString& numberKey, int number) {
  NumberGlobal(numberKey);
  DbQuery back(db, QStringLiteral(
                       "UPDATE params SET value_int = value_int - 1 WHERE key_name = :key_name AND value_int = :next"));
  back.setText(QStringLiteral("key_name"), numberKey);
  back.setInt(QStringLiteral("next"), qint64(number) + 1);
  if (back.execute() != 1) return false;
  CounterMoved(db, numberKey, number);
  return true;
}
