#pragma once
// The one mechanism that moves a row between a dataset and a record: a table of columns, each
// naming its column (which is also its parameter name), the record field it fills and how the
// value travels. Readers, writers and the stored insert and update statements all come from
// the same table, so a column can never be read but not written, or bound under another name.
//
// Codecs follow from the field's type: int, bool (read as non-zero, written 0/1), Money,
// QDate, QDateTime, QString (cut to maxChars characters, as a VARCHAR column counts them;
// 0 = unbounded; a TEXT column, which holds bytes, is marked cfBytes) and the six request flags (one integer, PackFlags/UnpackFlags). A bool column marked ExactlyOne reads as
// true only when the stored integer is 1.

#include "common/Helpers.h"
#include "common/RecordsFwd.h"
#include "common/Utf8.h"
#include "platform/db/DbError.h"
#include "platform/core/Dates.h"
#include "platform/core/Money.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbStoreInDoubt.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>
#include <type_traits>
#include <variant>
#include <vector>

template <class R>
using TRecordField =
    std::variant<int R::*, bool R::*, Money R::*, QDate R::*, QDateTime R::*, QString R::*, TRoomRequests R::*>;

enum TColumnFlag : unsigned {
  cfNone = 0,
  cfKey = 1,         // the update is keyed by "Old_" + its name
  cfAssigned = 2,    // given by the server: read, never written
  cfExactlyOne = 4,  // bool stored as an integer: true exactly when 1
  cfBytes = 8,       // the text's limit counts UTF-8 bytes (TEXT columns), not characters
};

template <class R>
struct TRecordColumn {
  QString name;
  TRecordField<R> field;
  int maxChars = 0;  // the text's limit: characters, or bytes when flags hold cfBytes
  unsigned flags = cfNone;

  // The text cut to the column's limit (whole characters either way).
  QString cut(const QString& text) const {
    if (maxChars <= 0) return text;
    return (flags & cfBytes) ? CutToBytes(text, maxChars) : CutToChars(text, maxChars);
  }
};

template <class R>
struct TRecordTable {
  QString table;  // table name or a table macro ("&receipts")
  std::vector<TRecordColumn<R>> columns;
  bool reopenAfterWrite = false;  // the writer opens the caller's query on its select again

  // The column of that name; throws std::logic_error for a column the table does not have (a
  // misspelt name is a fault of the program, found by its first use).
  const TRecordColumn<R>& column(const QString& name) const {
    for (const auto& c : columns)
      if (c.name == name) return c;
    throw std::logic_error(("no column " + name + " in " + table).toStdString());
  }
  // The text limit of a column (0: none).
  int columnMaxChars(const QString& name) const { return column(name).maxChars; }
  // The text cut to the column's limit.
  QString cutToColumn(const QString& name, const QString& text) const { return column(name).cut(text); }

  const TRecordColumn<R>* keyColumn() const {
    for (const auto& c : columns)
      if (c.flags & cfKey) return &c;
    return nullptr;
  }
  // The columns a writer binds: every column but a key the server assigns.
  QStringList writtenColumns() const {
    QStringList names;
    for (const auto& c : columns)
      if (!(c.flags & cfAssigned)) names << c.name;
    return names;
  }
};

// "INSERT INTO <table> ( `a`, `b` ) VALUES ( :a, :b )"
QString RecordInsertSql(const QString& table, const QStringList& columns);
// "UPDATE <table> SET `a` = :a, `b` = :b WHERE `key` = :Old_key"
QString RecordUpdateSql(const QString& table, const QStringList& columns, const QString& key);

// Reads one column of the current row into its field (NULL reads as 0, false, empty, day zero;
// no current row reads the same).
template <class R>
void ReadColumn(const DbQuery& q, const TRecordColumn<R>& c, R& r) {
  std::visit(
      [&](auto member) {
        using T = std::remove_cvref_t<decltype(r.*member)>;
        if constexpr (std::is_same_v<T, int>) r.*member = int(q.asInt(c.name));
        else if constexpr (std::is_same_v<T, bool>)
          r.*member = (c.flags & cfExactlyOne) ? q.asInt(c.name) == 1 : q.asBool(c.name);
        else if constexpr (std::is_same_v<T, Money>) r.*member = q.asMoney(c.name);
        else if constexpr (std::is_same_v<T, QDate>) r.*member = q.asDate(c.name);
        else if constexpr (std::is_same_v<T, QDateTime>) r.*member = q.asDateTime(c.name);
        else if constexpr (std::is_same_v<T, QString>) r.*member = c.cut(q.asText(c.name));
        else r.*member = UnpackFlags(int(q.asInt(c.name)));
      },
      c.field);
}

