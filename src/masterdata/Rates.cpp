/*
 * Reads and changes the rates table for the rates windows. The editor's query goes through
 * PrepareRatesQuery first; SelectRates then loads a row, and SaveRates looks it up again before
 * choosing insert or update. Copying a year, creating a set and deleting a set each put their
 * check and their writes in one transaction, and report a refusal through the return value, not an
 * exception. ReadRatesView supplies the rows that RoomRatesLines lays out as text under the
 * heading from RatesTitleLine.
 */
#include "masterdata/Rates.h"

#include "data/Locks.h"
#include "data/RecordIO.h"
#include "platform/core/Dates.h"
#include "common/NumberFormat.h"
#include "common/ParamsBoard.h"
#include "common/TextField.h"
#include "common/Utf8.h"
#include "platform/db/DbTransaction.h"

// DISTINCT works on the pair of name and number, so a set whose rows carried two different names
// would be listed twice. This is why a set's rows must all be renamed together.
const QString RateSetsSql = QStringLiteral("SELECT DISTINCT rates_set_name, rates_set_id FROM rates;");
const QString RoomTypesListSql = QStringLiteral("SELECT * FROM room_types;");
const QString RatesRowSql = QStringLiteral(
    "SELECT * FROM rates WHERE ( rates_set_id = :rates_set_id ) AND ( room_type_id =:room_type_id ) "
    "AND ( year =:year );");

namespace {
const QString YearRatesSql = QStringLiteral("SELECT * FROM rates WHERE year =:year;");
constexpr int SetNameChars = 40;
}  // namespace

QList<TLookupEntry> ListRateSets(DbConnection& db) {
  return ReadLookup(db, RateSetsSql, QStringLiteral("rates_set_id"), QStringLiteral("rates_set_name"));
}

QList<TLookupEntry> ListRoomTypes(DbConnection& db) {
  return ReadLookup(db, RoomTypesListSql, QStringLiteral("room_type_id"), QStringLiteral("room_type_name"));
}

QString SeasonDayMonth(const QDate& date) { return DateToStr(date).left(5); }

QString SeasonCaption(int season, const QString& separator) {
  return SeasonDayMonth(Seasons[season].FromDate) + separator + SeasonDayMonth(Seasons[season].ToDate);
}

// ---- Editor ------------------------------------------------------------------------------------

void PrepareRatesQuery(DbQuery& q) {
  q.setSql(RatesRowSql);
  StoreStatements(q, RatesTable());
}

bool SelectRates(DbQuery& q, int ratesSetId, int roomTypeId, int year, TRates& rates) {
  // The query is closed before its parameters change and is left open on the result. The caller's
  // record is filled only when a row was found.
  q.close();
  q.setInt(QStringLiteral("year"), year);
  q.setInt(QStringLiteral("rates_set_id"), ratesSetId);
  q.setInt(QStringLiteral("room_type_id"), roomTypeId);
  q.open();
  if (q.isEmpty()) return false;
  q.first();
  ReadRates(q, rates);
  return true;
}

TRatesSave SaveRates(DbQuery& q, const TRates& rates, const QString& setName) {
  bool exists = false;
  // The lookup belongs inside the lock together with the write: outside it, another save could
  // insert the same combination between the two.
  WriteUnderLock(q.connection(), {TRecordLock::General()}, [&] {
    TRates stored;
    exists = SelectRates(q, rates.rates_set_id, rates.room_type_id, rates.year, stored);
    // An existing row is the base for its own update, so its key and set name survive and only the
    // nine prices come from the caller. If the stored row has key 12 and the caller's record has
    // key 0, the update still goes to key 12.
    TRates row = exists ? stored : rates;
    for (auto field : TRates::SeasonFields) row.*field = rates.*field;
    if (!exists) {
      // Clears any key left in the caller's record from a row shown earlier, so that the insert
      // does not carry it.
      row.rates_id = 0;
      row.rates_set_name = setName;
    }
    WriteRates(q, exists ? 1 : 0, row);
  });
  return exists ? TRatesSave::Updated : TRatesSave::Inserted;
}

QString RatesSavedMessage(TRatesSave saved) {
  return saved == TRatesSave::Updated ? QStringLiteral("Οι τιμές ανανεώθηκαν") : QStringLiteral("Έγινε εισαγωγή τιμών");
}

QString NoRateSetOrRoomTypeMessage() {
  return QStringLiteral("Δεν υπάρχει σετ τιμών ή τύπος δωματίου για να αποθηκευτούν τιμές.");
}

// ---- Copy and delete a year ----------------------------------------------------------------------

