/*
 * Shows one year's revenues in a grid that can be sorted three ways. CalcRevenues reads a year
 * into revenues_ and returns to the alphabetical order; the sort buttons then only reorder that
 * stored result, without another reading.
 */
#include "reports/frmBookingsRevenues.h"

#include "kit/TextGridModel.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetHoverBold.h"
#include "kit/WidgetMenuEntries.h"
#include "platform/core/Clock.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/OpenRevenueReports.h"
#include "reports/WidgetRevenueGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

TfrmBookingsRevenues::TfrmBookingsRevenues(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmBookingsRevenues"));
  setWindowTitle(QStringLiteral("Έσοδα"));
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout();
  edYear = MakeSpinEdit(this, QStringLiteral("edYear"), 1990, 9999, Today().year());
  bar->addWidget(MakeFieldLabel(this, QStringLiteral("Χρόνος"), edYear));
  bar->addWidget(edYear);
  bar->addSpacing(20);
  bar->addWidget(
      MakeRadioButtons(this, {},
                       {{&rbSortAlpha, QStringLiteral("rbSortAlpha"), QStringLiteral("Αλφαβητική ταξινόμηση")},
                        {&rbSortAsc, QStringLiteral("rbSortAsc"), QStringLiteral("Αύξουσα ταξινόμηση")},
                        {&rbSortDesc, QStringLiteral("rbSortDesc"), QStringLiteral("Φθίνουσα ταξινόμηση")}}));
  bar->addStretch();
  layout->addLayout(bar);

  strgrdLogistics = MakeRevenueGrid(this, grid_);
  layout->addWidget(strgrdLogistics);
  resize(620, 480);

  Connect(edYear, &QSpinBox::valueChanged, this, [this](int year) { CalcRevenues(year); });
  const auto onSort = [this](QRadioButton* b, TRevenueSort sort) {
    // Choosing another button toggles two of them, one off and one on; acting only on the latter
    // fills the grid once.
    Connect(b, &QRadioButton::toggled, this, [this, sort](bool on) {
      if (on) FillRevenuesGrid(sort);
    });
    BoldWhileHovered(b);
  };
  onSort(rbSortAlpha, TRevenueSort::Alpha);
  onSort(rbSortAsc, TRevenueSort::Ascending);
  onSort(rbSortDesc, TRevenueSort::Descending);
}

// From November on the next year is opened: 31 October 2023 gives 2023, 1 November 2023 gives
// 2024.
int TfrmBookingsRevenues::OpeningYear(const QDate& today) { return today.year() + (today.month() >= 11 ? 1 : 0); }

void TfrmBookingsRevenues::FormShow() {
  {
    // The opening year is computed once, below, whether or not the spin box already held it.
    const QSignalBlocker quiet(edYear);
    edYear->setValue(OpeningYear(Today()));
  }
  CalcRevenues(edYear->value());
}

void TfrmBookingsRevenues::CalcRevenues(int year) {
  BusyCursor busy;
  revenues_ = ReadRevenues(db_, year);
  {
    // Silenced so that checking the button does not fill the grid as well. The explicit call below
    // is needed anyway, since a button that is already checked would not toggle.
    const QSignalBlocker quiet(rbSortAlpha);
    rbSortAlpha->setChecked(true);
  }
  FillRevenuesGrid(TRevenueSort::Alpha);
  // The widths are set at each reading of a year, not when the order changes.
  strgrdLogistics->setColumnWidth(0, 200);
  for (int c = 1; c <= 3; ++c) strgrdLogistics->setColumnWidth(c, 110);
}

void TfrmBookingsRevenues::FillRevenuesGrid(TRevenueSort sort) {
  // Sorts the stored rows in place, so revenues_ keeps the last chosen order until the next
  // reading.
  SortRevenues(revenues_.Listed, sort);
  grid_->setCells(RevenueCells(revenues_));
}

void OpenBookingsRevenues(QWidget* owner, DbConnection& db) { OpenModal<TfrmBookingsRevenues>(owner, db); }