// The field's value as it travels in a parameter: texts cut to their limit, booleans 0/1,
// money as its exact decimal text, flags packed.
template <class R>
QVariant FieldValue(const TRecordColumn<R>& c, const R& r) {
  return std::visit(
      [&](auto member) -> QVariant {
        using T = std::remove_cvref_t<decltype(r.*member)>;
        const T& v = r.*member;
        if constexpr (std::is_same_v<T, int>) return QVariant(v);
        else if constexpr (std::is_same_v<T, bool>) return QVariant(v ? 1 : 0);
        else if constexpr (std::is_same_v<T, Money>) return QVariant(v.toString());
        else if constexpr (std::is_same_v<T, QDate>) return QVariant(v.isValid() ? v : DayZero());
        else if constexpr (std::is_same_v<T, QDateTime>) return QVariant(v.isValid() ? v : DayZeroTime());
        else if constexpr (std::is_same_v<T, QString>)
          return QVariant(c.maxChars > 0 ? c.cut(v) : (v.isNull() ? QStringLiteral("") : v));
        else return QVariant(PackFlags(v));
      },
      c.field);
}

// Sets the column's named parameter from its field.
template <class R>
void BindColumn(DbQuery& q, const TRecordColumn<R>& c, const R& r) {
  q.setParam(c.name, FieldValue(c, r));
}

template <class R>
void ReadRecord(const DbQuery& q, const TRecordTable<R>& t, R& r) {
  for (const auto& c : t.columns) ReadColumn(q, c, r);
}

// Gives the query the table's insert and update statements.
template <class R>
void StoreStatements(DbQuery& q, const TRecordTable<R>& t) {
  const QStringList cols = t.writtenColumns();
  q.setInsertSql(RecordInsertSql(t.table, cols));
  const auto* key = t.keyColumn();
  q.setUpdateSql(key ? RecordUpdateSql(t.table, cols, key->name) : QString());
}

// Mode 0 inserts r through the query's stored insert, any other mode updates the row whose key
// equals oldKey (the record's own key when oldKey is null). A query that carries no stored
// statements gets the table's first. The query's own select is never touched; the query is
// closed, and opened on its select again afterwards when the table says so. Errors reach the
// caller with the query closed.
template <class R>
void WriteRecord(DbQuery& q, const TRecordTable<R>& t, int mode, const R& r, const QVariant& oldKey = {}) {
  q.close();
  if (q.insertSql().isEmpty() && q.updateSql().isEmpty()) StoreStatements(q, t);
  for (const auto& c : t.columns)
    if (!(c.flags & cfAssigned)) BindColumn(q, c, r);
  if (mode != 0) {
    const auto* key = t.keyColumn();
    if (key) q.setParam(QStringLiteral("Old_") + key->name, oldKey.isNull() ? FieldValue(*key, r) : oldKey);
  }
  q.executeStored(mode);
  if (t.reopenAfterWrite && !q.sql().isEmpty()) q.open();
}

// The written columns whose values (as they travel to the server) differ between the record
// as it was read and as it was edited.
template <class R>
QStringList ChangedColumns(const TRecordTable<R>& t, const R& asRead, const R& edited) {
  QStringList names;
  for (const auto& c : t.columns)
    if (!(c.flags & cfAssigned) && FieldValue(c, asRead) != FieldValue(c, edited)) names << c.name;
  return names;
}

// Updates only the columns that the edit changed, in the row keyed by the record as read: a
// column that another workstation changed meanwhile keeps that change unless this edit changed
// it too. Returns the columns written; with none changed no statement runs. False in rowFound
// (when given) when no row has the key any more. Errors reach the caller.
template <class R>
QStringList WriteChangedColumns(DbConnection& db, const TRecordTable<R>& t, const R& asRead, const R& edited,
                                bool* rowFound = nullptr) {
  if (rowFound) *rowFound = true;
  const QStringList changed = ChangedColumns(t, asRead, edited);
  if (changed.isEmpty()) return changed;
  const auto* key = t.keyColumn();
  if (!key) throw DbError(QStringLiteral("Ο πίνακας ") + t.table + QStringLiteral(" δεν έχει κλειδί."));
  DbQuery q(db, RecordUpdateSql(t.table, changed, key->name));
  for (const auto& c : t.columns)
    if (changed.contains(c.name)) BindColumn(q, c, edited);
  q.setParam(QStringLiteral("Old_") + key->name, FieldValue(*key, asRead));
  const int rows = q.execute();
  // The server counts the rows it changed, not those it found, so 0 can also mean that the row
  // already held the edited values; a look for the key tells the two apart.
  if (rowFound && rows == 0) {
    DbQuery check(db, QStringLiteral("SELECT COUNT(*) FROM ") + t.table + QStringLiteral(" WHERE `") + key->name +
                          QStringLiteral("` = :key"));
    check.setParam(QStringLiteral("key"), FieldValue(*key, asRead));
    check.open();
    *rowFound = check.value(0, 0).toLongLong() > 0;
  }
  return changed;
}

