/*
 * Works out a sheet of room prices after the typed percentages, and shows or prints it. A change
 * of set, year, percentage or discount tick ends in dblcbRatesSetNamesSelect, which reads the
 * boxes into discounts_, blanks the grid and fills it from rates read anew. The ticks of the two
 * season groups first set EarlyBookingEnabled or DiscountsEnabled, and readDiscounts goes by these
 * flags. Printing does not use the grid: it reads the boxes and the rates once more.
 */
#include "masterdata/frmRatesDiscount.h"

#include "masterdata/WidgetRatesGrid.h"

#include "data/Caches.h"
#include "masterdata/frmRatesShow.h"
#include "platform/print/PrintFrame.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetFocus.h"
#include "kit/WidgetLookupCombo.h"
#include "kit/WidgetPrinterButton.h"
#include "platform/ui/WidgetModal.h"
#include "platform/core/Clock.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A percentage of 0 to 99, as the sheet's boxes take it.
QSpinBox* percentBox(QWidget* parent, const QString& name) {
  QSpinBox* box = MakeSpinEdit(parent, name, 0, 99);
  box->setAlignment(Qt::AlignRight);
  box->setFixedWidth(80);
  return box;
}
}  // namespace

TfrmRatesDiscount::TfrmRatesDiscount(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmRatesDiscount"));
  setWindowTitle(QStringLiteral("Εκπτώσεις τιμών"));
  setMinimumWidth(600);
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout();
  dblcbRatesSetNames = MakeLookupCombo(this, QStringLiteral("dblcbRatesSetNames"));
  dblcbRatesSetNames->setMinimumWidth(200);
  edYear = MakeSpinEdit(this, QStringLiteral("edYear"), 2019, 2100, 2019);
  edYear->setAlignment(Qt::AlignRight);
  edNonRef = percentBox(this, QStringLiteral("edNonRef"));
  edOpaque = percentBox(this, QStringLiteral("edOpaque"));
  edCommission = percentBox(this, QStringLiteral("edCommission"));
  txtMainDiscounts = MakeToolButton(this, QStringLiteral("txtMainDiscounts"), QStringLiteral("X"));
  cbCumulative = MakeCheckBox(this, QStringLiteral("cbCumulative"), QStringLiteral("Συσωρευτικά"));
  cbPDF = MakeCheckBox(this, QStringLiteral("cbPDF"), QStringLiteral("PDF"));
  imgPrinter = new TPrinterButton(QStringLiteral("imgPrinter"), QStringLiteral("Εκτύπωση"), this);
  top->addWidget(new QLabel(QStringLiteral("Σετ τιμών"), this));
  top->addWidget(dblcbRatesSetNames);
  top->addWidget(MakeFieldLabel(this, QStringLiteral("Χρόνος"), edYear));
  top->addWidget(edYear);
  top->addWidget(MakeFieldLabel(this, QStringLiteral("Non Ref"), edNonRef));
  top->addWidget(edNonRef);
  top->addWidget(MakeFieldLabel(this, QStringLiteral("Opaque"), edOpaque));
  top->addWidget(edOpaque);
  top->addWidget(MakeFieldLabel(this, QStringLiteral("Προμήθεια"), edCommission));
  top->addWidget(edCommission);
  top->addWidget(txtMainDiscounts);
  top->addWidget(cbCumulative);
  top->addStretch();
  top->addWidget(cbPDF);
  top->addWidget(imgPrinter);
  layout->addLayout(top);

  // The season boxes stand under their season columns; the hidden ones take no room, so each
  // "X" follows the last visible box.
  auto* seasons = new QHBoxLayout();
  auto* ebRow = new QHBoxLayout();
  auto* discRow = new QHBoxLayout();
  cbEarlyBooking = MakeCheckBox(this, QStringLiteral("cbEarlyBooking"), QStringLiteral("Early Booking"));
  // Checked before the signals are connected, so no recompute runs here; the state matches
  // EarlyBookingEnabled and DiscountsEnabled, which both start as true.
  cbEarlyBooking->setChecked(true);
  cbEarlyBooking->setFixedWidth(300);
  cbDiscounts = MakeCheckBox(this, QStringLiteral("cbDiscounts"), QStringLiteral("Έκπτωση"));
  cbDiscounts->setChecked(true);
  cbDiscounts->setFixedWidth(300);
  ebRow->addWidget(cbEarlyBooking);
  discRow->addWidget(cbDiscounts);
  for (int n = 1; n <= MaxSeasons; ++n) {
    edEarlyBooking[n] = percentBox(this, QStringLiteral("edEarlyBooking%1").arg(n));
    edDiscount[n] = percentBox(this, QStringLiteral("edDiscount%1").arg(n));
    // Under the rates' season columns, in the row of their tick.
    SetFieldCaption(edEarlyBooking[n], QStringLiteral("Early Booking περιόδου %1").arg(n));
    SetFieldCaption(edDiscount[n], QStringLiteral("Έκπτωση περιόδου %1").arg(n));
    // Only the first season shows until FormShow knows how many are in use.
    edEarlyBooking[n]->setVisible(n == 1);
    edDiscount[n]->setVisible(n == 1);
    ebRow->addWidget(edEarlyBooking[n]);
    discRow->addWidget(edDiscount[n]);
  }
  txtEarlyBooking = MakeToolButton(this, QStringLiteral("txtEarlyBooking"), QStringLiteral("X"));
  txtDiscounts = MakeToolButton(this, QStringLiteral("txtDiscounts"), QStringLiteral("X"));
  ebRow->addWidget(txtEarlyBooking);
  ebRow->addStretch();
  discRow->addWidget(txtDiscounts);
  discRow->addStretch();
  auto* boxes = new QVBoxLayout();
  boxes->addLayout(ebRow);
  boxes->addLayout(discRow);
  seasons->addLayout(boxes);
  layout->addLayout(seasons);

  auto* remarks = new QHBoxLayout();
  edRemarks = MakeTextEdit(this, QStringLiteral("edRemarks"), 0);
  remarks->addWidget(new QLabel(QStringLiteral("Παρατηρήσεις"), this));
  remarks->addWidget(edRemarks);
  layout->addLayout(remarks);

  grdRates = MakeRatesGrid(this);
  layout->addWidget(grdRates);

  // Shared by the plain inputs. The two group ticks have their own handlers, since they must set
  // their flag before the sheet is computed.
  auto recompute = [this] { dblcbRatesSetNamesSelect(); };
  Connect(dblcbRatesSetNames, &QComboBox::currentIndexChanged, this, recompute);
  for (int n = 1; n <= MaxSeasons; ++n) {
    Connect(edEarlyBooking[n], &QSpinBox::valueChanged, this, recompute);
    Connect(edDiscount[n], &QSpinBox::valueChanged, this, recompute);
  }
  for (QSpinBox* box : {edNonRef, edOpaque, edCommission}) Connect(box, &QSpinBox::valueChanged, this, recompute);
  Connect(cbCumulative, &QCheckBox::toggled, this, recompute);
  Connect(cbEarlyBooking, &QCheckBox::toggled, this, [this] { cbEarlyBookingChange(); });
  Connect(cbDiscounts, &QCheckBox::toggled, this, [this] { cbDiscountsChange(); });
  Connect(txtEarlyBooking, &QToolButton::clicked, this, [this] { txtEarlyBookingClick(); });
  Connect(txtDiscounts, &QToolButton::clicked, this, [this] { txtDiscountsClick(); });
  Connect(txtMainDiscounts, &QToolButton::clicked, this, [this] { txtMainDiscountsClick(); });
  Connect(imgPrinter, &QToolButton::clicked, this, [this] { imgPrinterClick(); });
  Connect(edYear, &QSpinBox::valueChanged, this, recompute);
}

