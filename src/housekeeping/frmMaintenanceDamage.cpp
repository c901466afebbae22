/*
 * A small dialog that edits the damage note of one room and hands it back through RoomNumber and
 * Damage. FormShow loads the room list and whatever the opener put in those two fields;
 * Button1Click overwrites them and accepts, while closing without OK leaves them as they were.
 */
#include "housekeeping/frmMaintenanceDamage.h"

#include "common/Utf8.h"
#include "data/RecordTable.h"
#include "housekeeping/Maintenance.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetTextEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmMaintenanceDamage::TfrmMaintenanceDamage(DbConnection& db, QWidget* parent) : TFormDialog(parent), qryRooms(db) {
  setObjectName(QStringLiteral("frmMaintenanceDamage"));
  setWindowTitle(QStringLiteral("Αναφορά ζημιάς"));
  SetupMaintenanceRoomsQuery(qryRooms);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  dblucbxRooms = MakeComboBox(this, QStringLiteral("dblucbxRooms"));
  dblucbxRooms->setMaxVisibleItems(20);
  edDamage = MakeTextEdit(this, QStringLiteral("edDamage"), RoomTable(), QStringLiteral("room_note"));
  edDamage->setMinimumWidth(480);
  form->addRow(QStringLiteral("Δωμάτιο"), dblucbxRooms);
  form->addRow(QStringLiteral("Ζημιά"), edDamage);
  layout->addLayout(form);
  Button1 = MakeButton(this, QStringLiteral("Button1"), QStringLiteral("Οk"));
  Button1->setDefault(true);
  layout->addWidget(Button1, 0, Qt::AlignRight);
  // The activated signal comes only from a choice by the user, so the selection FormShow makes in
  // code does not wipe the note it loads. It also comes when the same room is chosen again, which
  // clears the note too.
  Connect(dblucbxRooms, &QComboBox::activated, this, [this] { dblucbxRoomsSelect(); });
  Connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TfrmMaintenanceDamage::FormShow() {
  qryRooms.open();
  dblucbxRooms->clear();
  for (qryRooms.first(); !qryRooms.eof(); qryRooms.next()) dblucbxRooms->addItem(qryRooms.asText("room_number"));
  dblucbxRooms->setCurrentIndex(-1);
  edDamage->clear();
  // A room is preselected only if it comes with a note; otherwise the dialog starts with no room
  // chosen and an empty text.
  if (!RoomNumber.isEmpty() && !Damage.isEmpty()) {
    const int at = dblucbxRooms->findText(RoomNumber, Qt::MatchExactly);
    dblucbxRooms->setCurrentIndex(at >= 0 ? at : dblucbxRooms->count() - 1);
    edDamage->setText(Damage);
  }
  edDamage->setFocus();
}

void TfrmMaintenanceDamage::FormClose() { qryRooms.close(); }

void TfrmMaintenanceDamage::dblucbxRoomsSelect() { edDamage->clear(); }

void TfrmMaintenanceDamage::Button1Click() {
  // A note typed without a room would be lost without a word.
  if (dblucbxRooms->currentIndex() < 0 && !edDamage->text().trimmed().isEmpty()) {
    ShowMessage(QStringLiteral("Επιλέξτε δωμάτιο!"));
    dblucbxRooms->setFocus();
    return;
  }
  // A room with an empty note passes the check above, and so does an empty note without a room.
  // The note is handed back untrimmed, the room number cut to 16 characters.
  Damage = edDamage->text();
  RoomNumber = CutToChars(dblucbxRooms->currentText(), 16);
  accept();
}
