/*
 * Splits one day's bookings into ticked and unticked ones and shows the amount and share of each
 * side. LoadDay reads the day into day_ and fills the list, one row for each booking in the same
 * order. Each tick then runs cboxBookingsClickCheck, which recomputes the split from day_ without
 * reading the database. Row numbers serve as positions in day_.Bookings, so the list must not be
 * sorted or filtered on its own.
 */
#include "accounting/frmLogisticsDayBalance.h"

#include "accounting/OpenLogisticsDayBalance.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetMenuEntries.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

namespace {
// The titles and the booking lines are laid out with spaces, so both need a font of equal
// character widths. The style hint asks for another monospaced font where Courier New is not
// installed.
QFont Courier(bool bold = false) {
  QFont f(QStringLiteral("Courier New"));
  f.setStyleHint(QFont::Monospace);
  f.setBold(bold);
  return f;
}
}  // namespace

TfrmLogisticsDayBalance::TfrmLogisticsDayBalance(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmLogisticsDayBalance"));
  setWindowTitle(QStringLiteral("Ισοζύγιο ημέρας"));
  auto* main = new QVBoxLayout(this);

  auto* top = new QGridLayout;
  main->addLayout(top);
  // Measured on eight digits, a point and two decimals, with 16 pixels to spare for the frame and
  // margins.
  const int amountWidth = fontMetrics().horizontalAdvance(QStringLiteral("00000000.00")) + 16;
  edSelected = MakeReadOnlyEdit(this, QStringLiteral("edSelected"), {.fixedWidth = amountWidth, .rightAligned = true});
  edUnselected =
      MakeReadOnlyEdit(this, QStringLiteral("edUnselected"), {.fixedWidth = amountWidth, .rightAligned = true});
  lbSelected = PlaceUnderCaption(*top, 0, 0, DayBalanceSelectedCaption(), edSelected);
  lbUnselected = PlaceUnderCaption(*top, 0, 1, DayBalanceRestCaption(), edUnselected);
  // Room for the widest share, so that a new caption never waits for the layout.
  for (QLabel* l : {lbSelected, lbUnselected})
    l->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Overbooking -100.0%")) + 8);
  LabeledEdit1 = MakeTextEdit(this, QStringLiteral("LabeledEdit1"), 0);
  LabeledEdit1->setMinimumWidth(260);
  PlaceUnderCaption(*top, 0, 2, QStringLiteral("Δωμάτια για Unallocation"), LabeledEdit1);
  btRooms = MakeButton(this, QStringLiteral("btRooms"), QStringLiteral("Δωμάτια"));
  top->addWidget(btRooms, 1, 3);
  top->setColumnStretch(4, 1);
  lbNote = MakeLabel(this, QStringLiteral("lbNote"), QString());
  lbNote->setWordWrap(true);
  lbNote->setVisible(false);
  main->addWidget(lbNote);

  auto* header = MakeLabel(this, QStringLiteral("Label3"),
                           QStringLiteral("  Δωμ Κράτηση              Δτρ  Όνομα                     Ποσό"));
  header->setFont(Courier(true));
  main->addWidget(header);
  cboxBookings = new QListWidget(this);
  cboxBookings->setObjectName(QStringLiteral("cboxBookings"));
  cboxBookings->setFont(Courier());
  cboxBookings->setSelectionMode(QAbstractItemView::ExtendedSelection);
  main->addWidget(cboxBookings, 1);
  // The titles stand over their columns: the lines start after the list's frame and tick box.
  QStyleOptionViewItem item;
  item.initFrom(cboxBookings);
  // The style is told that the item has a tick box, so that it can work out the rectangle measured
  // below.
  item.features = QStyleOptionViewItem::HasCheckIndicator;
  const QRect tick = cboxBookings->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, cboxBookings);
  header->setContentsMargins(
      cboxBookings->frameWidth() + tick.width() +
          2 * cboxBookings->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cboxBookings) + 2,
      0, 0, 0);
  // Wide enough for a whole line and its tick box.
  const int lineWidth = QFontMetrics(Courier(true)).horizontalAdvance(QString(72, u'0'));
  resize(lineWidth + 80, 560);

  Connect(cboxBookings, &QListWidget::itemChanged, this, [this] { cboxBookingsClickCheck(); });
  Connect(cboxBookings, &QListWidget::itemDoubleClicked, this, [this] { btRoomsClick(); });
  Connect(btRooms, &QPushButton::clicked, this, [this] { btRoomsClick(); });
}

