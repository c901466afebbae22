/*
 * Counts the bookings made in a span of dates, interval by interval, and draws their numbers and
 * their totals as two bar graphs. btnStartClick cuts the span into intervals, reads the bookings
 * and keeps the counted result in Flow; eventFilter then paints both panels from Flow, so a
 * repaint or a resize needs no database read. Calculated tells whether Flow may be drawn: a change
 * by the user to a date or to the interval length clears it, and the panels stay without a drawing
 * until the next successful start.
 */
#include "reports/frmStatFlowBookings.h"

#include "kit/WidgetControls.h"
#include "kit/WidgetMenuEntries.h"
#include "platform/core/Clock.h"
#include "platform/ui/Dialogs.h"
#include "reports/OpenStatFlowBookings.h"
#include "reports/WidgetGraphPanel.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// A graph panel that fills its notebook page.
QWidget* MakePagePanel(QWidget* page, const QString& name, QObject* filter) {
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  // The form passed as filter receives the panel's events first, and its eventFilter does the
  // painting.
  QWidget* panel = MakeGraphPanel(page, name, filter);
  layout->addWidget(panel);
  return panel;
}
}  // namespace

TfrmStatFlowBookings::TfrmStatFlowBookings(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmStatFlowBookings"));
  setWindowTitle(QStringLiteral("Στατιστικά - Ροή κρατήσεων  / εσόδων"));
  setMinimumSize(950, 400);
  resize(950, 500);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  btnStart = MakeButton(this, QStringLiteral("btnStart"), QStringLiteral("Έναρξη"));
  btnStart->setDefault(true);
  dtpFromDate = MakeDateEdit(this, QStringLiteral("dtpFromDate"));
  dtpToDate = MakeDateEdit(this, QStringLiteral("dtpToDate"));
  // The lower bound of 1 keeps a zero interval length from reaching BookingFlowWindow.
  edDays = MakeSpinEdit(this, QStringLiteral("edDays"), 1, 30, 1);
  PlaceUnderCaption(*top, 0, 0, QStringLiteral("Από ημερομηνία"), dtpFromDate);
  PlaceUnderCaption(*top, 0, 1, QStringLiteral("Έως ημερομηνία"), dtpToDate);
  PlaceUnderCaption(*top, 0, 2, QStringLiteral("Μεσοδιάστημα"), edDays);
  top->addWidget(btnStart, 1, 3);
  top->setColumnStretch(4, 1);
  layout->addLayout(top);

  NtbkBookingsRevenues = new QTabWidget(this);
  NtbkBookingsRevenues->setObjectName(QStringLiteral("NtbkBookingsRevenues"));
  TabRevenues = new QWidget;
  TabRevenues->setObjectName(QStringLiteral("TabRevenues"));
  TabBookings = new QWidget;
  TabBookings->setObjectName(QStringLiteral("TabBookings"));
  NtbkBookingsRevenues->addTab(TabRevenues, QStringLiteral("Κρατήσεις"));
  NtbkBookingsRevenues->addTab(TabBookings, QStringLiteral("Έσοδα"));
  // Page names and graphs cross here: TabRevenues, captioned for the bookings, holds the bookings
  // graph, and TabBookings holds the revenues graph. Go by the captions and the panels when
  // changing a page.
  pnlGraphBookings = MakePagePanel(TabRevenues, QStringLiteral("pnlGraphBookings"), this);
  pnlGraphRevenues = MakePagePanel(TabBookings, QStringLiteral("pnlGraphRevenues"), this);
  layout->addWidget(NtbkBookingsRevenues, 1);

  // Connected last, because edDaysChange ends in Repaint, which needs both panels to exist.
  Connect(btnStart, &QPushButton::clicked, this, [this] { btnStartClick(); });
  Connect(dtpFromDate, &QDateEdit::dateChanged, this, [this] { edDaysChange(); });
  Connect(dtpToDate, &QDateEdit::dateChanged, this, [this] { edDaysChange(); });
  Connect(edDays, &QSpinBox::valueChanged, this, [this] { edDaysChange(); });
}

