/*
 * Builds one button per entry of PlanActions beside a memo with the booking's summary. The caller
 * fills Booking before showing the form, because FormShow reads it, and afterwards takes the
 * chosen code from SelectedAction.
 */
#include "plan/frmBookingActions.h"

#include "kit/WidgetControls.h"
#include "plan/PlanActions.h"
#include "platform/ui/ErrorGuard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

TfrmBookingActions::TfrmBookingActions(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmBookingActions"));
  setWindowTitle(QStringLiteral("Ενέργειες κράτησης"));
  auto* layout = new QHBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(2);
  for (const TPlanAction& a : PlanActions) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromUtf8(a.name));
    b->setText(QString::fromUtf8(a.caption));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(
        QStringLiteral("QToolButton { font-weight: bold; color: #800000; text-align: left; }"
                       "QToolButton:disabled { color: #a0a0a0; }"));
    b->setEnabled(PlanActionAvailable(a.code));
    const int code = a.code;
    Connect(b, &QToolButton::clicked, this, [this, code] { actionClick(code); });
    // Codes start at 1 and fill columns of nine: code 9 goes to row 8 of column 0, code 12 to row
    // 2 of column 1.
    grid->addWidget(b, (a.code - 1) % 9, (a.code - 1) / 9);
    actions_ << b;
  }
  layout->addLayout(grid);
  memData_ = MakeMemo(this, QStringLiteral("memData"), true);
  memData_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memData_->setMinimumSize(360, 300);
  layout->addWidget(memData_, 1);
}

QToolButton* TfrmBookingActions::ActionButton(int code) const {
  // Works by position, so PlanActions must list its codes from 1 upwards without gaps.
  return code >= 1 && code <= actions_.size() ? actions_[code - 1] : nullptr;
}

void TfrmBookingActions::FormShow() {
  // Cleared at each showing, so that a choice from an earlier one is not taken for a new one.
  SelectedAction = 0;
  memData_->setPlainText(BookingActionsLines(Booking).join(u'\n'));
}

void TfrmBookingActions::actionClick(int code) {
  SelectedAction = code;
  // The dialog result is the same as for a plain close; only SelectedAction tells them apart.
  reject();
}
