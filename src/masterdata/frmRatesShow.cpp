/*
 * Shows the season prices of one rate set and year in a grid and prints them. The combo and the
 * year box both lead to dblcbRatesSetNamesSelect, which empties the price cells and reads them
 * again from the database. FormShow has to lay out the grid before that happens, since the cells
 * need their rows and columns. Printing does its own read with the same set and year.
 */
#include "masterdata/frmRatesShow.h"

#include "data/Caches.h"
#include "masterdata/Rates.h"
#include "masterdata/WidgetRatesGrid.h"
#include "platform/print/PrintFrame.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetLookupCombo.h"
#include "kit/WidgetPrinterButton.h"
#include "platform/core/Clock.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The function-local static gives the program one shared opener, built at the first call. It is
// returned by reference, so assigning to the result installs the opener.
std::function<void(QWidget*)>& TfrmRatesShow::DiscountsOpener() {
  static std::function<void(QWidget*)> opener;
  return opener;
}

TfrmRatesShow::TfrmRatesShow(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmRatesShow"));
  setWindowTitle(QStringLiteral("Προβολή τιμών"));
  setMinimumWidth(600);
  auto* layout = new QVBoxLayout(this);

  auto* pnlTouroper = new QFrame(this);
  pnlTouroper->setObjectName(QStringLiteral("pnlTouroper"));
  pnlTouroper->setFixedHeight(64);
  // Without this the frame does not paint its own background, and the palette colour below may not
  // show.
  pnlTouroper->setAutoFillBackground(true);
  QPalette palette = pnlTouroper->palette();
  palette.setColor(QPalette::Window, QColor(0xB7, 0xE9, 0xFF));  // 16771255 = 0x00FFE9B7 (BGR)
  pnlTouroper->setPalette(palette);
  auto* top = new QHBoxLayout(pnlTouroper);
  dblcbRatesSetNames = MakeLookupCombo(pnlTouroper, QStringLiteral("dblcbRatesSetNames"));
  dblcbRatesSetNames->setMinimumWidth(200);
  edYear = MakeSpinEdit(pnlTouroper, QStringLiteral("edYear"), 2019, 2100, 2019);
  edYear->setAlignment(Qt::AlignRight);
  btDiscounts = MakeButton(pnlTouroper, QStringLiteral("btDiscounts"), QStringLiteral("Εκπτώσεις"));
  // Decided once, while the window is built: an opener installed later enables the button in
  // windows built after that, not in this one.
  btDiscounts->setEnabled(bool(DiscountsOpener()));
  cbPDF = MakeCheckBox(pnlTouroper, QStringLiteral("cbPDF"), QStringLiteral("PDF"));
  imgPrinter = new TPrinterButton(QStringLiteral("imgPrinter"), QStringLiteral("Εκτύπωση"), pnlTouroper);
  top->addWidget(new QLabel(QStringLiteral("Σετ τιμών"), pnlTouroper));
  top->addWidget(dblcbRatesSetNames);
  top->addWidget(MakeFieldLabel(pnlTouroper, QStringLiteral("Χρόνος"), edYear));
  top->addWidget(edYear);
  top->addStretch();
  top->addWidget(btDiscounts);
  top->addWidget(cbPDF);
  top->addWidget(imgPrinter);
  layout->addWidget(pnlTouroper);

  // The client panel that holds the grid.
  auto* pnlRates = new QFrame(this);
  pnlRates->setObjectName(QStringLiteral("pnlRates"));
  auto* client = new QVBoxLayout(pnlRates);
  client->setContentsMargins(0, 0, 0, 0);
  grdRates = MakeRatesGrid(pnlRates);
  client->addWidget(grdRates);
  layout->addWidget(pnlRates, 1);

  Connect(dblcbRatesSetNames, &QComboBox::currentIndexChanged, this, [this] { dblcbRatesSetNamesSelect(); });
  Connect(edYear, &QSpinBox::valueChanged, this, [this] {
    // The first change of the year, before any set is chosen, chooses the first set.
    if (!dblcbRatesSetNames->keyValue()) dblcbRatesSetNames->selectFirst();
    // Needed because a new year leaves the combo's index as it was, so no signal from the combo
    // would refill the grid.
    dblcbRatesSetNamesSelect();
  });
  Connect(imgPrinter, &QToolButton::clicked, this, [this] { imgPrinterClick(); });
  Connect(btDiscounts, &QPushButton::clicked, this, [this] { btDiscountsClick(); });
}

void TfrmRatesShow::setCell(int column, int row, const QString& text) { SetRatesCell(grdRates, column, row, text); }

void TfrmRatesShow::FormShow() {
  RunShowingErrors([this] {
    LayOutRatesGrid(grdRates, db_);
    dblcbRatesSetNames->setEntries(ListRateSets(db_));
    // Keeps valueChanged silent while the current year is set. Its handler would otherwise choose
    // a set and fill the grid before FormShow reaches that step. The blocker ends with this block,
    // so later changes by the user get through.
    const QSignalBlocker quiet(edYear);
    edYear->setValue(Today().year());
  });
  dblcbRatesSetNames->selectFirst();
  // An empty combo has no index to change to and sends no signal, so the price cells are cleared
  // by a direct call.
  if (dblcbRatesSetNames->count() == 0) dblcbRatesSetNamesSelect();
  FitRatesWindow(this, grdRates, 1100);
}

// Clearing comes first, so a season or room type without a stored price row shows blank and not
// the price of the set or year shown before. Prices sit in columns 1 to 9 and rows 1 to
// RoomTypeCount.
void TfrmRatesShow::dblcbRatesSetNamesSelect() {
  for (int row = 1; row <= RoomTypeCount; ++row)
    for (int s = 1; s <= 9; ++s) setCell(s, row, QString());
  const auto setId = dblcbRatesSetNames->keyValue();
  if (!setId) return;
  RunShowingErrors([&] {
    // Each price row goes beside its own room type, whatever the order of the two lists.
    for (const TRatesViewRow& r : ReadRatesView(db_, *setId, edYear->value())) {
      const int row = RoomTypeIndex(r.rates.room_type_id);
      // Row 0 holds the titles, so an index of 0 must not be written to.
      if (row == 0) continue;
      // SeasonFields counts from 0 and the columns from 1: column 1 takes SeasonFields[0] and
      // column 9 takes SeasonFields[8].
      for (int s = 1; s <= 9; ++s) setCell(s, row, RatesCellText(r.rates.*TRates::SeasonFields[s - 1]));
    }
  });
}

void TfrmRatesShow::imgPrinterClick() {
  const auto setId = dblcbRatesSetNames->keyValue();
  if (!setId) return;
  RunShowingErrors([&] {
    // The prices are read anew and not taken from the cells, so the print can hold a change stored
    // since the grid was filled.
    const QStringList lines =
        RoomRatesLines(dblcbRatesSetNames->currentText(), edYear->value(), ReadRatesView(db_, *setId, edYear->value()));
    PrintLines(cbPDF->isChecked(), QStringLiteral("Room Rates"), true, false, lines);
  });
}

void TfrmRatesShow::btDiscountsClick() {
  if (DiscountsOpener()) DiscountsOpener()(this);
}
