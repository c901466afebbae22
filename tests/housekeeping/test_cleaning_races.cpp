// Two desks marking the same cells of the cleaning schedule at the same instant, round after
// round, each round on a day of its own: a room never has two rows for a day, the grid then
// shows what is stored, clearing the day leaves it empty, and a desk that meets the other in the
// server's locks is told in Greek to try again, never in the server's English.
#include "CleaningFixture.h"

#include "common/CodeSets.h"
#include "housekeeping/CleaningGrid.h"
#include "housekeeping/CleaningMarks.h"
#include "support/Race.h"

namespace {
constexpr int Rounds = 100;
const QDate First(2026, 3, 2);
QDate RoundDay(int round) { return First.addDays(round); }

const QString TryAgain = QStringLiteral(
    "Το πρόγραμμα καθαριότητας αλλάζει αυτή τη στιγμή από άλλο σταθμό. Δεν αποθηκεύτηκε τίποτα: δοκιμάστε ξανά.");

TStation Mark(const QString& room, int code) {
  return [room, code](DbConnection& c, int round) {
    WriteCleaningMark(c, room, RoundDay(round), code);
    return QString();
  };
}

TStation GroupMark(const QStringList& rooms, int code) {
  return [rooms, code](DbConnection& c, int round) {
    WriteGroupMark(c, rooms, RoundDay(round), code);
    return QString();
  };
}
}  // namespace

class CleaningRaces : public CleaningFixture {
protected:
  void SetUp() override {
    CleaningFixture::SetUp();
    for (const char* room : {"101", "105", "204"}) addInHouse(room, First.addDays(-1), RoundDay(Rounds));
  }
  // Every round: each desk stored or was told to try again; each room of rooms has exactly one
  // row for the round's day, holding one of the codes raced; the grid shows that row's mark.
  void expectOneRowShownAsStored(const TRaceResult& r, const QStringList& rooms, const QList<int>& codes) {
    ASSERT_EQ(r.first.size(), Rounds);
    ASSERT_EQ(r.second.size(), Rounds);
    const TCleaningGrid g = ReadCleaningGrid(*db, csByRoom);
    for (int round = 0; round < Rounds; ++round) {
      SCOPED_TRACE(testing::Message() << "round " << round);
      for (const QString& said : {r.first[round], r.second[round]})
        EXPECT_TRUE(said.isEmpty() || said == TryAgain) << said.toStdString();
      for (const QString& room : rooms) {
        const QStringList stored = QueryRows(*db, QStringLiteral("SELECT cleaning_action FROM cleaning WHERE "
                                                                 "room_number = '%1' AND cleaning_date = '%2'")
                                                      .arg(room, RoundDay(round).toString(Qt::ISODate)));
        ASSERT_EQ(stored.size(), 1) << room.toStdString();
        EXPECT_TRUE(codes.contains(stored[0].toInt())) << stored[0].toStdString();
        EXPECT_EQ(CleaningCellText(g.At(g.RoomLine(room), g.DayLine(RoundDay(round)))),
                  CleaningActionMark(stored[0].toInt()))
            << room.toStdString();
      }
    }
  }
  // Clearing each round's day afterwards leaves no row and an empty cell.
  void expectClearingClears(const QStringList& rooms) {
    for (int round = 0; round < Rounds; ++round)
      for (const QString& room : rooms) WriteCleaningMark(*db, room, RoundDay(round), caClearDay);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM cleaning"), 0);
    const TCleaningGrid g = ReadCleaningGrid(*db, csByRoom);
    for (int round = 0; round < Rounds; ++round)
      for (const QString& room : rooms)
        EXPECT_EQ(CleaningCellText(g.At(g.RoomLine(room), g.DayLine(RoundDay(round)))), "");
  }
};

TEST_F(CleaningRaces, SingleMarkAgainstSingleMark) {
  const TRaceResult r = Race(settings(), Rounds, Mark("101", caClean), Mark("101", caTowels));
  expectOneRowShownAsStored(r, {"101"}, {caClean, caTowels});
  expectClearingClears({"101"});
}

TEST_F(CleaningRaces, SingleMarkAgainstGroupMark) {
  const TRaceResult r = Race(settings(), Rounds, Mark("105", caClean), GroupMark({"101", "105", "204"}, caSheets));
  expectOneRowShownAsStored(r, {"105"}, {caClean, caSheets});
  expectOneRowShownAsStored(r, {"101", "204"}, {caSheets});
  expectClearingClears({"101", "105", "204"});
}

TEST_F(CleaningRaces, GroupMarkAgainstGroupMarkInAnotherOrder) {
  // The other desk lists the group in another order (another sort of its grid). A group is
  // marked whole: after each round its rooms hold one desk's mark.
  const QStringList rooms = {"101", "105", "204"};
  const TRaceResult r =
      Race(settings(), Rounds, GroupMark(rooms, caClean), GroupMark({"204", "105", "101"}, caTowelsAndSheets));
  expectOneRowShownAsStored(r, rooms, {caClean, caTowelsAndSheets});
  for (int round = 0; round < Rounds; ++round)
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT cleaning_action) FROM cleaning WHERE cleaning_date = '%1'")
                         .arg(RoundDay(round).toString(Qt::ISODate))),
              1)
        << "round " << round;
}
