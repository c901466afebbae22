/*
 * Records a late check-out for a room that is being left. SetData supplies the room, its type and
 * the departure day. Each choice of a target type then asks ProposeLateCheckout for the rooms, the
 * preselected one and the amount, which the user may change before OK stores them. A store whose
 * outcome is in doubt is kept in doubt_, and done settles it before the window may close. The free
 * functions open the dialog from given values or from a booking.
 */
#include "housekeeping/frmBookingLateCheckout.h"

#include "common/Utf8.h"
#include "housekeeping/LateCheckouts.h"
#include "housekeeping/OpenLateCheckouts.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetDoubtWayOut.h"
#include "kit/WidgetLookupCombo.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmBookingLateCheckout::TfrmBookingLateCheckout(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmBookingLateCheckout"));
  setWindowTitle(QStringLiteral("Ημιδιαμονή"));
  auto* main = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  lbRoomNumber = MakeLabel(this, QStringLiteral("lbRoomNumber"), {}, true);
  lbRoomTypeName = MakeLabel(this, QStringLiteral("lbRoomTypeName"), {}, true);
  dblcbRoomType = MakeLookupCombo(this, QStringLiteral("dblcbRoomType"));
  dblcbRoomType->setMinimumWidth(220);
  cbxRoomNumber = MakeComboBox(this, QStringLiteral("cbxRoomNumber"));
  cbxRoomNumber->setMinimumWidth(100);
  cbRoomPaid = MakeCheckBox(this, QStringLiteral("cbRoomPaid"), QStringLiteral("Πληρωμένο"));
  edAmmount = MakeSpinEdit(this, QStringLiteral("edAmmount"), 0, LateCheckoutMaxAmount);
  edAmmount->setAlignment(Qt::AlignRight);
  PlaceUnderCaption(*grid, 0, 0, QStringLiteral("Από δωμάτιο"), lbRoomNumber);
  PlaceUnderCaption(*grid, 0, 1, QStringLiteral("Από τύπο δωματίου"), lbRoomTypeName);
  PlaceUnderCaption(*grid, 2, 0, QStringLiteral("Σε δωμάτιο"), cbxRoomNumber);
  PlaceUnderCaption(*grid, 2, 1, QStringLiteral("Σε τύπο δωματίου"), dblcbRoomType);
  PlaceUnderCaption(*grid, 4, 0, QStringLiteral("Ποσό"), edAmmount);
  grid->addWidget(cbRoomPaid, 5, 1);
  main->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btOK = AddButton(*buttons, this, QStringLiteral("btOK"), QStringLiteral("OK"));
  btOK->setDefault(true);
  main->addLayout(buttons);

  Connect(dblcbRoomType, &QComboBox::activated, this, [this] { dblcbRoomTypeSelect(); });
  Connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
}

// Only keeps the values, and FormShow puts them in the labels, so it must be called before the
// dialog is shown. The room number is held to the same limit as the room fields of the manual
// form.
void TfrmBookingLateCheckout::SetData(const QString& roomTypeName, const QString& roomNumber, const QDate& departure) {
  roomTypeName_ = CutToChars(roomTypeName, 80);
  roomNumber_ = CutToChars(roomNumber, LateCheckoutRoomMaxChars);
  departure_ = departure;
}

void TfrmBookingLateCheckout::FormShow() {
  lbRoomNumber->setText(roomNumber_);
  lbRoomTypeName->setText(roomTypeName_);
  dblcbRoomType->setEntries(ReadLookup(db_, QStringLiteral("SELECT * FROM room_types ORDER BY rank, short_name"),
                                       QStringLiteral("room_type_id"), QStringLiteral("room_type_name")));
  // The first type is the one with the lowest rank, with short_name deciding between equals.
  dblcbRoomType->selectFirst();
  // Selecting by code does not count as the user's choice that activated reports, so the proposal
  // for the first type is asked for directly.
  dblcbRoomTypeSelect();
}

void TfrmBookingLateCheckout::dblcbRoomTypeSelect() {
  // Cleared before the key is checked: without a type the room list stays empty, and OK then
  // stores nothing.
  cbxRoomNumber->clear();
  const auto typeId = dblcbRoomType->keyValue();
  if (!typeId) return;
  const TLateCheckoutProposal p = ProposeLateCheckout(db_, *typeId, roomNumber_, departure_);
  cbxRoomNumber->addItems(p.Rooms);
  cbxRoomNumber->setCurrentIndex(p.RoomIndex);
  // Choosing another type replaces an amount the user has typed.
  edAmmount->setValue(p.Amount);
}

void TfrmBookingLateCheckout::btOKClick() {
  const QString room = cbxRoomNumber->currentIndex() >= 0 ? cbxRoomNumber->currentText() : QString();
  // With no room selected there is nothing to store, and the dialog still closes as accepted.
  if (!room.isEmpty()) {
    TLateCheckout r;
    r.departure = departure_;
    r.departure_room = roomNumber_;
    r.latecheckout_room = room;
    r.latecheckout_paid = cbRoomPaid->isChecked();
    r.ammount = edAmmount->value();
    // The same doubt_ goes to each attempt and to done, so a store in doubt stays known between
    // them.
    StoreLateCheckoutOnce(db_, r, doubt_, ShowMessage);
  }
  // accept ends in done below, so the check for a store in doubt also runs on this path.
  accept();
}

void OpenBookingLateCheckout(QWidget* owner, DbConnection& db, const QString& roomTypeName, const QString& roomNumber,
                             const QDate& departure) {
  TfrmBookingLateCheckout d(db, owner);
  d.SetData(roomTypeName, roomNumber, departure);
  ShowModal(d);
}

void OpenLateCheckoutOfBooking(QWidget* owner, DbConnection& db, int bookingId) {
  // When no booking data comes back, no window opens.
  if (const auto b = ReadLateCheckoutBooking(db, bookingId))
    OpenBookingLateCheckout(owner, db, b->RoomTypeName, b->Room, b->Departure);
}

// Accepting, cancelling and closing the dialog all pass here. Without a value from DoubtWayOut the
// dialog stays open; otherwise it closes with the code given back, not necessarily the one asked
// for.
void TfrmBookingLateCheckout::done(int result) {
  if (const auto out = DoubtWayOut(db_, doubt_, result)) TFormDialog::done(*out);
}
