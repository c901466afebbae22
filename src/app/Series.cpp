#include "app/Series.h"

#include "app/ParamStore.h"
#include "platform/db/DbQuery.h"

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
      {SeriesNumberKey(dkReceipt, 1), &APYNumber1},      {SeriesNumberKey(dkInvoice, 1), &TPYNumber1},
      {SeriesNumberKey(dkOvernightTax, 1), &TDNumber1},  {SeriesNumberKey(dkReceipt, 2), &APYNumber2},
      {SeriesNumberKey(dkInvoice, 2), &TPYNumber2},      {SeriesNumberKey(dkOvernightTax, 2), &TDNumber2}};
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

void FollowCounter(const QString& key, int& global, int value) {
  QMutexLocker lock(&GlobalsMutex());
  global = value;
  RememberStored(key);
}
}  // namespace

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
  int& global = NumberGlobal(numberKey);
  if (!db.inTransaction())
    throw DbError(QStringLiteral("Ο αριθμός παραστατικού δίνεται μόνο μέσα σε συναλλαγή."));
  // The upsert locks the counter row (creating it when missing) until the caller's transaction
  // ends and advances it on the server, so no two transactions can take the same number and a
  // rollback gives the number back. The server refuses to advance past the largest integer.
  DbQuery advance(db, QStringLiteral(
                          "INSERT INTO params (key_name, value_int, value_str) VALUES (:key_name, 1, '') "
                          "ON DUPLICATE KEY UPDATE value_int = value_int + 1"));
  advance.setText(QStringLiteral("key_name"), numberKey);
  advance.execute();
  DbQuery read(db, QStringLiteral("SELECT value_int FROM params WHERE key_name = :key_name FOR UPDATE"));
  read.setText(QStringLiteral("key_name"), numberKey);
  read.open();
  if (read.isEmpty()) throw DbError(QStringLiteral("Ο μετρητής %1 δεν βρέθηκε.").arg(numberKey));
  const int next = int(read.asInt(QStringLiteral("value_int")));
  FollowCounter(numberKey, global, next);
  return next - 1;
}

bool GiveBackNumber(DbConnection& db, const QString& numberKey, int number) {
  int& global = NumberGlobal(numberKey);
  DbQuery back(db, QStringLiteral(
                       "UPDATE params SET value_int = value_int - 1 WHERE key_name = :key_name AND value_int = :next"));
  back.setText(QStringLiteral("key_name"), numberKey);
  back.setInt(QStringLiteral("next"), qint64(number) + 1);
  if (back.execute() != 1) return false;
  FollowCounter(numberKey, global, number);
  return true;
}

TSystemColorRole SystemColorRole(int n) {
  using P = QPalette;
  switch (n) {
    case 0: return {P::Active, P::Button};            // scroll bar
    case 1: return {P::Active, P::Window};            // desktop
    case 2: return {P::Active, P::Highlight};         // active caption
    case 3: return {P::Inactive, P::Highlight};       // inactive caption
    case 4: return {P::Active, P::Window};            // menu
    case 5: return {P::Active, P::Base};              // window background
    case 6: return {P::Active, P::Shadow};            // window frame
    case 7: return {P::Active, P::WindowText};        // menu text
    case 8: return {P::Active, P::Text};              // window text
    case 9: return {P::Active, P::HighlightedText};   // caption text
    case 10: return {P::Active, P::Window};           // active border
    case 11: return {P::Inactive, P::Window};         // inactive border
    case 12: return {P::Active, P::Dark};             // application work space
    case 13: return {P::Active, P::Highlight};        // highlight
    case 14: return {P::Active, P::HighlightedText};  // highlighted text
    case 15: return {P::Active, P::Button};           // button face
    case 16: return {P::Active, P::Dark};             // button shadow
    case 17: return {P::Disabled, P::Text};           // grey text
    case 18: return {P::Active, P::ButtonText};       // button text
    case 19: return {P::Inactive, P::HighlightedText};  // inactive caption text
    case 20: return {P::Active, P::Light};            // button highlight
    case 21: return {P::Active, P::Shadow};           // 3-D dark shadow
    case 22: return {P::Active, P::Midlight};         // 3-D light
    case 23: return {P::Active, P::ToolTipText};      // tool-tip text
    case 24: return {P::Active, P::ToolTipBase};      // tool-tip background
    case 26: return {P::Active, P::Link};             // hot-tracked item
    case 27: return {P::Active, P::Highlight};        // gradient of the active caption
    case 28: return {P::Inactive, P::Highlight};      // gradient of the inactive caption
    case 29: return {P::Active, P::Highlight};        // highlighted menu item
    case 30: return {P::Active, P::Window};           // menu bar
    default: return {P::Active, P::Window};           // unknown: the window's face
  }
}

QColor ColorFromCode(TColor code, const QPalette& palette) {
  if (code == ClDefault) return {};
  if (code & ClSystemBase) {
    const TSystemColorRole r = SystemColorRole(int(code & 0xff));
    return palette.color(r.group, r.role);
  }
  return QColor(int(code & 0xff), int((code >> 8) & 0xff), int((code >> 16) & 0xff));
}

TColor CodeFromColor(const QColor& color) {
  if (!color.isValid()) return ClDefault;
  const QColor rgb = color.toRgb();
  return TColor(rgb.red()) | (TColor(rgb.green()) << 8) | (TColor(rgb.blue()) << 16);
}
