#include "masterdata/frmRatesShow.h"

#include "data/Caches.h"
#include "masterdata/Rates.h"
#include "masterdata/WidgetRatesGrid.h"
#include "platform/print/PrintFrame.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetLookupCombo.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

std::function<void(QWidget*)>& TfrmRatesShow::DiscountsOpener() {
  static std::function<void(QWidget*)> opener;
  return opener;
}

TfrmRatesShow::TfrmRatesShow(DbConnection& db, QWidget* parent) : QDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmRatesShow"));
  setWindowTitle(QStringLiteral("Προβολή τιμών"));
  setMinimumWidth(600);
  auto* layout = new QVBoxLayout(this);

  auto* pnlTouroper = new QFrame(this);
  pnlTouroper->setObjectName(QStringLiteral("pnlTouroper"));
  pnlTouroper->setFixedHeight(64);
  pnlTouroper->setAutoFillBackground(true);
  QPalette palette = pnlTouroper->palette();
  palette.setColor(QPalette::Window, QColor(0xB7, 0xE9, 0xFF));  // 16771255 = 0x00FFE9B7 (BGR)
  pnlTouroper->setPalette(palette);
  auto* top = new QHBoxLayout(pnlTouroper);
  dblcbRatesSetNames = new TLookupCombo(pnlTouroper);
  dblcbRatesSetNames->setObjectName(QStringLiteral("dblcbRatesSetNames"));
  dblcbRatesSetNames->setMinimumWidth(200);
  edYear = new QSpinBox(pnlTouroper);
  edYear->setObjectName(QStringLiteral("edYear"));
  edYear->setRange(2019, 2100);
  edYear->setAlignment(Qt::AlignRight);
  btDiscounts = new QPushButton(QStringLiteral("Εκπτώσεις"), pnlTouroper);
  btDiscounts->setObjectName(QStringLiteral("btDiscounts"));
  btDiscounts->setEnabled(bool(DiscountsOpener()));
  cbPDF = new QCheckBox(QStringLiteral("PDF"), pnlTouroper);
  cbPDF->setObjectName(QStringLiteral("cbPDF"));
  imgPrinter = new QToolButton(pnlTouroper);
  imgPrinter->setObjectName(QStringLiteral("imgPrinter"));
  imgPrinter->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  imgPrinter->setToolTip(QStringLiteral("Εκτύπωση"));
  imgPrinter->setAutoRaise(true);
  top->addWidget(new QLabel(QStringLiteral("Σετ τιμών"), pnlTouroper));
  top->addWidget(dblcbRatesSetNames);
  top->addWidget(new QLabel(QStringLiteral("Χρόνος"), pnlTouroper));
  top->addWidget(edYear);
  top->addStretch();
  top->addWidget(btDiscounts);
  top->addWidget(cbPDF);
  top->addWidget(imgPrinter);
  layout->addWidget(pnlTouroper);

  grdRates = MakeRatesGrid(this);
  layout->addWidget(grdRates);

  Connect(dblcbRatesSetNames, &QComboBox::currentIndexChanged, this, [this] { dblcbRatesSetNamesSelect(); });
  Connect(edYear, &QSpinBox::valueChanged, this, [this] {
    // The first change of the year, before any set is chosen, chooses the first set.
    if (!dblcbRatesSetNames->keyValue()) dblcbRatesSetNames->selectFirst();
    dblcbRatesSetNamesSelect();
  });
  Connect(imgPrinter, &QToolButton::clicked, this, [this] { imgPrinterClick(); });
  Connect(btDiscounts, &QPushButton::clicked, this, [this] { btDiscountsClick(); });
  FormShow();
}

void TfrmRatesShow::setCell(int column, int row, const QString& text) { SetRatesCell(grdRates, column, row, text); }

void TfrmRatesShow::FormShow() {
  RunShowingErrors([this] {
    LayOutRatesGrid(grdRates, db_);
    resize(1100, 38 * grdRates->rowCount());
    dblcbRatesSetNames->setEntries(ListRateSets(db_));
    const QSignalBlocker quiet(edYear);
    edYear->setValue(QDate::currentDate().year());
  });
  dblcbRatesSetNames->selectFirst();
  if (dblcbRatesSetNames->count() == 0) dblcbRatesSetNamesSelect();
}

void TfrmRatesShow::dblcbRatesSetNamesSelect() {
  for (int row = 1; row <= RoomTypeCount; ++row)
    for (int s = 1; s <= 9; ++s) setCell(s, row, QString());
  const auto setId = dblcbRatesSetNames->keyValue();
  if (!setId) return;
  RunShowingErrors([&] {
    // Each price row goes beside its own room type, whatever the order of the two lists.
    for (const TRatesViewRow& r : ReadRatesView(db_, *setId, edYear->value())) {
      const int row = RoomTypeIndex(r.rates.room_type_id);
      if (row == 0) continue;
      for (int s = 1; s <= 9; ++s) setCell(s, row, RatesCellText(r.rates.*TRates::SeasonFields[s - 1]));
    }
  });
}

void TfrmRatesShow::imgPrinterClick() {
  const auto setId = dblcbRatesSetNames->keyValue();
  if (!setId) return;
  RunShowingErrors([&] {
    const QStringList lines =
        RoomRatesLines(dblcbRatesSetNames->currentText(), edYear->value(), ReadRatesView(db_, *setId, edYear->value()));
    PrintLines(cbPDF->isChecked(), QStringLiteral("Room Rates"), true, false, lines);
  });
}

void TfrmRatesShow::btDiscountsClick() {
  if (DiscountsOpener()) DiscountsOpener()(this);
}
