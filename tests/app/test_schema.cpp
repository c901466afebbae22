// The schema on a real server has exactly the tables and columns, in order, that the program's
// statements and record writers name (misspellings such as "ammount" and "saizon" included),
// and the keys the program relies on. A difference is reported by table, column and key name.
#include "DemoData.h"
#include "data/SchemaUpgrade.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbScript.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QDir>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>

namespace {
// Both directions are compared against this map, so a table or column added to the schema has to
// be added here too. Columns stand in their order in the table, parted by exactly one space,
// because the value is split on ' ' and a doubled space would yield an empty column name. Adjacent
// literals are joined as they stand: a continued line must end in a space, or the last name of one
// line and the first of the next become one.
const QMap<QString, QString> kTables = {
    {"a_invoices",
     "invoice_id invoice_series invoice_number issue_date payment touroper_id booking_number food room_type "
     "room_number guest_name arrival departure pax rooms_net rooms_vat food_net food_vat vat_rooms vat_food sent_date"},
    {"a_overnight_tax",
     "overnight_id overnight_series overnight_number voucher_name voucher_series voucher_number issue_date "
     "booking_number num_of_rooms guest_name arrival departure tax_per_night"},
    {"a_receipts",
     "receipt_id receipt_series receipt_number issue_date payment touroper_id booking_number food room_type "
     "room_number guest_name arrival departure pax rooms_net rooms_vat food_net food_vat vat_rooms vat_food "
     "hotel_collect"},
    {"bar_users", "user_id user_name"},
    {"board", "food_id booking_id from_date to_date food_type pax inf day_charge"},
    {"bookings",
     "booking_id hotel_id old_guests_id booking_locked booking_status booking_number booking_date cancel_date "
     "room_number booked_room_type_rank booked_room_type_name touroper_id arrival departure break_date "
     "break_room_number break_done break_status food pax inf baby lead_name name_1 name_2 name_3 name_4 note request "
     "email phone ac ac_switch_off safe_box days_1 days_2 days_3 rate_1 rate_2 rate_3 pax_reduct early_booking "
     "non_refundable opaque discount_1_name discount_1_days discount_1_ammount discount_2_name discount_2_days "
     "discount_2_ammount discount_3_name discount_3_days discount_3_ammount food_days food_rate food_early_booking "
     "food_non_refundable food_opaque food_disc_1_ammount food_disc_2_ammount food_disc_3_ammount error_correction "
     "error_note booking_total overnight_tax commission commission_to_pay deposit deposit_type deposit_date payoff_1 "
     "payoff_1_type payoff_1_date payoff_2 payoff_2_type payoff_2_date tax_payment_type overbooking invoiced "
     "voucher_type voucher_series voucher_number bit_requests"},
    {"b_invoices",
     "invoice_id invoice_series invoice_number issue_date payment touroper_id booking_number food room_type "
     "room_number guest_name arrival departure pax rooms_net rooms_vat food_net food_vat vat_rooms vat_food sent_date"},
    {"b_overnight_tax",
     "overnight_id overnight_series overnight_number voucher_name voucher_series voucher_number issue_date "
     "booking_number num_of_rooms guest_name arrival departure tax_per_night"},
    {"b_receipts",
     "receipt_id receipt_series receipt_number issue_date payment touroper_id booking_number food room_type "
     "room_number guest_name arrival departure pax rooms_net rooms_vat food_net food_vat vat_rooms vat_food "
     "hotel_collect"},
    {"charges", "charge_id room_number guest_name charge_date charge_name ammount user_name"},
    {"cleaning", "cleaning_id room_number cleaning_date cleaning_action cleaning_note"},
    {"cleaning_archive", "room_number cleaning_action cleaning_date"},
    {"commit_marks", "token made_at"},
    {"countries", "country code"},
    {"emails", "email_id book name email note"},
    {"email_sent", "sent_email_id sent_date from_email to_email subject body"},
    {"email_smtp", "sender_alias username password smtp_server port ssl_tls ca_file"},
    {"email_subjects", "subject_id subject"},
    {"email_templates", "template_id header body"},
    {"exclude_sync", "booking_number"},
    {"guests_offers",
     "guest_offer_id offer_date guest_name arrival departure touroper_id touroper_name room_type_id room_number food "
     "period_1_days period_2_days period_3_days period_1_rate period_2_rate period_3_rate food_days food_rate incl_ac "
     "incl_safe email phone note"},
    {"late_checkout", "latecheckout_id departure departure_room latecheckout_room latecheckout_paid ammount"},
    {"laundry",
     "laundry_id trans_date direction linen_1 linen_2 linen_3 linen_4 linen_5 linen_6 linen_7 linen_8 linen_9"},
    {"lock_status", "lock_id user_name table_name record_id room_number holder_session"},
    {"notes", "lines"},
    {"offers",
     "offer_id offer_active disc_incl_food touroper_type touroper_id offer_name from_booking_date to_booking_date "
     "last_minute_days over_days stay_from_date stay_to_date room_type_id discount"},
    {"old_guests",
     "old_guest_id booking_id hotel_id room_number touroper_id arrival departure name_1 birthday_1 passport_1 "
     "nationality_1 name_2 birthday_2 passport_2 nationality_2 name_3 birthday_3 passport_3 nationality_3 name_4 "
     "birthday_4 passport_4 nationality_4 name_5 birthday_5 passport_5 nationality_5 accommod_charge food_charge "
     "guest_name email"},
    {"params", "key_name value_int value_str"},
    {"payments", "payment_id saizon touroper_id ammount payment_date payment_type"},
    {"rates",
     "rates_id year room_type_id rates_set_id rates_set_name saizon_1 saizon_2 saizon_3 saizon_4 saizon_5 saizon_6 "
     "saizon_7 saizon_8 saizon_9"},
    {"schema_version", "version"},
    {"rooms",
     "room_number room_type_id hotel_id floor room_view_1 room_view_2 room_note beds_officialy single_beds double_beds "
     "available wake_up booking_id name_1 birthday_1 passport_1 nationality_1 name_2 birthday_2 passport_2 "
     "nationality_2 name_3 birthday_3 passport_3 nationality_3 name_4 birthday_4 passport_4 nationality_4 name_5 "
     "birthday_5 passport_5 nationality_5"},
    {"room_types",
     "room_type_id rank double_ac room_type_name short_name pax inf num_of_rooms color_font color_background"},
    {"todo", "todo_id date_todo days_before note"},
    {"touroper",
     "touroper_id enabled display_name display_order name profession address_1 address_2 country afm doy email phone_1 "
     "phone_2 web online_touroper commission commission_detached voucher_type invoices_send air_cond safe_box "
     "food_set_prices plan_color cumulative_disc early_book_payment disc_on_food saizon_1_ebk saizon_2_ebk "
     "saizon_3_ebk saizon_4_ebk saizon_5_ebk saizon_6_ebk saizon_7_ebk saizon_8_ebk saizon_9_ebk saizon_1_nrf "
     "saizon_2_nrf saizon_3_nrf saizon_4_nrf saizon_5_nrf saizon_6_nrf saizon_7_nrf saizon_8_nrf saizon_9_nrf "
     "saizon_1_opq saizon_2_opq saizon_3_opq saizon_4_opq saizon_5_opq saizon_6_opq saizon_7_opq saizon_8_opq "
     "saizon_9_opq rates_set_id"}};

// The keys that the program relies on: every table's primary key, the unique keys that make two
// workstations' locks of one record and marks of one room and day collide, and the index the
// free-room search reads.
struct TKey {
  const char* table;
  const char* name;  // PRIMARY for the primary key
  // In index order and parted by single spaces, because the text is compared whole with the
  // server's list. The same columns in another order count as a difference.
  const char* columns;
  // Becomes part of the name looked up, so a key that exists with the wrong uniqueness is reported
  // as missing.
  bool unique;
};
// The check goes one way only: each key listed here must exist, while a key that the database has
// beyond these is not reported by it.
const TKey kKeys[] = {
    {"bookings", "PRIMARY", "booking_id", true},
    {"rooms", "PRIMARY", "room_number", true},
    {"room_types", "PRIMARY", "room_type_id", true},
    {"touroper", "PRIMARY", "touroper_id", true},
    {"rates", "PRIMARY", "rates_id", true},
    {"offers", "PRIMARY", "offer_id", true},
    {"params", "PRIMARY", "key_name", true},
    {"lock_status", "PRIMARY", "lock_id", true},
    {"lock_status", "uq_lock", "table_name record_id room_number", true},
    {"guests_offers", "PRIMARY", "guest_offer_id", true},
    {"old_guests", "PRIMARY", "old_guest_id", true},
    {"charges", "PRIMARY", "charge_id", true},
    {"board", "PRIMARY", "food_id", true},
    {"late_checkout", "PRIMARY", "latecheckout_id", true},
    {"cleaning", "PRIMARY", "cleaning_id", true},
    {"cleaning", "uq_cleaning_room_date", "room_number cleaning_date", true},
    {"laundry", "PRIMARY", "laundry_id", true},
    {"payments", "PRIMARY", "payment_id", true},
    {"a_receipts", "PRIMARY", "receipt_id", true},
    {"b_receipts", "PRIMARY", "receipt_id", true},
    {"a_invoices", "PRIMARY", "invoice_id", true},
    {"b_invoices", "PRIMARY", "invoice_id", true},
    {"a_overnight_tax", "PRIMARY", "overnight_id", true},
    {"b_overnight_tax", "PRIMARY", "overnight_id", true},
    {"todo", "PRIMARY", "todo_id", true},
    {"emails", "PRIMARY", "email_id", true},
    {"email_subjects", "PRIMARY", "subject_id", true},
    {"email_templates", "PRIMARY", "template_id", true},
    {"email_sent", "PRIMARY", "sent_email_id", true},
    {"bar_users", "PRIMARY", "user_id", true},
    {"bookings", "ix_bookings_room_stay", "room_number departure arrival", false},
};

// "name: what is wrong" for each difference between the expected and the actual column lists:
// a missing column, a column the program does not know, or the first column out of order.
QStringList ColumnDifferences(const QString& table, const QStringList& expected, const QStringList& actual) {
  QStringList out;
  // Both loops compare by name alone, so a renamed column gives two lines: the old name missing
  // and the new one not expected.
  for (const QString& c : expected)
    if (!actual.contains(c)) out << QStringLiteral("%1.%2 is missing").arg(table, c);
  for (const QString& c : actual)
    if (!expected.contains(c)) out << QStringLiteral("%1.%2 is not expected").arg(table, c);
  // Order is looked at only when both lists hold the same names. Column names are unique within a
  // table, so the lists are then equally long and actual[i] stays in range. With "a b c" expected
  // and "a c b" found, i = 1 gives "t.c stands where t.b is expected (column 2)".
  if (out.isEmpty())
    for (int i = 0; i < expected.size(); ++i)
      if (expected[i] != actual[i]) {
        out << QStringLiteral("%1.%2 stands where %1.%3 is expected (column %4)")
                   .arg(table, actual[i], expected[i])
                   .arg(i + 1);
        // One moved column shifts those after it, so further lines would only repeat the first
        // finding.
        break;
      }
  return out;
}
}  // namespace

