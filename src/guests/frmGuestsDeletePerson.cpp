/*
 * Lets the user pick one of a room's persons and writes the room back without that person. SetData
 * stores the room, FormShow fills the radio buttons from it, and btDeleteClick builds the
 * shortened list and saves it. OpenGuestsDeletePerson reads the result as accepted or not.
 */
#include "guests/frmGuestsDeletePerson.h"

#include "guests/GuestsEdit.h"
#include "kit/WidgetControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmGuestsDeletePerson::TfrmGuestsDeletePerson(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmGuestsDeletePerson"));
  setWindowTitle(QStringLiteral("Διαγραφή ατόμου"));
  setMinimumWidth(360);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Από το δωμάτιο :"), this));
  lblFromRoom = MakeLabel(this, QStringLiteral("lblFromRoom"), QString(), true, 6);
  QPalette red = lblFromRoom->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  lblFromRoom->setPalette(red);
  top->addWidget(lblFromRoom);
  top->addStretch();
  layout->addLayout(top);
  for (int i = 0; i < 5; ++i) {
    rbName[i] = new QRadioButton(this);
    rbName[i]->setObjectName(QStringLiteral("rbName%1").arg(i + 1));
    layout->addWidget(rbName[i]);
  }
  rbName[0]->setChecked(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btDelete = AddButton(*buttons, this, QStringLiteral("btDelete"), QStringLiteral("Διαγραφή"));
  btDelete->setDefault(true);
  layout->addLayout(buttons);
  Connect(btDelete, &QPushButton::clicked, this, [this] { btDeleteClick(); });
}

void TfrmGuestsDeletePerson::SetData(const TRoom& room) { room_ = room; }

void TfrmGuestsDeletePerson::FormShow() {
  // Looks only at the second name, so it counts on the persons filling the places from the first
  // on without gaps.
  if (room_.name_2.isEmpty()) {
    ShowMessage(QStringLiteral("Άκυρο! Το δωμάτιο έχει μόνο 1 άτομο!"));
    CloseAfterShowing();
    return;
  }
  lblFromRoom->setText(room_.room_number);
  const TGuestEntries persons = GuestEntriesOf(room_);
  for (int i = 0; i < 5; ++i) {
    rbName[i]->setText(persons[i].name);
    // The first button stays visible even without a name; the others are shown only for places
    // that are filled.
    rbName[i]->setVisible(i == 0 || !persons[i].name.isEmpty());
  }
  rbName[0]->setChecked(true);
}

void TfrmGuestsDeletePerson::btDeleteClick() {
  // Places count from 1 while the buttons count from 0: with the third button checked, i is 2 and
  // k becomes 3.
  int k = 1;
  for (int i = 0; i < 5; ++i)
    if (rbName[i]->isChecked()) k = i + 1;
  TGuestEntries persons = GuestEntriesOf(room_);
  RemovePerson(persons, k);
  // The room is written against room_, the record the dialog was opened with. On Stale the dialog
  // closes as rejected, because its names no longer match the room and another try needs a fresh
  // read.
  if (WriteRoomGuests(db_, room_, persons) == TGuestsWrite::Stale) {
    ShowMessage(StaleRoomMessage(room_.room_number));
    reject();
    return;
  }
  accept();
}