void TfrmStatFlowBookings::FormShow() {
  const QDate today = Today();
  dtpFromDate->setDate(QDate(today.year(), today.month(), 1));
  dtpToDate->setDate(today);
  // Cleared by hand as well, since dateChanged is not emitted when the fields already hold these
  // dates.
  Calculated = false;
  FramedInterval = -1;
  setWindowState(windowState() | Qt::WindowMaximized);
  Repaint();
}

void TfrmStatFlowBookings::btnStartClick() {
  const TFlowWindow window = BookingFlowWindow(dtpFromDate->date(), dtpToDate->date(), edDays->value());
  // Tested before the "to" date is moved and the database is read, so a refused window leaves the
  // fields and the graph as they were.
  if (window.Intervals.size() > MaxFlowIntervals) {
    Dialogs().message(QStringLiteral("Το διάστημα χωράει έως %1 μεσοδιαστήματα: μεγαλώστε το μεσοδιάστημα "
                                     "ή μικρύνετε το διάστημα ημερομηνιών.")
                          .arg(MaxFlowIntervals),
                      TMsgKind::Warning);
    return;
  }
  {
    // The date shown is the window counted; moving it is not a change of the user's.
    const QSignalBlocker block(dtpToDate);
    dtpToDate->setDate(window.To);
  }
  // A "to" date before the "from" date makes no interval: nothing can be found.
  const QList<TFlowBooking> rows =
      window.Intervals.isEmpty() ? QList<TFlowBooking>() : ReadFlowBookings(db_, window.From, window.To);
  if (rows.isEmpty()) {
    Dialogs().message(QStringLiteral("Δεν υπάρχουνε κρατήσεις!"));
    return;
  }
  Flow = CountBookingFlow(window, rows);
  FramedInterval = -1;
  Calculated = true;
  Repaint();
}

void TfrmStatFlowBookings::edDaysChange() {
  Calculated = false;
  FramedInterval = -1;
  Repaint();
}

void TfrmStatFlowBookings::pnlGraphBookingsMouseDown(QWidget* panel, int x) {
  // The position is measured against the width of the panel clicked. A click on the revenues graph
  // sets the interval too, although the frame is drawn on the bookings graph alone.
  FramedInterval = Calculated ? FlowIntervalAt(Flow, panel->width(), x) : -1;
  pnlGraphBookings->update();
}

void TfrmStatFlowBookings::Repaint() {
  // update() only queues a paint event, so several calls in a row end in one painting.
  pnlGraphBookings->update();
  pnlGraphRevenues->update();
}

bool TfrmStatFlowBookings::eventFilter(QObject* watched, QEvent* event) {
  auto* panel = qobject_cast<QWidget*>(watched);
  // A watched object that is no widget gives a null panel and goes to the base class as well.
  if (panel != pnlGraphBookings && panel != pnlGraphRevenues) return TFormDialog::eventFilter(watched, event);
  if (event->type() == QEvent::MouseButtonPress) {
    // Qt does not support exceptions that leave an event handler, so the click runs inside
    // RunShowingErrors.
    RunShowingErrors(
        [&] { pnlGraphBookingsMouseDown(panel, static_cast<QMouseEvent*>(event)->position().toPoint().x()); });
    return true;
  }
  if (event->type() != QEvent::Paint) return false;
  if (!Calculated) {
    PaintGraphPanel(panel, nullptr);
    return true;
  }
  const bool bookings = panel == pnlGraphBookings;
  // Built again at each paint from the panel's present size, so that bars and frame still fit
  // after a resize.
  TGraphDrawing d =
      BookingFlowDrawing(Flow, bookings ? TFlowGraph::Bookings : TFlowGraph::Revenues, panel->width(), panel->height());
  if (bookings && FramedInterval >= 0) AddFlowFrame(d, Flow, FramedInterval, panel->width(), panel->height());
  PaintGraphPanel(panel, &d);
  return true;
}

void ShowStatFlowBookings(QWidget* owner, DbConnection& db) { ShowKept<TfrmStatFlowBookings>(owner, db); }