class Schema : public DbTest {
protected:
  // Rows of a query as "first column -> second column" (texts).
  QMap<QString, QString> pairs(const QString& sql) {
    // The query has to name its two columns k and v. A k that comes twice would keep only its last
    // v, which is why the grouped queries below group by everything that makes up k.
    DbQuery q(*db, sql);
    q.open();
    QMap<QString, QString> out;
    for (q.first(); !q.eof(); q.next()) out[q.asText("k")] = q.asText("v");
    return out;
  }
};

TEST_F(Schema, TablesAndColumnsMatch) {
  // Ordering by ordinal_position makes the place in the joined text the column's place in the
  // table. GROUP_CONCAT cuts its result at the session's group_concat_max_len, which must
  // therefore exceed the longest list, that of bookings with over a thousand characters.
  const QMap<QString, QString> actual = pairs(
      "SELECT table_name AS k, GROUP_CONCAT(column_name ORDER BY ordinal_position SEPARATOR ' ') AS v "
      "FROM information_schema.columns WHERE table_schema = DATABASE() GROUP BY table_name");
  QStringList differences;
  for (auto it = kTables.begin(); it != kTables.end(); ++it) {
    if (!actual.contains(it.key())) {
      differences << QStringLiteral("table %1 is missing").arg(it.key());
      // Without this the absent table would be compared as an empty text, and every one of its
      // columns would be listed as missing.
      continue;
    }
    differences << ColumnDifferences(it.key(), it.value().split(' '), actual[it.key()].split(' '));
  }
  // The other direction: a table that the schema gained but kTables does not name.
  for (const QString& table : actual.keys())
    if (!kTables.contains(table)) differences << QStringLiteral("table %1 is not expected").arg(table);
  // Differences are gathered first and asserted once, so a single run shows them all.
  EXPECT_TRUE(differences.isEmpty()) << differences.join('\n').toStdString();
}

