// The price groups of a booking number's rooms for the tax e-books data.
#include "plan/TaxBooksGroups.h"

#include <gtest/gtest.h>

namespace {
Money M(const char* s) { return Money::fromString(QString::fromLatin1(s)); }
struct Case {
  const char* name;
  QList<TTaxBooksRoom> rooms;
  // Listed in the order in which the prices first appear among the rooms; groups left out here
  // must come back with a count of zero.
  QList<std::tuple<const char*, int, const char*>> groups;  // price, count, board of the used groups
  bool tooMany;
};
}  // namespace

// In the last case prices 1 to 4 fill the groups, so the room at 0 finds no place and sets
// tooManyPrices. Reading goes on after that: the final room at 2 still joins its group, which ends
// with a count of 2.
TEST(TaxBooksGroups, RoomsGroupByPrice) {
  const Case cases[] = {
      {"three at one price, one at another",
       {{"HB", M("300")}, {"HB", M("300")}, {"HB", M("300")}, {"BB", M("200")}},
       {{"300", 3, "HB"}, {"200", 1, "BB"}},
       false},
      {"one price, two boards: the board read last", {{"BB", M("100")}, {"HB", M("100")}}, {{"100", 2, "HB"}}, false},
      {"a free room is a price of its own",
       {{"BB", M("0")}, {"HB", M("150")}, {"BB", M("0")}},
       {{"0", 2, "BB"}, {"150", 1, "HB"}},
       false},
      {"a free room after four prices joins none",
       {{"A", M("1")}, {"A", M("2")}, {"A", M("3")}, {"A", M("4")}, {"A", M("0")}, {"A", M("2")}},
       {{"1", 1, "A"}, {"2", 2, "A"}, {"3", 1, "A"}, {"4", 1, "A"}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TTaxBooksGroups g = GroupTaxBooksRooms(c.rooms);
    EXPECT_EQ(g.tooManyPrices, c.tooMany);
    for (int i = 0; i < 4; ++i) {
      if (i < c.groups.size()) {
        EXPECT_EQ(g.groups[size_t(i)].price, M(std::get<0>(c.groups[i])));
        EXPECT_EQ(g.groups[size_t(i)].count, std::get<1>(c.groups[i]));
        EXPECT_EQ(g.groups[size_t(i)].board, QString::fromLatin1(std::get<2>(c.groups[i])));
      } else {
        // Only the count marks a group as unused. Its price proves nothing, since 0 is also the
        // price of a free room.
        EXPECT_EQ(g.groups[size_t(i)].count, 0);
      }
    }
  }
}
