/*
 * Lets the user choose a room for a copy of a booking and inserts that copy. FormShow divides the
 * booking into parts and loads the room types; choosing a type searches for free rooms over the
 * source part's dates, and the check box decides whether a room is used at all. OK builds the copy
 * and stores it, and closing passes through done, which may hold the dialog open. SetData has to
 * come before showing, since FormShow works from what it stored.
 */
#include "bookings/frmBookingSplit.h"

#include "data/FreeRooms.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetDoubtWayOut.h"
#include "platform/db/DbLookup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/WidgetLookupCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

TfrmBookingSplit::TfrmBookingSplit(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmBookingSplit"));
  setWindowTitle(QStringLiteral("Διπλασιασμός κράτησης"));
  auto* grid = new QGridLayout(this);
  edBookingNumber = MakeReadOnlyEdit(this, QStringLiteral("edBookingNumber"));
  edGuestName = MakeReadOnlyEdit(this, QStringLiteral("edGuestName"));
  edGuestName->setMinimumWidth(280);
  PlaceUnderCaption(*grid, 0, 0, QStringLiteral("Αριθμός κράτησης"), edBookingNumber);
  PlaceUnderCaption(*grid, 0, 1, QStringLiteral("Όνομα πελάτη"), edGuestName);

  auto* roomRow = new QHBoxLayout();
  roomRow->addWidget(MakeLabel(this, {}, QStringLiteral("Αριθμός δωματίου :")));
  lbRoomNumber = MakeLabel(this, QStringLiteral("lbRoomNumber"), {}, true);
  QPalette maroon = lbRoomNumber->palette();
  maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
  lbRoomNumber->setPalette(maroon);
  lbRoomNumber->setMinimumWidth(120);  // room numbers of up to 16 characters, set after the layout
  roomRow->addWidget(lbRoomNumber);
  roomRow->addStretch();
  grid->addLayout(roomRow, 2, 0, 1, 2);

  dblcbRoomType = MakeLookupCombo(this, QStringLiteral("dblcbRoomType"));
  cbxRoomNumber = MakeComboBox(this, QStringLiteral("cbxRoomNumber"));
  cbxRoomNumber->setMaxVisibleItems(20);
  PlaceUnderCaption(*grid, 3, 0, QStringLiteral("Τύπος Δωματίου"), dblcbRoomType);
  // The caption is kept so that cbUnallocatedChange can grey it out together with the room list.
  lbRoom2 = PlaceUnderCaption(*grid, 3, 1, QStringLiteral("Δωμάτιο"), cbxRoomNumber);
  lbRoom2->setObjectName(QStringLiteral("lbRoom2"));
  cbUnallocated = MakeCheckBox(this, QStringLiteral("cbUnallocated"), QStringLiteral("Unallocated"));
  grid->addWidget(cbUnallocated, 5, 1);
  btnOK = MakeButton(this, QStringLiteral("btnOK"), QStringLiteral("ΟΚ"));
  btnOK->setDefault(true);
  grid->addWidget(btnOK, 6, 0, 1, 2, Qt::AlignRight);

  Connect(dblcbRoomType, &QComboBox::activated, this, [this] { dblcbRoomTypeSelect(); });
  Connect(cbUnallocated, &QCheckBox::toggled, this, [this] { cbUnallocatedChange(); });
  Connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
}

void TfrmBookingSplit::SetData(const TBooking& booking, bool secondPart, int mode) {
  booking_ = booking;
  secondPart_ = secondPart;
  mode_ = mode;
}

void TfrmBookingSplit::FormShow() {
  // Reset on each showing, so that a cancelled dialog cannot report the key of an earlier insert.
  insertedId_ = 0;
  parts_ = SplitParts(booking_, secondPart_);
  lbRoomNumber->setText(parts_.source.room_number);
  edBookingNumber->setText(parts_.source.booking_number);
  edGuestName->setText(parts_.source.lead_name);
  {
    const QSignalBlocker block(dblcbRoomType);
    dblcbRoomType->setEntries(ReadLookup(db_, QStringLiteral("SELECT * FROM room_types ORDER BY room_type_id"),
                                         QStringLiteral("room_type_id"), QStringLiteral("room_type_name")));
    dblcbRoomType->selectFirst();
  }
  // Selecting the first type from code does not emit activated, so the room search is started by
  // hand.
  dblcbRoomTypeSelect();
}

// FindFreeRooms leaves its result in the shared list FreeRooms, which is copied into the combo
// straight away. If no room is free, the copy is set to unallocated; that tick stays when another
// type does have rooms, until the user removes it. The closing call is needed because toggled
// fires only when the tick changes, while the list is new every time.
void TfrmBookingSplit::dblcbRoomTypeSelect() {
  FindFreeRooms(db_, dblcbRoomType->keyValue().value_or(0), parts_.source.arrival, parts_.source.departure);
  cbxRoomNumber->clear();
  cbxRoomNumber->addItems(FreeRooms);
  if (FreeRooms.isEmpty()) {
    cbUnallocated->setChecked(true);
  } else if (!cbUnallocated->isChecked()) {
    cbxRoomNumber->setCurrentIndex(0);
  }
  cbUnallocatedChange();
}

void TfrmBookingSplit::cbUnallocatedChange() {
  const bool unallocated = cbUnallocated->isChecked();
  // Index -1 shows no room. With three rooms and no tick the first is selected, so ticking and
  // unticking the box drops an earlier pick.
  cbxRoomNumber->setCurrentIndex(unallocated || cbxRoomNumber->count() == 0 ? -1 : 0);
  cbxRoomNumber->setEnabled(!unallocated);
  lbRoom2->setEnabled(!unallocated);
}

void TfrmBookingSplit::btnOKClick() {
  const QString room = cbUnallocated->isChecked() ? QString() : cbxRoomNumber->currentText();
  const TBooking copy = SplitCopy(parts_, mode_, room);
  const TSplitResult r = InsertSplit(db_, copy, dblcbRoomType->keyValue().value_or(0), &doubt_, ShowMessage);
  // The room may have been taken since the list was read. The dialog then stays open and searches
  // again, so the list reflects the present state.
  if (r.outcome == TSplitOutcome::RoomTaken) {
    ShowMessage(QStringLiteral("Το δωμάτιο %1 δεν είναι πια ελεύθερο. Διαλέξτε άλλο δωμάτιο.").arg(room));
    dblcbRoomTypeSelect();
    return;
  }
  insertedId_ = r.bookingId;
  accept();
}

// QDialog's accept and reject both end here. An empty answer from DoubtWayOut keeps the dialog
// open; otherwise it closes with the result returned, which need not be the one passed in.
void TfrmBookingSplit::done(int result) {
  if (const auto out = DoubtWayOut(db_, doubt_, result)) TFormDialog::done(*out);
}