TEST_F(Schema, KeysThatTheProgramReliesOnExist) {
  // A key's uniqueness is put into k as a suffix: non_unique = 0 gives "lock_status.uq_lock
  // unique", while the free-room index stays plain "bookings.ix_bookings_room_stay".
  const QMap<QString, QString> actual = pairs(
      "SELECT CONCAT(table_name, '.', index_name, IF(non_unique = 0, ' unique', '')) AS k, "
      "GROUP_CONCAT(column_name ORDER BY seq_in_index SEPARATOR ' ') AS v "
      "FROM information_schema.statistics WHERE table_schema = DATABASE() "
      "GROUP BY table_name, index_name, non_unique");
  QStringList differences;
  for (const TKey& key : kKeys) {
    // Must build exactly the text that the query builds for k, including the space before
    // "unique", or no key would be found.
    const QString name = QStringLiteral("%1.%2%3").arg(key.table, key.name, key.unique ? " unique" : "");
    if (!actual.contains(name)) differences << QStringLiteral("key %1 (%2) is missing").arg(name, key.columns);
    else if (actual[name] != key.columns)
      differences << QStringLiteral("key %1 is on (%2), expected (%3)").arg(name, actual[name], key.columns);
  }
  EXPECT_TRUE(differences.isEmpty()) << differences.join('\n').toStdString();
}

