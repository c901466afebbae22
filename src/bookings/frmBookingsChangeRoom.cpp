/*
 * Lets the user pick a new room type and one of its free rooms for a booking or for one part of
 * it. SetData has to come before showing, since FormShow fills the fields from the booking stored
 * there. FormShow then runs dblcbToRoomTypeSelect, which lists the free rooms for the part of the
 * stay concerned, and the same handler runs again for a type the user selects. btOkClick turns the
 * selection into choice_, which GetData hands to the caller.
 */
#include "bookings/frmBookingsChangeRoom.h"

#include "data/FreeRooms.h"
#include "kit/WidgetControls.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/WidgetLookupCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

TfrmBookingsChangeRoom::TfrmBookingsChangeRoom(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmBookingsChangeRoom"));
  setWindowTitle(QStringLiteral("Αλλαγή δωματίου"));
  auto* grid = new QGridLayout(this);
  cbStoreNewRoom =
      MakeCheckBox(this, QStringLiteral("cbStoreNewRoom"), QStringLiteral("Αποθήκευση νέου τύπου δωματίου"));
  edFromRoomType = MakeReadOnlyEdit(this, QStringLiteral("edFromRoomType"));
  edFromRoomType->setMinimumWidth(260);
  edFromRoom = MakeReadOnlyEdit(this, QStringLiteral("edFromRoom"));
  dblcbToRoomType = MakeLookupCombo(this, QStringLiteral("dblcbToRoomType"));
  cbxToRoomNumber = MakeComboBox(this, QStringLiteral("cbxToRoomNumber"));
  cbxToRoomNumber->setMaxVisibleItems(20);
  grid->addWidget(cbStoreNewRoom, 0, 0, 1, 2);
  PlaceUnderCaption(*grid, 1, 0, QStringLiteral("Τύπος δωματίου κράτησης"), edFromRoomType);
  PlaceUnderCaption(*grid, 1, 1, QStringLiteral("Από δωμάτιο"), edFromRoom);
  PlaceUnderCaption(*grid, 3, 0, QStringLiteral("Νέος τύπος δωματίου"), dblcbToRoomType);
  PlaceUnderCaption(*grid, 3, 1, QStringLiteral("Σέ δωμάτιο"), cbxToRoomNumber);
  btOk = MakeButton(this, QStringLiteral("btOk"), QStringLiteral("Αλλαγή"));
  btOk->setDefault(true);
  grid->addWidget(btOk, 5, 0, 1, 2, Qt::AlignRight);
  Connect(dblcbToRoomType, &QComboBox::activated, this, [this] { dblcbToRoomTypeSelect(); });
  Connect(btOk, &QPushButton::clicked, this, [this] { btOkClick(); });
}

void TfrmBookingsChangeRoom::SetData(const TBooking& booking, bool secondPart) {
  booking_ = booking;
  secondPart_ = secondPart;
}

void TfrmBookingsChangeRoom::FormShow() {
  // Starts each showing with a choice that has no room, so closing the dialog in another way than
  // "Αλλαγή" cannot hand back a room picked in an earlier showing.
  choice_ = MakeRoomChoice(booking_, {}, 0, {}, 0, false);
  const QString from = RoomChoiceFromRoom(booking_, secondPart_);
  // The booked type belongs to the whole booking: the second part cannot change it.
  cbStoreNewRoom->setEnabled(!secondPart_);
  edFromRoomType->setEnabled(!secondPart_);
  edFromRoom->setEnabled(!secondPart_);
  cbStoreNewRoom->setChecked(false);
  edFromRoomType->setText(booking_.booked_room_type_name);
  edFromRoom->setText(from);
  const QList<TLookupEntry> types = RoomChoiceTypes(db_);
  {
    const QSignalBlocker block(dblcbToRoomType);
    dblcbToRoomType->setEntries(types);
    dblcbToRoomType->setKeyValue(RoomChoiceInitialType(db_, types, from));
  }
  // QComboBox emits activated only for a user's own selection, so the rooms of the preselected
  // type have to be asked for here.
  dblcbToRoomTypeSelect();
}

void TfrmBookingsChangeRoom::dblcbToRoomTypeSelect() {
  const TStayPart part = RoomChoicePeriod(booking_, secondPart_);
  const std::optional<int> type = dblcbToRoomType->keyValue();
  if (!type) {
    cbStoreNewRoom->setChecked(true);
    cbStoreNewRoom->setEnabled(false);
  }
  // FindFreeRooms leaves its result in the shared list FreeRooms, which is therefore read straight
  // after the call. Without a selected type the search gets 0.
  FindFreeRooms(db_, type.value_or(0), part.from, part.to);
  // Rooms of the type selected before must not stay in the list. When nothing is free the combo
  // remains empty, and btOkClick recognises that by its empty text.
  cbxToRoomNumber->clear();
  cbxToRoomNumber->addItems(FreeRooms);
  if (!FreeRooms.isEmpty()) cbxToRoomNumber->setCurrentIndex(0);
}

void TfrmBookingsChangeRoom::btOkClick() {
  // "Αλλαγή" always ends the dialog; with no free room the choice stays empty and the caller
  // does nothing.
  const QString room = cbxToRoomNumber->currentText();
  if (room.isEmpty()) {
    accept();
    return;
  }
  const int type = dblcbToRoomType->keyValue().value_or(0);
  choice_ = MakeRoomChoice(booking_, room, type, dblcbToRoomType->currentText(), RoomTypeRank(db_, type),
                           cbStoreNewRoom->isChecked());
  accept();
}
