// The database layer against the real server: parameters, macros, transactions, the script
// runner and the lost-connection rule.
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"
#include "platform/db/DbKeeper.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbScript.h"
#include "platform/db/DbTransaction.h"
#include "support/PrivateServer.h"
#include "support/Race.h"
#include "support/TestDb.h"
#include "support/TestProxy.h"

#include <QProcess>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <limits>

class DbLayer : public DbTest {
protected:
  // Ends the test connection's server session from another connection, as the server does to
  // a link that was idle too long.
  void killTestConnection() {
    // The id is read while the session still lives. The kill then goes over a link of its own, so
    // `db` is not told and finds out only at its next statement.
    const qint64 id = db->connectionId();
    DbConnection other("killer");
    other.open(settings());
    DbQuery kill(other, "KILL CONNECTION :id");
    kill.setInt("id", id);
    kill.execute();
  }
};

// The stored text itself contains a colon and `&invoices`, so the test fails if values are
// searched for parameters or macros after they are put in.
TEST_F(DbLayer, NamedParameterUsedTwiceAndGreekText) {
  DbQuery ins(*db, "INSERT INTO notes (`lines`) VALUES (:t)");
  ins.setText("t", "Καλημέρα σας : &invoices");
  ins.execute();
  // Each name is set once and used at two places: with n = 21 the server must answer 21 + 21 = 42.
  DbQuery q(*db, "SELECT `lines`, :n + :n AS twice FROM notes WHERE `lines` = :t OR `lines` = :t");
  q.setInt("n", 21);
  q.setText("t", "Καλημέρα σας : &invoices");
  q.open();
  ASSERT_EQ(q.recordCount(), 1);
  // The column was selected as `lines`; asking for it in capitals shows that the lookup by name
  // ignores case.
  EXPECT_EQ(q.asText("LINES"), "Καλημέρα σας : &invoices");
  EXPECT_EQ(q.asInt("twice"), 42);
}

