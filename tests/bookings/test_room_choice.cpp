// The room choice offers the free rooms of one part of a stay (a booking with a room move holds
// two rooms), preselects the type of the room the part is in, and changes the booked type only
// when asked. It writes nothing.
#include "BookingFixture.h"

#include "bookings/BookingInsert.h"
#include "bookings/BookingRoomChoice.h"
#include "bookings/OpenBookingRooms.h"
#include "bookings/frmBookingsChangeRoom.h"
#include "kit/WidgetLookupCombo.h"
#include "platform/ui/WidgetModal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QStringList Items(const QComboBox* c) {
  QStringList items;
  for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
  return items;
}

// In 101 from 1 to 5 June with a move to 102 on the 3rd; booked as ΔΙΚΛΙΝΟ.
TBooking MovedBooking() {
  TBooking b;
  b.booking_number = "B1";
  b.lead_name = "ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ";
  b.room_number = "101";
  b.booked_room_type_name = "ΔΙΚΛΙΝΟ";
  b.booked_room_type_rank = 1;
  b.arrival = QDate(2025, 6, 1);
  b.departure = QDate(2025, 6, 5);
  b.break_date = QDate(2025, 6, 3);
  b.break_room_number = "102";
  return b;
}

class RoomChoice : public BookingFixture {
protected:
  void SetUp() override {
    BookingFixture::SetUp();
    // A type ranked before the others, to be the first of the list.
    exec(
        "INSERT INTO room_types (room_type_id, `rank`, room_type_name, short_name, pax, num_of_rooms) VALUES "
        "(3, 0, 'ΜΟΝΟΚΛΙΝΟ', 'SGL', 1, 1);"
        "INSERT INTO rooms (room_number, room_type_id, hotel_id, available) VALUES ('301', 3, 1, 1)");
  }
};

}  // namespace

TEST(RoomChoicePeriod, EachPartHasItsOwnNights) {
  TBooking plain = MovedBooking();
  plain.break_date = DayZero();
  plain.break_room_number.clear();
  const TBooking moved = MovedBooking();
  struct Case {
    const char* what;
    TBooking booking;
    bool secondPart;
    TStayPart period;
    QString from;
  } cases[] = {
      {"no move", plain, false, {QDate(2025, 6, 1), QDate(2025, 6, 5)}, "101"},
      {"before the move", moved, false, {QDate(2025, 6, 1), QDate(2025, 6, 3)}, "101"},
      {"after the move", moved, true, {QDate(2025, 6, 3), QDate(2025, 6, 5)}, "102"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoomChoicePeriod(c.booking, c.secondPart), c.period) << c.what;
    EXPECT_EQ(RoomChoiceFromRoom(c.booking, c.secondPart), c.from) << c.what;
  }
}

TEST(RoomChoiceResult, TheBookedTypeChangesOnlyWhenTicked) {
  const TBooking b = MovedBooking();
  EXPECT_EQ(MakeRoomChoice(b, "201", 2, "ΣΤΟΥΝΤΙΟ", 2, false), (TRoomChoice{2, "201", "ΔΙΚΛΙΝΟ", 1}));
  EXPECT_EQ(MakeRoomChoice(b, "201", 2, "ΣΤΟΥΝΤΙΟ", 2, true), (TRoomChoice{2, "201", "ΣΤΟΥΝΤΙΟ", 2}));
  // No room: nothing chosen, whatever the box says.
  EXPECT_TRUE(MakeRoomChoice(b, "", 2, "ΣΤΟΥΝΤΙΟ", 2, true).roomNumber.isEmpty());
}

TEST_F(RoomChoice, EachPartIsOfferedTheRoomsFreeOnItsOwnNights) {
  const TBooking b = MovedBooking();
  InsertBookings(*db, {b});
  addBooking("102", QDate(2025, 6, 1), QDate(2025, 6, 3));  // leaves as the move arrives
  addBooking("103", QDate(2025, 6, 3), QDate(2025, 6, 6));  // arrives as the move happens

  TfrmBookingsChangeRoom first(*db);
  first.SetData(b, false);
  first.show();
  EXPECT_EQ(first.dblcbToRoomType->keyValue(), 1);
  EXPECT_EQ(first.edFromRoom->text(), "101");
  EXPECT_EQ(first.edFromRoomType->text(), "ΔΙΚΛΙΝΟ");
  EXPECT_TRUE(first.cbStoreNewRoom->isEnabled());
  EXPECT_FALSE(first.cbStoreNewRoom->isChecked());
  // 101 is the booking's own before the move and 102 the other guest's; 103 is free until the 3rd.
  EXPECT_EQ(Items(first.cbxToRoomNumber), QStringList{"103"});
  EXPECT_EQ(first.cbxToRoomNumber->currentText(), "103");
  SaveGrab(first, "room_choice");
  first.close();

  TfrmBookingsChangeRoom second(*db);
  second.SetData(b, true);
  second.show();
  EXPECT_EQ(second.edFromRoom->text(), "102");
  EXPECT_FALSE(second.cbStoreNewRoom->isEnabled());
  EXPECT_FALSE(second.edFromRoom->isEnabled());
  EXPECT_FALSE(second.edFromRoomType->isEnabled());
  // From the 3rd the booking leaves 101 free; 102 is its own second part, 103 the other guest's.
  EXPECT_EQ(Items(second.cbxToRoomNumber), QStringList{"101"});
  second.close();
}

