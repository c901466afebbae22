/*
 * Lets the user correct the persons of one former stay and writes back the difference. SetData
 * keeps the stay as it was read, FormShow spreads it over the rows, and btOKClick compares that
 * copy with the edited one. SetData therefore has to come before the dialog is shown.
 */
#include "guests/frmOldGuestsModify.h"

#include "data/Caches.h"
#include "data/RecordTable.h"
#include "guests/WidgetGuestRows.h"
#include "kit/WidgetControls.h"
#include "platform/ui/ErrorGuard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmOldGuestsModify::TfrmOldGuestsModify(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmOldGuestsModify"));
  setWindowTitle(QStringLiteral("Διόρθωση παλιού πελάτη"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  edRoomNum = new QLineEdit(this);
  edRoomNum->setObjectName(QStringLiteral("edRoomNum"));
  edRoomNum->setReadOnly(true);
  edRoomNum->setEnabled(false);
  edRoomNum->setMaximumWidth(100);
  top->addWidget(new QLabel(QStringLiteral("Δωμάτιο"), this));
  top->addWidget(edRoomNum);
  top->addStretch();
  layout->addLayout(top);
  rows = new TGuestRows(this);
  layout->addWidget(rows);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btOK = AddButton(*buttons, this, QStringLiteral("btOK"), QStringLiteral("Αλλαγή"));
  btOK->setDefault(true);
  layout->addLayout(buttons);
  Connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
}

// asRead_ is not touched by the edits, as btOKClick needs it as the base of the comparison.
void TfrmOldGuestsModify::SetData(const TOldGuest& oldGuest) { asRead_ = oldGuest; }

void TfrmOldGuestsModify::FormShow() {
  rows->FillCountries(CountryList);
  edRoomNum->setText(asRead_.room_number);
  rows->Show(GuestEntriesOf(asRead_));
}

void TfrmOldGuestsModify::btOKClick() {
  // Starts from the stored stay so that everything outside the person rows is equal on both sides
  // and counts as unchanged.
  TOldGuest edited = asRead_;
  SetGuestEntries(edited, rows->Entries());
  WriteChangedColumns(db_, OldGuestTable(), asRead_, edited);
  // Comes after the write, so an exception thrown there leaves the dialog unaccepted.
  accept();
}