TEST_F(Schema, EveryTableIsUtf8mb4) {
  // A collation's name begins with its character set, so the pattern accepts any utf8mb4 collation
  // and the query returns only the tables that break the rule.
  const QMap<QString, QString> other = pairs(
      "SELECT table_name AS k, table_collation AS v FROM information_schema.tables "
      "WHERE table_schema = DATABASE() AND table_collation NOT LIKE 'utf8mb4%'");
  QStringList names;
  for (auto it = other.begin(); it != other.end(); ++it) names << it.key() + " (" + it.value() + ")";
  EXPECT_TRUE(names.isEmpty()) << "not utf8mb4: " << names.join(", ").toStdString();
}

TEST_F(Schema, ParamKeysDifferByCaseAndRoomsSortAsNumbers) {
  // key_name is the primary key, so under a collation that ignores case the second row would be a
  // duplicate and the insert would fail.
  exec("INSERT INTO params (key_name, value_int) VALUES ('Linen1', 1), ('linen1', 2)");
  exec("INSERT INTO rooms (room_number) VALUES ('100'), ('9'), ('10')");
  // Room numbers are text, and sorted as plain text they would come as 10, 100, 9. Sorting by
  // length first puts the one-digit number before the two-digit one and gives 9, 10, 100.
  DbQuery q(*db, "SELECT room_number FROM rooms ORDER BY LENGTH( room_number ), room_number");
  q.open();
  QStringList order;
  for (; !q.eof(); q.next()) order << q.asText("room_number");
  EXPECT_EQ(order, QStringList({"9", "10", "100"}));
  DbQuery p(*db, "SELECT value_int FROM params WHERE key_name = 'linen1'");
  p.open();
  // One row shows that the comparison tells 'linen1' from 'Linen1'; the value 2 then shows that it
  // is the right one of the two.
  ASSERT_EQ(p.recordCount(), 1);
  EXPECT_EQ(p.asInt("value_int"), 2);
}

