// The windows opened under the general lock (rooms, room types, tour operators, rates, seasons,
// offers, the room operations, a departure) never write once the lock is no longer the desk's.
// The desk holds the general lock when its row goes while its session looks ended (a desk of
// its user name started meanwhile) and another desk takes the general lock; the desk's save
// then writes nothing and says in Greek that the lock was lost and the window must be opened
// again, and the other desk's lock outlives the desk's release.
#include "common/RateRecords.h"
#include "data/Locks.h"
#include "data/ParamStore.h"
#include "data/Parameters.h"
#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "data/Series.h"
#include "guests/CheckOut.h"
#include "guests/Offers.h"
#include "guests/RoomOperations.h"
#include "kit/RecordEditor.h"
#include "masterdata/Rates.h"
#include "masterdata/RoomTypes.h"
#include "masterdata/Rooms.h"
#include "masterdata/Seasons.h"
#include "masterdata/TourOpers.h"
#include "masterdata/WidgetRoomTypeFields.h"
#include "masterdata/frmRoomTypeModify.h"
#include "masterdata/frmRoomTypeNew.h"
#include "masterdata/frmTourOperNew.h"
#include "platform/db/DbQuery.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <functional>

namespace {

// Compared as the ending of what a save says, so a window or function may put its own words before
// it. All the saves below must end with this same sentence.
const QString LockLost = QStringLiteral(
    "Τα στοιχεία ίσως άλλαξαν σε άλλον σταθμό εργασίας όσο το παράθυρο ήταν ανοιχτό εδώ, γιατί το γενικό "
    "κλείδωμα χάθηκε με τη σύνδεση. Ανοίξτε το παράθυρο ξανά για να κάνετε την αλλαγή.");

class GeneralLockKept : public DbTest {
protected:
  // Room type 2 has no room and no rate here, and operators 7 and 8 stand in order 0 and 1, so the
  // deletes and the reordering below have something real to change. Room 102 is held by booking 3,
  // which gives the emptying and the check-out their subject.
  void SetUp() override {
    DbTest::SetUp();
    ScriptedDialogs::instance().reset();
    exec(
        "INSERT INTO room_types (room_type_id, room_type_name, short_name) VALUES (1, 'Δίκλινο', 'DBL'), "
        "(2, 'Σουίτα', 'SU');"
        "INSERT INTO rooms (room_number, room_type_id, booking_id) VALUES ('101', 1, -1);"
        "INSERT INTO bookings (booking_id, booking_number, room_number, booking_status, arrival, departure) "
        "VALUES (3, '3', '102', 2, '2027-07-01', '2027-07-08');"
        "INSERT INTO rooms (room_number, room_type_id, booking_id, name_1) VALUES ('102', 1, 3, 'ΜΕΣΑ');"
        "INSERT INTO rates (rates_set_id, rates_set_name, room_type_id, year, saizon_1) VALUES (1, 'Α', 1, 2027, 100);"
        "INSERT INTO touroper (touroper_id, display_name, name, enabled, display_order) VALUES "
        "(7, 'Alpha', 'Alpha', 1, 0), (8, 'Beta', 'Beta', 1, 1);"
        "INSERT INTO offers (offer_id, offer_name, offer_active) VALUES (5, 'EARLY', 1)");
    ForgetReadParams();
    ReadParameters(*db);
    ReadSeries(*db);
  }
  // Every table a window under the general lock writes, a row a line.
  std::string stored() {
    // lock_status is left out on purpose: the test itself changes its rows between the two
    // readings, and a difference there would hide whether the save wrote anything.
    QStringList rows;
    for (const char* table :
         {"rooms", "room_types", "rates", "touroper", "offers", "bookings", "old_guests", "params", "cleaning"})
      rows << QueryRows(*db, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
    return rows.join(u'\n').toStdString();
  }
  // No error gives an empty text, which cannot end with LockLost, so a save that reports success
  // fails the test.
  static QString said(const std::optional<DbError>& error) { return error ? error->text() : QString(); }
  // The loop clears the messages before each save, so what is found here was said by that save. An
  // empty list gives an empty text and fails the check in the same way.
  static QString lastMessage() {
    const QStringList& m = ScriptedDialogs::instance().messages;
    return m.isEmpty() ? QString() : m.last();
  }
};

// Each entry makes one save and hands back what it said. The refusal may arrive in three ways: as
// a returned error, as a message on the screen, or as a DbError that the loop catches.
TEST_F(GeneralLockKept, ASaveUnderAGeneralLockThatIsNoLongerTheDesksWritesNothing) {
  // Read once, before any lock changes hands. It stays a true picture of room 101 for the later
  // entries because none of the saves may write.
  TRoom room101 = NewRoomRecord();
  ASSERT_TRUE(ReadRoomByNumber(*db, "101", room101));
  const struct {
    const char* what;
    // Entries that end in ", QString()" expect the save to throw. If it returns instead, the empty
    // text fails the check for the lost lock.
    std::function<QString()> save;  // what the save said
  } saves[] = {
      {"a new room",
       [&] {
         TRoom r = NewRoomRecord();
         r.room_number = "103";
         r.room_type_id = 1;
         return said(InsertRoom(*db, r).error);
       }},
      {"a room's change",
       [&] {
         // The copy differs from the record as read in the floor alone, so ModifyRoom gets a real
         // change to store and cannot pass by having nothing to do.
         TRoom changed = room101;
         changed.floor = 3;
         return said(ModifyRoom(*db, room101, changed).error);
       }},
      {"a room's delete", [&] { return DeleteRoom(*db, "101"), QString(); }},
      {"a room type's delete", [&] { return DeleteRoomType(*db, 2); }},
      {"the new room type window",
       [&] {
         // The window is built inside the save, so it opens after the other desk has taken the
         // lock. The refusal has to come from the click on the insert button and is read from the
         // messages.
         TfrmRoomTypeNew w(*db);
         w.show();
         w.Fields->edRoomType->setText("Τρίκλινο");
         w.btInsert->click();
         return lastMessage();
       }},
      {"the room type change window",
       [&] {
         TfrmRoomTypeModify w(*db);
         w.show();
         w.Fields->edNumOfRooms->setValue(4);
         w.btModify->click();
         return lastMessage();
       }},
      {"the new tour operator window",
       [&] {
         TfrmTourOperNew w(*db);
         w.show();
         w.edDisplayName->setText("Gamma");
         w.edName->setText("Gamma");
         w.btInsert->click();
         return lastMessage();
       }},
      {"a tour operator's change",
       [&] {
         // The editor reads operator 7 first and writes a copy with another name, so the write has
         // both the stored record and a change.
         TRecordEditor<TTourOper> editor(*db, TourOperTable());
         EXPECT_TRUE(editor.Read(7));
         TTourOper t = editor.AsRead();
         t.name = "Gamma";
         return editor.Write(t), QString();
       }},
      {"a tour operator's delete", [&] { return DeleteTourOper(*db, 8).error; }},
      {"the tour operators' order",
       [&] {
         // Stored as 7 then 8, given here as 8 then 7: with a lock that still held, both rows
         // would get a new place.
         return SaveTourOperOrder(*db, {{8, "Beta"}, {7, "Alpha"}}), QString();
       }},
      {"the rates",
       [&] {
         DbQuery q(*db);
         PrepareRatesQuery(q);
         TRates r;
         r.rates_set_id = 1;
         r.room_type_id = 1;
         r.year = 2027;
         // The stored price of this set, room type and year is 100, so a save that slipped through
         // would show as 120 in the second reading of the tables.
         r.saizon_1 = Money::fromInt(120);
         return SaveRates(q, r, "Α"), QString();
       }},
      {"the seasons",
       [&] {
         // SaveSeasons reports the refusal by returning false and speaks through a message, unlike
         // the functions that throw.
         EXPECT_FALSE(SaveSeasons(*db, {TSeason{QDate(2027, 5, 1), QDate(2027, 6, 30)}}));
         return lastMessage();
       }},
      {"a new offer",
       [&] {
         TOffer o;
         o.offer_name = "LATE";
         return InsertOffers(*db, {o}), QString();
       }},
      {"an offer's change",
       [&] {
         TOffer asRead;
         EXPECT_TRUE(ReadRecordByKey(*db, OfferTable(), 5, asRead));
         TOffer edited = asRead;
         edited.offer_name = "EARLY BIRD";
         return SaveChangedOffer(*db, asRead, edited), QString();
       }},
      {"an offer switched off", [&] { return ToggleOfferActive(*db, 5), QString(); }},
      {"an offer's delete", [&] { return DeleteOffer(*db, 5), QString(); }},
      {"a room emptied", [&] { return EmptyRoom(*db, "102", false), QString(); }},
      {"a departure's check-out",
       [&] {
         TRoom room;
         EXPECT_TRUE(ReadRoomByNumber(*db, "102", room));
         EXPECT_FALSE(CheckOutRoom(*db, room));
         return lastMessage();
       }},
  };
  // A second user name on a connection of its own. One connection serves all the entries, so each
  // of them must leave the lock table empty for the next.
  const QString others = QStringLiteral("ΝΙΚΟΣ");
  DbConnection other("other_" + database_->name());
  other.open(settings());
  for (const auto& s : saves) {
    SCOPED_TRACE(s.what);
    ScriptedDialogs::instance().messages.clear();
    // Taken before the locks are touched and compared after both desks are done with the save, so
    // a late write during the release would be seen too.
    const std::string before = stored();
    {
      TRecordLocks desk(*db, QStringLiteral("ΜΑΡΙΑ"));
      ASSERT_TRUE(desk.LockAll());
      // Takes away the desk's row behind its back. The desk object still believes it holds the
      // lock, which is the state the saves have to notice by themselves.
      exec("DELETE FROM lock_status");
      // The lock object is a temporary and is gone after this line, yet its row must stay, as the
      // check on lock_status below shows.
      ASSERT_TRUE(TRecordLocks(other, others).LockAll());
      QString text;
      try {
        text = s.save();
      } catch (const DbError& e) {
        text = e.text();
      }
      EXPECT_TRUE(text.endsWith(LockLost)) << text.toStdString();
      // The refusal must also end its transaction. One left open on this connection would carry
      // over into the reading of the tables and the next entry.
      EXPECT_FALSE(db->inTransaction());
      // The desk releases a lock it no longer has. This must not take the row that now belongs to
      // the other desk.
      desk.UnlockAll();
    }
    EXPECT_EQ(stored(), before);
    // The other desk's lock outlived this desk's release, and went with its own.
    EXPECT_TRUE(KeeperSettled(*db));
    EXPECT_EQ(QueryRows(*db, "SELECT user_name FROM lock_status"), QStringList(others));
    // A new object with the same connection and user name releases what the earlier temporary
    // took, so the release does not depend on the object that made the lock.
    TRecordLocks(other, others).UnlockAll();
    EXPECT_TRUE(KeeperSettled(other));
    EXPECT_EQ(QueryRows(*db, "SELECT user_name FROM lock_status"), QStringList());
  }
}

}  // namespace
