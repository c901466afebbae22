/*
 * Shows how one month's guests divide between two hotels, as whole percentages. FormShow picks the
 * opening month and fills in the hotel names, then calls cbxMonthSelect, which also answers each
 * choice by the user. That method reads the counts from the database, turns them into shares and
 * writes both results and the note.
 */
#include "accounting/frmCleaningPercentage.h"

#include "accounting/OpenBalances.h"
#include "common/ParamsHotel.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetMenuEntries.h"
#include "platform/ui/ErrorGuard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

TfrmCleaningPercentage::TfrmCleaningPercentage(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmCleaningPercentage"));
  setWindowTitle(QStringLiteral("Ποσοστά πελατών"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout();
  cbxMonth = MakeComboBox(this, QStringLiteral("cbxMonth"), MonthListItems());
  cbxMonth->setMaxVisibleItems(12);
  PlaceUnderCaption(*grid, 0, 0, QStringLiteral("Μήνας"), cbxMonth, 2);
  txtHotel1 = MakeLabel(this, QStringLiteral("txtHotel1"), {}, true);
  txtHotel2 = MakeLabel(this, QStringLiteral("txtHotel2"), {}, true);
  txtResultHotel1 = MakeLabel(this, QStringLiteral("txtResultHotel1"), QStringLiteral("0"), true);
  txtResultHotel2 = MakeLabel(this, QStringLiteral("txtResultHotel2"), QStringLiteral("0"), true);
  // The shares are set six points larger than the label font, so they stand out from the hotel
  // names above them.
  for (QLabel* l : {txtResultHotel1, txtResultHotel2}) {
    QFont f = l->font();
    f.setPointSize(f.pointSize() + 6);
    l->setFont(f);
  }
  // Each text fills its cell and is centred in it, so a longer name or share never gets cut.
  for (QLabel* l : {txtHotel1, txtHotel2, txtResultHotel1, txtResultHotel2}) l->setAlignment(Qt::AlignCenter);
  grid->addWidget(txtHotel1, 2, 0);
  grid->addWidget(txtHotel2, 2, 1);
  grid->addWidget(txtResultHotel1, 3, 0);
  grid->addWidget(txtResultHotel2, 3, 1);
  grid->setColumnMinimumWidth(0, 160);
  grid->setColumnMinimumWidth(1, 160);
  layout->addLayout(grid);
  lblNote = MakeLabel(this, QStringLiteral("lblNote"), {});
  lblNote->setWordWrap(true);
  layout->addWidget(lblNote);

  Connect(cbxMonth, &QComboBox::activated, this, [this] { cbxMonthSelect(); });
}

void TfrmCleaningPercentage::FormShow() {
  {
    // The month is set silently and cbxMonthSelect is called once below, after the hotel names are
    // in place.
    const QSignalBlocker block(cbxMonth);
    cbxMonth->setCurrentIndex(PreviousMonthItem(Today));
  }
  txtHotel1->setText(Hotel1Data[1]);
  txtHotel2->setText(Hotel2Data[1]);
  cbxMonthSelect();
}

void TfrmCleaningPercentage::cbxMonthSelect() {
  // List items count from 0 and months from 1, so March, item 2, is read as month 3. The year is
  // always that of Today, whichever month is chosen.
  const TGuestCounts counts = ReadMonthGuests(db_, Today.year(), cbxMonth->currentIndex() + 1);
  const TGuestShares shares = GuestShares(counts);
  txtResultHotel1->setText(QString::number(shares.Hotel1) + QStringLiteral("%"));
  txtResultHotel2->setText(QString::number(shares.Hotel2) + QStringLiteral("%"));
  // The note is set on every choice, so the text for an earlier month never stays under new
  // shares.
  lblNote->setText(GuestSharesNote(counts));
}

void OpenCleaningPercentage(QWidget* owner, DbConnection& db) { OpenModal<TfrmCleaningPercentage>(owner, db); }
