// Rooms with their booking in house, emptying and renumbering; the SMTP accounts.
#include "data/RecordIO.h"
#include "data/SmtpAccounts.h"
#include "support/TestDb.h"
#include "common/MailRecords.h"
#include "common/BookingRecord.h"
#include "common/RoomRecord.h"

namespace {
// Runs the room and SMTP account functions against a test database and checks what they stored by
// reading it back. The room tests share readRoom, which selects one room by number and lets
// ReadRoom fill a fresh record. The SMTP tests work through the shared EMailAccounts and
// EMailAccountCount: WriteSmtpSettings saves what these hold and ReadSmtpSettings replaces them,
// so a test must fill both before each save.
class RoomRecords : public DbTest {
protected:
  TRoom readRoom(const QString& number) {
    DbQuery q(*db, "SELECT * FROM rooms WHERE room_number = :n");
    q.setText("n", number);
    q.open();
    DbQuery bookings(*db);
    TRoom r;
    // Marks a booking that was not fetched: room 102 keeps this text, while room 103, whose
    // booking 77 does not exist, loses it to empty values.
    r.CurrentBooking.lead_name = "untouched";
    ReadRoom(q, r, bookings);
    return r;
  }
};

TEST_F(RoomRecords, ReadRoomFetchesTheBookingInHouseOnlyWhenThereIsOne) {
  exec("INSERT INTO bookings (booking_id, lead_name, days_1, rate_1) VALUES (5, 'Λ', 2, 10.5)");
  exec("INSERT INTO rooms (room_number, booking_id) VALUES ('101', 5), ('102', -1), ('103', 77)");
  const TRoom occupied = readRoom("101");
  EXPECT_EQ(occupied.CurrentBooking.lead_name, QStringLiteral("Λ"));
  // The insert gives no such charge; it is worked out on reading: 2 days at 10.5 make 21.
  EXPECT_EQ(occupied.CurrentBooking.RoomsCharge, Money::fromInt(21));
  EXPECT_EQ(readRoom("102").CurrentBooking.lead_name, "untouched");
  EXPECT_EQ(readRoom("103").CurrentBooking, TBooking());  // no such booking: empty values
}

TEST_F(RoomRecords, ClearRoomEmptiesGuestsAndKeepsTheRoomsOwnData) {
  exec(
      "INSERT INTO rooms (room_number, room_type_id, room_view_1, room_note, single_beds, available, "
      "wake_up, booking_id, name_1, birthday_1, passport_1, nationality_1, name_3) VALUES "
      "('12', 3, 'S', 'σημείωση', 2, 1, '2026-07-01 07:30:00', 9, 'α', '1980-01-02', 'P1', 'GR', 'γ')");
  TRoom r = readRoom("12");
  DbQuery save(*db);
  ClearRoom(save, r);
  const TRoom after = readRoom("12");
  EXPECT_EQ(after.booking_id, -1);
  EXPECT_EQ(after.wake_up, DayZeroTime());
  // Guests 1 and 3 were filled and 2 left out, so emptying only the first guest would fail here.
  for (int i = 0; i < RoomPersonCount; ++i) {
    EXPECT_TRUE((after.*TRoom::NameFields[i]).isEmpty());
    EXPECT_TRUE((after.*TRoom::PassportFields[i]).isEmpty());
    EXPECT_TRUE((after.*TRoom::NationalityFields[i]).isEmpty());
    EXPECT_EQ(after.*TRoom::BirthdayFields[i], DayZero());
  }
  EXPECT_EQ(after.room_note, QStringLiteral("σημείωση"));
  EXPECT_EQ(after.room_view_1, "S");
  EXPECT_EQ(after.single_beds, 2);
  EXPECT_TRUE(after.available);
  EXPECT_EQ(r.name_1, QStringLiteral("α"));  // the caller's record is not changed
}

TEST_F(RoomRecords, UpdateByOldNumberRenumbersAndADuplicateInsertFails) {
  DbQuery save(*db);
  TRoom r;
  r.room_number = "12";
  r.room_type_id = 4;
  WriteRoom(save, 0, r, "");
  r.room_number = "12A";
  // Mode 1 updates the row found by the last argument, the old number, and so can store a new
  // number from the record; mode 0 inserts and gets an empty one.
  WriteRoom(save, 1, r, "12");
  EXPECT_EQ(readRoom("12A").room_type_id, 4);
  EXPECT_EQ(RoomTypeOfRoom(*db, "12A"), 4);
  EXPECT_EQ(RoomTypeOfRoom(*db, "12"), 0);
  EXPECT_EQ(RoomTypeOfRoom(*db, ""), 0);

  r.room_type_id = 7;
  EXPECT_THROW(WriteRoom(save, 0, r, ""), DbError);
  EXPECT_FALSE(save.isOpen());
  EXPECT_EQ(RoomTypeOfRoom(*db, "12A"), 4);
}

class SmtpAccounts : public DbTest {
protected:
  const QByteArray key = "installation smtp key";
  void setAccounts(const QList<TEMailSettings>& list) {
    EMailAccountCount = int(list.size());
    for (int i = 0; i < list.size(); ++i) EMailAccounts[i] = list[i];
  }
  static TEMailSettings account(const QString& alias, const QString& password) {
    return {alias, alias + "@example.org", password, "smtp.example.org", "465", true, "/srv/ca/" + alias + ".pem"};
  }
};

TEST_F(SmtpAccounts, SaveReplacesTheAccountsInOrderWithPasswordsEnciphered) {
  setAccounts({account("a", "one"), account("b", "δύο"), account("c", "")});
  WriteSmtpSettings(*db, key);
  setAccounts({account("z", "κωδικός"), account("y", "two")});
  WriteSmtpSettings(*db, key);

  DbQuery raw(*db, "SELECT * FROM email_smtp");
  raw.open();
  // Three accounts were saved before these two; 2 rows show that a save replaces the old list
  // instead of adding to it.
  ASSERT_EQ(raw.recordCount(), 2);
  EXPECT_TRUE(raw.asText("password").startsWith("{BF}"));
  EXPECT_FALSE(raw.asText("password").contains(QStringLiteral("κωδικός")));

  EMailAccountCount = 0;
  ReadSmtpSettings(raw, key);
  ASSERT_EQ(EMailAccountCount, 2);
  EXPECT_EQ(EMailAccounts[0], account("z", "κωδικός"));
  EXPECT_EQ(EMailAccounts[1], account("y", "two"));
}

TEST_F(SmtpAccounts, APasswordStoredInClearReadsAsItStands) {
  // The mark counts only at the start of the text, and only when what follows can be deciphered;
  // otherwise the stored text is returned whole, mark included.
  exec(
      "INSERT INTO email_smtp (sender_alias, password, port) VALUES ('old', 'plain{BF}text', '25'), "
      "('odd', '{BF}not base64!', '25')");
  DbQuery q(*db);
  ReadSmtpSettings(q, key);
  ASSERT_EQ(EMailAccountCount, 2);
  EXPECT_EQ(EMailAccounts[0].password, "plain{BF}text");
  EXPECT_EQ(EMailAccounts[1].password, "{BF}not base64!");
}

TEST_F(SmtpAccounts, AFailedSaveKeepsTheAccountsThatWereThere) {
  setAccounts({account("a", "one"), account("b", "two")});
  WriteSmtpSettings(*db, key);
  TEMailSettings bad = account("bad", "x");
  bad.port = QString(300, u'9');  // longer than the column: the server refuses the row
  // The bad account stands second, after one the server accepts, so a save that is not undone as a
  // whole would leave traces of the new list.
  setAccounts({account("new", "n"), bad});
  EXPECT_THROW(WriteSmtpSettings(*db, key), DbError);
  EXPECT_FALSE(db->inTransaction());
  // Without a key a password is not stored at all.
  setAccounts({account("new", "n")});
  EXPECT_THROW(WriteSmtpSettings(*db, QByteArray()), DbError);

  DbQuery q(*db);
  // One read after both failed saves shows that neither the refused row nor the empty key cost the
  // stored accounts.
  ReadSmtpSettings(q, key);
  ASSERT_EQ(EMailAccountCount, 2);
  EXPECT_EQ(EMailAccounts[0], account("a", "one"));
  EXPECT_EQ(EMailAccounts[1], account("b", "two"));
}
}  // namespace