// ---------------------------------------------------------------------------------------------
// A database made by the first installed schema (tests/fixtures/schema-v1.sql, kept as it was)
// is brought to the program's version.
// ---------------------------------------------------------------------------------------------
namespace {
// A database's structure as lines: every column with its type, nullability, default, extra and
// comment, in order; every key with its columns and whether it is unique; every table's engine
// and collation.
QStringList Structure(DbConnection& c) {
  // The lines carry no database name, so the structures of two differently named databases can be
  // compared with ==. That also needs a fixed order of lines, hence the ORDER BY in each of the
  // three queries. The ordinal position is part of a column's line, so a column added in another
  // place shows up as well.
  QStringList out =
      QueryRows(c,
                "SELECT table_name, ordinal_position, column_name, column_type, is_nullable, column_default, extra, "
                "column_comment FROM information_schema.columns WHERE table_schema = DATABASE() "
                "ORDER BY table_name, ordinal_position");
  out += QueryRows(c,
                   "SELECT table_name, index_name, non_unique, "
                   "GROUP_CONCAT(column_name ORDER BY seq_in_index) FROM information_schema.statistics "
                   "WHERE table_schema = DATABASE() GROUP BY table_name, index_name, non_unique "
                   "ORDER BY table_name, index_name");
  out += QueryRows(c,
                   "SELECT table_name, engine, table_collation FROM information_schema.tables "
                   "WHERE table_schema = DATABASE() ORDER BY table_name");
  return out;
}

// The lines of one list that the other lacks, for a readable failure.
std::string Differences(const QStringList& expected, const QStringList& actual) {
  // Compares by content only: two lists that differ just in their order, or in how often a line is
  // repeated, give an empty text. Whether the lists are equal is therefore decided by == at the
  // caller, and this only explains the failure.
  QStringList out;
  for (const QString& l : expected)
    if (!actual.contains(l)) out << "missing: " + l;
  for (const QString& l : actual)
    if (!expected.contains(l)) out << "not expected: " + l;
  return out.join('\n').toStdString();
}

// Every row of every table, as "table|values", sorted; but the version's and the marks that
// every transaction leaves for its commit check.
QStringList AllRows(DbConnection& c) {
  // Field 0 of a line is the table's name, so a table's first column is field 1. The tests that
  // pick lines apart with section() or split() count on this shift by one.
  QStringList out;
  for (const QString& table :
       QueryRows(c,
                 "SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE() "
                 "AND table_name NOT IN ('schema_version', 'commit_marks')"))
    for (const QString& row : QueryRows(c, QStringLiteral("SELECT * FROM `%1`").arg(table))) out << table + '|' + row;
  // SELECT without ORDER BY promises no order, so only the sorted lists can be compared with ==.
  std::sort(out.begin(), out.end());
  return out;
}

// Gives bare file names without the folder; subfolders are left out.
QStringList FilesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files); }
}  // namespace

// Gives each test two databases on the server: db, made new from the current schema, and oldDb,
// made from the first version's script. Tests upgrade oldDb, through upgrade() or the set-up tool,
// and hold the result against db or against the rows read before.
class SchemaUpgrade : public Schema {
protected:
  void SetUp() override {
    Schema::SetUp();
    const QString v1 = FixtureText("schema-v1.sql");
    ASSERT_FALSE(v1.isEmpty()) << "tests/fixtures/schema-v1.sql not found";
    // An exception is turned into a fatal failure with the server's text. GoogleTest then skips
    // the test's body but still calls TearDown, which copes with pointers that were not set yet.
    try {
      old_ = std::make_unique<TestDatabase>(v1);
      oldDb = std::make_unique<DbConnection>("v1_" + old_->name());
      oldDb->open(old_->settings());
    } catch (const DbError& e) {
      FAIL() << e.text().toStdString();
    }
  }
  void TearDown() override {
    // The connection has to go before the database it is open on, and both before the base class
    // takes down its own part.
    oldDb.reset();
    old_.reset();
    Schema::TearDown();
  }
  // FAIL returns from this function only; the calling test is marked as failed but goes on with
  // its next line.
  void execOld(const QString& sql) {
    try {
      DbQuery(*oldDb, sql).execute();
    } catch (const DbError& e) {
      FAIL() << e.text().toStdString();
    }
  }
  // Copies go to the fixture's own temporary folder, so a test can tell from the files there
  // whether a copy was made. A test passes dumpTool to make that copy fail.
  TSchemaUpgradeResult upgrade(DbConnection& c, const QString& dumpTool = {}) {
    TSchemaUpgradeSettings s;
    s.lockHolder = "ΡΕΣΕΨΙΟΝ";
    s.backupFolder = backups_.path();
    s.profileName = "Hotel";
    s.dumpTool = dumpTool;
    return UpgradeSchema(c, s);
  }

  QTemporaryDir backups_;
  std::unique_ptr<TestDatabase> old_;
  // Declared after old_, so it is also destroyed first if TearDown did not release it.
  std::unique_ptr<DbConnection> oldDb;
};