// Whether a row of table has key in column, read now.
inline bool RowThere(DbConnection& db, const QString& table, const QString& column, const QVariant& key) {
  DbQuery q(db, QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE `") + column +
                    QStringLiteral("` = :key"));
  q.setParam(QStringLiteral("key"), key);
  q.open();
  return q.value(0, 0).toLongLong() > 0;
}

// How the row a store made is looked for (TStoreInDoubt::TLook): the row of table whose column
// holds the key the store kept, or idOf(key) where that key holds more.
inline TStoreInDoubt::TLook RowLook(const QString& table, const QString& column,
                                    const std::function<QVariant(const QVariant& key)>& idOf = {}) {
  return [table, column, idOf](DbConnection& db, const QVariant& key) {
    return RowThere(db, table, column, idOf ? idOf(key) : key);
  };
}

// Writes every column of r over the row whose idColumn is id: for a record whose id the server
// assigns and the record does not hold. False when no row has that id (nothing written).
template <class R>
bool WriteRecordOver(DbConnection& db, const TRecordTable<R>& t, const R& r, const QString& idColumn,
                     const QVariant& id) {
  DbQuery over(db, RecordUpdateSql(t.table, t.writtenColumns(), idColumn));
  for (const auto& c : t.columns)
    if (!(c.flags & cfAssigned)) BindColumn(over, c, r);
  over.setParam(QStringLiteral("Old_") + idColumn, id);
  // The server counts the rows it changed: 0 also when the row held these values already.
  return over.execute() > 0 || RowThere(db, t.table, idColumn, id);
}

// A new row that she may store again after being told it is in doubt, of a record whose id the
// server assigns (idColumn), stored the one way (TStoreInDoubt::StoreOnce). True when it went
// over the row found.
template <class R>
bool InsertOnce(DbConnection& db, const TRecordTable<R>& t, const R& r, const QString& idColumn, TStoreInDoubt& doubt,
                const std::function<void(const QString&)>& told) {
  return doubt.StoreOnce(
      db, RowLook(t.table, idColumn), [&](const QVariant& id) { return WriteRecordOver(db, t, r, idColumn, id); },
      [&](QVariant& made) {
        DbQuery q(db);
        try {
          WriteRecord(q, t, 0, r);
        } catch (const DbError&) {
          made = q.lastInsertId();
          throw;
        }
      },
      told);
}

// A new record that a window writes through its query q (write(mode, row): 0 inserts, 1 writes
// over the row of key row), stored the one way (TStoreInDoubt::StoreOnce); keyColumn of table
// names its row. True when it went over the row found.
inline bool StoreNewOnce(DbQuery& q, TStoreInDoubt& doubt, const QString& table, const QString& keyColumn,
                         const std::function<void(int mode, int row)>& write,
                         const std::function<void(const QString&)>& told) {
  return doubt.StoreOnce(
      q.connection(), RowLook(table, keyColumn),
      [&](const QVariant& row) {
        write(1, row.toInt());
        return RowThere(q.connection(), table, keyColumn, row);
      },
      [&](QVariant& made) {
        try {
          write(0, 0);
        } catch (const DbError&) {
          made = q.lastInsertId();
          throw;
        }
      },
      told);
}

// "SELECT * FROM <table> WHERE `<key>` = :key": the one row of a key.
template <class R>
QString KeySelectSql(const TRecordTable<R>& t) {
  const auto* k = t.keyColumn();
  if (!k) throw DbError(QStringLiteral("Ο πίνακας ") + t.table + QStringLiteral(" δεν έχει κλειδί."));
  return QStringLiteral("SELECT * FROM ") + t.table + QStringLiteral(" WHERE `") + k->name + QStringLiteral("` = :key");
}

// Reads the row whose key column equals key straight from the table; false when there is none.
template <class R>
bool ReadRecordByKey(DbConnection& db, const TRecordTable<R>& t, const QVariant& key, R& r) {
  DbQuery q(db, KeySelectSql(t));
  q.setParam(QStringLiteral("key"), key);
  q.open();
  if (q.isEmpty()) return false;
  ReadRecord(q, t, r);
  return true;
}

// The tables of every record (columns in schema order).
const TRecordTable<TBooking>& BookingTable();
const TRecordTable<TRoom>& RoomTable();
const TRecordTable<TTourOper>& TourOperTable();
const TRecordTable<TRoomType>& RoomTypeTable();
const TRecordTable<TRates>& RatesTable();
const TRecordTable<TOffer>& OfferTable();
const TRecordTable<TCharge>& ChargeTable();
const TRecordTable<TBoard>& BoardTable();
const TRecordTable<TLateCheckout>& LateCheckoutTable();
const TRecordTable<TOldGuest>& OldGuestTable();
const TRecordTable<TGuestOffer>& GuestOfferTable();
const TRecordTable<TVoucherLine>& ReceiptTable();                // on the "&receipts" macro
const TRecordTable<TVoucherLine>& InvoiceTable();                // on the "&invoices" macro
const TRecordTable<TOvernightVoucher>& OvernightVoucherTable();  // on "&overnight_tax"
const TRecordTable<TTourOperPayment>& TourOperPaymentTable();
const TRecordTable<TLaundry>& LaundryTable();
