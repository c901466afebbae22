/*
 * Feeds literal SQL text to the statement helpers and compares what they return, with no
 * connection opened. A colon, semicolon or keyword inside quotes or a plain comment must not count
 * as syntax, so most inputs put one there beside a real one. The cases share no state and can run
 * in any order.
 */
#include "platform/db/DbError.h"
#include "platform/db/DbScript.h"
#include "platform/db/DbStatement.h"

#include <gtest/gtest.h>

// Placeholders are bound by position, so a name used twice must appear twice in paramOrder: :d,
// :d, :y gives d, d, y for three question marks.
TEST(DbStatement, NamedParametersBecomePlaceholdersInOrder) {
  const auto p = DbPrepareText(
      "SELECT * FROM bookings WHERE arrival >= :d AND departure <= :d AND note = ':not' "
      "AND x = \"a:b\" AND `c:d` = 1 -- :comment\n AND y = :y /* :z */",
      {});
  EXPECT_EQ(p.paramOrder, QStringList({"d", "d", "y"}));
  EXPECT_EQ(p.sql,
            "SELECT * FROM bookings WHERE arrival >= ? AND departure <= ? AND note = ':not' "
            "AND x = \"a:b\" AND `c:d` = 1 -- :comment\n AND y = ? /* :z */");
}

// Both escapes, the doubled quote and the backslash, must keep the text open; ending it early
// would turn :a or :b into a parameter.
TEST(DbStatement, EscapedQuotesDoNotEndText) {
  const auto p = DbPrepareText(R"(SELECT 'it''s :a', 'back\' :b', :c)", {});
  EXPECT_EQ(p.paramOrder, QStringList({"c"}));
}

TEST(DbStatement, TimeLiteralsAndCastsAreNotParameters) {
  const auto p = DbPrepareText("SELECT DATE_FORMAT(x, '%H:%i'), a::b, 10:30", {});
  EXPECT_TRUE(p.paramOrder.isEmpty());
}

TEST(DbStatement, MacrosTakeOnlyTheirTableNames) {
  const auto p = DbPrepareText("SELECT * FROM &invoices WHERE a && b", {{"invoices", "b_invoices"}});
  EXPECT_EQ(p.sql, "SELECT * FROM b_invoices WHERE a && b");
  // A macro's value goes into the SQL as text, not as a bound value, so anything beyond a table
  // name must be refused.
  EXPECT_THROW(DbPrepareText("SELECT * FROM &invoices", {{"invoices", "bookings; DROP TABLE x"}}),
               std::invalid_argument);
  // The check depends on the macro's name too: delete_table accepts charges but refuses bookings.
  EXPECT_THROW(DbCheckMacro("delete_table", "bookings"), std::invalid_argument);
  EXPECT_NO_THROW(DbCheckMacro("delete_table", "charges"));
  EXPECT_THROW(DbPrepareText("DELETE FROM &delete_table", {}), DbError);
}

TEST(DbStatement, ParamNamesListsEachOnce) {
  EXPECT_EQ(DbParamNames("UPDATE t SET a = :a, b = :b WHERE id = :Old_id AND a = :a"),
            QStringList({"a", "b", "Old_id"}));
}

TEST(DbScriptSplit, DelimitersQuotesAndComments) {
  const QString script =
      "-- header comment; not a statement\n"
      "/*!40101 SET NAMES utf8mb4 */;\n"
      "/* plain comment; */\n"
      "INSERT INTO t VALUES ('a;b', \"c;d\", 'it''s;'), ('x\\';y');\n"
      "# another; comment\n"
      "DELIMITER ;;\n"
      "CREATE TRIGGER tr BEFORE INSERT ON t FOR EACH ROW BEGIN SET NEW.a = 1; SET NEW.b = 2; END ;;\n"
      "DELIMITER ;\n"
      "SELECT 1;SELECT 2\n";
  const QStringList s = DbSplitScript(script);
  // Stops the test here on a wrong count, since the lines below index up to s[4].
  ASSERT_EQ(s.size(), 5) << s.join("\n|\n").toStdString();
  EXPECT_EQ(s[0], "/*!40101 SET NAMES utf8mb4 */");
  // A block comment stays with the statement after it, while the -- and # lines are dropped.
  EXPECT_TRUE(s[1].startsWith("/* plain comment; */\nINSERT INTO t VALUES ('a;b'"));
  EXPECT_TRUE(s[1].endsWith("('x\\';y')"));
  EXPECT_TRUE(s[2].startsWith("CREATE TRIGGER") && s[2].endsWith("END"));
  EXPECT_EQ(s[3], "SELECT 1");
  EXPECT_EQ(s[4], "SELECT 2");
}

// A read that takes locks, sets a variable, writes a file or depends on its session counts as not
// repeatable, even though it starts with SELECT.
TEST(DbStatement, OnlyPlainReadsMayBeSentTwice) {
  const struct {
    const char* sql;
    bool readOnly;
  } cases[] = {
      {"SELECT * FROM bookings WHERE note = 'INSERT INTO x' -- UPDATE\n", true},
      {"  (select `update`, lock_id FROM lock_status) UNION (SELECT 1, 2)", true},
      {"SHOW TABLES", true},
      {"/* a read */ SELECT COUNT(*) FROM rooms", true},
      {"INSERT INTO todo (note) VALUES ('SELECT')", false},
      {"UPDATE bookings SET note = ''", false},
      {"SELECT value_int FROM params WHERE key_name = :k FOR UPDATE", false},
      {"SELECT * FROM rooms LOCK IN SHARE MODE", false},
      {"SELECT GET_LOCK('x', 10)", false},
      {"SELECT RELEASE_LOCK('x')", false},
      {"SELECT LAST_INSERT_ID()", false},
      {"SELECT @n := @n + 1", false},
      {"SELECT * INTO OUTFILE '/tmp/x' FROM rooms", false},
      {"/*!40101 SET NAMES utf8mb4 */", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(DbIsReadOnly(c.sql), c.readOnly) << c.sql;
}
