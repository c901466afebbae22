/*
 * Builds the controls shared by the two room editors and carries a TRoom between them and the
 * record. Prepare opens the queries, fills the lists and applies the owner's rule. Show selects
 * list items by position or key, so the lists must be filled before it is called. ReadInto goes
 * the other way and writes over a record that already holds values, leaving alone what no control
 * can supply.
 */
#include "masterdata/WidgetRoomFields.h"

#include "data/Startup.h"
#include "common/Helpers.h"
#include "masterdata/Rooms.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/Dialogs.h"
#include "data/RecordTable.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetLookupCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

TRoomFields::TRoomFields(bool changeWindow, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlRoom"));
  // Room numbers are typed in capitals.
  edRoomNumber = MakeTextEdit(this, QStringLiteral("edRoomNumber"), RoomTable(), QStringLiteral("room_number"), 8,
                              TLetters::Capitals);
  dblcbRoomType = MakeLookupCombo(this, QStringLiteral("dblcbRoomType"));
  cbxHotelName = MakeComboBox(this, QStringLiteral("cbxHotelName"));
  // A spin box clamps what Show puts into it, and ReadInto then takes the clamped number. The
  // ranges here therefore decide which stored values come through an edit unchanged: floor -1
  // survives in the change window, while the new window starts at 0.
  edFloor = changeWindow ? MakeSpinEdit(this, QStringLiteral("edFloor"), -1, 100, 1)
                         : MakeSpinEdit(this, QStringLiteral("edFloor"), 0, 10, 1);
  cbxRoomView1 = MakeComboBox(this, QStringLiteral("cbxRoomView1"));
  cbxRoomView2 = MakeComboBox(this, QStringLiteral("cbxRoomView2"));
  // The change window takes every count the new window can store (0 for the owner's rooms), so
  // that changing a room never cuts its official beds.
  edBedsOfficialy = changeWindow ? MakeSpinEdit(this, QStringLiteral("edBedsOfficialy"), 0, 6, 0)
                                 : MakeSpinEdit(this, QStringLiteral("edBedsOfficialy"), 1, 6, 1);
  edSingleBeds = MakeSpinEdit(this, QStringLiteral("edSingleBeds"), 0, 4, 0);
  edDoubleBeds = MakeSpinEdit(this, QStringLiteral("edDoubleBeds"), 0, 2, 0);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  auto place = [&](int row, int column, const QString& caption, QWidget* control) {
    return PlaceUnderCaption(*grid, row, column, caption, control);
  };
  place(0, 0, QStringLiteral("Αριθμός Δωμ."), edRoomNumber);
  place(0, 1, QStringLiteral("Τύπος Δωματίου"), dblcbRoomType);
  place(0, 2, QStringLiteral("Ξενοδοχείο"), cbxHotelName);
  place(2, 0, QStringLiteral("Όροφος"), edFloor);
  place(2, 1, QStringLiteral("Θέα 1"), cbxRoomView1);
  place(2, 2, QStringLiteral("Θέα 2"), cbxRoomView2);
  // This is the one caption label that is kept, because ApplyOwnerRule has to hide it together
  // with its control.
  lbBedsOfficialy = place(4, 0, QStringLiteral("Κρεβάτια Επίσ."), edBedsOfficialy);
  lbBedsOfficialy->setObjectName(QStringLiteral("lbBedsOfficialy"));
  place(4, 1, QStringLiteral("Μονά Κρεβ."), edSingleBeds);
  place(4, 2, QStringLiteral("Διπλά Κρεβ."), edDoubleBeds);
  if (changeWindow) {
    // Made only for the change window; elsewhere cbAvailable stays null, which is why Show and
    // ReadInto test it before use.
    cbAvailable = MakeCheckBox(this, QStringLiteral("cbAvailable"), QStringLiteral("Διαθέσιμο"));
    grid->addWidget(cbAvailable, 6, 0);
  }
}

