/*
 * Loads program-wide settings from the params table into global variables and writes the changed
 * ones back. BuildDefs ties a key name to functions that load, store and snapshot its global, and
 * the bulk readers and writers find them through ParamDef. Known holds the encoded value last read
 * or written: WriteParamKeys refuses a key that is not in it and writes one that differs from it.
 * So a read comes first, then ChangeParamKeys wraps assignment and write and undoes the globals on
 * failure. ParamsInDoubt carries a commit of unknown outcome over to the next read or write.
 */
#include "data/ParamStore.h"

#include "data/Locks.h"
#include "data/Parameters.h"
#include "platform/core/Dates.h"
#include "common/Installation.h"
#include "common/Params.h"
#include "common/Utf8.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbStoreInDoubt.h"
#include "platform/db/DbTransaction.h"

#include <QHash>
#include <limits>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace {

// ---- value kinds ------------------------------------------------------------------------------

// What puts the globals back as they are at the moment it is taken, bit for bit (a snapshot
// through the stored encoding would round money to cents and cut texts).
template <typename... G>
std::function<std::function<void()>()> Keep(G&... g) {
  // The outer function copies the values when it is called, and the inner one assigns that copy
  // back, as often as it is run. Both hold references to the variables, so what is passed to Keep
  // must outlive the definition table.
  return [&g...] { return std::function<void()>([&g..., was = std::tuple<G...>(g...)] { std::tie(g...) = was; }); };
}

// The range is applied on load only. DecimalDigits is declared with 0 to 3, so a stored 7 loads as
// 0, while a stored 3 stays 3.
TParamDef IntParam(const QString& key, int& g, int min = std::numeric_limits<qint32>::min(),
                   int max = std::numeric_limits<qint32>::max()) {
  // A value outside the range the program can use reads as the value of a missing key.
  return {key, [&g, min, max](const TParamValue& v) { g = (v.valueInt < min || v.valueInt > max) ? 0 : v.valueInt; },
          [&g] {
            return TParamValue{g, {}};
          },
          Keep(g)};
}

TParamDef BoolParam(const QString& key, bool& g) {
  // Only the low byte decides: 256 loads as false, 257 and -1 as true. Storing writes plain 0 or
  // 1.
  return {key, [&g](const TParamValue& v) { g = (v.valueInt & 0xff) != 0; },
          [&g] {
            return TParamValue{g ? 1 : 0, {}};
          },
          Keep(g)};
}

// The row keeps whole cents in value_int, so 1250 loads as 12.50. The widening to qint64 comes
// before the multiplication, which could otherwise overflow 32 bits.
TParamDef MoneyParam(const QString& key, Money& g) {
  return {
      key, [&g](const TParamValue& v) { g = Money::fromUnits(qint64(v.valueInt) * (Money::Scale / 100)); },
      [&g, key] {
        // Cents, truncated toward zero (C++ division truncates toward zero).
        const qint64 cents = g.units() / (Money::Scale / 100);
        // The column value is 32 bits wide, so the largest amount that fits is 21,474,836.47.
        // Throwing here keeps a larger one from being narrowed to a wrong amount, and
        // WriteParamKeys meets the exception before it has sent a row.
        if (cents < std::numeric_limits<qint32>::min() || cents > std::numeric_limits<qint32>::max())
          throw std::range_error(QStringLiteral("Το ποσό της παραμέτρου %1 είναι εκτός ορίων.").arg(key).toStdString());
        return TParamValue{qint32(cents), {}};
      },
      Keep(g)};
}

// The row keeps the number of days since DayZero. Zero therefore stands for no date: it loads as
// DayZero itself, and an invalid date is stored as 0, so it comes back as DayZero and not as an
// invalid date.
TParamDef DateParam(const QString& key, QDate& g) {
  return {key,
          [&g](const TParamValue& v) {
            const QDate d = DayZero().addDays(v.valueInt);
            // A day number outside the calendar the program can show reads as no date.
            g = (d.isValid() && d.year() >= 1 && d.year() <= 9999) ? d : DayZero();
          },
          [&g] {
            return TParamValue{g.isValid() ? qint32(DayZero().daysTo(g)) : 0, {}};
          },
          Keep(g)};
}

// The casts carry the 32-bit pattern through the signed column unchanged: 0xFF000000 is stored as
// -16777216 and loads as 0xFF000000 again. Going through quint32 keeps the sign from mattering.
TParamDef ColorParam(const QString& key, TColor& g) {
  return {key, [&g](const TParamValue& v) { g = TColor(quint32(v.valueInt)); },
          [&g] {
            return TParamValue{qint32(quint32(g)), {}};
          },
          Keep(g)};
}