TRatesCopy CopyRatesYear(DbConnection& db, int fromYear, int toYear) {
  TRatesCopy result = TRatesCopy::Copied;
  RunInTransaction(db, [&] {
    // A locking read: another workstation's copy into the same year waits here until this one
    // has committed, and then finds the rows.
    DbQuery qryToRates(db, QStringLiteral("SELECT * FROM rates WHERE year =:year FOR UPDATE;"));
    qryToRates.setInt(QStringLiteral("year"), toYear);
    qryToRates.open();
    // The target year is tested first, so copying a year that has rows onto itself answers
    // TargetHasRates; with no rows it answers SourceEmpty. Both returns leave only the lambda,
    // before anything is written, and result carries the reason out.
    if (!qryToRates.isEmpty()) {
      result = TRatesCopy::TargetHasRates;
      return;
    }
    DbQuery qryFromRates(db, YearRatesSql);
    qryFromRates.setInt(QStringLiteral("year"), fromYear);
    qryFromRates.open();
    if (qryFromRates.isEmpty()) {
      result = TRatesCopy::SourceEmpty;
      return;
    }
    DbQuery insert(db);  // no select of its own: nothing is reopened after each row
    for (qryFromRates.first(); !qryFromRates.eof(); qryFromRates.next()) {
      TRates rates;
      ReadRates(qryFromRates, rates);
      // Only the year changes; set number, set name, room type and prices go over as read.
      rates.year = toYear;
      WriteRates(insert, 0, rates);
    }
  });
  return result;
}

QString RatesCopyMessage(TRatesCopy result) {
  // There is no default, so a compiler can warn about an enumerator without a case; such a value
  // would otherwise get the success message below.
  switch (result) {
    case TRatesCopy::TargetHasRates: return QStringLiteral("Υπάρχουν τιμές!");
    case TRatesCopy::SourceEmpty: return QStringLiteral("Δέν υπάρχουν τιμές!");
    case TRatesCopy::Copied: break;
  }
  return QStringLiteral("Έγινε αντιγραφή τιμών!");
}

// As a set exists only through its rows, a set with rates in this year alone disappears with it. A
// year without rows is no error: nothing is deleted.
void DeleteRatesYear(DbConnection& db, int year) {
  DbQuery UniSQL1(db, QStringLiteral("DELETE FROM rates WHERE year = :year;"));
  UniSQL1.setInt(QStringLiteral("year"), year);
  UniSQL1.execute();
}

// ---- Rate sets -------------------------------------------------------------------------------------

namespace {
// The highest set number + 1. Locking: the highest row stays locked until the caller's
// transaction ends, so a second workstation reads the number only after this set is written.
int nextSetId(DbConnection& db, bool locking) {
  DbQuery q(db, QStringLiteral("SELECT rates_set_id FROM rates ORDER BY rates_set_id DESC LIMIT 1") +
                    (locking ? QStringLiteral(" FOR UPDATE") : QString()));
  q.open();
  // Gaps are not filled: sets 1, 2 and 5 give 6. Once set 5 is deleted the answer is 3, so the
  // number of a deleted highest set can be given again.
  return q.isEmpty() ? 1 : int(q.asInt(QStringLiteral("rates_set_id"))) + 1;
}
}  // namespace

// Reads without a lock, so the number is only a forecast: CreateRateSet takes its own and may
// return a different one if another set was stored meanwhile.
int NextRateSetId(DbConnection& db) { return nextSetId(db, false); }

int CreateRateSet(DbConnection& db, const QString& name, int year) {
  int setId = 0;
  RunInTransaction(db, [&] {
    DbQuery qryRoomTypes(db, RoomTypesListSql);
    qryRoomTypes.open();
    // Leaves before any insert, with setId still 0, because a set without rows could not exist.
    if (qryRoomTypes.isEmpty()) return;
    TRates rates;
    rates.year = year;
    rates.rates_set_id = nextSetId(db, true);
    rates.rates_set_name = CutToChars(name, SetNameChars);
    DbQuery insert(db);
    // One record serves all the inserts: year, set number and name stay fixed and only the room
    // type changes. With room types 1, 2 and 4, the set gets three rows.
    for (qryRoomTypes.first(); !qryRoomTypes.eof(); qryRoomTypes.next()) {
      rates.room_type_id = int(qryRoomTypes.asInt(QStringLiteral("room_type_id")));
      WriteRates(insert, 0, rates);
    }
    setId = rates.rates_set_id;
  });
  return setId;
}

void RenameRateSet(DbConnection& db, int ratesSetId, const QString& name) {
  DbQuery UniSQL1(db, QStringLiteral("UPDATE rates SET rates_set_name = :set_name WHERE rates_set_id = :set_id;"));
  // Trimming comes before cutting, so leading blanks do not use up the 40 characters allowed.
  UniSQL1.setText(QStringLiteral("set_name"), CutToChars(name.trimmed(), SetNameChars));
  UniSQL1.setInt(QStringLiteral("set_id"), ratesSetId);
  UniSQL1.execute();
}