// An error while opening is shown to the user and not passed on, and the filling continues after
// it. When the rooms fail to open, the room types are not tried.
void TRoomFields::Prepare(DbQuery& qryRooms, DbQuery& qryRoomType) {
  try {
    qryRooms.open();
    qryRoomType.open();
  } catch (const DbError& e) {
    ShowMessage(e.text());
  }
  FillLists(qryRoomType);
  ApplyOwnerRule();
}

void TRoomFields::FillLists(const DbQuery& qryRoomType) {
  dblcbRoomType->setEntries(
      LookupEntries(qryRoomType, QStringLiteral("room_type_id"), QStringLiteral("room_type_name")));
  dblcbRoomType->selectFirst();
  cbxHotelName->clear();
  cbxHotelName->addItems(HotelNameItems());
  cbxHotelName->setCurrentIndex(0);
  cbxRoomView1->clear();
  cbxRoomView1->addItems(RoomViewCaptions());
  cbxRoomView1->setCurrentIndex(0);
  cbxRoomView2->clear();
  // The empty item is added at the end, so a view has the same index in both lists. RoomViewLetter
  // and RoomViewIndex serve both and depend on that.
  cbxRoomView2->addItems(RoomViewCaptions() << QString());
  cbxRoomView2->setCurrentIndex(0);
  // The lists are filled while the window is being shown, after its size was set: each list
  // asks for the width of its longest entry (a room type or hotel name is never cut), and the
  // window grows to hold them.
  for (QComboBox* list : {static_cast<QComboBox*>(dblcbRoomType), cbxHotelName, cbxRoomView1, cbxRoomView2}) {
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->setMinimumWidth(list->sizeHint().width());
  }
}

void TRoomFields::ApplyOwnerRule() {
  if (!IsOwner) return;
  lbBedsOfficialy->hide();
  edBedsOfficialy->hide();
  // The minimum is lowered first: the new window's range starts at 1, and setValue(0) would be
  // clamped to 1. The hidden box is still read by ReadInto, which is how the 0 reaches the record.
  edBedsOfficialy->setMinimum(0);
  edBedsOfficialy->setValue(0);
}

// The room passed in should already hold its stored or default values, since the lists without a
// selection do not touch it. The spin boxes and the room number are written in every case.
void TRoomFields::ReadInto(TRoom& room) const {
  room.room_number = RoomNumberOfText(edRoomNumber->text());
  if (const auto type = dblcbRoomType->keyValue()) room.room_type_id = *type;
  // Hotel ids start at 1 and list positions at 0, so the second item gives hotel_id 2. Reordering
  // HotelNameItems would change which hotel is stored.
  if (cbxHotelName->currentIndex() >= 0) room.hotel_id = cbxHotelName->currentIndex() + 1;
  room.floor = edFloor->value();
  if (cbxRoomView1->currentIndex() >= 0) room.room_view_1 = RoomViewLetter(cbxRoomView1->currentIndex());
  if (cbxRoomView2->currentIndex() >= 0) room.room_view_2 = RoomViewLetter(cbxRoomView2->currentIndex());
  room.beds_officialy = edBedsOfficialy->value();
  room.single_beds = edSingleBeds->value();
  room.double_beds = edDoubleBeds->value();
  if (cbAvailable) room.available = cbAvailable->isChecked();
}

void TRoomFields::Show(const TRoom& room) {
  // The reverse of the step in ReadInto, with a range check. In a list of two hotels, id 2 selects
  // index 1, while ids 0 and 3 select nothing (-1), and ReadInto then keeps the room's own id.
  cbxHotelName->setCurrentIndex(room.hotel_id >= 1 && room.hotel_id <= cbxHotelName->count() ? room.hotel_id - 1 : -1);
  edRoomNumber->setText(room.room_number);
  edFloor->setValue(room.floor);
  if (cbAvailable) cbAvailable->setChecked(room.available);
  edBedsOfficialy->setValue(room.beds_officialy);
  edSingleBeds->setValue(room.single_beds);
  edDoubleBeds->setValue(room.double_beds);
  dblcbRoomType->setKeyValue(room.room_type_id);
  cbxRoomView1->setCurrentIndex(RoomViewIndex(room.room_view_1));
  cbxRoomView2->setCurrentIndex(RoomViewIndex(room.room_view_2));
}