// What the keeper leaves to her link runs there as plain text: every value reaches the server as it
// was given, whatever quotes or backslashes it holds, also in a session whose mode takes a backslash
// as a plain letter.
TEST_F(DbLayer, AStatementWithItsValuesPutInReadsBackEveryValueAsGiven) {
  // A backslash at the end is the hard case. Left single in the ordinary mode it would escape the
  // closing quote; doubled under NO_BACKSLASH_ESCAPES it would come back as two. The null QString
  // at the end stands for SQL NULL.
  const QString texts[] = {"O'Neil",         "back\\slash\\", "\\'; DELETE FROM notes; -- ",
                           "\"quoted\" `b`", "Ω :x '' \\0",   QString()};
  QSqlDatabase h = db->handle();
  // The driver's handle is a QVariant that holds the client library's pointer, and constData()
  // gives the address of that pointer, hence the extra dereference. The connection still belongs
  // to the driver and must not be closed here.
  auto* mysql = *static_cast<st_mysql* const*>(h.driver()->handle().constData());
  for (const char* mode : {"STRICT_TRANS_TABLES", "STRICT_TRANS_TABLES,NO_BACKSLASH_ESCAPES"}) {
    SCOPED_TRACE(mode);
    QSqlQuery set(h);
    // The mode belongs to this one server session, so both the built statements and the DbQuery
    // checks below must run on the same link, without a reconnect between them.
    ASSERT_TRUE(set.exec(QStringLiteral("SET SESSION sql_mode = '%1'").arg(mode)));
    for (const QString& text : texts) {
      SCOPED_TRACE(text.toStdString());
      // The `':t'` in quotes must survive as text although a parameter of the same name is being
      // replaced beside it; it is read back as the third column.
      const QByteArray sql = DbStatementWithValues(
          mysql, {"SELECT :t, :n, ':t'", {{"t", text.isNull() ? QVariant() : QVariant(text)}, {"n", qint64(-7)}}});
      ASSERT_FALSE(sql.isEmpty());
      QSqlQuery q(h);
      ASSERT_TRUE(q.exec(QString::fromUtf8(sql)) && q.next()) << q.lastError().text().toStdString();
      // Checked apart from the text, because Qt treats a null and an empty QString as equal, so
      // the next comparison alone would not notice a NULL turned into ''.
      EXPECT_EQ(q.value(0).isNull(), text.isNull());
      EXPECT_EQ(q.value(0).toString(), text);
      EXPECT_EQ(q.value(1).toLongLong(), -7);
      EXPECT_EQ(q.value(2).toString(), ":t");
    }
    // Every kind of value a statement of the program carries, through DbQuery: each reads back as
    // it was given, and a '?' or ':name' in quoted text stays text.
    const QVariant values[] = {QVariant(),
                               true,
                               false,
                               0,
                               qint64(-7),
                               std::numeric_limits<qint64>::min(),
                               std::numeric_limits<qint64>::max(),
                               std::numeric_limits<quint64>::max(),
                               0.1,
                               -1.0 / 3,
                               1e300,
                               std::numeric_limits<double>::min(),
                               123456789.125,
                               QString("12345678901.2345"),
                               QDate(1899, 12, 30),
                               QDate(2026, 12, 18),
                               QDate(9999, 12, 31),
                               QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59)),
                               QDateTime(QDate(1899, 12, 30), QTime(0, 0)),
                               QDateTime(QDate(2026, 3, 28), QTime(3, 30, 1, 250)),
                               QTime(0, 0),
                               QTime(23, 59, 58, 125),
                               QByteArray("\x00'\\\"\xff?:x", 8),
                               QByteArray(""),
                               QString(""),
                               QString("O'Neil \\' \"x\" ? :t -- /* */ #"),
                               QString("Καλημέρα 😀 \\0 \\n ''"),
                               QString(QChar(0)) + "after a zero byte"};
    // The list goes to the limits of the integer types, and quint64's maximum lies beyond what a
    // signed 64-bit number holds. The byte array states its length of 8 because it begins with a
    // zero byte, where a length taken from the C string would be 0.
    for (const QVariant& value : values) {
      SCOPED_TRACE(value.typeName() ? value.typeName() : "null");
      SCOPED_TRACE(value.toString().toStdString());
      // `:v IS NULL` lets the server itself say whether it received NULL, which tells an empty
      // string or empty byte array from no value.
      DbQuery q(*db, "SELECT :v AS v, '?' AS mark, ':v' AS name, :v IS NULL AS none");
      q.setParam("v", value);
      q.open();
      EXPECT_EQ(q.asText("mark"), "?");
      EXPECT_EQ(q.asText("name"), ":v");
      const QVariant read = q.value("v");
      EXPECT_EQ(q.asBool("none"), !value.isValid());
      // An invalid QVariant has no type to convert the answer to, so this case ends here.
      if (!value.isValid()) {
        EXPECT_TRUE(read.isNull());
        continue;
      }
      // The server answers in a type of its own choosing, for example a number for `true`, so the
      // answer is brought to the type that was given before the two are compared.
      QVariant asGiven = read;
      ASSERT_TRUE(asGiven.convert(value.metaType())) << read.typeName();
      // Doubles are compared with plain ==, with no tolerance: 0.1 or -1.0 / 3 passes only if the
      // statement carried enough digits, up to 17, to give back the same double.
      if (value.typeId() == QMetaType::Double)
        EXPECT_EQ(asGiven.toDouble(), value.toDouble()) << read.toString().toStdString();
      else EXPECT_EQ(asGiven, value) << read.toString().toStdString();
    }
  }
}

