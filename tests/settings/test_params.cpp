// Program parameters in table `params`: every key's encoding, the read and write sets, keys
// compared byte for byte, and writers that store only what changed and never what was not read.

#include "data/ParamStore.h"
#include "data/Parameters.h"
#include "data/Series.h"
#include "common/Installation.h"
#include "common/Params.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "support/TestDb.h"

#include <QSet>
#include <functional>

namespace {

class ParamsTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ForgetReadParams();
    Installation.passwordKey = 0x5A;
  }

  // Every row of params, keyed exactly.
  QHash<QString, TParamValue> rows() {
    QHash<QString, TParamValue> r;
    DbQuery q(*db, QStringLiteral("SELECT key_name, value_int, value_str FROM params"));
    q.open();
    for (q.first(); !q.eof(); q.next())
      r.insert(QString::fromUtf8(q.value(QStringLiteral("key_name")).toByteArray()),
               {qint32(q.asInt(QStringLiteral("value_int"))), q.asText(QStringLiteral("value_str"))});
    return r;
  }
  void setRow(DbConnection& c, const QString& key, qint32 i, const QString& s) { SetParam(c, key, i, s); }
  void readAll() {
    ReadParameters(*db);
    ReadSeries(*db);
  }
};

QStringList AllKeys() {
  QStringList all;
  for (const QStringList* list : {&ReadParameterKeys(), &WriteParameterKeys(), &SeriesReadKeys(), &ColorWriteKeys()})
    for (const QString& k : *list)
      if (!all.contains(k)) all << k;
  return all;
}

// A stored value that the key's own kind keeps unchanged, distinct for each key.
TParamValue DistinctValue(const QString& key, int i) {
  const TParamDef& def = ParamDef(key);
  const TParamValue probes[] = {{1, EncodePassword(QStringLiteral("κλειδί%1").arg(i), Installation.passwordKey)},
                                {1000 + i, {}},
                                {1, {}},
                                {0, QStringLiteral("Τιμή %1").arg(i)},
                                {0, QStringLiteral("Λ%1").arg(i % 100, 2, 10, QChar(u'0'))}};
  for (const TParamValue& p : probes) {
    def.load(p);
    if (def.store() == p) return p;
  }
  ADD_FAILURE() << "no value keeps its form for " << key.toStdString();
  return {};
}

TEST_F(ParamsTest, KeySetsHaveTheirSizes) {
  EXPECT_EQ(ReadParameterKeys().size(), 210);
  EXPECT_EQ(WriteParameterKeys().size(), 162);
  EXPECT_EQ(SeriesReadKeys().size(), 19);
  EXPECT_EQ(SeriesWriteKeys().size(), 12);
  EXPECT_EQ(ColorWriteKeys().size(), 56);
  EXPECT_EQ(AllKeys().size(), 229);
  // Hotel 2's stay-tax counter carries a Greek capital Nu (CE 9D) as its fourth character.
  EXPECT_EQ(SeriesNumberKey(dkOvernightTax, 2).toUtf8(), QByteArray("TD\xCE\x9Dumber2"));
  EXPECT_EQ(SeriesNumberKey(dkOvernightTax, 1), QStringLiteral("TDNumber1"));
  EXPECT_TRUE(WriteParameterKeys().contains(QStringLiteral("FB2Adult4")));
  EXPECT_TRUE(WriteParameterKeys().contains(QStringLiteral("RRChargeSplitAccomm")));
}

TEST_F(ParamsTest, EmptyTableCreatesTheKeysAndReadsZeros) {
  VATRooms = 24;
  Hotel1Color = 5;
  Seasons[2].FromDate = QDate(2024, 5, 1);
  ReadParameters(*db);
  auto r = rows();
  EXPECT_EQ(r.size(), 210);
  for (const QString& k : ReadParameterKeys()) EXPECT_EQ(r.value(k), TParamValue{}) << k.toStdString();
  EXPECT_EQ(VATRooms, 0);
  EXPECT_EQ(Hotel1Color, 0u);
  EXPECT_TRUE(IsDayZero(Seasons[2].FromDate));
  EXPECT_EQ(SeasonCount, 0);
  ReadSeries(*db);
  EXPECT_EQ(rows().size(), 229);
  EXPECT_EQ(APYLetter1, QString());
  EXPECT_EQ(TDNumber2, 0);
}