TEST_F(SchemaUpgrade, TheFirstVersionUpgradedEqualsANewDatabase) {
  EXPECT_EQ(DatabaseSchemaVersion(*oldDb), 1);
  // db/schema.sql carries the version of the last step, and the steps follow one another.
  EXPECT_EQ(DatabaseSchemaVersion(*db), ProgramSchemaVersion());
  // Version 1 is the starting schema and has no step, so the step at index 0 leads to version 2,
  // the one at index 1 to version 3, and so on without a gap or a repeat.
  for (size_t i = 0; i < SchemaSteps().size(); ++i) EXPECT_EQ(SchemaSteps()[i].version, int(i) + 2);

  const TSchemaUpgradeResult r = upgrade(*oldDb);
  ASSERT_EQ(r.outcome, TSchemaUpgradeResult::Outcome::Upgraded) << r.message.toStdString() << r.detail.toStdString();
  EXPECT_EQ(r.from, 1);
  EXPECT_EQ(r.to, ProgramSchemaVersion());
  EXPECT_EQ(DatabaseSchemaVersion(*oldDb), ProgramSchemaVersion());
  // There are two ways to the current structure, the whole schema script and the chain of steps. A
  // change made in only one of them fails here, down to a column's default or comment.
  const QStringList fresh = Structure(*db), upgraded = Structure(*oldDb);
  EXPECT_TRUE(fresh == upgraded) << Differences(fresh, upgraded);
}

TEST_F(SchemaUpgrade, TheSetUpToolUpgradesTheDemoHotelOnceLosingNothing) {
  TDemoSize size;
  size.rooms = 12;
  size.bookings = 150;
  size.earlierSeasons = 1;
  CreateDemoData(*oldDb, size);
  // Two desks of the earlier version left more than one row for some rooms and days: the
  // newest (highest cleaning_id) stays, with the notes of the older ones. Room numbers compare
  // as the server compares them.
  execOld(
      "INSERT INTO cleaning (room_number, cleaning_date, cleaning_action, cleaning_note) VALUES "
      "('7', '2026-07-11', 0, 'ΠΑΛΙΑ'), ('7', '2026-07-11', 1, ''), ('7', '2026-07-11', 3, 'ΝΕΑ'), "
      "('12a', '2026-07-11', 0, ''), ('12A', '2026-07-11', 2, ''), ('7', '2026-07-12', 0, 'ΜΟΝΗ')");
  // On that day the codes 0 and 1 mark exactly the rows that must vanish: two of room 7 and one of
  // 12a. The codes 3 and 2 belong to the rows that stay. The count of three also shows that the
  // demo data added no such rows of its own.
  const QStringList older = QueryRows(*oldDb,
                                      "SELECT cleaning_id FROM cleaning WHERE cleaning_date = '2026-07-11' "
                                      "AND cleaning_action IN (0, 1)");
  ASSERT_EQ(older.size(), 3);
  QStringList expected;
  // The expected rows are worked out from the old ones: the three older cleaning rows are dropped
  // by their id, and the surviving row of room 7 has its three-letter note replaced by the merged
  // one.
  for (const QString& row : AllRows(*oldDb))
    if (!row.startsWith("cleaning|") || !older.contains(row.section('|', 1, 1)))
      expected << (row.startsWith("cleaning|") && row.endsWith("|ΝΕΑ") ? row.chopped(3) + "ΠΑΛΙΑ / ΝΕΑ" : row);
  // Every line of a receipt or an invoice stored before the VAT rates were gets -1, "not
  // stored", for both (after its 18th column, food_vat).
  for (QString& row : expected) {
    const QString table = row.section('|', 0, 0);
    if (!table.endsWith("_receipts") && !table.endsWith("_invoices")) continue;
    // The table's name takes index 0, so the 18th column sits at index 18 and the two new values
    // go in at 19 and 20. What stood at 19, such as hotel_collect, moves to 21.
    QStringList fields = row.split('|');
    fields.insert(19, "-1");
    fields.insert(20, "-1");
    row = fields.join('|');
  }
  // The changed notes and the inserted values can alter the sort order, and AllRows returns its
  // lines sorted.
  std::sort(expected.begin(), expected.end());

  // Runs the real set-up program as a separate process, with the password in its environment
  // rather than among its arguments. EXPECT is used inside because ASSERT cannot stand in a
  // function that returns a value.
  const auto runTool = [&](QString& said) {
    QProcess setup;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LUMARIN_DB_PASSWORD", old_->settings().password);
    setup.setProcessEnvironment(env);
    const DbSettings s = old_->settings();
    setup.start(LUMARIN_SETUP_PROGRAM, {"upgrade", "--host", s.server, "--port", QString::number(s.port), "--user",
                                        s.user, "--database", s.database, "--backup-dir", backups_.path()});
    EXPECT_TRUE(setup.waitForFinished(120000));
    said = QString::fromUtf8(setup.readAllStandardError());
    return setup.exitCode();
  };
  QString said;
  ASSERT_EQ(runTool(said), 0) << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("ενημερώθηκε"))) << said.toStdString();
  EXPECT_EQ(DatabaseSchemaVersion(*oldDb), ProgramSchemaVersion());
  // Kept to be compared twice: with the expected rows now, and with the database after the second
  // run.
  const QStringList after = AllRows(*oldDb);
  EXPECT_TRUE(after == expected) << Differences(expected, after);
  EXPECT_EQ(QueryRows(*oldDb,
                      "SELECT room_number, cleaning_action, cleaning_note FROM cleaning "
                      "WHERE cleaning_date = '2026-07-11' ORDER BY room_number"),
            QStringList({"12A|2|", "7|3|ΠΑΛΙΑ / ΝΕΑ"}));
  EXPECT_TRUE(QueryRows(*oldDb, "SELECT * FROM lock_status").isEmpty());
  // The copy taken before holds the database as it was.
  const QStringList copies = FilesIn(backups_.path());
  ASSERT_EQ(copies.size(), 1);
  EXPECT_TRUE(copies[0].startsWith("lt_") && copies[0].endsWith("_before_upgrade.sql")) << copies[0].toStdString();
  QFile copy(QDir(backups_.path()).filePath(copies[0]));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  // mariadb-dump writes its "Dump completed" line last, so finding it shows that the copy was not
  // cut short. The old note shows that the rows are in it.
  const QString dump = QString::fromUtf8(copy.readAll());
  EXPECT_TRUE(dump.contains(QStringLiteral("ΠΑΛΙΑ")));
  EXPECT_FALSE(dump.contains(QStringLiteral("INSERT INTO `lock_status`")));  // taken under its own lock
  EXPECT_TRUE(dump.contains(QStringLiteral("\n-- Dump completed")));

  // Once only: a second run finds the database current and copies nothing.
  ASSERT_EQ(runTool(said), 0) << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("έχει ήδη τη μορφή"))) << said.toStdString();
  EXPECT_EQ(FilesIn(backups_.path()).size(), 1);
  EXPECT_TRUE(AllRows(*oldDb) == after);
}