// A maxChars of 0 means no limit. The cut is made on load; storing sends the global as it stands,
// with value_int set to 0.
TParamDef TextParam(const QString& key, QString& g, int maxChars = 0) {
  return {key,
          [&g, maxChars](const TParamValue& v) { g = maxChars > 0 ? CutToChars(v.valueStr, maxChars) : v.valueStr; },
          [&g] {
            return TParamValue{0, g};
          },
          Keep(g)};
}

// One row carries two globals, the switch in value_int and the encoded text in value_str, so they
// are loaded, stored and snapshotted together. Only exactly 1 switches the password on; other
// numbers read as off.
TParamDef PasswordParam(const QString& key, QString& g, bool& enabled) {
  return {key,
          [&g, &enabled](const TParamValue& v) {
            enabled = v.valueInt == 1;
            g = DecodePassword(v.valueStr, Installation.passwordKey);
          },
          [&g, &enabled] {
            return TParamValue{enabled ? 1 : 0, EncodePassword(g, Installation.passwordKey)};
          },
          Keep(g, enabled)};
}

// ---- key lists -------------------------------------------------------------------------------

const QStringList BoardWords = {
    QStringLiteral("Breakfast"),     QStringLiteral("HalfBoard"),    QStringLiteral("FullBoard"),
    QStringLiteral("HalfInclusive"), QStringLiteral("AllInclusive"), QStringLiteral("HB1"),
    QStringLiteral("HB2"),           QStringLiteral("FB1"),          QStringLiteral("FB2")};
// The position matters: BuildDefs ties entry i to ChargeSplitAccomm[i + 1], so RRChargeSplitAccomm
// goes to element 1 and FB2ChargeSplitAccomm to element 10. Inserting a word in the middle would
// shift the later ones to other elements.
const QStringList SplitWords = {
    QStringLiteral("RR"), QStringLiteral("BB"),  QStringLiteral("HB"),  QStringLiteral("FB"),  QStringLiteral("HI"),
    QStringLiteral("AI"), QStringLiteral("HB1"), QStringLiteral("HB2"), QStringLiteral("FB1"), QStringLiteral("FB2")};

// Numbered("HotelData", 2, "A") gives HotelData2A, and without a suffix Numbered("Linen", 3) gives
// Linen3.
QString Numbered(const char* prefix, int n, const char* suffix = "") {
  return QString::fromUtf8(prefix) + QString::number(n) + QString::fromUtf8(suffix);
}
// Boards count from 1 while BoardWords counts from 0, so board 2 for an adult in set 3 gives
// HalfBoardAdult3. The board must be within 1 to 9, the size of BoardWords.
QString BoardKey(int board, bool adult, int set) {
  return BoardWords[board - 1] + (adult ? QStringLiteral("Adult") : QStringLiteral("Child")) + QString::number(set);
}

QStringList GeneralKeys() {
  return {QStringLiteral("FoodHB1"),
          QStringLiteral("FoodHB2"),
          QStringLiteral("FoodFB1"),
          QStringLiteral("FoodFB2"),
          QStringLiteral("UserPassword"),
          QStringLiteral("SuperUserPassword"),
          QStringLiteral("VATRooms"),
          QStringLiteral("VATFood"),
          QStringLiteral("OvernightTax1"),
          QStringLiteral("OvernightTax2"),
          QStringLiteral("ACStd"),
          QStringLiteral("ACApt"),
          QStringLiteral("Safe"),
          QStringLiteral("EarlyBooking"),
          QStringLiteral("PersonReduction"),
          QStringLiteral("DecimalDigits"),
          QStringLiteral("RoundMode"),
          QStringLiteral("MenuAC"),
          QStringLiteral("LateCheckOutFullDay"),
          QStringLiteral("LateCheckOutRatesId"),
          QStringLiteral("DummyRooms")};
}

// Seasons, board prices, hotel data, plan date, overbooking hotel and price split: the part that
// the reader and the writer of the parameters share, in their common order.
QStringList TableKeys() {
  QStringList k;
  for (int n = 1; n <= MaxSeasons; ++n) k << Numbered("FromDate", n) << Numbered("ToDate", n);
  // The set is the outer loop and the adult price precedes the child price: BreakfastAdult1,
  // BreakfastChild1, HalfBoardAdult1 and so on. BuildDefs loops over the same bounds; a key listed
  // here without a definition there would make ParamDef throw.
  for (int set = 1; set <= FoodSetCount; ++set)
    for (int board = 1; board <= FoodBoardCount; ++board)
      k << BoardKey(board, true, set) << BoardKey(board, false, set);
  for (int n = 1; n <= HotelDataLines; ++n) k << Numbered("HotelData", n, "A");
  for (int n = 1; n <= HotelDataLines; ++n) k << Numbered("HotelData", n, "B");
  k << QStringLiteral("PlanFromDate");
  for (int n = 1; n <= OverbookHotelLines; ++n) k << Numbered("HotelOverBook", n);
  for (const QString& w : SplitWords) k << w + QStringLiteral("ChargeSplitAccomm");
  return k;
}