// Every key goes through its writer into its row and back through its reader unchanged.
TEST_F(ParamsTest, EveryKeyRoundTrips) {
  readAll();
  const QStringList keys = AllKeys();
  QHash<QString, TParamValue> expected;
  for (int i = 0; i < keys.size(); ++i) expected.insert(keys[i], DistinctValue(keys[i], i));
  for (const QString& k : keys) ParamDef(k).load(expected[k]);

  WriteParameters(*db);
  // The parameters writer leaves the series and the colours alone.
  auto r = rows();
  for (const QString& k : SeriesWriteKeys()) EXPECT_EQ(r.value(k), TParamValue{}) << k.toStdString();
  for (const QString& k : ColorWriteKeys()) {
    if (k != QStringLiteral("CompareBookingsYear")) {
      EXPECT_EQ(r.value(k), TParamValue{}) << k.toStdString();
    }
  }
  WriteSeries(*db);
  WriteColors(*db);
  r = rows();
  for (const QString& k : keys) EXPECT_EQ(r.value(k), expected[k]) << k.toStdString();

  for (const QString& k : keys) ParamDef(k).load({});
  ForgetReadParams();
  readAll();
  for (const QString& k : keys) EXPECT_EQ(ParamDef(k).store(), expected[k]) << k.toStdString();
}

TEST_F(ParamsTest, StoredValuesReadAsTheirKinds) {
  readAll();
  const QString longLine = QString(98, QChar(0x03B1)) + QStringLiteral("abc");  // 101 characters
  const std::vector<std::pair<QString, TParamValue>> stored = {
      {QStringLiteral("ACStd"), {1234, {}}},
      {QStringLiteral("Safe"), {-123, {}}},
      {QStringLiteral("MenuAC"), {256, {}}},
      {QStringLiteral("LateCheckOutFullDay"), {2, {}}},
      {QStringLiteral("HotelData1A"), {0, longLine}},
      {QStringLiteral("UserPassword"), {1, QStringLiteral("3b3")}},        // odd: last digit dropped
      {QStringLiteral("SuperUserPassword"), {7, QStringLiteral("zz3b")}},  // "zz" is a space
      {QStringLiteral("FromDate1"), {45429, {}}},
      {QStringLiteral("FromDate3"), {45500, {}}},
      {QStringLiteral("APYLetter1"), {0, QStringLiteral("ΑΒΓΔΕ")}},
      {QStringLiteral("PlanCross"), {qint32(0x80000011u), {}}},
      {QStringLiteral("MainAppDates"), {0x20000000, {}}},
      // Rows of the wrong kind or out of range read as a missing key would.
      {QStringLiteral("DecimalDigits"), {7, {}}},
      {QStringLiteral("RoundMode"), {-1, {}}},
      {QStringLiteral("EarlyBooking"), {2000000000, {}}},
      {QStringLiteral("FoodHB1"), {55, {}}},
      {QStringLiteral("VATFood"), {0, QStringLiteral("24")}},
      // Keys compare byte for byte.
      {QStringLiteral("VATrooms"), {13, {}}},
      {QStringLiteral("TDNumber2"), {99, {}}},
  };
  for (const auto& [k, v] : stored) setRow(*db, k, v.valueInt, v.valueStr);
  ForgetReadParams();
  readAll();
  EXPECT_EQ(ACStd, Money::fromString(QStringLiteral("12.34")));
  EXPECT_EQ(Safe, Money::fromString(QStringLiteral("-1.23")));
  EXPECT_FALSE(MenuAC);
  EXPECT_TRUE(LateCheckOutFullDay);
  EXPECT_EQ(Hotel1Data[1], QString(98, QChar(0x03B1)) + QStringLiteral("ab"));
  EXPECT_EQ(UserPassword, QString(QChar(0x3b ^ 0x5A)));
  EXPECT_TRUE(UserPasswordEnabled);
  EXPECT_EQ(SuperUserPassword, QString(QChar(0x20 ^ 0x5A)) + QChar(0x3b ^ 0x5A));
  EXPECT_FALSE(SuperUserPasswordEnabled);
  EXPECT_EQ(Seasons[1].FromDate, QDate(2024, 5, 17));
  EXPECT_EQ(SeasonCount, 2);  // seasons 1 and 3, 2 empty
  EXPECT_EQ(APYLetter1, QStringLiteral("ΑΒΓΔ"));
  EXPECT_EQ(PlanCross, 0x80000011u);
  EXPECT_EQ(MainAppDates, ClDefault);
  EXPECT_EQ(DecimalDigits, 0);
  EXPECT_EQ(RoundMode, 0);
  EXPECT_TRUE(IsDayZero(EarlyBooking));
  EXPECT_EQ(FoodHB1, QString());
  EXPECT_EQ(VATFood, 0);
  EXPECT_EQ(VATRooms, 0);
  EXPECT_EQ(TDNumber2, 0);
}

