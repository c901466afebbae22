/*
 * Exchanges the room of one booking with that of another, where either side may be one half of a
 * stay with a room move. SetData has to come first; FormShow then describes the first side and
 * lists the rooms to exchange with. From there each selection feeds the next: cbxRoom2Select loads
 * the bookings of the chosen room, and dblcbBooking2Select reads the chosen booking into second_
 * and offers its halves if it is broken. btOkClick works from first_, second_ and the checked
 * half, and closes with OK only after a completed exchange.
 */
#include "bookings/frmBookingsSwapRooms.h"

#include "bookings/RoomSwaps.h"
#include "data/Caches.h"
#include "data/RecordIO.h"
#include "kit/WidgetControls.h"
#include "platform/core/Dates.h"
#include "platform/db/DbLookup.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/WidgetLookupCombo.h"
#include "common/SqlConstants.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// The swappable bookings of a room: allocated or unconfirmed and not locked. The room is bound as
// text: compared as a number, '12A' would match room 12.
const QString BookingsOfRoomSql = QStringLiteral(
    "SELECT bookings.booking_id, CONCAT( DATE_FORMAT( bookings.arrival, '%d/%m/%y' ), ' - ', "
    "DATE_FORMAT( bookings.departure, '%d/%m/%y' ), '    ', IFNULL( touroper.display_name, '' ), '    ', "
    "bookings.lead_name ) AS booking_details FROM bookings "
    "INNER JOIN rooms ON rooms.room_number = bookings.room_number "
    "LEFT JOIN room_types ON room_types.room_type_id = rooms.room_type_id "
    "INNER JOIN touroper ON touroper.touroper_id = bookings.touroper_id "
    "WHERE bookings.room_number = :search_room_number AND bookings.booking_status IN ( " SQL_BS_ALLOCATED
    ", " SQL_BS_UNCONFIRMED
    " ) "
    "AND bookings.booking_locked = 0 ORDER BY bookings.arrival");

}  // namespace

TfrmBookingsSwapRooms::TfrmBookingsSwapRooms(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmBookingsSwapRooms"));
  setWindowTitle(QStringLiteral("Ανταλλαγή δωματίων"));
  auto* grid = new QGridLayout(this);
  edRoom1 = MakeReadOnlyEdit(this, QStringLiteral("edRoom1"), 70);
  edBooking1 = MakeReadOnlyEdit(this, QStringLiteral("edBooking1"), 420);
  cbxRoom2 = MakeComboBox(this, QStringLiteral("cbxRoom2"));
  cbxRoom2->setMaxVisibleItems(20);
  dblcbBooking2 = MakeLookupCombo(this, QStringLiteral("dblcbBooking2"));
  lbBreakBooking = MakeLabel(this, QStringLiteral("lbBreakBooking"), QStringLiteral("Σπασμένη κράτηση"));
  rbBreakBookingFirst = new QRadioButton(QStringLiteral("Πρώτο μισό"), this);
  rbBreakBookingFirst->setObjectName(QStringLiteral("rbBreakBookingFirst"));
  rbBreakBookingSecond = new QRadioButton(QStringLiteral("Δεύτερο μισό"), this);
  rbBreakBookingSecond->setObjectName(QStringLiteral("rbBreakBookingSecond"));
  btOk = MakeButton(this, QStringLiteral("btOk"), QStringLiteral("Ανταλλαγή"));
  btOk->setDefault(true);
  grid->addWidget(MakeLabel(this, {}, QStringLiteral("Δωμάτιο")), 0, 0);
  grid->addWidget(MakeLabel(this, {}, QStringLiteral("Κράτηση")), 0, 1);
  grid->addWidget(edRoom1, 1, 0);
  grid->addWidget(edBooking1, 1, 1);
  grid->addWidget(MakeLabel(this, {}, QStringLiteral("Ανταλλαγή με :"), true), 2, 0, 1, 2);
  grid->addWidget(MakeLabel(this, {}, QStringLiteral("Δωμάτιο")), 3, 0);
  grid->addWidget(MakeLabel(this, {}, QStringLiteral("Κράτηση")), 3, 1);
  grid->addWidget(cbxRoom2, 4, 0);
  grid->addWidget(dblcbBooking2, 4, 1);
  grid->addWidget(lbBreakBooking, 5, 0, 1, 2);
  grid->addWidget(rbBreakBookingFirst, 6, 0, 1, 2);
  grid->addWidget(rbBreakBookingSecond, 7, 0, 1, 2);
  grid->addWidget(btOk, 8, 1, Qt::AlignRight);
  // These three are shown by dblcbBooking2Select, and only while the chosen booking has a room
  // move.
  for (QWidget* w : {static_cast<QWidget*>(lbBreakBooking), static_cast<QWidget*>(rbBreakBookingFirst),
                     static_cast<QWidget*>(rbBreakBookingSecond)})
    w->setVisible(false);
  Connect(cbxRoom2, &QComboBox::activated, this, [this] { cbxRoom2Select(); });
  Connect(dblcbBooking2, &QComboBox::activated, this, [this] { dblcbBooking2Select(); });
  Connect(btOk, &QPushButton::clicked, this, [this] { btOkClick(); });
}

void TfrmBookingsSwapRooms::SetData(int roomTypeId, int breakRoomTypeId, const TBooking& booking, bool secondPart) {
  roomTypeId_ = roomTypeId;
  breakRoomTypeId_ = breakRoomTypeId;
  first_ = booking;
  secondPart_ = secondPart;
}