TEST_F(RoomChoice, AnUnallocatedBookingStartsFromTheFirstTypeByRank) {
  TBooking b = MovedBooking();
  b.room_number.clear();
  b.break_date = DayZero();
  b.break_room_number.clear();
  b.booking_status = bsUnallocated;
  TfrmBookingsChangeRoom d(*db);
  d.SetData(b, false);
  d.show();
  EXPECT_EQ(d.dblcbToRoomType->keyValue(), 3);
  EXPECT_EQ(Items(d.cbxToRoomNumber), QStringList{"301"});
  d.close();
}

TEST_F(RoomChoice, ARoomIsFoundByItsTextNotByItsNumber) {
  // '12A' = 12 holds in MariaDB when compared as numbers: the room must be bound as text.
  exec(
      "INSERT INTO rooms (room_number, room_type_id, hotel_id, available) VALUES "
      "('12', 1, 1, 1), ('12A', 2, 1, 1)");
  const QList<TLookupEntry> types = RoomChoiceTypes(*db);
  EXPECT_EQ(RoomChoiceInitialType(*db, types, "12A"), 2);
  EXPECT_EQ(RoomChoiceInitialType(*db, types, "12"), 1);
  EXPECT_EQ(RoomChoiceInitialType(*db, types, ""), 3);
  EXPECT_EQ(RoomChoiceInitialType(*db, types, "999"), 0);  // no rooms row: no type
}

TEST_F(RoomChoice, TheOpenerHandsBackTheChoiceAndNothingWhenClosed) {
  const TBooking b = MovedBooking();
  InsertBookings(*db, {b});
  const QList<TBooking> before = bookingRows();
  struct Case {
    const char* what;
    int type;
    bool tick;
    bool click;
    bool chosen;
    TRoomChoice choice;
  } cases[] = {
      {"another type, box not ticked", 2, false, true, true, {2, "201", "ΔΙΚΛΙΝΟ", 1}},
      {"another type, box ticked", 2, true, true, true, {2, "201", "ΣΤΟΥΝΤΙΟ", 2}},
      {"closed", 2, true, false, false, {}},
  };
  for (const Case& c : cases) {
    SetModalHandler([&](QDialog& dialog) {
      auto& d = dynamic_cast<TfrmBookingsChangeRoom&>(dialog);
      d.show();
      d.dblcbToRoomType->setKeyValue(c.type);
      d.dblcbToRoomTypeSelect();
      d.cbStoreNewRoom->setChecked(c.tick);
      if (c.click) d.btOk->click();
      else d.reject();
      return d.result();
    });
    TRoomChoice out;
    EXPECT_EQ(ChooseBookingRoom(nullptr, *db, b, false, out), c.chosen) << c.what;
    EXPECT_EQ(out, c.choice) << c.what;
  }
  SetModalHandler({});
  EXPECT_EQ(bookingRows(), before);  // the dialog writes nothing
}

TEST_F(RoomChoice, NoFreeRoomChoosesNothing) {
  TBooking b = MovedBooking();
  b.break_date = DayZero();
  b.break_room_number.clear();
  addBooking("301", QDate(2025, 5, 1), QDate(2025, 7, 1));
  SetModalHandler([&](QDialog& dialog) {
    auto& d = dynamic_cast<TfrmBookingsChangeRoom&>(dialog);
    d.show();
    d.dblcbToRoomType->setKeyValue(3);
    d.dblcbToRoomTypeSelect();
    EXPECT_EQ(d.cbxToRoomNumber->count(), 0);
    d.btOk->click();
    return d.result();
  });
  TRoomChoice out;
  EXPECT_FALSE(ChooseBookingRoom(nullptr, *db, b, false, out));
  SetModalHandler({});
  EXPECT_TRUE(out.roomNumber.isEmpty());
}
