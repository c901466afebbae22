/*
 * Steps through the room types with a navigator and changes or deletes the one on show. One query
 * stays open from FormShow to FormClose. ShowRoomType copies its current row into RoomType and the
 * fields, and the id kept in RoomType is what both the change and the delete act on. After either,
 * the query is repositioned and the shared room type cache reloaded.
 */
#include "masterdata/frmRoomTypeModify.h"

#include "platform/ui/ErrorGuard.h"

#include "data/Locks.h"
#include "data/RecordIO.h"
#include "masterdata/RoomTypes.h"
#include "masterdata/WidgetRoomTypeFields.h"
#include "masterdata/dlgRoomTypesColors.h"
#include "platform/ui/Dialogs.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetNavigator.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmRoomTypeModify::TfrmRoomTypeModify(DbConnection& db, QWidget* parent)
    : TFormDialog(parent), qryRoomTypeView(db, RoomTypesEditSql), db_(db) {
  setObjectName(QStringLiteral("frmRoomTypeModify"));
  setWindowTitle(QStringLiteral("Αλλαγή τύπου δωματίων "));
  auto* layout = new QVBoxLayout(this);
  dbnvRoomsType = new TNavigator(QStringLiteral("dbnvRoomsType"), true, this);
  dbnvRoomsType->setDataset(&qryRoomTypeView);
  layout->addWidget(dbnvRoomsType, 0, Qt::AlignLeft);
  Fields = new TRoomTypeFields(QStringLiteral("Αρ. Δωματίων"), this);
  layout->addWidget(Fields);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  btModify = AddButton(*buttons, this, QStringLiteral("btModify"), QStringLiteral("Αλλαγή"));
  btDelete = AddButton(*buttons, this, QStringLiteral("btDelete"), QStringLiteral("Διαγραφή"));
  layout->addLayout(buttons);
  Connect(dbnvRoomsType, &TNavigator::clicked, this, [this] { ShowRoomType(); });
  Connect(btModify, &QPushButton::clicked, this, [this] { btModifyClick(); });
  Connect(btDelete, &QPushButton::clicked, this, [this] { btDeleteClick(); });
  Legend = new TdlgRoomTypesColors(this);
}

void TfrmRoomTypeModify::FormShow() {
  try {
    qryRoomTypeView.open();
  } catch (const DbError& e) {
    ShowMessage(e.text());
  }
  // Reached after a failed open too, once the error has been shown.
  if (qryRoomTypeView.isEmpty()) {
    ShowMessage(QStringLiteral("Δέν υπαρχουν δωμάτια!"));
    CloseAfterShowing();
    return;
  }
  ShowRoomType();
  ShowLegendBeside(*Legend, *this);
  dbnvRoomsType->setFocus();
}

void TfrmRoomTypeModify::ShowRoomType() {
  // Starting from a fresh record keeps values of the room type shown before from lingering.
  RoomType = TRoomType();
  ReadRoomType(qryRoomTypeView, RoomType);
  Fields->Show(RoomType);
  // With no row on show there is nothing to change or delete.
  btModify->setEnabled(!qryRoomTypeView.isEmpty());
  btDelete->setEnabled(!qryRoomTypeView.isEmpty());
}

void TfrmRoomTypeModify::btModifyClick() {
  if (qryRoomTypeView.isEmpty()) return;
  TRoomType changed = Fields->Read();
  // The id is taken from the row on show, so the write goes to that type whatever the fields
  // returned.
  changed.room_type_id = RoomType.room_type_id;
  try {
    // Mode 1 rewrites an existing row, and the general lock is held around the write.
    WriteUnderLock(db_, {TRecordLock::General()}, [&] { WriteRoomType(qryRoomTypeView, 1, changed); });
    // The writer reopened the list: stay on the type just changed.
    qryRoomTypeView.locate(QStringLiteral("room_type_id"), changed.room_type_id);
    ReadRoomType(qryRoomTypeView, RoomType);
    ReloadRoomTypes(db_);
  } catch (const DbError& e) {
    // The fields are not refilled here, so what the user typed stays for another try.
    ShowMessage(e.text());
    return;
  }
  ShowLegendBeside(*Legend, *this);
  ShowMessage(QStringLiteral("Η αλλαγή έγινε!"));
}

void TfrmRoomTypeModify::btDeleteClick() {
  if (qryRoomTypeView.isEmpty()) return;
  if (Dialogs().question(QStringLiteral("θέλετε να γίνει η διαγραφή;"), {TMsgButton::Yes, TMsgButton::No},
                         QStringLiteral("Διαγραφή")) != TMsgButton::Yes)
    return;
  // An empty result means the type was deleted; otherwise the text is the reason for the refusal.
  const QString refused = DeleteRoomType(db_, RoomType.room_type_id);
  ShowMessage(refused.isEmpty() ? QStringLiteral("Η διαγραφή εγγραφής έγινε!") : refused);
  try {
    // The list is reread after a refusal as well, and the first type comes up. If the last type
    // was deleted, ShowRoomType finds no row and disables both buttons.
    qryRoomTypeView.refresh();
    qryRoomTypeView.first();
    ShowRoomType();
    ReloadRoomTypes(db_);
  } catch (const DbError& e) {
    ShowMessage(e.text());
  }
  ShowLegendBeside(*Legend, *this);
}

void TfrmRoomTypeModify::FormClose() {
  qryRoomTypeView.close();
  Legend->hide();
}
