/*
 * Edits the list of seasons as rows of from and to dates. rowsInUse_ divides the rows: those up to
 * it are enabled and count, those after it are disabled. Adding and deleting work at the end of
 * the list and touch just the form. The database is written when OK is pressed and CheckSeasons
 * finds no fault.
 */
#include "masterdata/frmSaizons.h"

#include "platform/ui/ErrorGuard.h"

#include "platform/core/Dates.h"
#include "kit/WidgetControls.h"
#include "masterdata/Seasons.h"
#include "platform/ui/Dialogs.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSaizons::TfrmSaizons(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmSaizons"));
  setWindowTitle(QStringLiteral("Περίοδοι"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout();
  grid->addWidget(new QLabel(QStringLiteral("Από ημερομ"), this), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Έως ημερομ"), this), 0, 2);
  // The date arrays are used from index 1, so that k is the season number, the array index and the
  // grid row at once; grid row 0 holds the headings.
  for (int k = 1; k <= MaxSeasons; ++k) {
    grid->addWidget(new QLabel(QStringLiteral("Περίοδος %1").arg(k), this), k, 0);
    dtpFromDate[k] = MakeDateEdit(this, QStringLiteral("dtpFromDate%1").arg(k), QStringLiteral("dd/MM/yy"), true);
    dtpToDate[k] = MakeDateEdit(this, QStringLiteral("dtpToDate%1").arg(k), QStringLiteral("dd/MM/yy"), true);
    grid->addWidget(dtpFromDate[k], k, 1);
    grid->addWidget(dtpToDate[k], k, 2);
  }
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout();
  btInsert = MakeButton(this, QStringLiteral("btInsert"), QStringLiteral("Εισαγωγή"));
  btDelete = MakeButton(this, QStringLiteral("btDelete"), QStringLiteral("Διαγραφή"));
  btOK = MakeButton(this, QStringLiteral("btOK"), QStringLiteral("OK"));
  btOK->setDefault(true);
  buttons->addWidget(btInsert);
  buttons->addWidget(btDelete);
  buttons->addStretch();
  buttons->addWidget(btOK);
  layout->addLayout(buttons);
  Connect(btInsert, &QPushButton::clicked, this, [this] { btInsertClick(); });
  Connect(btDelete, &QPushButton::clicked, this, [this] { btDeleteClick(); });
  Connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
}

void TfrmSaizons::enableRow(int k, bool enabled) {
  dtpFromDate[k]->setEnabled(enabled);
  dtpToDate[k]->setEnabled(enabled);
}

void TfrmSaizons::FormShow() {
  rowsInUse_ = SeasonRowsInUse(Seasons);
  for (int k = 1; k <= MaxSeasons; ++k) {
    dtpFromDate[k]->setDate(Seasons[k].FromDate);
    dtpToDate[k]->setDate(Seasons[k].ToDate);
    enableRow(k, k <= rowsInUse_);
  }
}

void TfrmSaizons::btInsertClick() {
  if (rowsInUse_ == MaxSeasons) return;
  // The proposal is worked out from the last row in use, so it must be read before the count goes
  // up. With 2 rows in use, row 2 supplies the dates, then the count becomes 3 and row 3 is
  // enabled and filled.
  const TSeason next = NextSeasonRow({dtpFromDate[rowsInUse_]->date(), dtpToDate[rowsInUse_]->date()});
  ++rowsInUse_;
  enableRow(rowsInUse_, true);
  dtpFromDate[rowsInUse_]->setDate(next.FromDate);
  dtpToDate[rowsInUse_]->setDate(next.ToDate);
}

void TfrmSaizons::btDeleteClick() {
  // The first row always stays, which also keeps btInsertClick supplied with a row to continue
  // from.
  if (rowsInUse_ == 1) return;
  enableRow(rowsInUse_, false);
  // The row is emptied while rowsInUse_ still points at it, so the count goes down last.
  dtpFromDate[rowsInUse_]->setDate(DayZero());
  dtpToDate[rowsInUse_]->setDate(DayZero());
  --rowsInUse_;
}

void TfrmSaizons::btOKClick() {
  QList<TSeason> rows;
  // Disabled rows are left out. The list counts from 0, so with 3 rows in use form rows 1 to 3
  // become entries 0 to 2.
  for (int k = 1; k <= rowsInUse_; ++k) rows << TSeason{dtpFromDate[k]->date(), dtpToDate[k]->date()};
  const QString fault = CheckSeasons(rows);
  if (!fault.isEmpty()) {
    ShowMessage(fault);
    return;
  }
  // If SaveSeasons returns false, the window stays open with the dates as entered.
  if (SaveSeasons(db_, rows)) accept();
}
