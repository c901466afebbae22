/*
 * Moves guests in house from their room to a free room of a type the user picks. The caller calls
 * SetData, shows the dialog, and takes the new room with GetData once it was accepted. FormShow
 * proposes the type of the present room, and dblcbRoomTypeSelect lists the free rooms for the type
 * chosen. btOKClick gathers the choice into a TGuestsMove, and MoveGuestsInHouse carries it out.
 */
#include "bookings/frmGuestsRoomModify.h"

#include "bookings/RoomSwaps.h"
#include "data/FreeRooms.h"
#include "data/RecordIO.h"
#include "kit/WidgetControls.h"
#include "platform/db/DbLookup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/WidgetLookupCombo.h"
#include "platform/core/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmGuestsRoomModify::TfrmGuestsRoomModify(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmGuestsRoomModify"));
  setWindowTitle(QStringLiteral("Αλλαγή δωματίου"));
  auto* grid = new QGridLayout(this);
  cbStoreNewRoom =
      MakeCheckBox(this, QStringLiteral("cbStoreNewRoom"), QStringLiteral("Αποθήκευση νέου τύπου δωματίου"));
  edRoomType = MakeReadOnlyEdit(this, QStringLiteral("edRoomType"));
  edRoomNumber = MakeReadOnlyEdit(this, QStringLiteral("edRoomNumber"));
  dblcbRoomType = MakeLookupCombo(this, QStringLiteral("dblcbRoomType"));
  cbxRoomNumber = MakeComboBox(this, QStringLiteral("cbxRoomNumber"));
  cbxRoomNumber->setMaxVisibleItems(20);
  btOK = MakeButton(this, QStringLiteral("btOK"), QStringLiteral("Αλλαγή"));
  btOK->setDefault(true);
  edRoomType->setMinimumWidth(220);
  grid->addWidget(MakeLabel(this, {}, QStringLiteral("Τύπος δωματίου κράτησης")), 0, 0);
  grid->addWidget(edRoomType, 1, 0);
  grid->addWidget(MakeLabel(this, {}, QStringLiteral("Από δωμάτιο")), 0, 1);
  grid->addWidget(edRoomNumber, 1, 1);
  grid->addWidget(MakeLabel(this, {}, QStringLiteral("Νέος τύπος δωματίου")), 2, 0);
  grid->addWidget(dblcbRoomType, 3, 0);
  grid->addWidget(MakeLabel(this, {}, QStringLiteral("Σέ δωμάτιο")), 2, 1);
  grid->addWidget(cbxRoomNumber, 3, 1);
  grid->addWidget(cbStoreNewRoom, 4, 0);
  grid->addWidget(btOK, 4, 1, Qt::AlignRight);
  // activated is sent for a choice by the user only, not when the program sets the value, so
  // FormShow has to call the handler itself.
  Connect(dblcbRoomType, &QComboBox::activated, this, [this] { dblcbRoomTypeSelect(); });
  Connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
}

void TfrmGuestsRoomModify::SetData(const TRoom& room, int bookingId, bool secondPart) {
  room_ = room;
  bookingId_ = bookingId;
  secondPart_ = secondPart;
}

// Until a move succeeds the room number is empty, and the type name and rank are those of the
// booked type.
void TfrmGuestsRoomModify::GetData(int& roomTypeId, QString& roomNumber, QString& typeName, int& typeRank) const {
  roomTypeId = roomTypeId_;
  roomNumber = newRoom_;
  typeName = typeName_;
  typeRank = typeRank_;
}

void TfrmGuestsRoomModify::FormShow() {
  // Cleared so that a dialog shown a second time does not report the room of an earlier move.
  newRoom_.clear();
  typeName_ = room_.CurrentBooking.booked_room_type_name;
  typeRank_ = room_.CurrentBooking.booked_room_type_rank;
  cbStoreNewRoom->setChecked(false);
  edRoomType->setText(room_.CurrentBooking.booked_room_type_name);
  edRoomNumber->setText(room_.room_number);
  dblcbRoomType->setEntries(ReadLookup(db_, QStringLiteral("SELECT * FROM room_types"), QStringLiteral("room_type_id"),
                                       QStringLiteral("room_type_name")));
  // Starts from the type of the room the guests are in, while edRoomType shows the type that was
  // booked; the two can differ.
  dblcbRoomType->setKeyValue(RoomTypeOfRoom(db_, room_.room_number));
  dblcbRoomTypeSelect();
}

void TfrmGuestsRoomModify::dblcbRoomTypeSelect() {
  const TNights nights = MoveNights(room_.CurrentBooking, secondPart_);
  // The nights depend on which part of the booking is being moved. The result arrives in the
  // shared list FreeRooms, so it has to be used before another search fills it. With no type
  // chosen, type 0 is searched.
  FindFreeRooms(db_, dblcbRoomType->keyValue().value_or(0), nights.from, nights.to);
  cbxRoomNumber->clear();
  cbxRoomNumber->addItems(FreeRooms);
  const int own = cbxRoomNumber->findText(room_.room_number);
  // Prefers the guests' own room if it is listed, else the first one. With 101, 102 and 105
  // listed, own room 102 gives index 1 and own room 204 gives index 0. An empty list gives -1.
  cbxRoomNumber->setCurrentIndex(own >= 0 ? own : (FreeRooms.isEmpty() ? -1 : 0));
}

void TfrmGuestsRoomModify::btOKClick() {
  // No free room of this type: the dialog stays open so that another type can be tried.
  if (cbxRoomNumber->currentText().isEmpty()) return;
  TGuestsMove move;
  move.fromRoom = room_.room_number;
  move.bookingId = bookingId_;
  move.secondPart = secondPart_;
  move.toRoom = cbxRoomNumber->currentText();
  move.roomTypeId = dblcbRoomType->keyValue().value_or(0);
  move.storeNewType = cbStoreNewRoom->isChecked();
  TMoveResult result;
  try {
    result = MoveGuestsInHouse(db_, move, Today());
  } catch (const std::exception& e) {
    // Rolled back: nothing moved, and the caller must not take it for a move.
    ShowMessage(QString::fromUtf8(e.what()));
    reject();
    return;
  }
  // A refusal comes back as an outcome, not as an exception. Its message may be empty, and the
  // dialog then closes without a word, still rejected.
  if (result.outcome != TMoveOutcome::Moved) {
    if (!result.message.isEmpty()) ShowMessage(result.message);
    reject();
    return;
  }
  // Set only once the move has succeeded and before accept(), so that GetData hands over values of
  // one and the same move. Type name and rank are those the move returned.
  newRoom_ = move.toRoom;
  roomTypeId_ = move.roomTypeId;
  typeName_ = result.typeName;
  typeRank_ = result.typeRank;
  accept();
}