TEST_F(ParamsTest, ValuesAreStoredInTheirEncoding) {
  readAll();
  ACStd = Money::fromString(QStringLiteral("12.345"));
  Safe = Money::fromString(QStringLiteral("-1.239"));
  EarlyBooking = QDate(2024, 5, 17);
  UserPassword = QStringLiteral("αβ");
  UserPasswordEnabled = true;
  WriteParameters(*db);
  const auto r = rows();
  EXPECT_EQ(r.value(QStringLiteral("ACStd")), (TParamValue{1234, {}}));
  EXPECT_EQ(r.value(QStringLiteral("Safe")), (TParamValue{-123, {}}));
  EXPECT_EQ(r.value(QStringLiteral("EarlyBooking")), (TParamValue{45429, {}}));
  // α = CE B1, β = CE B2, each XOR 5A.
  EXPECT_EQ(r.value(QStringLiteral("UserPassword")), (TParamValue{1, QStringLiteral("94eb94e8")}));
  EXPECT_EQ(DecodePassword(QStringLiteral("94EB94E8"), 0x5A), QStringLiteral("αβ"));
  EXPECT_EQ(EncodePassword(QString(), 0x5A), QString());

  // Cents that do not fit in 32 bits are refused, not wrapped.
  ACApt = Money::fromString(QStringLiteral("21474836.48"));
  EXPECT_THROW(WriteParameters(*db), std::range_error);
}

// Saving a dialog must not revert what another workstation saved in the meantime.
TEST_F(ParamsTest, WritesOnlyTheKeysThatChanged) {
  readAll();
  DbConnection other(QStringLiteral("second_station"));
  other.open(settings());
  SetParam(other, QStringLiteral("VATFood"), 24, {});
  SetParam(other, QStringLiteral("Hotel2Color"), 0x123456, {});
  SetParam(other, QStringLiteral("APYNumber1"), 77, {});
  const auto before = rows();

  VATRooms = 13;
  WriteParameters(*db);
  WriteColors(*db);
  WriteSeries(*db);
  auto after = rows();
  EXPECT_EQ(after.value(QStringLiteral("VATRooms")), (TParamValue{13, {}}));
  after.remove(QStringLiteral("VATRooms"));
  auto expected = before;
  expected.remove(QStringLiteral("VATRooms"));
  EXPECT_EQ(after, expected);

  // The same key changed on both: the later writer wins.
  VATFood = 6;
  WriteParameters(*db);
  EXPECT_EQ(rows().value(QStringLiteral("VATFood")), (TParamValue{6, {}}));
}

TEST_F(ParamsTest, NeverWritesWhatWasNotRead) {
  SetParam(*db, QStringLiteral("VATRooms"), 13, {});
  VATRooms = 0;
  EXPECT_THROW(WriteParameters(*db), ParamsNotRead);
  EXPECT_THROW(WriteColors(*db), ParamsNotRead);
  EXPECT_THROW(WriteSeries(*db), ParamsNotRead);
  EXPECT_EQ(rows().size(), 1);
  ReadParameters(*db);
  // The board-set names and hotel tour operators come with the series: until those are read,
  // the parameters are not written either.
  EXPECT_THROW(WriteParameters(*db), ParamsNotRead);
  EXPECT_NO_THROW(WriteColors(*db));
  ReadSeries(*db);
  VATFood = 24;
  EXPECT_NO_THROW(WriteParameters(*db));
  EXPECT_EQ(rows().value(QStringLiteral("VATRooms")), (TParamValue{13, {}}));
}