TEST_F(SchemaUpgrade, DuplicatedCleaningRowsBecomeOneKeepingEveryNote) {
  // In the order the rows were inserted. The newest row of a room and day stays, with every
  // note of its day once, oldest first, and the mark the grid showed: the newest code that has
  // one (15 is a row that only carries a note).
  const char* rows =
      "('101', '2026-07-11', 15, 'ΚΛΕΙΔΙ ΣΤΗ ΡΕΣΕΨΙΟΝ'), ('101', '2026-07-11', 0, ''), "
      "('7', '2026-07-11', 0, 'ΠΑΛΙΑ'), ('7', '2026-07-11', 1, ''), ('7', '2026-07-11', 3, 'ΝΕΑ'), "
      "('7', '2026-07-11', 2, 'ΠΑΛΙΑ '), "
      "('8', '2026-07-11', 1, 'ΠΕΤΣΕΤΕΣ'), ('8', '2026-07-11', 15, 'ΞΥΠΝΗΜΑ ΣΤΙΣ 7'), "
      "('12a', '2026-07-11', 0, ''), ('12A', '2026-07-11', 2, ''), "
      "('9', '2026-07-12', 0, 'ΜΟΝΗ')";
  // Room 7 has the codes 0, 1, 3, 2 in turn: the newest gives 2, and its note with a trailing
  // space counts as the first note again, leaving "ΠΑΛΙΑ / ΝΕΑ". Room 8's newest code is 15, so
  // the mark falls back to 1 while both notes stay. Room 101 keeps 0 and takes over the note of
  // its older 15. The rows come in text order, so 12A stands before 7.
  const QStringList expected = {"101|2026-07-11|0|ΚΛΕΙΔΙ ΣΤΗ ΡΕΣΕΨΙΟΝ", "12A|2026-07-11|2|",
                                "7|2026-07-11|2|ΠΑΛΙΑ / ΝΕΑ", "8|2026-07-11|1|ΠΕΤΣΕΤΕΣ / ΞΥΠΝΗΜΑ ΣΤΙΣ 7",
                                "9|2026-07-12|0|ΜΟΝΗ"};
  // The step fails after each of its statements in turn and runs again whole.
  const QStringList statements = DbSplitScript(QString::fromUtf8(SchemaSteps().front().sql));
  // The statements replayed below are those of the first step, so it must be the one that merges
  // the cleaning rows.
  ASSERT_EQ(SchemaSteps().front().version, 2);
  // With done = 0 the step starts on an untouched database; the last round starts with all but its
  // last statement already carried out. MySQL and MariaDB commit DDL at once, so a broken step
  // cannot simply be rolled back and has to bear being run again.
  for (int done = 0; done < statements.size(); ++done) {
    SCOPED_TRACE(done);
    // Each round needs a first-version database of its own, since the round before has upgraded
    // its one. The connection is declared after it and so closes before the database goes.
    TestDatabase v1(FixtureText("schema-v1.sql"));
    DbConnection c("merge_" + v1.name());
    c.open(v1.settings());
    DbQuery(c, QStringLiteral("INSERT INTO cleaning (room_number, cleaning_date, cleaning_action, cleaning_note) "
                              "VALUES ") +
                   rows)
        .execute();
    for (int i = 0; i < done; ++i) DbScript(c).execute(statements[i]);
    const TSchemaUpgradeResult r = upgrade(c);
    ASSERT_EQ(r.outcome, TSchemaUpgradeResult::Outcome::Upgraded) << r.message.toStdString() << r.detail.toStdString();
    EXPECT_EQ(QueryRows(c,
                        "SELECT room_number, cleaning_date, cleaning_action, cleaning_note FROM cleaning "
                        "ORDER BY room_number, cleaning_date")
                  .join('\n')
                  .toStdString(),
              expected.join('\n').toStdString());
    EXPECT_TRUE(Structure(c) == Structure(*db));  // the step's own table is gone
  }
}