QStringList LinenKeys() {
  QStringList k;
  for (int n = 1; n <= LinenCount; ++n) k << Numbered("Linen", n);
  return k;
}

// These keys are part of WriteParameterKeys and SeriesReadKeys but not of ReadParameterKeys, which
// decides what has to be read before a write.
QStringList BoardSetAndTourOperKeys() {
  QStringList k;
  for (int n = 1; n <= FoodSetCount; ++n) k << Numbered("FoodSetName", n);
  k << QStringLiteral("DefaultFoodSet") << QStringLiteral("Hotel1TourOperId") << QStringLiteral("Hotel2TourOperId");
  return k;
}

// Adjacent string literals are joined without a separator, so a piece of a list that is followed
// by another needs its trailing space, or two names would run together into one unknown key. Extra
// spaces do no harm, as empty parts are skipped.
QStringList Split(const char* names) { return QString::fromUtf8(names).split(u' ', Qt::SkipEmptyParts); }

// The 55 colour and grid keys in the order in which the parameters are read.
const QStringList ColorReadOrder = Split(
    "PlanUnavailable PlanAllocated PlanBreakBookings PlanUnallocated PlanCheckedIn PlanCheckedOut "
    "PlanLateCheckedOut PlanUnconfirmed PlanCross MainAppDates MainAppArrStatus MainAppDepStatus MainAppArrivals "
    "MainAppArrivalsAlt MainAppDepartures MainAppDeparturesAlt BookingsStatus BookingsMain BookingsMainAlt "
    "GuestsStatus GuestsMain GuestsMainAlt OldGuestsStatus OldGuestsMain OldGuestsMainAlt Hotel1Color Hotel2Color "
    "Allocated Unallocated CheckedIn CheckedOut NoShow Canceled Unconfirmed MainAppArrRows MainAppArrColumns "
    "MainAppDepRows MainAppDepColumns BookingsMainRows BookingsMainColumns GuestsMainRows GuestsMainColumns "
    "OldGuestsMainRows OldGuestsMainColumns CleanRoomsBackgr CleanRoomsColor CleanDatesBackgr CleanDatesColor "
    "CleanTodayColor ArrDepartBackgr CleanArrivalColor CleanDepartureColor CleanCellSelect CleanOldActions "
    "CleanFutureActions");

// The 56 keys of the colour writer, in its order.
const QStringList ColorWriteOrder = Split(
    "Hotel1Color Hotel2Color Allocated Unallocated CheckedIn CheckedOut NoShow Canceled Unconfirmed "
    "PlanUnavailable PlanBreakBookings PlanAllocated PlanUnallocated PlanCheckedIn PlanCheckedOut "
    "PlanLateCheckedOut PlanUnconfirmed PlanCross MainAppDates MainAppArrStatus MainAppDepStatus MainAppArrivals "
    "MainAppArrivalsAlt MainAppDepartures MainAppDeparturesAlt BookingsStatus BookingsMain BookingsMainAlt "
    "GuestsStatus GuestsMain GuestsMainAlt OldGuestsStatus OldGuestsMain OldGuestsMainAlt MainAppArrRows "
    "MainAppArrColumns MainAppDepRows MainAppDepColumns BookingsMainRows BookingsMainColumns GuestsMainRows "
    "GuestsMainColumns OldGuestsMainRows OldGuestsMainColumns CleanRoomsBackgr CleanRoomsColor CleanDatesBackgr "
    "CleanDatesColor CleanTodayColor ArrDepartBackgr CleanArrivalColor CleanDepartureColor CleanCellSelect "
    "CleanOldActions CleanFutureActions CompareBookingsYear");

// ---- the table of every key ------------------------------------------------------------------

