/*
 * Draws revenue curves for one or two years on a panel that the form paints itself. btCalcClick
 * loads Flow, and eventFilter turns it into a drawing fitted to the panel's present size each time
 * the panel is painted. Changing a year or the comparison tick sets the day count in Flow to 0,
 * because the loaded curves no longer match the controls. The mouse events in eventFilter only
 * change the crosshair state and ask for a repaint; the lines themselves are drawn in the paint
 * branch.
 */
#include "reports/frmRevenueFlow.h"

#include "common/ColorCodes.h"
#include "common/ParamsColors.h"
#include "common/ParamsHotel.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetMenuEntries.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/OpenRevenueFlow.h"
#include "reports/WidgetGraphPanel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmRevenueFlow::TfrmRevenueFlow(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmRevenueFlow"));
  setWindowTitle(QStringLiteral("Ροή εσόδων"));
  setMinimumSize(900, 400);
  resize(900, 450);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout();
  lbYear1 = MakeLabel(this, QStringLiteral("lbYear1"), QStringLiteral("Χρόνος 1"));
  lbYear1->setStyleSheet(QStringLiteral("color: red"));
  edYear1 = MakeSpinEdit(this, QStringLiteral("edYear1"), 2018, 2100, 2018);
  lbYear2 = MakeLabel(this, QStringLiteral("lbYear2"), QStringLiteral("Χρόνος 2"));
  lbYear2->setStyleSheet(QStringLiteral("color: blue"));
  edYear2 = MakeSpinEdit(this, QStringLiteral("edYear2"), 2018, 2100, 2018);
  lbYear1->setBuddy(edYear1);
  lbYear2->setBuddy(edYear2);
  for (QSpinBox* e : {edYear1, edYear2}) e->setToolTip(QStringLiteral("Χρόνος προβολής παραστατικών"));
  cbCompareYears = MakeCheckBox(this, QStringLiteral("cbCompareYears"), QStringLiteral("Σύγκριση"));
  // Set before the signals are connected, so no handler runs during construction; the second year
  // is enabled at this point, which matches the tick.
  cbCompareYears->setChecked(true);
  btCalc = MakeButton(this, QStringLiteral("btCalc"), QStringLiteral("Εναρξη"), QStringLiteral("Έναρξη αναφοράς"));
  btCalc->setDefault(true);
  top->addWidget(lbYear1);
  top->addWidget(edYear1);
  top->addWidget(lbYear2);
  top->addWidget(edYear2);
  top->addWidget(cbCompareYears);
  top->addWidget(btCalc);
  top->addStretch();
  layout->addLayout(top);
  pnlGraph = MakeGraphPanel(this, QStringLiteral("pnlGraph"), this);
  layout->addWidget(pnlGraph, 1);

  Connect(btCalc, &QPushButton::clicked, this, [this] { btCalcClick(); });
  Connect(edYear1, &QSpinBox::valueChanged, this, [this] { edYear1Change(); });
  Connect(edYear2, &QSpinBox::valueChanged, this, [this] { edYear1Change(); });
  Connect(cbCompareYears, &QCheckBox::toggled, this, [this] { cbCompareYearsChange(); });
}

void TfrmRevenueFlow::FormShow() {
  MousePressed = true;
  CrossShown = false;
  // With the signals blocked, setting the years does not run edYear1Change, and Flow is left as it
  // is. The boxes do not go below 2018: a CompareBookingsYear of 2024 gives 2024 and 2023, while
  // 2018 gives 2018 in both.
  const QSignalBlocker b1(edYear1), b2(edYear2);
  edYear1->setValue(CompareBookingsYear);
  edYear2->setValue(CompareBookingsYear - 1);
}

void TfrmRevenueFlow::btCalcClick() {
  Flow = LoadRevenueFlow(db_, edYear1->value(), edYear2->value(), cbCompareYears->isChecked());
  pnlGraphPaint();
}

// Serves both year boxes, since either change makes the loaded curves outdated.
void TfrmRevenueFlow::edYear1Change() {
  Flow.DayCount = 0;
  pnlGraphPaint();
}

void TfrmRevenueFlow::cbCompareYearsChange() {
  lbYear2->setEnabled(cbCompareYears->isChecked());
  edYear2->setEnabled(cbCompareYears->isChecked());
  Flow.DayCount = 0;
  pnlGraphPaint();
}

// Only asks for a paint event, because a widget may be painted only while it handles one. Several
// requests in a row are merged into one painting.
void TfrmRevenueFlow::pnlGraphPaint() { pnlGraph->update(); }

bool TfrmRevenueFlow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != pnlGraph) return TFormDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Paint: {
      QPainter p(pnlGraph);
      p.setFont(GraphFont(p.font()));
      PaintGraph(p, FlowDrawing(Flow, pnlGraph->width(), pnlGraph->height()));
      // Drawn after the graph so that the lines lie on top of it.
      if (CrossShown) {
        p.setPen(QPen(ColorFromCode(PlanCross, palette()), 1));
        p.drawLine(CrossAt.x(), 0, CrossAt.x(), pnlGraph->height());
        p.drawLine(0, CrossAt.y(), pnlGraph->width(), CrossAt.y());
      }
      // Returning true ends the event here, so the panel's own paint handler does not run
      // afterwards.
      return true;
    }
    case QEvent::MouseButtonPress:
      // Pressing a second button while the first is held is ignored, so the crosshair stays where
      // it started. Mouse moves are not handled, so it does not follow the pointer either.
      if (!MousePressed) {
        MousePressed = true;
        CrossShown = true;
        CrossAt = static_cast<QMouseEvent*>(event)->position().toPoint();
        pnlGraphPaint();
      }
      return true;
    case QEvent::MouseButtonRelease:
      MousePressed = false;
      CrossShown = false;
      pnlGraphPaint();
      return true;
    // Everything else, such as resizing, goes on to the panel as usual.
    default: return false;
  }
}

void ShowRevenueFlow(QWidget* owner, DbConnection& db) { ShowKept<TfrmRevenueFlow>(owner, db); }
