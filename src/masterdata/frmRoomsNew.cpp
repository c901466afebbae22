/*
 * Enters rooms one after another, after an owner check that closes the window when it fails. Each
 * click fills a new record from the fields and hands it to InsertRoom, whose outcome picks the
 * message. The fields keep their contents between rooms, apart from the number after a success.
 */
#include "masterdata/frmRoomsNew.h"

#include "platform/ui/ErrorGuard.h"

#include "kit/WidgetOwnerCheck.h"
#include "masterdata/Rooms.h"
#include "masterdata/RoomTypes.h"
#include "masterdata/WidgetRoomFields.h"
#include "platform/ui/Dialogs.h"

#include "kit/WidgetControls.h"
#include "kit/WidgetLookupCombo.h"
#include "kit/WidgetTextEdit.h"

#include <QPushButton>
#include <QVBoxLayout>

TfrmRoomsNew::TfrmRoomsNew(DbConnection& db, QWidget* parent)
    : TFormDialog(parent), qryRooms(db, RoomsEditSql), qryRoomType(db, RoomTypesEditSql), db_(db) {
  setObjectName(QStringLiteral("frmRoomsNew"));
  setWindowTitle(QStringLiteral("Νέο Δωμάτιο"));
  auto* layout = new QVBoxLayout(this);
  Fields = new TRoomFields(false, this);
  layout->addWidget(Fields);
  btInsert = MakeButton(this, QStringLiteral("btInsert"), QStringLiteral("Εισαγωγή Δωματίου"));
  btInsert->setDefault(true);
  layout->addWidget(btInsert, 0, Qt::AlignRight);
  Connect(btInsert, &QPushButton::clicked, this, [this] { btInsertClick(); });
}

void TfrmRoomsNew::FormShow() {
  // Returning here also skips Prepare, so the fields are not set up for a user who was refused.
  if (!OwnerCheck(this)) {
    CloseAfterShowing();
    return;
  }
  Fields->Prepare(qryRooms, qryRoomType);
  Fields->edRoomNumber->setFocus();
}

void TfrmRoomsNew::btInsertClick() {
  // A new record for each click, so whatever the fields do not cover starts from its default and
  // not from the previous room.
  TRoom room = NewRoomRecord();
  Fields->ReadInto(room);
  const TRoomWriteResult written = InsertRoom(db_, room);
  switch (written.outcome) {
    // Success shows no message; the emptied number is the sign that the room was stored.
    case TRoomWrite::Done: Fields->edRoomNumber->clear(); break;
    case TRoomWrite::NoNumber: ShowMessage(QStringLiteral("Δώστε αριθμό δωματίου!")); break;
    case TRoomWrite::NoType: ShowMessage(RoomTypeGoneMessage(Fields->dblcbRoomType->currentText())); break;
    case TRoomWrite::Missing:
    case TRoomWrite::Duplicate: ShowMessage(QStringLiteral("Το δωμάτιο υπάρχει ίδη!")); break;
    case TRoomWrite::Failed:
      ShowMessage(DbFailureText(QStringLiteral("Η εισαγωγή δωματίου ΔΕΝ έγινε!\n"), *written.error));
      break;
  }
  // Runs after each outcome, ready for the next number or a correction.
  Fields->edRoomNumber->setFocus();
}

void TfrmRoomsNew::FormClose() {
  qryRooms.close();
  qryRoomType.close();
  ShowMessage(QStringLiteral("Η εισαγωγή δωματίου(ων) έγινε!\nΕνημερώστε την δυναμικότητα στους τύπους δωματίων."));
}