QHash<QString, TParamDef> BuildDefs() {
  QHash<QString, TParamDef> d;
  // Inserting replaces an entry of the same name, so a key added twice would silently keep the
  // later definition.
  auto add = [&d](TParamDef def) { d.insert(def.key, std::move(def)); };

  add(TextParam(QStringLiteral("FoodHB1"), FoodHB1));
  add(TextParam(QStringLiteral("FoodHB2"), FoodHB2));
  add(TextParam(QStringLiteral("FoodFB1"), FoodFB1));
  add(TextParam(QStringLiteral("FoodFB2"), FoodFB2));
  add(PasswordParam(QStringLiteral("UserPassword"), UserPassword, UserPasswordEnabled));
  add(PasswordParam(QStringLiteral("SuperUserPassword"), SuperUserPassword, SuperUserPasswordEnabled));
  add(IntParam(QStringLiteral("VATRooms"), VATRooms));
  add(IntParam(QStringLiteral("VATFood"), VATFood));
  add(MoneyParam(QStringLiteral("OvernightTax1"), OvernightTax1));
  add(MoneyParam(QStringLiteral("OvernightTax2"), OvernightTax2));
  add(MoneyParam(QStringLiteral("ACStd"), ACStd));
  add(MoneyParam(QStringLiteral("ACApt"), ACApt));
  add(MoneyParam(QStringLiteral("Safe"), Safe));
  add(DateParam(QStringLiteral("EarlyBooking"), EarlyBooking));
  add(MoneyParam(QStringLiteral("PersonReduction"), PersonReduction));
  add(IntParam(QStringLiteral("DecimalDigits"), DecimalDigits, 0, 3));
  add(IntParam(QStringLiteral("RoundMode"), RoundMode, 0, 2));
  add(BoolParam(QStringLiteral("MenuAC"), MenuAC));
  add(BoolParam(QStringLiteral("LateCheckOutFullDay"), LateCheckOutFullDay));
  add(IntParam(QStringLiteral("LateCheckOutRatesId"), LateCheckOutRatesId));
  add(IntParam(QStringLiteral("DummyRooms"), DummyRooms));

  // The numbered globals are used from element 1, matching the number in the key: FromDate1 loads
  // Seasons[1].FromDate.
  for (int n = 1; n <= MaxSeasons; ++n) {
    add(DateParam(Numbered("FromDate", n), Seasons[n].FromDate));
    add(DateParam(Numbered("ToDate", n), Seasons[n].ToDate));
  }
  for (int set = 1; set <= FoodSetCount; ++set)
    for (int board = 1; board <= FoodBoardCount; ++board) {
      add(MoneyParam(BoardKey(board, true, set), FoodPriceAdult[board][set]));
      add(MoneyParam(BoardKey(board, false, set), FoodPriceChild[board][set]));
    }
  for (int n = 1; n <= HotelDataLines; ++n) {
    add(TextParam(Numbered("HotelData", n, "A"), Hotel1Data[n], HotelDataMaxChars));
    add(TextParam(Numbered("HotelData", n, "B"), Hotel2Data[n], HotelDataMaxChars));
  }
  add(DateParam(QStringLiteral("PlanFromDate"), PlanFromDate));
  for (int n = 1; n <= OverbookHotelLines; ++n)
    add(TextParam(Numbered("HotelOverBook", n), OverbookHotelData[n], HotelDataMaxChars));
  for (int i = 0; i < SplitWords.size(); ++i)
    add(IntParam(SplitWords[i] + QStringLiteral("ChargeSplitAccomm"), ChargeSplitAccomm[i + 1]));
  add(IntParam(QStringLiteral("CompareBookingsYear"), CompareBookingsYear));
  for (int n = 1; n <= LinenCount; ++n) add(TextParam(Numbered("Linen", n), LinenNames[n], LinenMaxChars));

  for (int n = 1; n <= FoodSetCount; ++n)
    add(TextParam(Numbered("FoodSetName", n), FoodSetNames[n], FoodSetNameMaxChars));
  add(IntParam(QStringLiteral("DefaultFoodSet"), DefaultFoodSet));
  add(IntParam(QStringLiteral("Hotel1TourOperId"), Hotel1TourOperId));
  add(IntParam(QStringLiteral("Hotel2TourOperId"), Hotel2TourOperId));

  add(TextParam(QStringLiteral("APYLetter1"), APYLetter1, SeriesLetterMaxChars));
  add(TextParam(QStringLiteral("TPYLetter1"), TPYLetter1, SeriesLetterMaxChars));
  add(TextParam(QStringLiteral("TDLetter1"), TDLetter1, SeriesLetterMaxChars));
  add(TextParam(QStringLiteral("APYLetter2"), APYLetter2, SeriesLetterMaxChars));
  add(TextParam(QStringLiteral("TPYLetter2"), TPYLetter2, SeriesLetterMaxChars));
  add(TextParam(QStringLiteral("TDLetter2"), TDLetter2, SeriesLetterMaxChars));
  add(IntParam(QStringLiteral("APYNumber1"), APYNumber1));
  add(IntParam(QStringLiteral("TPYNumber1"), TPYNumber1));
  add(IntParam(QStringLiteral("TDNumber1"), TDNumber1));
  add(IntParam(QStringLiteral("APYNumber2"), APYNumber2));
  add(IntParam(QStringLiteral("TPYNumber2"), TPYNumber2));
  // Keys are compared exactly, so this letter must be the same here and in SeriesWriteKeys. With a
  // Latin N in one of them, the lookup in ParamDef would throw.
  add(IntParam(QStringLiteral("TD\u039Dumber2"), TDNumber2));  // Greek capital Nu

  const std::pair<const char*, TColor*> colors[] = {{"PlanUnavailable", &PlanUnavailable},
                                                    {"PlanAllocated", &PlanAllocated},
                                                    {"PlanBreakBookings", &PlanBreakBookings},
                                                    {"PlanUnallocated", &PlanUnallocated},
                                                    {"PlanCheckedIn", &PlanCheckedIn},
                                                    {"PlanCheckedOut", &PlanCheckedOut},
                                                    {"PlanLateCheckedOut", &PlanLateCheckedOut},
                                                    {"PlanUnconfirmed", &PlanUnconfirmed},
                                                    {"PlanCross", &PlanCross},
                                                    {"MainAppDates", &MainAppDates},
                                                    {"MainAppArrStatus", &MainAppArrStatus},
                                                    {"MainAppDepStatus", &MainAppDepStatus},
                                                    {"MainAppArrivals", &MainAppArrivals},
                                                    {"MainAppArrivalsAlt", &MainAppArrivalsAlt},
                                                    {"MainAppDepartures", &MainAppDepartures},
                                                    {"MainAppDeparturesAlt", &MainAppDeparturesAlt},
                                                    {"BookingsStatus", &BookingsStatus},
                                                    {"BookingsMain", &BookingsMain},
                                                    {"BookingsMainAlt", &BookingsMainAlt},
                                                    {"GuestsStatus", &GuestsStatus},
                                                    {"GuestsMain", &GuestsMain},
                                                    {"GuestsMainAlt", &GuestsMainAlt},
                                                    {"OldGuestsStatus", &OldGuestsStatus},
                                                    {"OldGuestsMain", &OldGuestsMain},
                                                    {"OldGuestsMainAlt", &OldGuestsMainAlt},
                                                    {"Hotel1Color", &Hotel1Color},
                                                    {"Hotel2Color", &Hotel2Color},
                                                    {"Allocated", &Allocated},
                                                    {"Unallocated", &Unallocated},
                                                    {"CheckedIn", &CheckedIn},
                                                    {"CheckedOut", &CheckedOut},
                                                    {"NoShow", &NoShow},
                                                    {"Canceled", &Canceled},
                                                    {"Unconfirmed", &Unconfirmed},
                                                    {"CleanRoomsBackgr", &CleanRoomsBackgr},
                                                    {"CleanRoomsColor", &CleanRoomsColor},
                                                    {"CleanDatesBackgr", &CleanDatesBackgr},
                                                    {"CleanDatesColor", &CleanDatesColor},
                                                    {"CleanTodayColor", &CleanTodayColor},
                                                    {"ArrDepartBackgr", &ArrDepartBackgr},
                                                    {"CleanArrivalColor", &CleanArrivalColor},
                                                    {"CleanDepartureColor", &CleanDepartureColor},
                                                    {"CleanCellSelect", &CleanCellSelect},
                                                    {"CleanOldActions", &CleanOldActions},
                                                    {"CleanFutureActions", &CleanFutureActions}};
  // ColorParam binds to the global that the pointer leads to, not to the array entry, so the
  // definitions stay valid after this local array is gone. The flags below work the same way.
  for (const auto& [key, global] : colors) add(ColorParam(QString::fromUtf8(key), *global));
  const std::pair<const char*, bool*> flags[] = {
      {"MainAppArrRows", &MainAppArrRows},       {"MainAppArrColumns", &MainAppArrColumns},
      {"MainAppDepRows", &MainAppDepRows},       {"MainAppDepColumns", &MainAppDepColumns},
      {"BookingsMainRows", &BookingsMainRows},   {"BookingsMainColumns", &BookingsMainColumns},
      {"GuestsMainRows", &GuestsMainRows},       {"GuestsMainColumns", &GuestsMainColumns},
      {"OldGuestsMainRows", &OldGuestsMainRows}, {"OldGuestsMainColumns", &OldGuestsMainColumns}};
  for (const auto& [key, global] : flags) add(BoolParam(QString::fromUtf8(key), *global));
  return d;
}