void TfrmRatesDiscount::setCell(int column, int row, const QString& text) { SetRatesCell(grdRates, column, row, text); }

void TfrmRatesDiscount::FormShow() {
  RunShowingErrors([this] {
    LayOutRatesGrid(grdRates, db_);
    for (int n = 1; n <= MaxSeasons; ++n) {
      // Season 1 always keeps its boxes. With a SeasonCount of 3, seasons 1 to 3 are shown and the
      // later ones hidden.
      const bool used = n == 1 || SeasonCount >= n;
      edEarlyBooking[n]->setVisible(used);
      edDiscount[n]->setVisible(used);
    }
    // Filling the list and setting the year would each start a recompute. Both blockers last to
    // the end of this lambda, and the single call after it fills the sheet once.
    const QSignalBlocker quiet(dblcbRatesSetNames);
    const QSignalBlocker quietYear(edYear);
    dblcbRatesSetNames->setEntries(ListRateSets(db_));
    dblcbRatesSetNames->selectFirst();
    edYear->setValue(Today().year());
  });
  dblcbRatesSetNamesSelect();
  FitRatesWindow(this, grdRates, 1100);
}

void TfrmRatesDiscount::readDiscounts() {
  // Begins from a fresh record, so a group that is switched off keeps no percentages of an earlier
  // read. Example: with 10 in edEarlyBooking1 and the tick off, the 10 stays in the box but does
  // not reach discounts_; ticking again brings it back.
  discounts_ = TRatesDiscounts{};
  discounts_.NonRefPercent = edNonRef->value();
  discounts_.OpaquePercent = edOpaque->value();
  discounts_.CommissionPercent = edCommission->value();
  discounts_.CumulativeDiscounts = cbCumulative->isChecked();
  // The boxes of hidden seasons are read as well, whatever they hold.
  for (int n = 1; n <= MaxSeasons; ++n) {
    if (EarlyBookingEnabled) discounts_.EarlyBookingPercent[n] = edEarlyBooking[n]->value();
    if (DiscountsEnabled) discounts_.DiscountPercent[n] = edDiscount[n]->value();
  }
}

