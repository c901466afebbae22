/*
 * Shows the enabled tour operators in a list that the user rearranges with buttons or with Ctrl
 * and the wheel. order_ holds the real order and the list widget only mirrors it, refilled after
 * each move. Buttons and wheel take the same path through Move, and OK hands order_ to
 * SaveTourOperOrder. FormShow has to run first, since it is what reads the order.
 */
#include "masterdata/frmTourOperSetOrder.h"

#include "platform/ui/ErrorGuard.h"

#include "kit/WidgetControls.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

TfrmTourOperSetOrder::TfrmTourOperSetOrder(DbConnection& db, QWidget* parent)
    : TFormDialog(parent), qryTourOper(db, TourOperOrderSql), db_(db) {
  setObjectName(QStringLiteral("frmTourOperSetOrder"));
  setWindowTitle(QStringLiteral("Ταξινόμιση πρακτόρων"));
  auto* main = new QHBoxLayout(this);
  lbxTourOper = new QListWidget(this);
  lbxTourOper->setObjectName(QStringLiteral("lbxTourOper"));
  lbxTourOper->setToolTip(QStringLiteral("Για μετακίνηση CTRL και ρόδα"));
  lbxTourOper->setMinimumSize(260, 360);
  // Wheel events of a scrolling list arrive at its viewport, so a filter on the list itself would
  // miss them.
  lbxTourOper->viewport()->installEventFilter(this);
  main->addWidget(lbxTourOper, 1);
  auto* side = new QVBoxLayout();
  btTop = MakeButton(this, QStringLiteral("btTop"), QStringLiteral("Αρχή"));
  btUpOne = MakeButton(this, QStringLiteral("btUpOne"), QStringLiteral("Πάνω"));
  btDownOne = MakeButton(this, QStringLiteral("btDownOne"), QStringLiteral("Κάτω"));
  btBottom = MakeButton(this, QStringLiteral("btBottom"), QStringLiteral("Τέλος"));
  btOK = MakeButton(this, QStringLiteral("btOK"), QStringLiteral("ΟΚ"));
  // Push buttons in a dialog are auto-default, so without this Enter could press one of them.
  for (QPushButton* b : {btTop, btUpOne, btDownOne, btBottom, btOK}) b->setAutoDefault(false);
  for (QPushButton* b : {btTop, btUpOne, btDownOne, btBottom}) side->addWidget(b);
  side->addStretch();
  side->addWidget(btOK);
  main->addLayout(side);
  Connect(btTop, &QPushButton::clicked, this, [this] { btTopClick(); });
  Connect(btUpOne, &QPushButton::clicked, this, [this] { btUpOneClick(); });
  Connect(btDownOne, &QPushButton::clicked, this, [this] { btDownOneClick(); });
  Connect(btBottom, &QPushButton::clicked, this, [this] { btBottomClick(); });
  Connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
}

void TfrmTourOperSetOrder::FormShow() {
  qryTourOper.open();
  // Every enabled operator is listed: the list has no cap, so none can be left out of the
  // stored order.
  order_ = ReadTourOperOrder(qryTourOper);
  FillList(0);
}

void TfrmTourOperSetOrder::FillList(int selected) {
  lbxTourOper->clear();
  for (const TTourOperOrderEntry& e : order_) lbxTourOper->addItem(e.display_name);
  // Clearing the list dropped the selection, so it is set again here. The range check covers an
  // empty list, where even row 0 does not exist.
  if (selected >= 0 && selected < lbxTourOper->count()) lbxTourOper->setCurrentRow(selected);
}

// The function passed in changes order_ in place and returns the row to select afterwards.
void TfrmTourOperSetOrder::Move(int (*move)(TTourOperOrder&, int)) {
  const int s = lbxTourOper->currentRow();
  if (s < 0) return;  // nothing moves without a selected line
  FillList(move(order_, s));
}

void TfrmTourOperSetOrder::btTopClick() { Move(&MoveToTop); }
void TfrmTourOperSetOrder::btUpOneClick() { Move(&MoveUpOne); }
void TfrmTourOperSetOrder::btDownOneClick() { Move(&MoveDownOne); }
void TfrmTourOperSetOrder::btBottomClick() { Move(&MoveToBottom); }

bool TfrmTourOperSetOrder::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lbxTourOper->viewport() && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    // Ctrl must be the only modifier: a plain wheel, or Ctrl with Shift, goes on to the list as
    // usual.
    if (wheel->modifiers() == Qt::ControlModifier) {
      // An event moves the operator by one line whatever its size: 120 and 240 both mean one step
      // up. A dy of 0 moves nothing, yet the event is still consumed.
      const int dy = wheel->angleDelta().y();
      if (dy > 0) btUpOneClick();
      else if (dy < 0) btDownOneClick();
      wheel->accept();
      return true;
    }
  }
  return TFormDialog::eventFilter(watched, event);
}

void TfrmTourOperSetOrder::btOKClick() {
  try {
    SaveTourOperOrder(db_, order_);
  } catch (const DbError& e) {
    // Nothing was stored; the window stays open with the order shown.
    ShowMessage(e.text());
    return;
  }
  accept();
}