void TfrmBookingsSwapRooms::FormShow() {
  // Shows just the part of the stay that will move. For a stay from the 1st to the 10th with a
  // room change on the 5th, the second part reads 5th to 10th in the break room and the first part
  // 1st to 5th in the original room; without a room change the whole stay is shown.
  if (secondPart_) {
    edRoom1->setText(first_.break_room_number);
    edBooking1->setText(DateToStr(first_.break_date) + QStringLiteral(" - ") + DateToStr(first_.departure) +
                        QStringLiteral("   ") + first_.lead_name);
  } else {
    const QDate end = !HasRoomMove(first_) ? first_.departure : first_.break_date;
    edRoom1->setText(first_.room_number);
    edBooking1->setText(DateToStr(first_.arrival) + QStringLiteral(" - ") + DateToStr(end) + QStringLiteral("    ") +
                        first_.lead_name);
  }
  DbQuery qryRooms(db_, RoomsListSql);
  ListRoomsOfType(qryRooms, SideTypeId());
  cbxRoom2->clear();
  cbxRoom2->addItems(RoomsOfType);
  cbxRoom2->setCurrentIndex(RoomsOfType.isEmpty() ? -1 : 0);
  // Setting the index in code does not emit activated, so the bookings of the preselected room are
  // loaded by this direct call.
  cbxRoom2Select();
}

void TfrmBookingsSwapRooms::cbxRoom2Select() {
  DbQuery q(db_, BookingsOfRoomSql);
  q.setText(QStringLiteral("search_room_number"), cbxRoom2->currentText());
  q.open();
  dblcbBooking2->setEntries(LookupEntries(q, QStringLiteral("booking_id"), QStringLiteral("booking_details")));
  // A room without a swappable booking leaves nothing to exchange with, so the button stays
  // disabled until another room is chosen.
  btOk->setEnabled(!q.isEmpty());
  second_ = TBooking{};
  if (q.isEmpty()) {
    // Also run when there are no bookings, to hide the half buttons that a broken booking of the
    // previously chosen room may have left visible.
    dblcbBooking2Select();
    return;
  }
  dblcbBooking2->selectFirst();
  dblcbBooking2Select();
}

void TfrmBookingsSwapRooms::dblcbBooking2Select() {
  const std::optional<int> id = dblcbBooking2->keyValue();
  // Blanked before reading, so that a booking deleted since the list was filled leaves an empty
  // record and not the one chosen before. An empty room_number is the sign for "nothing loaded"
  // both below and in btOkClick.
  second_ = TBooking{};
  if (id) {
    // The booking is read by the key behind the entry, never from the text shown.
    DbQuery q(db_, BookingQuerySql);
    q.setInt(QStringLiteral("booking_id"), *id);
    q.open();
    if (!q.isEmpty()) ReadBooking(q, second_);
  }
  const bool broken = !second_.room_number.isEmpty() && HasRoomMove(second_);
  lbBreakBooking->setVisible(broken);
  rbBreakBookingFirst->setVisible(broken);
  rbBreakBookingSecond->setVisible(broken);
  // Undoes the disabling that an earlier broken booking may have caused at the end of this method.
  rbBreakBookingSecond->setEnabled(true);
  if (!broken) {
    rbBreakBookingFirst->setText({});
    rbBreakBookingSecond->setText({});
    // Qt refuses to uncheck the checked button of an exclusive set. Taking the first button out of
    // the set lets it be cleared and leaves the second alone in its own, where it can be cleared
    // too; exclusivity is restored afterwards.
    rbBreakBookingFirst->setAutoExclusive(false);
    rbBreakBookingFirst->setChecked(false);
    rbBreakBookingSecond->setChecked(false);
    rbBreakBookingFirst->setAutoExclusive(true);
    return;
  }
  // The first half is preselected on each change of booking, so a second half that gets disabled
  // below is never the checked one.
  rbBreakBookingFirst->setChecked(true);
  rbBreakBookingFirst->setText(QStringLiteral("Δωμάτιο ") + second_.room_number + QStringLiteral("    ") +
                               DateToStr(second_.arrival) + QStringLiteral(" - ") + DateToStr(second_.break_date));
  rbBreakBookingSecond->setText(QStringLiteral("Δωμάτιο ") + second_.break_room_number + QStringLiteral("    ") +
                                DateToStr(second_.break_date) + QStringLiteral(" - ") + DateToStr(second_.departure));
  // The first half lies in the room picked from the list, because the query matches
  // bookings.room_number. The room after the move can be of another type, and then that half is
  // not offered.
  rbBreakBookingSecond->setEnabled(RoomTypeOfRoom(db_, second_.break_room_number) == SideTypeId());
}

void TfrmBookingsSwapRooms::btOkClick() {
  // Exchanging a room with itself has no meaning, so the dialog says so and ends as cancelled
  // before any swap is tried.
  if (cbxRoom2->currentText() == edRoom1->text()) {
    ShowMessage(MsgSameRoom);
    reject();
    return;
  }
  // Without a loaded second booking the click does nothing and the dialog stays open for another
  // selection.
  if (second_.room_number.isEmpty()) return;
  // The half decides which room goes along: for a booking that moves from 101 to 105, the second
  // half passes 105 and the first half 101. A booking without a room move always counts as its
  // first half.
  const bool secondHalf = HasRoomMove(second_) && rbBreakBookingSecond->isChecked();
  const bool swapped = SwapShown([&] {
    // The rooms as shown: asked again after a doubt, an exchange that was stored is refused, not undone.
    return SwapAllocatedRooms(db_, SideTypeId(), first_.booking_id, secondPart_, second_.booking_id, secondHalf,
                              edRoom1->text(), secondHalf ? second_.break_room_number : second_.room_number);
  });
  if (swapped) accept();
  else reject();
}