void TfrmLogisticsDayBalance::FormShow() { LoadDay(); }

// Empties the window before it reads, so an early return for a day without bookings leaves nothing
// of the last day behind.
void TfrmLogisticsDayBalance::LoadDay() {
  {
    // Blocks only the list's own signals; its model still tells the view to redraw.
    const QSignalBlocker block(cboxBookings);
    cboxBookings->clear();
  }
  LabeledEdit1->selectAll();
  day_ = {};
  // A day without departures shows nothing of another day's split.
  edSelected->clear();
  edUnselected->clear();
  lbSelected->setText(DayBalanceSelectedCaption());
  lbUnselected->setText(DayBalanceRestCaption());
  lbNote->setVisible(false);
  const QDate day = DayBalanceDate(BookingsWhere);
  // With no valid date nothing is read, day_ stays empty and the branch below shows the note for
  // an empty day.
  if (day.isValid()) day_ = LoadDayBalance(db_, day);
  if (day_.Bookings.isEmpty()) {
    lbNote->setText(DayBalanceEmptyNote(day));
    lbNote->setVisible(true);
    return;
  }
  {
    // Setting flags and tick state on an item already in the list raises itemChanged. Unblocked,
    // the split would be computed for each row over a half-filled list.
    const QSignalBlocker block(cboxBookings);
    for (const TDayBalanceBooking& b : std::as_const(day_.Bookings)) {
      auto* item = new QListWidgetItem(DayBalanceLine(b), cboxBookings);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
  }
  // Called once by hand after the blocked fill, so the fields show the split with nothing ticked.
  cboxBookingsClickCheck();
}

// Builds one flag for each row in list order and hands them over with day_. With three bookings
// and only the second ticked, the flags are false, true, false.
void TfrmLogisticsDayBalance::cboxBookingsClickCheck() {
  QList<bool> ticked;
  for (int i = 0; i < cboxBookings->count(); ++i) ticked.append(cboxBookings->item(i)->checkState() == Qt::Checked);
  const TDayBalanceSplit split = SplitDayBalance(day_, ticked);
  edSelected->setText(DayBalanceAmountText(split.selected));
  edUnselected->setText(DayBalanceAmountText(split.rest));
  lbSelected->setText(DayBalanceSelectedCaption(split));
  lbUnselected->setText(DayBalanceRestCaption(split));
  lbNote->setText(DayBalanceNote(split));
  // The note takes up space only when the split has something to say.
  lbNote->setVisible(!lbNote->text().isEmpty());
}

void TfrmLogisticsDayBalance::btRoomsClick() {
  // The button can be pressed with an empty list or with no current row, and then there is no
  // booking to describe.
  if (cboxBookings->count() == 0 || cboxBookings->currentRow() < 0) return;
  Dialogs().message(DayBalanceRoomsText(day_, cboxBookings->currentRow()));
}

void ShowLogisticsDayBalance(QWidget* owner, DbConnection& db, const QString& bookingsWhere,
                             const QString& bookingsSql) {
  // The day's condition is stored in the window first, because LoadDay takes the date from
  // BookingsWhere.
  ShowKept<TfrmLogisticsDayBalance>(owner, db, [&](TfrmLogisticsDayBalance& w) {
    w.BookingsWhere = bookingsWhere;
    w.BookingsSQL = bookingsSql;
    // A showing reads the day; a window already on screen reads the newly handed day at once.
    if (w.Showing()) w.LoadDay();
  });
}