bool DeleteRateSet(DbConnection& db, int ratesSetId) {
  bool deleted = false;
  RunInTransaction(db, [&] {
    // Locking read: an operator being switched on at this moment waits until the set is gone.
    DbQuery qryTourOper(db, QStringLiteral("SELECT * FROM touroper WHERE ( enabled = 1 ) AND "
                                           "( rates_set_id = :rates_set_id ) FOR UPDATE"));
    qryTourOper.setInt(QStringLiteral("rates_set_id"), ratesSetId);
    qryTourOper.open();
    // One enabled operator is enough to refuse. The return skips the delete and leaves deleted
    // false; otherwise deleted becomes true even if the set had no rows.
    if (qryTourOper.recordCount() > 0) return;
    DbQuery UniSQL1(db, QStringLiteral("DELETE FROM rates WHERE rates_set_id = :rates_set_id"));
    UniSQL1.setInt(QStringLiteral("rates_set_id"), ratesSetId);
    UniSQL1.execute();
    deleted = true;
  });
  return deleted;
}

QString RateSetInUseMessage() {
  return QStringLiteral("Η διαγραφή είναι αδύνατη.") + QChar(10) + QChar(13) +
         QStringLiteral("Υπάρχουν συνδεμένοι πράκτορες!");
}

QString NoRateSetMessage() { return QStringLiteral("Δεν υπάρχει κανένα σετ τιμών."); }

QString NoRoomTypesForSetMessage() {
  return QStringLiteral("Δεν υπάρχουν τύποι δωματίων: το νέο σετ τιμών δεν δημιουργήθηκε.");
}

// ---- Rates view ------------------------------------------------------------------------------------

const QString RatesViewSql = QStringLiteral(
    "SELECT rates.*, room_types.`rank`, room_types.room_type_name FROM rates INNER JOIN room_types "
    "ON rates.room_type_id = room_types.room_type_id WHERE ( rates.rates_set_id = :rates_set_id ) "
    "AND ( rates.year = :year ) ORDER BY room_types.room_type_id, room_types.`rank`, room_types.short_name");

// The inner join drops a rates row whose room type no longer exists, so it appears neither in the
// view nor in lines built from these rows.
QList<TRatesViewRow> ReadRatesView(DbConnection& db, int ratesSetId, int year) {
  DbQuery qryRates(db, RatesViewSql);
  qryRates.setInt(QStringLiteral("rates_set_id"), ratesSetId);
  qryRates.setInt(QStringLiteral("year"), year);
  qryRates.open();
  QList<TRatesViewRow> rows;
  for (qryRates.first(); !qryRates.eof(); qryRates.next()) {
    TRatesViewRow row;
    row.room_type_name = qryRates.asText(QStringLiteral("room_type_name"));
    ReadRates(qryRates, row.rates);
    rows.append(row);
  }
  return rows;
}

QString RatesCellText(Money price) { return price.isZero() ? QString() : FormatAmount(QStringLiteral("%0.2m"), price); }

QString RatesTitleLine() {
  auto caption = [](int season) {
    // A caption such as 01/05-31/05 is 5 + 1 + 5 = 11 characters and fills the field exactly. It
    // is plain ASCII, so counting bytes gives the same width as counting characters.
    return FixedField(SeasonCaption(season, QStringLiteral("-")), 11, TWidthUnit::Utf8Bytes, TAlign::Right);
  };
  QString heading = FixedField(QStringLiteral("ΤΥΠΟΣ ΔΩΜΑΤΙΩΝ"), 40, TWidthUnit::Characters) + caption(1) + u' ';
  // With a SeasonCount of 3 this adds the captions of seasons 2 and 3. Season 9 is handled after
  // the loop because it takes no blank behind it.
  for (int k = 2; k <= 8; ++k)
    if (SeasonCount >= k) heading += caption(k) + u' ';
  if (SeasonCount == 9) heading += caption(9);
  return heading;
}

QStringList RoomRatesLines(const QString& setName, int year, const QList<TRatesViewRow>& rows) {
  if (rows.isEmpty()) return {};
  QStringList lines;
  lines << QStringLiteral("ΣΕΤ ΤΙΜΩΝ : ") + setName + QStringLiteral("    ΕΤΟΣ : ") + QString::number(year);
  lines << QStringLiteral(" ");
  lines << RatesTitleLine() << QString(138, u'-');
  for (const TRatesViewRow& row : rows) {
    // In characters, as the heading is laid out: a Greek name keeps the prices under their seasons.
    QString line = FixedField(row.room_type_name, 40, TWidthUnit::Characters);
    // A printed price takes 11 places and a blank, the same 12 as a caption in the heading. So
    // 85.00 becomes six blanks, the five characters of the price and the separating blank.
    for (auto field : TRates::SeasonFields)
      if (!(row.rates.*field).isZero()) line += FormatAmount(QStringLiteral("%11.2f"), row.rates.*field) + u' ';
    lines << line;
  }
  return lines;
}