// Built on the first call and not during static initialisation, because BuildDefs needs SplitWords
// and BoardWords, which are themselves filled at run time. The table is not changed afterwards, so
// references into it stay valid.
const QHash<QString, TParamDef>& Defs() {
  static const QHash<QString, TParamDef> defs = BuildDefs();
  return defs;
}

// The stored value of each key as this workstation last read or wrote it.
QHash<QString, TParamValue>& Known() {
  // An absent key means not read yet, which is different from a stored 0 or empty text. That is
  // why the map is asked with contains before its values are compared.
  static QHash<QString, TParamValue> known;
  return known;
}

// A write told in doubt and the values it sent, until the next write settles it.
struct TParamsInDoubt {
  // The values in sent have a meaning only beside a kept doubt: they are what the server holds if
  // that commit turns out to have succeeded.
  TStoreInDoubt doubt;
  std::vector<std::pair<QString, TParamValue>> sent;
};
TParamsInDoubt& ParamsInDoubt() {
  static TParamsInDoubt inDoubt;
  return inDoubt;
}

QString KeyText(const QVariant& v) {
  // A binary-collated column comes back as bytes.
  return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
}

}  // namespace

// Thrown before anything is sent. Without a prior read the globals may still hold their initial
// values, and writing them would overwrite the real settings in the table.
ParamsNotRead::ParamsNotRead()
    : std::runtime_error("Οι παράμετροι δεν διαβάστηκαν από τη βάση δεδομένων: οι αλλαγές δεν αποθηκεύτηκαν.") {}