// Every statement costs its link one round trip, counted where the server answers it, whatever
// values it carries: a change outside a transaction runs in one of its own, its start, the change,
// the commit's mark and the commit.
TEST_F(DbLayer, EveryStatementCostsItsLinkOneRoundTrip) {
  // A clock that stands: the session follows it once, before the counting.
  const TClockPin standing(Now());
  // Only `desk` goes through the proxy. The fixture's own link uses the unchanged settings, so its
  // statements do not enter the count.
  TestProxy proxy(settings().port, 120);
  DbConnection desk(QStringLiteral("counted_") + database_->name());
  desk.open(proxy.through(settings()));
  // The first use of the link may cost one more (the first commit sweeps old commit marks).
  DbQuery(desk, "SELECT 1").open();
  DbQuery(desk, "INSERT INTO todo (note) VALUES ('first')").execute();
  const auto read = [&] {
    DbQuery q(desk, "SELECT COUNT(*) AS n FROM todo WHERE note = :n OR note LIKE :n OR todo_id > :id");
    q.setText("n", "Καλημέρα");
    q.setInt("id", 7);
    q.open();
  };
  const auto change = [&] {
    DbQuery q(desk, "INSERT INTO todo (note) VALUES (:n)");
    q.setText("n", "O'Neil");
    q.execute();
  };
  const auto transaction = [&] {
    RunInTransaction(desk, [&] {
      // The cases run in order, and this update finds the row that the case before it stored as
      // O'Neil.
      DbQuery q(desk, "UPDATE todo SET note = :n WHERE note = :old");
      q.setText("old", "O'Neil");
      q.setText("n", "νέα");
      q.execute();
      DbQuery locked(desk, "SELECT note FROM todo WHERE note = :n FOR UPDATE");
      locked.setText("n", "νέα");
      locked.open();
    });
  };
  struct Case {
    const char* what;
    std::function<void()> run;
    // The order counts too: entry i is looked for in the i-th command.
    QList<QByteArray> sent;  // each command the server answers, by a part of its text
  };
  const Case cases[] = {
      {"a read with values", read, {"SELECT COUNT(*)"}},
      {"a change in a transaction of its own",
       change,
       {"START TRANSACTION", "INSERT INTO todo", "commit_marks", "COMMIT"}},
      {"a transaction of a change and a locking read",
       transaction,
       {"START TRANSACTION", "UPDATE todo", "FOR UPDATE", "commit_marks", "COMMIT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied just before the run, so that neither the warm-up statements nor the case before are
    // counted.
    proxy.forgetCommands();
    c.run();
    const std::vector<TestProxy::Command> sent = proxy.commands();
    QStringList texts;
    for (const TestProxy::Command& command : sent) texts << QString::fromUtf8(command.text.left(60));
    // Must hold before the loop, which indexes both lists by the same i. The transaction case, for
    // example, has to come to exactly five commands: the start, two statements, the mark and the
    // commit.
    ASSERT_EQ(sent.size(), size_t(c.sent.size())) << texts.join(" / ").toStdString();
    for (qsizetype i = 0; i < c.sent.size(); ++i) {
      EXPECT_EQ(sent[size_t(i)].kind, 0x03) << sent[size_t(i)].text.toStdString();
      EXPECT_TRUE(sent[size_t(i)].text.contains(c.sent[i])) << sent[size_t(i)].text.toStdString();
    }
  }
}

// The same insert is tried twice with only a reconnect between: first refused under the stricter
// mode, then accepted, which shows that the mode set when a link opens decides, not the server's
// default.
TEST_F(DbLayer, EverySessionStoresZeroDatesWhateverTheServersDefault) {
  // A session in the default of a server that refuses zero dates (MySQL's own).
  DbQuery(*db, "SET SESSION sql_mode = 'STRICT_TRANS_TABLES,NO_ZERO_IN_DATE,NO_ZERO_DATE'").execute();
  DbQuery ins(*db, "INSERT INTO bookings (booking_number, cancel_date) VALUES ('Z', 0)");
  EXPECT_THROW(ins.execute(), DbError);
  // Every (re)connection sets the program's own mode.
  killTestConnection();
  // This is the first statement after the kill, so it is the one that reopens the link and reads
  // the mode the new session was given.
  DbQuery mode(*db, "SELECT @@SESSION.sql_mode AS m");
  mode.open();
  EXPECT_EQ(mode.asText("m"), "STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION");
  // The query object made before the kill is used again; it runs on the new session without being
  // built anew.
  ins.execute();
  DbQuery read(*db, "SELECT cancel_date FROM bookings WHERE booking_number = 'Z'");
  read.open();
  EXPECT_TRUE(IsDayZero(read.asDate("cancel_date")));
  // A value out of range is still refused.
  EXPECT_THROW(DbQuery(*db, "INSERT INTO bookings (booking_number, pax) VALUES ('Y', 'many')").execute(), DbError);
}

// Building the query with `:a` unset is allowed; the error comes at open().
TEST_F(DbLayer, MissingParameterIsAnError) {
  DbQuery q(*db, "SELECT :a");
  EXPECT_THROW(q.open(), DbError);
}

// A table name cannot be bound as a value, so the macro puts it into the statement's text. The row
// must land in b_invoices and leave a_invoices empty.
TEST_F(DbLayer, MacroChoosesTheHotelTable) {
  DbQuery ins(*db, "INSERT INTO &invoices (invoice_series, invoice_number) VALUES ('Α', :n)");
  ins.setMacro("invoices", "b_invoices");
  ins.setInt("n", 7);
  ins.execute();
  DbQuery a(*db, "SELECT COUNT(*) AS c FROM a_invoices");
  DbQuery b(*db, "SELECT invoice_number FROM b_invoices");
  a.open();
  b.open();
  EXPECT_EQ(a.asInt("c"), 0);
  EXPECT_EQ(b.asInt("invoice_number"), 7);
  // The name is refused by setMacro itself, before any statement runs, and as
  // std::invalid_argument, so a handler for DbError alone would not catch it.
  EXPECT_THROW(ins.setMacro("invoices", "bookings"), std::invalid_argument);
}

TEST_F(DbLayer, MoneyAndDatesKeepTheirExactValues) {
  DbQuery ins(*db, "INSERT INTO charges (room_number, charge_date, ammount) VALUES ('101', :d, :m)");
  ins.setDate("d", QDate());  // no date: day zero
  // Eleven whole digits and four decimals, compared below as text, so a rounding anywhere on the
  // way shows.
  ins.setMoney("m", Money::fromString("12345678901.2345"));
  ins.execute();
  EXPECT_GT(ins.lastInsertId(), 0);
  DbQuery q(*db, "SELECT * FROM charges");
  q.open();
  EXPECT_EQ(q.asMoney("ammount").toString(), "12345678901.2345");
  EXPECT_EQ(q.asDate("charge_date"), QDate(1899, 12, 30));
  // The insert gave no guest name; whatever the column then holds has to read as empty text.
  EXPECT_EQ(q.asText("guest_name"), "");
}

// The first insert must join the open transaction instead of committing by itself; otherwise the
// count after the rollback would be 1. The failed statement is followed by an explicit rollback,
// which takes back the insert before it.
TEST_F(DbLayer, TransactionRolledBackOnError) {
  db->startTransaction();
  DbQuery ins(*db, "INSERT INTO todo (note) VALUES ('πρώτο')");
  ins.execute();
  DbQuery bad(*db, "INSERT INTO todo (no_such_column) VALUES (1)");
  EXPECT_THROW(bad.execute(), DbError);
  db->rollback();
  DbQuery q(*db, "SELECT COUNT(*) AS c FROM todo");
  q.open();
  EXPECT_EQ(q.asInt("c"), 0);
}

TEST_F(DbLayer, ALinkDroppedWhileIdleIsReopenedForTheNextStatement) {
  // The statement never reached the server, so a read and a change alike run on a new link,
  // without a message, and the change is stored once.
  for (const char* statement : {"SELECT COUNT(*) AS c FROM todo", "INSERT INTO todo (note) VALUES ('νέα')"}) {
    const qint64 id = db->connectionId();
    killTestConnection();
    DbQuery q(*db, statement);
    // Both arms of the conditional need the same type, so the result of execute() is cast to void.
    EXPECT_NO_THROW(QByteArray(statement).startsWith("SELECT") ? q.open() : (void)q.execute()) << statement;
    // A different session id proves that the statement really ran on a new link and that the kill
    // had taken effect.
    EXPECT_NE(db->connectionId(), id);
  }
  DbQuery q(*db, "SELECT COUNT(*) AS c FROM todo");
  q.open();
  // One row exactly: 0 would mean the change was lost with the old link, 2 that it was sent twice.
  EXPECT_EQ(q.asInt("c"), 1);
}

// Here the link may not be replaced quietly as it is when idle: the server drops the first insert
// with the session, and the second would then be stored without it.
TEST_F(DbLayer, LostConnectionInsideTransactionRaises) {
  db->startTransaction();
  DbQuery ins(*db, "INSERT INTO todo (note) VALUES ('μισή δουλειά')");
  ins.execute();
  killTestConnection();
  DbQuery second(*db, "INSERT INTO todo (note) VALUES ('δεύτερη')");
  try {
    second.execute();
    FAIL() << "a lost connection inside a transaction must raise";
  } catch (const DbError& e) {
    // The flag lets a caller tell a lost link from a statement the server refused.
    EXPECT_TRUE(e.connectionLost());
  }
  // Has to work although the session is already gone: it must not throw, and it must clear the
  // transaction state so that the next query can open a new link.
  db->rollback();
  EXPECT_FALSE(db->inTransaction());
  // Nothing of the half-done transaction reached the table, and the connection works again.
  DbQuery q(*db, "SELECT COUNT(*) AS c FROM todo");
  q.open();
  EXPECT_EQ(q.asInt("c"), 0);
}

TEST_F(DbLayer, AFailedConnectionNamesItsCauseInGreekWithTheServersTextAsADetail) {
  const int closedPort = FreeLoopbackPort();  // nothing listens there
  const struct {
    const char* what;
    // Each case spoils one setting in a fresh copy, so the error can have only that cause.
    std::function<void(DbSettings&)> change;
    QString codes;   // the client library calls a refused link 2002 or 2003
    QString cause;   // on the first line, in Greek
    QString detail;  // the server's text, on the detail line only
  } cases[] = {
      {"wrong password", [](DbSettings& s) { s.password = "not the password"; }, "1045",
       "Λάθος όνομα χρήστη ή κωδικός πρόσβασης", "Access denied"},
      {"no such user", [](DbSettings& s) { s.user = "nobody_here"; }, "1045", "Λάθος όνομα χρήστη ή κωδικός πρόσβασης",
       "Access denied"},
      {"no such database", [](DbSettings& s) { s.database += "_gone"; }, "1049", "δεν υπάρχει στον διακομιστή",
       "Unknown database"},
      {"a database outside the account's rights", [](DbSettings& s) { s.database = "lumarin_elsewhere"; }, "1044",
       "δεν έχει πρόσβαση στη βάση δεδομένων «lumarin_elsewhere»", "Access denied"},
      {"a closed port", [&](DbSettings& s) { s.port = closedPort; }, "2002|2003", "δεν απαντά", "Can't connect"},
      {"an unknown host", [](DbSettings& s) { s.server = "lumarin-no-such-host.invalid"; }, "2005",
       "«lumarin-no-such-host.invalid» δεν βρέθηκε στο δίκτυο", "Unknown server host"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DbSettings s = settings();
    c.change(s);
    DbConnection bad("bad");
    try {
      bad.open(s);
      ADD_FAILURE() << "connected";
      // Goes on to the next case, so one unexpected login does not hide the results of the others.
      continue;
    } catch (const DbError& e) {
      EXPECT_TRUE(c.codes.split(u'|').contains(e.nativeCode())) << e.nativeCode().toStdString();
      const QStringList lines = e.text().split(u'\n');
      // Stops the test if the text has not exactly two lines, since lines[1] is read below.
      ASSERT_EQ(lines.size(), 2) << e.text().toStdString();
      EXPECT_TRUE(lines[0].contains(c.cause)) << e.text().toStdString();
      EXPECT_FALSE(lines[0].contains(c.detail)) << e.text().toStdString();
      EXPECT_TRUE(lines[1].startsWith("Λεπτομέρειες: ") && lines[1].contains(c.detail)) << e.text().toStdString();
      // QMYSQL is the name of Qt's driver, which Qt puts into its own error texts; it must not
      // reach the user.
      EXPECT_FALSE(e.text().contains("QMYSQL")) << e.text().toStdString();
    }
    EXPECT_FALSE(bad.isOpen());
  }
  EXPECT_THROW(DbConnection("empty").open(DbSettings{}), DbError);
}

TEST_F(DbLayer, ARaceStationThatCannotConnectReportsItForEachRoundAndTheRaceGoesOn) {
  DbSettings wrong = settings();
  wrong.password = "not the password";
  // The first station gets the wrong password and the second the right one, for two rounds. The
  // first's text "stored" would appear only if it had connected; its two results must hold the
  // login error instead, while the second stores one row per round, 2 in all.
  const TRaceResult r = Race(
      wrong, settings(), 2, [](DbConnection&, int) { return QString("stored"); },
      [](DbConnection& c, int) {
        DbQuery(c, "INSERT INTO todo (note) VALUES ('ράφι')").execute();
        return QString();
      });
  ASSERT_EQ(r.first.size(), 2);
  for (const QString& m : r.first) EXPECT_TRUE(m.contains("Λάθος όνομα χρήστη ή κωδικός πρόσβασης")) << m.toStdString();
  EXPECT_EQ(r.second, QStringList({"", ""}));
  DbQuery q(*db, "SELECT COUNT(*) AS c FROM todo");
  q.open();
  EXPECT_EQ(q.asInt("c"), 2);
}

TEST_F(DbLayer, ScriptRunnerLoadsARealDump) {
  // The values hold what could mislead a script runner: a semicolon inside quotes, a doubled
  // quote, and a colon and `&invoices` that look like a parameter and a macro.
  exec("INSERT INTO notes (`lines`) VALUES ('γραμμή; με ερωτηματικό'), ('it''s : &invoices')");
  exec("INSERT INTO todo (date_todo, days_before, note) VALUES ('2026-05-01', 2, 'Παραγγελία')");
  QTemporaryDir dir;
  const QString dump = dir.filePath("dump.sql");
  const DbSettings s = settings();
  QProcess p;
  p.setStandardOutputFile(dump);
  // `--no-defaults` has to be the first option for the client tools to accept it; it keeps option
  // files on the machine from changing the dump.
  p.start("mariadb-dump", {"--no-defaults", "-h", s.server, "-P", QString::number(s.port), "-u", s.user,
                           "--password=" + s.password, "--routines", "--triggers", s.database});
  ASSERT_TRUE(p.waitForFinished(60000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

  // Emptied first, so the rows found afterwards can only have come from the dump and a runner that
  // did nothing would fail.
  exec("DELETE FROM notes; DELETE FROM todo;");
  DbScript(*db).executeFile(dump);
  DbQuery q(*db, "SELECT `lines` FROM notes ORDER BY `lines`");
  q.open();
  ASSERT_EQ(q.recordCount(), 2);
  // Latin letters sort before Greek, so this row comes first; the doubled quote it was written
  // with reads back as a single one.
  EXPECT_EQ(q.asText("lines"), "it's : &invoices");
  q.next();
  EXPECT_EQ(q.asText("lines"), "γραμμή; με ερωτηματικό");
  DbQuery t(*db, "SELECT * FROM todo");
  t.open();
  EXPECT_EQ(t.asDate("date_todo"), QDate(2026, 5, 1));
  EXPECT_EQ(t.asText("note"), "Παραγγελία");
}

TEST_F(DbLayer, ScriptErrorNamesTheStatement) {
  try {
    // Only the middle statement fails, so the 2 expected in the message shows that statements are
    // counted from 1.
    DbScript(*db).execute("SELECT 1; SELECT no_such_thing FROM nowhere; SELECT 3;");
    FAIL();
  } catch (const DbError& e) {
    EXPECT_TRUE(e.text().startsWith("Εντολή 2:")) << e.text().toStdString();
  }
}