void TfrmRatesDiscount::dblcbRatesSetNamesSelect() {
  readDiscounts();
  // Blanks the prices before anything can return or fail, so those of another set or year never
  // stay under the new choice. Row 0 is left alone because it holds the titles.
  for (int row = 1; row <= RoomTypeCount; ++row)
    for (int s = 1; s <= MaxSeasons; ++s) setCell(s, row, QString());
  const auto setId = dblcbRatesSetNames->keyValue();
  if (!setId) return;
  RunShowingErrors([&] {
    // The sheet's rows and cells count from 0, the grid's from 1 after its titles:
    // sheet[0].cells[0] goes to column 1, row 1.
    const QList<TRatesDiscountRow> sheet = RatesDiscountSheet(ReadRatesView(db_, *setId, edYear->value()), discounts_);
    for (int row = 1; row <= sheet.size(); ++row)
      for (int s = 1; s <= MaxSeasons; ++s) setCell(s, row, sheet[row - 1].cells[s - 1]);
  });
}

void TfrmRatesDiscount::cbEarlyBookingChange() {
  // The flag has to change before the recompute below, because readDiscounts looks at the flag and
  // not at the tick. The boxes are only disabled and keep their numbers.
  EarlyBookingEnabled = cbEarlyBooking->isChecked();
  txtEarlyBooking->setEnabled(EarlyBookingEnabled);
  for (QSpinBox* box : edEarlyBooking) box->setEnabled(EarlyBookingEnabled);
  dblcbRatesSetNamesSelect();
}

void TfrmRatesDiscount::cbDiscountsChange() {
  // Same order as for early booking: flag first, recompute last.
  DiscountsEnabled = cbDiscounts->isChecked();
  txtDiscounts->setEnabled(DiscountsEnabled);
  for (QSpinBox* box : edDiscount) box->setEnabled(DiscountsEnabled);
  dblcbRatesSetNamesSelect();
}

void TfrmRatesDiscount::txtEarlyBookingClick() {
  // A spin box signals only a real change, so each box that was not 0 recomputes the sheet by
  // itself: three filled boxes give three recomputes, and a row of zeros gives none.
  for (QSpinBox* box : edEarlyBooking) box->setValue(0);
}

void TfrmRatesDiscount::txtDiscountsClick() {
  // Takes in the hidden seasons too, so no percentage is left where it cannot be seen.
  for (QSpinBox* box : edDiscount) box->setValue(0);
}

void TfrmRatesDiscount::txtMainDiscountsClick() {
  // Clears only the three percentages that hold for the whole sheet; the season boxes keep theirs.
  for (QSpinBox* box : {edNonRef, edOpaque, edCommission}) box->setValue(0);
}

void TfrmRatesDiscount::imgPrinterClick() {
  const auto setId = dblcbRatesSetNames->keyValue();
  if (!setId) return;
  // Rates are read again for the printout, so it can differ from the grid if they were changed
  // since the last recompute.
  readDiscounts();
  RunShowingErrors([&] {
    const QStringList lines = RatesDiscountLines(dblcbRatesSetNames->currentText(), edYear->value(), edRemarks->text(),
                                                 discounts_, ReadRatesView(db_, *setId, edYear->value()));
    if (!lines.isEmpty()) PrintLines(cbPDF->isChecked(), QStringLiteral("Rates Discount"), true, false, lines);
  });
}

void RegisterRatesDiscountOpener(DbConnection& db) {
  // The stored function keeps a reference to db, so the connection must outlive every use of the
  // button. The window is a local object and is gone once ShowModal returns.
  TfrmRatesShow::DiscountsOpener() = [&db](QWidget* owner) {
    TfrmRatesDiscount frmRatesDiscount(db, owner);
    ShowModal(frmRatesDiscount);
  };
}
