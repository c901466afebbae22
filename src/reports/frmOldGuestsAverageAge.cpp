/*
 * Lets the user work out an average age for a date window and collects the results in a small
 * table. btStartClick takes the dates and the optional minimum age from the controls, has the
 * birthdays read and averaged, and writes one row. StatCount ties the methods together: it is the
 * number of rows filled and also the index of the next free one, and btClearClick sets it back to
 * 0. The table has a fixed number of rows, so a full one refuses further results until it is
 * cleared.
 */
#include "reports/frmOldGuestsAverageAge.h"

#include "common/GuestAges.h"
#include "common/NumberFormat.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetEntryFinish.h"
#include "kit/WidgetFocus.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/OldGuestsAverageAge.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TfrmOldGuestsAverageAge::TfrmOldGuestsAverageAge(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmOldGuestsAverageAge"));
  setWindowTitle(QStringLiteral("Μέση ηλικία"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  dtpFromDate = MakeDateEdit(this, QStringLiteral("dtpFromDate"));
  dtpToDate = MakeDateEdit(this, QStringLiteral("dtpToDate"));
  cbxFromAge = MakeCheckBox(this, QStringLiteral("cbxFromAge"), QStringLiteral("Από ηλικία"));
  edFromAge = MakeSpinEdit(this, QStringLiteral("edFromAge"), 0, 150, 12);
  SetFieldCaption(edFromAge, cbxFromAge->text());  // the tick beside it names it
  // The box starts unticked and toggled fires only on a change, so the first disabled state has to
  // be set by hand.
  edFromAge->setEnabled(false);
  btStart = MakeButton(this, QStringLiteral("btStart"), QStringLiteral("Έναρξη"));
  btClear = MakeButton(this, QStringLiteral("btClear"), QStringLiteral("Καθάρισμα"));
  PlaceUnderCaption(*top, 0, 0, QStringLiteral("Από ημερομηνία"), dtpFromDate);
  PlaceUnderCaption(*top, 0, 1, QStringLiteral("Εως ημερομηνία"), dtpToDate);
  top->addWidget(cbxFromAge, 0, 2);
  top->addWidget(edFromAge, 1, 2);
  top->addWidget(btStart, 1, 3);
  top->addWidget(btClear, 1, 4);
  layout->addLayout(top);

  // All rows exist from the start, empty, so writing a result never has to insert one.
  model_ = new QStandardItemModel(MaxStats, 3, this);
  const QStringList titles = {QStringLiteral("Από ημερομηνία"), QStringLiteral("Έως ημερομηνία"),
                              QStringLiteral("Μέση ηλικία")};
  QFont bold = font();
  bold.setBold(true);
  for (int c = 0; c < 3; ++c) {
    model_->setHeaderData(c, Qt::Horizontal, titles[c]);
    model_->setHeaderData(c, Qt::Horizontal, bold, Qt::FontRole);
    model_->setHeaderData(c, Qt::Horizontal, QColor(0x80, 0, 0), Qt::ForegroundRole);
  }
  StringGrid1 = MakeGridView(this, QStringLiteral("StringGrid1"));
  StringGrid1->setModel(model_);
  StringGrid1->verticalHeader()->hide();
  for (int c = 0; c < 3; ++c) StringGrid1->setColumnWidth(c, 120);
  // Tall enough for the header and all ten rows without scrolling; the extra 4 pixels leave room
  // for the frame.
  StringGrid1->setMinimumSize(3 * 120 + 4, StringGrid1->horizontalHeader()->sizeHint().height() +
                                               MaxStats * StringGrid1->verticalHeader()->defaultSectionSize() + 4);
  layout->addWidget(StringGrid1, 1);

  // The :: is needed because the member Today hides the function of the same name inside the
  // class.
  const QDate today = ::Today();
  dtpFromDate->setDate(QDate(today.year(), today.month(), 1));
  // The window opens on the whole current month: on 10 February 2024 it runs from 1 to 29
  // February.
  dtpToDate->setDate(QDate(today.year(), today.month(), today.daysInMonth()));

  Connect(btStart, &QPushButton::clicked, this, [this] { btStartClick(); });
  Connect(btClear, &QPushButton::clicked, this, [this] { btClearClick(); });
  Connect(cbxFromAge, &QCheckBox::toggled, this, [this] { cbxFromAgeChange(); });
  OnEntryFinished(dtpFromDate, this, [this] { dtpFromDateExit(); });
}

void TfrmOldGuestsAverageAge::dtpFromDateExit() {
  const QDate from = dtpFromDate->date();
  // Finishing the "from" date replaces the "to" date with the end of that month, whatever stood
  // there: 15 March 2024 gives 31 March 2024. A longer window therefore needs its "to" date
  // entered last.
  dtpToDate->setDate(QDate(from.year(), from.month(), from.daysInMonth()));
}

void TfrmOldGuestsAverageAge::cbxFromAgeChange() { edFromAge->setEnabled(cbxFromAge->isChecked()); }

void TfrmOldGuestsAverageAge::btClearClick() {
  // Resetting the count makes the next result land in the first row; blanking the texts alone
  // would leave the table counting as full.
  StatCount = 0;
  for (int r = 0; r < MaxStats; ++r)
    for (int c = 0; c < 3; ++c) model_->setData(model_->index(r, c), QString());
}

void TfrmOldGuestsAverageAge::btStartClick() {
  // Past this test StatCount is 0 to 9, so the row used below always exists in the model.
  if (StatCount == MaxStats) {
    ShowMessage(QStringLiteral("Μέγιστος αριθμός στατιστικών!"));
    return;
  }
  const QDate from = dtpFromDate->date(), to = dtpToDate->date();
  // An unticked box passes no limit at all, which is not the same as a limit of 0; the number left
  // in the disabled field is ignored.
  const std::optional<int> minAge = cbxFromAge->isChecked() ? std::optional<int>(edFromAge->value()) : std::nullopt;
  const double average = AverageAge(OldGuestBirthdaysBetween(db_, from, to), Today, minAge);
  // The row is taken only after the average has been worked out, so a read that throws does not
  // use one up.
  const int row = StatCount++;
  const QStringList cells = {DateToStr(from), DateToStr(to), FormatAmount(QStringLiteral("%4.1f"), average)};
  for (int c = 0; c < 3; ++c) {
    model_->setData(model_->index(row, c), cells[c]);
    model_->setData(model_->index(row, c), Qt::AlignCenter, Qt::TextAlignmentRole);
  }
}

QString TfrmOldGuestsAverageAge::Cell(int row, int column) const {
  // Callers count rows from 1 and the model from 0, so row 1 reads model row 0; columns count from
  // 0 on both sides.
  return model_->data(model_->index(row - 1, column)).toString();
}