// A name without a definition is a mistake in a key list, not a state of the database, so it
// throws and no row is created for it.
const TParamDef& ParamDef(const QString& key) {
  const auto it = Defs().constFind(key);
  if (it == Defs().constEnd()) throw std::out_of_range(("no parameter " + key).toStdString());
  return *it;
}

// Fills the globals from the rows, creates rows for missing keys and records the result in Known,
// which opens these keys to WriteParamKeys. Keys outside the list keep their globals and their
// Known values.
void ReadParamKeys(DbConnection& db, const QStringList& keys) {
  // One fetch of the whole table (a few hundred rows); keys are matched here, byte for byte,
  // whatever collation the server would compare them with. The first row of a key wins.
  QHash<QString, TParamValue> rows;
  DbQuery q(db, QStringLiteral("SELECT key_name, value_int, value_str FROM params"));
  q.open();
  for (q.first(); !q.eof(); q.next()) {
    const QString key = KeyText(q.value(QStringLiteral("key_name")));
    if (rows.contains(key)) continue;
    rows.insert(key, TParamValue{qint32(q.asInt(QStringLiteral("value_int"))), q.asText(QStringLiteral("value_str"))});
  }
  // IGNORE lets the statement pass without an error when the server refuses the row as a
  // duplicate, for instance because another workstation created the key after the SELECT above.
  DbQuery create(
      db, QStringLiteral("INSERT IGNORE INTO params (key_name, value_int, value_str) VALUES (:key_name, 0, '')"));
  for (const QString& key : keys) {
    const TParamDef& def = ParamDef(key);
    auto it = rows.constFind(key);
    if (it == rows.constEnd()) {
      create.setText(QStringLiteral("key_name"), key);
      create.execute();
      // The empty value equals the row just created, so the key goes through the same load as a
      // stored one. Adding it to rows also keeps a key listed twice from being created twice.
      it = rows.insert(key, TParamValue{});
    }
    def.load(*it);
    // What is remembered is the global encoded again, not the row as read. If a flag is stored as
    // 3, it loads as true and is remembered as 1; remembering 3 would make the untouched flag look
    // changed at the next save.
    Known().insert(key, def.store());
  }
  // A reading is what the server holds: a write in doubt of these keys, whatever became of it,
  // is overtaken by it, and nothing of what it sent is loaded or written after it.
  TParamsInDoubt& inDoubt = ParamsInDoubt();
  std::erase_if(inDoubt.sent, [&](const auto& sent) { return keys.contains(sent.first); });
  // If only some of the keys in doubt were read, the doubt stays for the rest, since its outcome
  // still decides what Known must hold for them.
  if (inDoubt.sent.empty()) inDoubt.doubt.Forget();
}