// A save that fails half-way stores nothing, gives the globals back their old values and keeps
// every key counted as changed: database and memory stay alike, and the next save stores all.
TEST_F(ParamsTest, ASaveThatFailsHalfWayLeavesDatabaseAndMemoryAlike) {
  SetParam(*db, QStringLiteral("VATRooms"), 13, {});
  SetParam(*db, QStringLiteral("VATFood"), 13, {});
  readAll();
  const struct {
    const char* what;
    std::function<void()> breakIt;  // inside the save, after VATRooms = 24
    const char* mend;
  } cases[] = {
      // VATFood is written after VATRooms and refused by the server.
      {"refused row", [] { VATFood = 24; }, "ALTER TABLE params DROP CONSTRAINT vat_food_low"},
      // Linen1 is written last and is longer than the column takes.
      {"value too long", [] { LinenNames[1] = QString(70000, QChar(u'x')); }, nullptr},
      // Money beyond 32-bit cents cannot be encoded at all.
      {"money out of range", [] { ACApt = Money::fromString(QStringLiteral("21474836.48")); }, nullptr},
  };
  exec("ALTER TABLE params ADD CONSTRAINT vat_food_low CHECK (key_name <> 'VATFood' OR value_int < 20)");
  for (const auto& c : cases) {
    const Money acApt = ACApt;
    const QString linen = LinenNames[1];
    EXPECT_ANY_THROW(ChangeParamKeys(*db, WriteParameterKeys(), [&] {
      VATRooms = 24;
      c.breakIt();
    })) << c.what;
    EXPECT_EQ(rows().value(QStringLiteral("VATRooms")).valueInt, 13) << c.what;
    EXPECT_EQ(rows().value(QStringLiteral("VATFood")).valueInt, 13) << c.what;
    EXPECT_EQ(VATRooms, 13) << c.what;
    EXPECT_EQ(VATFood, 13) << c.what;
    EXPECT_EQ(ACApt, acApt) << c.what;
    EXPECT_EQ(LinenNames[1], linen) << c.what;
    if (c.mend) exec(QString::fromUtf8(c.mend));
  }
  // Nothing of the failed saves counts as stored: the same change now reaches the database.
  ChangeParamKeys(*db, WriteParameterKeys(), [] {
    VATRooms = 24;
    VATFood = 24;
  });
  EXPECT_EQ(rows().value(QStringLiteral("VATRooms")).valueInt, 24);
  EXPECT_EQ(rows().value(QStringLiteral("VATFood")).valueInt, 24);
}

// Inside a caller's transaction the keys count as stored only once the caller commits.
TEST_F(ParamsTest, InsideACallersTransactionMemoryFollowsTheCallersCommit) {
  SetParam(*db, QStringLiteral("VATRooms"), 13, {});
  readAll();
  VATRooms = 24;
  EXPECT_THROW(RunInTransaction(*db,
                                [&] {
                                  WriteParameters(*db);
                                  throw DbError(QStringLiteral("a later statement of the caller failed"));
                                }),
               DbError);
  EXPECT_EQ(rows().value(QStringLiteral("VATRooms")).valueInt, 13);
  // Still counted as changed, so the next save stores it.
  RunInTransaction(*db, [&] { WriteParameters(*db); });
  EXPECT_EQ(rows().value(QStringLiteral("VATRooms")).valueInt, 24);
  // Now counted as stored: a save of something else does not revert another workstation's value.
  DbConnection other(QStringLiteral("second_station"));
  other.open(settings());
  SetParam(other, QStringLiteral("VATRooms"), 6, {});
  VATFood = 13;
  WriteParameters(*db);
  EXPECT_EQ(rows().value(QStringLiteral("VATRooms")).valueInt, 6);
}

TEST_F(ParamsTest, GetParamCreatesAMissingKeyAndMatchesExactly) {
  SetParam(*db, QStringLiteral("PlanFromDate"), 45000, QStringLiteral("x"));
  qint32 i = -1;
  QString s = QStringLiteral("junk");
  GetParam(*db, QStringLiteral("planfromdate"), i, s);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(s, QString());
  GetParam(*db, QStringLiteral("PlanFromDate"), i, s);
  EXPECT_EQ(i, 45000);
  EXPECT_EQ(s, QStringLiteral("x"));
  EXPECT_EQ(rows().size(), 2);
}

TEST_F(ParamsTest, WriteColorsStoresTheComparisonYear) {
  readAll();
  CompareBookingsYear = 2025;
  Hotel1Color = 0x1100DD;
  WriteColors(*db);
  const auto r = rows();
  EXPECT_EQ(r.value(QStringLiteral("CompareBookingsYear")).valueInt, 2025);
  EXPECT_EQ(r.value(QStringLiteral("Hotel1Color")).valueInt, 0x1100DD);
}

}  // namespace
