/*
 * A dialog that takes one laundry movement: a date and a count for each linen kind. The caller
 * sets Direction and the person counts and then shows it; FormShow starts a fresh Laundry record
 * and fills the boxes with what ProposedLinen gives for those persons. Button1Click copies date,
 * direction and boxes into Laundry and accepts, so the counts are in the record only once the
 * dialog has been accepted.
 */
#include "housekeeping/frmLaundryDeliveryReceipt.h"

#include "common/CodeSets.h"
#include "common/ParamsHotel.h"
#include "housekeeping/Laundry.h"
#include "kit/WidgetControls.h"
#include "platform/core/Clock.h"
#include "platform/ui/ErrorGuard.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmLaundryDeliveryReceipt::TfrmLaundryDeliveryReceipt(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmLaundryDeliveryReceipt"));
  setWindowTitle(QStringLiteral("Λινά"));
  auto* main = new QVBoxLayout(this);
  lbDirection = MakeLabel(this, QStringLiteral("lbDirection"), {}, true, 4);
  lbDirection->setAlignment(Qt::AlignCenter);
  main->addWidget(lbDirection);
  auto* grid = new QGridLayout;
  dtpDate = MakeDateEdit(this, QStringLiteral("dtpDate"));
  dtpDate->setDateRange(QDate(2015, 1, 1), QDate(2999, 1, 1));
  grid->addWidget(MakeLabel(this, {}, QStringLiteral("Ημερομηνία")), 0, 0);
  grid->addWidget(dtpDate, 0, 1);
  // The labels get no text here, because FormShow names them on each showing. The index counts
  // from 0 but object names and grid rows from 1: k = 0 makes edLinen1 in row 1, under the date in
  // row 0.
  for (int k = 0; k < LinenKindCount; ++k) {
    lbLinen[size_t(k)] = MakeLabel(this, QStringLiteral("lbLinen%1").arg(k + 1), {});
    lbLinen[size_t(k)]->setMinimumWidth(150);
    edLinen[size_t(k)] = MakeSpinEdit(this, QStringLiteral("edLinen%1").arg(k + 1), 0, 999);
    lbLinen[size_t(k)]->setBuddy(edLinen[size_t(k)]);  // the linen's name names its box
    grid->addWidget(lbLinen[size_t(k)], k + 1, 0);
    grid->addWidget(edLinen[size_t(k)], k + 1, 1);
  }
  main->addLayout(grid);
  main->addStretch();
  Button1 = MakeButton(this, QStringLiteral("Button1"), QStringLiteral("OK"));
  Button1->setDefault(true);
  main->addWidget(Button1, 0, Qt::AlignRight);
  Connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TfrmLaundryDeliveryReceipt::FormShow() {
  lbDirection->setText(Direction == ldDelivery ? QStringLiteral("ΠΑΡΑΔΟΣΗ") : QStringLiteral("ΠΑΡΑΛΑΒΗ"));
  // Linen is counted the morning after: the entry is dated yesterday.
  const QDate yesterday = Today().addDays(-1);
  dtpDate->setDate(yesterday);
  // The assignment drops the counts an earlier showing may have left in the record.
  Laundry = TLaundry{};
  Laundry.trans_date = yesterday;
  TLaundryPersons persons;
  persons.TowelPersons = TowelPersons;
  persons.SheetPersons = SheetPersons;
  persons.FullChangePersons = FullChangePersons;
  const auto counts = ProposedLinen(persons);
  // LinenNames is read from index 1, the boxes from 0. An empty name hides the kind's label and
  // box.
  for (int k = 0; k < LinenKindCount; ++k) {
    edLinen[size_t(k)]->setValue(counts[size_t(k)]);
    const QString& name = LinenNames[k + 1];
    lbLinen[size_t(k)]->setText(name);
    lbLinen[size_t(k)]->setVisible(!name.isEmpty());
    edLinen[size_t(k)]->setVisible(!name.isEmpty());
  }
}

void TfrmLaundryDeliveryReceipt::Button1Click() {
  Laundry.trans_date = dtpDate->date();
  Laundry.direction = Direction;
  // LinenFields holds pointers to members of TLaundry, so its order must match that of the boxes:
  // box k is written to field k.
  for (int k = 0; k < LinenKindCount; ++k) Laundry.*TLaundry::LinenFields[size_t(k)] = edLinen[size_t(k)]->value();
  accept();
}