// Sends only the keys whose encoded global differs from Known, in one transaction. The order is
// fixed: check that the keys were read, settle an earlier doubt, encode and compare, write, and
// move Known forward only after the commit. A failure leaves the globals as they are;
// ChangeParamKeys is the function that puts them back.
void WriteParamKeys(DbConnection& db, const QStringList& keys, const std::function<void(const QString&)>& told) {
  for (const QString& key : keys)
    if (!Known().contains(key)) throw ParamsNotRead();
  // A write told in doubt is settled first (the server is asked outside any transaction): once it
  // is known to be there, its values are the stored ones, so that a key changed back since is
  // written too, and the globals of the keys this write leaves hold them as well.
  TParamsInDoubt& inDoubt = ParamsInDoubt();
  // Inside a caller's transaction the doubt is left for a later call. An empty told is replaced by
  // a function that does nothing, because calling an empty std::function throws.
  if (!db.inTransaction() && inDoubt.doubt.SettleTelling(
                                 db, told ? told : [](const QString&) {}))
    for (const auto& [key, value] : inDoubt.sent) {
      // Suppose Known holds 5 for VATRooms, a write of 6 ended in doubt and the user now wants 5
      // again. If the 6 did arrive, Known becomes 6 here and the 5 is written; otherwise 5 would
      // equal 5 and the server would keep 6.
      Known().insert(key, value);
      // A key being written now keeps its global, which holds the new value to save; loading the
      // earlier value would discard that edit.
      if (!keys.contains(key)) ParamDef(key).load(value);
    }
  // Every value is encoded before the first row is touched: one that cannot be stored refuses
  // the whole write.
  std::vector<std::pair<QString, TParamValue>> changed;
  for (const QString& key : keys) {
    TParamValue now = ParamDef(key).store();
    if (Known().value(key) != now) changed.emplace_back(key, std::move(now));
  }
  // With no difference there is no transaction and no check of the general lock, so saving an
  // unchanged form succeeds even if that lock has been lost.
  if (changed.empty()) return;
  // Opened here so that WriteUnderLock joins it and the commit stays with this function. A refused
  // lock or a failing row throws before the try block below, so only a failed commit can leave a
  // doubt.
  TDbTransaction transaction(db);
  // The seasons and the board prices are edited under the general lock.
  WriteUnderLock(db, {TRecordLock::General()}, [&] {
    for (const auto& [key, value] : changed) SetParam(db, key, value.valueInt, value.valueStr);
  });
  // Known must not move before the commit: after a rollback the keys have to look changed still,
  // so that the next write sends them again. The list is captured by copy, so the callback does
  // not depend on this function's locals.
  transaction.afterCommit([changed] {
    for (const auto& [key, value] : changed) Known().insert(key, value);
  });
  try {
    transaction.commit();
  } catch (const DbError& e) {
    // If the error leaves the outcome open, the sent values are kept for the next write or read to
    // settle. If it does not, the list is emptied, so that no values of an earlier write remain
    // beside this failure. Known stays untouched in both cases.
    inDoubt.doubt.Keep(e);
    inDoubt.sent = inDoubt.doubt.Kept() ? changed : decltype(changed){};
    throw;
  }
}

// Returns the stored values without touching the globals or Known, and creates no rows: a key
// without a row is simply absent from the result, which the caller must tell apart from a stored
// 0.
QHash<QString, TParamValue> ReadParamRowsForUpdate(DbConnection& db, const QStringList& keys) {
  // Row locks of FOR UPDATE last until the transaction ends. Under autocommit they would be gone
  // as soon as the statement finished, so the call is refused, even for an empty list.
  if (!db.inTransaction()) throw DbError(QStringLiteral("Οι παράμετροι κλειδώνονται μόνο μέσα σε συναλλαγή."));
  QHash<QString, TParamValue> rows;
  // SQL does not accept an empty IN list, so no statement is built for it.
  if (keys.isEmpty()) return rows;
  // The server's collation ignores case: it may lock a key spelled otherwise too, which is
  // harmless; the rows are told apart here.
  DbQuery q(db);
  const QString names = q.setTextList(QStringLiteral("k"), keys);
  q.setSql(
      QStringLiteral("SELECT key_name, value_int, value_str FROM params WHERE key_name IN %1 FOR UPDATE").arg(names));
  q.open();
  for (q.first(); !q.eof(); q.next()) {
    const QString key = KeyText(q.value(QStringLiteral("key_name")));
    if (keys.contains(key) && !rows.contains(key))
      rows.insert(key,
                  TParamValue{qint32(q.asInt(QStringLiteral("value_int"))), q.asText(QStringLiteral("value_str"))});
  }
  return rows;
}

// Copies the globals of the given keys at this moment. An unknown key throws from ParamDef, before
// the caller has changed anything.
TParamSnapshot::TParamSnapshot(const QStringList& keys) {
  putBack_.reserve(size_t(keys.size()));
  for (const QString& key : keys) putBack_.push_back(ParamDef(key).keep());
}

// Puts back the globals only; Known and the database are left alone. It can be called more than
// once, as the copies are not used up.
void TParamSnapshot::restore() const {
  for (const auto& putBack : putBack_) putBack();
}

// Makes a change of the globals and its write succeed or fail together as far as the program's
// memory goes. The list must name the key of each global that assign changes: one left out is
// neither written nor put back.
void ChangeParamKeys(DbConnection& db, const QStringList& keys, const std::function<void()>& assign,
                     const std::function<void(const QString&)>& told) {
  const TParamSnapshot before(keys);
  try {
    assign();
    // Inside the try block because failures other than database errors count too: ParamsNotRead,
    // or an amount out of range, also has to undo the assignment.
    WriteParamKeys(db, keys, told);
  } catch (...) {
    before.restore();
    throw;
  }
}

