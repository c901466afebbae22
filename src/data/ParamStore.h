#pragma once
// The row store under the parameter readers and writers: what each key holds, how its value
// is encoded in `params`, and which stored value each key had when this workstation last read
// or wrote it.
//
// The writers compare each global with the value it had when it was read and store only the
// keys that changed: a dialog that saves never reverts a key that another workstation changed
// in the meantime (the last writer of a key wins, key by key). A key that was never read is
// never written. A write is all or nothing: its keys are stored in one transaction (joining the
// caller's), and what this workstation remembers as stored follows only once that commits.

#include "platform/db/DbConnection.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct TParamValue {
  qint32 valueInt = 0;
  QString valueStr;
  bool operator==(const TParamValue&) const = default;
};

struct TParamDef {
  QString key;
  std::function<void(const TParamValue&)> load;  // stored row -> globals
  std::function<TParamValue()> store;            // globals -> stored row
  std::function<std::function<void()>()> keep;   // globals -> what puts them back as they are
};

// The definition of a key; throws std::out_of_range for a key that is not a parameter.
const TParamDef& ParamDef(const QString& key);

// Reads the keys in this order into their globals. One fetch of the table; missing keys are
// created (in this order) with 0 and empty text. Remembers what each key read as.
void ReadParamKeys(DbConnection& db, const QStringList& keys);
// Stores, in this order, the keys whose globals changed since they were read or written, in one
// transaction. Throws ParamsNotRead, writing nothing, when one of the keys was never read; a
// value that cannot be stored (money beyond 32-bit cents) and any database error also leave
// every row as it was and the keys still counted as changed, so the next write tries them all
// again. A write told in doubt is settled by the next one outside a transaction, before it
// compares (told hears what was found): what it sent counts as stored once it is known to be
// there, for the keys not read again since (a reading ends the doubt of what it read).
void WriteParamKeys(DbConnection& db, const QStringList& keys, const std::function<void(const QString&)>& told = {});

// The stored rows of the keys as they are now, read with a lock held until the caller's
// transaction ends (inside one: throws DbError outside a transaction). Keys are matched byte for
// byte; a key without a row is missing from the result. Globals are not touched.
QHash<QString, TParamValue> ReadParamRowsForUpdate(DbConnection& db, const QStringList& keys);

// The globals of some keys as they are now; restore() gives them exactly these values back.
class TParamSnapshot {
public:
  explicit TParamSnapshot(const QStringList& keys);
  void restore() const;

private:
  std::vector<std::function<void()>> putBack_;
};

// Changing settings: assign() sets globals, then the keys are stored with WriteParamKeys. When
// either fails, the globals of the keys get back the values they had before assign(), so the
// running program never works with values the database does not hold, and the error goes on.
// told hears what a write in doubt before it was found to be (the window's teller).
void ChangeParamKeys(DbConnection& db, const QStringList& keys, const std::function<void()>& assign,
                     const std::function<void(const QString&)>& told = {});
// Records that the global of a key now matches the stored row (after a change made on the
// server, such as a document number taken).
void RememberStored(const QString& key);
// Forgets every key read, and a write in doubt (a test that starts a new run).
void ForgetReadParams();

// The board words of the board-price keys, boards 1..9 (BB .. FB2): "Breakfast", "HalfBoard",
// "FullBoard", "HalfInclusive", "AllInclusive", "HB1", "HB2", "FB1", "FB2".
const QStringList& FoodPriceWords();

// The key lists, in the orders in which the routines read and write them.
const QStringList& ReadParameterKeys();   // ReadParameters: 210 keys
const QStringList& WriteParameterKeys();  // WriteParameters: 162 keys
const QStringList& SeriesReadKeys();      // ReadSeries: 19 keys
const QStringList& SeriesWriteKeys();     // WriteSeries: 12 keys
const QStringList& ColorWriteKeys();      // WriteColors: 56 keys
