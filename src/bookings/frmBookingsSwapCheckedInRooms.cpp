/*
 * Exchanges the guests of one occupied room with those of another one picked from a list. SetData
 * supplies the room type and the booking, FormShow uses them to show the present room and to list
 * the candidates, and btOkClick hands both room numbers to SwapCheckedInRooms. The dialog's result
 * tells the caller whether the exchange took place.
 */
#include "bookings/frmBookingsSwapCheckedInRooms.h"

#include "bookings/RoomSwaps.h"
#include "common/BookingRecord.h"
#include "data/Caches.h"
#include "data/RecordIO.h"
#include "kit/WidgetControls.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmBookingsSwapCheckedInRooms::TfrmBookingsSwapCheckedInRooms(DbConnection& db, QWidget* parent)
    : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmBookingsSwapCheckedInRooms"));
  setWindowTitle(QStringLiteral("Ανταλλαγή κατειλημμένων δωματίων"));
  auto* grid = new QGridLayout(this);
  edRoom1 = MakeReadOnlyEdit(this, QStringLiteral("edRoom1"));
  cbxRoom2 = MakeComboBox(this, QStringLiteral("cbxRoom2"));
  cbxRoom2->setMaxVisibleItems(20);
  btOk = MakeButton(this, QStringLiteral("btOk"), QStringLiteral("Ανταλλαγή"));
  btOk->setDefault(true);
  grid->addWidget(MakeLabel(this, {}, QStringLiteral("Δωμάτιο")), 0, 0);
  grid->addWidget(edRoom1, 1, 0);
  grid->addWidget(MakeLabel(this, {}, QStringLiteral("Ανταλλαγή με :"), true), 2, 0);
  grid->addWidget(MakeLabel(this, {}, QStringLiteral("Δωμάτιο")), 3, 0);
  grid->addWidget(cbxRoom2, 4, 0);
  grid->addWidget(btOk, 5, 0, Qt::AlignRight);
  setMinimumWidth(300);
  Connect(btOk, &QPushButton::clicked, this, [this] { btOkClick(); });
}

void TfrmBookingsSwapCheckedInRooms::SetData(int roomTypeId, const TBooking& booking, bool) {
  roomTypeId_ = roomTypeId;
  booking_ = booking;
}

void TfrmBookingsSwapCheckedInRooms::FormShow() {
  edRoom1->setText(PresentRoom(booking_));
  DbQuery qryRooms(db_, RoomsListSql);
  // The rooms found are left in the shared list CheckedInRooms, so the combo copies them before
  // anything else can refill it.
  ListCheckedInRooms(qryRooms, roomTypeId_);
  cbxRoom2->clear();
  cbxRoom2->addItems(CheckedInRooms);
  cbxRoom2->setCurrentIndex(CheckedInRooms.isEmpty() ? -1 : 0);
  if (CheckedInRooms.isEmpty()) ShowMessage(MsgNoCheckedInRooms);
}

void TfrmBookingsSwapCheckedInRooms::btOkClick() {
  // The room shown is the room taken, whether it was chosen or preselected.
  const bool swapped = SwapShown([this] {
    return SwapCheckedInRooms(db_, roomTypeId_, edRoom1->text(), cbxRoom2->currentText(), booking_.booking_id);
  });
  // A failed exchange closes the dialog as well. Another attempt means showing it again, and
  // FormShow then reads the occupied rooms afresh.
  if (swapped) accept();
  else reject();
}
