/*
 * Steps through the rooms to change, renumber or delete them. The list query only tells which room
 * is meant; UpdateDisplay then reads that room through editor_, and Room refers to what was read.
 * A change sends both Room and an edited copy to ModifyRoom. After a stored change, a delete or
 * the discovery that the room is gone, ReopenAt rereads the list and the display.
 */
#include "masterdata/frmRoomsModify.h"

#include "platform/core/Clock.h"
#include "platform/ui/ErrorGuard.h"

#include "data/RecordIO.h"
#include "data/Startup.h"
#include "masterdata/Rooms.h"
#include "masterdata/RoomTypes.h"
#include "kit/WidgetLookupCombo.h"
#include "masterdata/WidgetRoomFields.h"
#include "platform/ui/Dialogs.h"
#include "data/RecordTable.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetTextEdit.h"
#include "kit/WidgetNavigator.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Room is a reference bound to the editor's record, so it follows each Read and Forget without
// being assigned here.
TfrmRoomsModify::TfrmRoomsModify(DbConnection& db, QWidget* parent)
    : TFormDialog(parent),
      editor_(db, RoomTable()),
      qryRooms(db, RoomsInNumberOrderSql),
      qryRoomType(db, RoomTypesEditSql),
      Room(editor_.AsRead()),
      db_(db),
      qryBookings_(db, BookingQuerySql) {
  setObjectName(QStringLiteral("frmRoomsModify"));
  setWindowTitle(QStringLiteral("Αλλαγή στοιχείων δωματίου"));
  auto* layout = new QVBoxLayout(this);
  dbnvDRooms = new TNavigator(QStringLiteral("dbnvDRooms"), false, this);
  dbnvDRooms->setDataset(&qryRooms);
  layout->addWidget(dbnvDRooms, 0, Qt::AlignLeft);
  Fields = new TRoomFields(true, this);
  layout->addWidget(Fields);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  btModify = AddButton(*buttons, this, QStringLiteral("btModify"), QStringLiteral("Αλλαγή"));
  btModify->setDefault(true);
  btDelete = AddButton(*buttons, this, QStringLiteral("btDelete"), QStringLiteral("Διαγραφή"));
  layout->addLayout(buttons);
  Connect(dbnvDRooms, &TNavigator::clicked, this, [this] { UpdateDisplay(); });
  Connect(btModify, &QPushButton::clicked, this, [this] { btModifyClick(); });
  Connect(btDelete, &QPushButton::clicked, this, [this] { btDeleteClick(); });
}

void TfrmRoomsModify::FormShow() {
  // Prepare receives both queries before UpdateDisplay asks qryRooms for its current row.
  Fields->Prepare(qryRooms, qryRoomType);
  UpdateDisplay();
  Fields->edRoomNumber->setFocus();
}

void TfrmRoomsModify::UpdateDisplay() {
  // Forgetting first means that an empty list or a failed read does not leave the former room on
  // show with its number still usable as a key.
  editor_.Forget();
  try {
    // The row of the list tells which room; the room itself is read as it is stored now.
    if (!qryRooms.isEmpty())
      editor_.Read(qryRooms.asText(QStringLiteral("room_number")),
                   [this](const DbQuery& row, TRoom& room) { ReadRoom(row, room, qryBookings_); });
  } catch (const DbError& e) {
    ShowMessage(e.text());
  }
  Fields->Show(Room);
}

void TfrmRoomsModify::ReopenAt(const QString& roomNumber) {
  try {
    qryRooms.refresh();
    // The room may have been removed or renumbered elsewhere, in which case the first room takes
    // its place.
    if (!qryRooms.locate(QStringLiteral("room_number"), roomNumber)) qryRooms.first();
  } catch (const DbError& e) {
    ShowMessage(e.text());
  }
  UpdateDisplay();
}

void TfrmRoomsModify::btModifyClick() {
  if (IsOwner) return;
  // Taken as a copy, because Room changes whenever the display is reread.
  const QString oldNumber = Room.room_number;
  // The kept room changes only once the change is stored, so a refused renumbering never keys
  // the next try on a number that is not this room's.
  TRoom changed = Room;
  Fields->ReadInto(changed);
  // ModifyRoom needs both records: when room 101 becomes 105, Room still says 101, which finds the
  // stored row, and changed says 105, which is the new number.
  const TRoomWriteResult written = ModifyRoom(db_, Room, changed);
  switch (written.outcome) {
    case TRoomWrite::Done:
      // Looks for the new number, 105 in that example, since the old one has left the list.
      ReopenAt(changed.room_number);
      ShowMessage(
          QStringLiteral("Η αλλαγή στοιχείων του δωματίου έγινε!\n"
                         "Αν χρειάζετε ενημερώστε την δυναμικότητα στους τ ύπους δωματίων."));
      break;
    // This case, NoType, Duplicate and Failed do not reread the room, so the user's input stays in
    // the fields to be corrected.
    case TRoomWrite::NoNumber: ShowMessage(QStringLiteral("Δώστε αριθμό δωματίου!")); break;
    case TRoomWrite::Missing:
      ShowMessage(QStringLiteral("Το δωμάτιο δεν υπάρχει πιά!"));
      ReopenAt(oldNumber);
      break;
    case TRoomWrite::NoType: ShowMessage(RoomTypeGoneMessage(Fields->dblcbRoomType->currentText())); break;
    case TRoomWrite::Duplicate: ShowMessage(QStringLiteral("Το δωμάτιο υπάρχει ίδη!.")); break;
    case TRoomWrite::Failed:
      // The error is dereferenced for the Failed outcome alone.
      ShowMessage(DbFailureText(QStringLiteral("Η αλλαγή στοιχείων του δωματίου ΔΕΝ έγινε!\n"), *written.error));
      break;
  }
}

void TfrmRoomsModify::btDeleteClick() {
  if (IsOwner || qryRooms.isEmpty()) return;
  try {
    // Asked before the delete, with today's date; a text that is not empty is the reason and ends
    // the attempt.
    const QString refusal = RoomDeleteRefusal(db_, Room.room_number, Today());
    if (!refusal.isEmpty()) {
      ShowMessage(refusal);
      return;
    }
    DeleteRoom(db_, Room.room_number);
  } catch (const DbError& e) {
    ShowMessage(e.text());
    return;
  }
  // There is no room to return to after a delete, so no number is passed.
  ReopenAt(QString());
  ShowMessage(QStringLiteral("Η διαγραφή δωματίου έγινε!\nΕνημερώστε την δυναμικότητα στους τύπους δωματίων."));
}

void TfrmRoomsModify::FormClose() {
  qryRooms.close();
  qryRoomType.close();
}