TEST_F(SchemaUpgrade, RefusalsLeaveTheDatabaseAsItWas) {
  // Texts that a case does not need are empty rather than null, because setup is dereferenced to
  // see whether there is anything to run.
  const struct {
    const char* what;
    bool newer;         // the test's new database, marked one version past the program
    const char* setup;  // on the first version's database otherwise
    const char* dumpTool;
    const char* said;  // in the message, the only one
  } cases[] = {
      {"a database of a newer program", true, "", "", "νεότερη έκδοση"},
      {"another desk holds a lock", false,
       "INSERT INTO lock_status (user_name, table_name, record_id, room_number) VALUES ('ΑΛΛΟΣ', 'bookings', 5, '')",
       "", "κανένας σταθμός δεν έχει κλειδώσει εγγραφές. Κλειδώματα κρατούν: ΑΛΛΟΣ."},
      {"no copy can be made", false, "", "/nonexistent/mariadb-dump", "δεν κρατήθηκε αντίγραφο"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the dialogs recorded in the round before, so the check for messages below speaks of
    // this case alone.
    ScriptedDialogs::instance().reset();
    DbConnection& target = c.newer ? *db : *oldDb;
    if (c.newer) exec(QStringLiteral("UPDATE schema_version SET version = %1").arg(ProgramSchemaVersion() + 1));
    if (*c.setup) execOld(c.setup);
    const int before = DatabaseSchemaVersion(target);
    // Taken after the case's preparation, so another desk's lock row is part of what the refusal
    // has to leave in place.
    const QStringList structure = Structure(target), rows = AllRows(target);
    const TSchemaUpgradeResult r = upgrade(target, c.dumpTool);
    EXPECT_EQ(r.outcome, TSchemaUpgradeResult::Outcome::Refused);
    EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.said))) << r.message.toStdString();
    // The upgrade hands its reason back in the result and shows no window itself; showing it is
    // left to the caller.
    EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty());
    EXPECT_EQ(DatabaseSchemaVersion(target), before);
    EXPECT_TRUE(Structure(target) == structure);
    // lock_status is among these rows, so this also shows that a refused upgrade leaves no lock of
    // its own behind. The version is not among them and is checked separately above.
    EXPECT_TRUE(AllRows(target) == rows);
    EXPECT_TRUE(FilesIn(backups_.path()).isEmpty());
    // Without this the other desk's lock would still stand in the next case, which would be
    // refused for the lock before it came to the copy.
    execOld("DELETE FROM lock_status");
  }
}