// The list counts from 0 while boards count from 1, so the word of board 2 is at index 1.
const QStringList& FoodPriceWords() { return BoardWords; }

// Takes the current global as the stored value without asking the server. Call it only once the
// table really holds that value; otherwise WriteParamKeys sees no difference and skips the key.
void RememberStored(const QString& key) { Known().insert(key, ParamDef(key).store()); }

// The globals keep their values, but a later WriteParamKeys throws ParamsNotRead for any key that
// has not been read again.
void ForgetReadParams() {
  Known().clear();
  // A doubt must go as well, or settling it later would put its values back into Known and into
  // the globals.
  ParamsInDoubt() = {};
}

// Reads one key straight from the table, past the globals and Known. A missing key returns 0 and
// an empty text, and its row is created with the same values.
void GetParam(DbConnection& db, const QString& keyName, qint32& valueInt, QString& valueStr) {
  valueInt = 0;
  valueStr.clear();
  DbQuery q(db, QStringLiteral("SELECT key_name, value_int, value_str FROM params WHERE key_name = :key_name"));
  q.setText(QStringLiteral("key_name"), keyName);
  q.open();
  for (q.first(); !q.eof(); q.next()) {
    // The server may match a key that differs only in case, so the rows are compared exactly here
    // and the search goes on. If just such a row is found, the key counts as missing.
    if (KeyText(q.value(QStringLiteral("key_name"))) != keyName) continue;
    valueInt = qint32(q.asInt(QStringLiteral("value_int")));
    valueStr = q.asText(QStringLiteral("value_str"));
    return;
  }
  DbQuery create(
      db, QStringLiteral("INSERT IGNORE INTO params (key_name, value_int, value_str) VALUES (:key_name, 0, '')"));
  create.setText(QStringLiteral("key_name"), keyName);
  create.execute();
}

// One statement inserts or updates, so no look beforehand is needed; this relies on a unique index
// on key_name. Known is not changed: WriteParamKeys does that after its commit, and a direct
// caller whose key also has a global can use RememberStored.
void SetParam(DbConnection& db, const QString& keyName, qint32 valueInt, const QString& valueStr) {
  DbQuery q(db, QStringLiteral(
                    "INSERT INTO params (key_name, value_int, value_str) VALUES (:key_name, :value_int, :value_str) "
                    "ON DUPLICATE KEY UPDATE value_int = VALUES(value_int), value_str = VALUES(value_str)"));
  q.setText(QStringLiteral("key_name"), keyName);
  q.setInt(QStringLiteral("value_int"), valueInt);
  q.setText(QStringLiteral("value_str"), valueStr);
  q.execute();
}

// ---- key lists -----------------------------------------------------------------------------

const QStringList& ReadParameterKeys() {
  static const QStringList k =
      GeneralKeys() + TableKeys() + ColorReadOrder + QStringList{QStringLiteral("CompareBookingsYear")} + LinenKeys();
  return k;
}

// Reading ReadParameterKeys alone does not open this list for writing: the food set names,
// DefaultFoodSet and the two tour operator ids come from SeriesReadKeys. Until both lists have
// been read, or those keys were remembered in another way, WriteParamKeys throws ParamsNotRead.
const QStringList& WriteParameterKeys() {
  static const QStringList k = GeneralKeys() + TableKeys() + BoardSetAndTourOperKeys() +
                               QStringList{QStringLiteral("CompareBookingsYear")} + LinenKeys();
  return k;
}

const QStringList& SeriesWriteKeys() {
  static const QStringList k = {
      QStringLiteral("APYLetter1"), QStringLiteral("TPYLetter1"), QStringLiteral("TDLetter1"),
      QStringLiteral("APYLetter2"), QStringLiteral("TPYLetter2"), QStringLiteral("TDLetter2"),
      QStringLiteral("APYNumber1"), QStringLiteral("TPYNumber1"), QStringLiteral("TDNumber1"),
      QStringLiteral("APYNumber2"), QStringLiteral("TPYNumber2"), QStringLiteral("TD\u039Dumber2")};
  return k;
}

// Covers more than SeriesWriteKeys, because the board set and tour operator keys are read here but
// written with WriteParameterKeys.
const QStringList& SeriesReadKeys() {
  static const QStringList k = SeriesWriteKeys() + BoardSetAndTourOperKeys();
  return k;
}

// CompareBookingsYear is in this list and in WriteParameterKeys as well. Either write sends it
// only if it has changed, so the second one does not repeat the first.
const QStringList& ColorWriteKeys() { return ColorWriteOrder; }
