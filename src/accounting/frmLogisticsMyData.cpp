/*
 * Computes net prices per night from the gross prices of a booking's lines and offers them for
 * copying. SetData stores the input before the showing, FormShow spreads it over the rows, and
 * CalcNetPrices fills in the net prices and totals. Editing a gross price empties the results that
 * depended on it until the next calculation. The arrays of widgets and of input share one index,
 * and LineUsed decides which rows take part.
 */
#include "accounting/frmLogisticsMyData.h"

#include "accounting/OpenLogisticsMyData.h"
#include "common/ParamsGeneral.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetMoneyEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
QString Numbered(const char* name, int line) { return QString::fromLatin1(name) + QString::number(line + 1); }

// The highest gross price a line takes: a room's price for a whole stay of many nights.
const Money MaxGrossPrice = Money::fromString(QStringLiteral("999999.99"));
}  // namespace

TfrmLogisticsMyData::TfrmLogisticsMyData(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmLogisticsMyData"));
  setWindowTitle(QStringLiteral("MyData"));
  auto* main = new QVBoxLayout(this);
  lbDays = MakeLabel(this, QStringLiteral("lbDays"), QStringLiteral("Ημέρες :   "), true);
  main->addWidget(lbDays);
  auto* grid = new QGridLayout;
  main->addLayout(grid);
  const int amountWidth = fontMetrics().horizontalAdvance(QStringLiteral("000000.00")) + 20;
  const int shortWidth = fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 20;
  const QString titles[] = {QStringLiteral("Δτρ"), QStringLiteral("Δωμ"), QStringLiteral("Μικτή αξία\nΚράτησης"),
                            QStringLiteral("Καθαρή αξία\nΔωματίου")};
  for (int c = 0; c < 4; ++c) {
    auto* t = MakeLabel(this, {}, titles[c]);
    t->setAlignment(Qt::AlignCenter);
    grid->addWidget(t, 0, c + 1);
  }
  for (int n = 0; n < TaxBooksLines; ++n) {
    const size_t i = size_t(n);
    edBoard[i] = MakeReadOnlyEdit(this, Numbered("edBoard", n), {.fixedWidth = shortWidth});
    edRooms[i] = MakeReadOnlyEdit(this, Numbered("edRooms", n), {.fixedWidth = shortWidth});
    for (QLineEdit* e : {edBoard[i], edRooms[i]}) e->setAlignment(Qt::AlignCenter);
    // Holds two decimals, in a range from the default amount up to MaxGrossPrice.
    edGrossPrice[i] = MakeMoneyEdit(this, Numbered("edGrossPrice", n), Money(), MaxGrossPrice, 2);
    edGrossPrice[i]->setAlignment(Qt::AlignRight);
    edGrossPrice[i]->setFixedWidth(amountWidth);
    edGrossPrice[i]->setCaption(QStringLiteral("Μικτή αξία της γραμμής %1").arg(n + 1));
    edNetPrice[i] = new QLineEdit(this);
    edNetPrice[i]->setObjectName(Numbered("edNetPrice", n));
    edNetPrice[i]->setAlignment(Qt::AlignRight);
    edNetPrice[i]->setFixedWidth(amountWidth);
    // The Tab key passes over the net price, while a click still gives it the focus so that text
    // can be selected.
    edNetPrice[i]->setFocusPolicy(Qt::ClickFocus);
    btCopy[i] = MakeButton(this, Numbered("btCopy", n), QStringLiteral("Αντιγραφή"));
    // Keeps Enter from pressing a copy button, so that it goes to btCalc, the default button of
    // the window.
    btCopy[i]->setAutoDefault(false);
    grid->addWidget(edBoard[i], n + 1, 1);
    grid->addWidget(edRooms[i], n + 1, 2);
    grid->addWidget(edGrossPrice[i], n + 1, 3);
    grid->addWidget(edNetPrice[i], n + 1, 4);
    grid->addWidget(btCopy[i], n + 1, 5);
    // The textChanged signal also fires when code sets the text, so FormShow and CalcNetPrices
    // have to allow for it.
    Connect(edGrossPrice[i], &QLineEdit::textChanged, this, [this, n] { edGrossPriceChange(n); });
    Connect(btCopy[i], &QPushButton::clicked, this, [this, n] { btCopyClick(n); });
  }
  // Row 0 holds the titles and the lines take rows 1 to TaxBooksLines, which puts the totals one
  // row below.
  const int totals = TaxBooksLines + 1;
  grid->addWidget(MakeLabel(this, {}, QStringLiteral("Σύνολα"), true), totals, 0, 1, 2, Qt::AlignRight);
  edRoomsTotal = MakeReadOnlyEdit(this, QStringLiteral("edRoomsTotal"), {.fixedWidth = shortWidth});
  edRoomsTotal->setAlignment(Qt::AlignCenter);
  edGrossTotal =
      MakeReadOnlyEdit(this, QStringLiteral("edGrossTotal"), {.fixedWidth = amountWidth, .rightAligned = true});
  edNetTotal = MakeReadOnlyEdit(this, QStringLiteral("edNetTotal"), {.fixedWidth = amountWidth, .rightAligned = true});
  btCalc = MakeButton(this, QStringLiteral("btCalc"), QStringLiteral("Υπολογισμός"));
  btCalc->setDefault(true);
  grid->addWidget(edRoomsTotal, totals, 2);
  grid->addWidget(edGrossTotal, totals, 3);
  grid->addWidget(edNetTotal, totals, 4);
  grid->addWidget(btCalc, totals, 5);
  grid->setColumnStretch(6, 1);
  lbNote = MakeLabel(this, QStringLiteral("lbNote"), QString());
  lbNote->setVisible(false);
  main->addWidget(lbNote);

  memBookingData = MakeMemo(this, QStringLiteral("memBookingData"), false, false);
  memBookingData->setMinimumHeight(memBookingData->fontMetrics().lineSpacing() * 6 + 12);
  btCopyBookingData = MakeButton(this, QStringLiteral("btCopyBookingData"), QStringLiteral("Αντιγραφή"));
  btCopyBookingData->setAutoDefault(false);
  auto* memo = new QHBoxLayout;
  memo->addWidget(memBookingData, 1);
  memo->addWidget(btCopyBookingData, 0, Qt::AlignTop);
  main->addLayout(memo);
  resize(620, 420);

  Connect(btCalc, &QPushButton::clicked, this, [this] { btCalcClick(); });
  Connect(btCopyBookingData, &QPushButton::clicked, this, [this] { btCopyBookingDataClick(); });
}

void TfrmLogisticsMyData::SetData(const TTaxBooksInput& input) { input_ = input; }

void TfrmLogisticsMyData::FormShow() {
  lbDays->setText(QStringLiteral("Ημέρες :   ") + QString::number(input_.Days));
  int rooms = 0;
  for (int n = 0; n < TaxBooksLines; ++n) {
    const size_t i = size_t(n);
    rooms += input_.RoomCounts[i];
    // The first line is used even with a room count of 0; the others need at least one room.
    // Unused rows are disabled and their board and room fields left blank.
    const bool used = LineUsed(n);
    edBoard[i]->setText(used ? input_.Boards[i] : QString());
    edRooms[i]->setText(used ? QString::number(input_.RoomCounts[i]) : QString());
    for (QWidget* w :
         std::initializer_list<QWidget*>{btCopy[i], edBoard[i], edRooms[i], edGrossPrice[i], edNetPrice[i]})
      w->setEnabled(used);
    edGrossPrice[i]->setValue(input_.GrossPrices[i]);
  }
  // Has to follow the loop, since setting a gross price can raise textChanged, and that empties
  // the net price and the totals.
  CalcNetPrices();
  edRoomsTotal->setText(QString::number(rooms));
  // The replacement works on a copy, because QString::replace changes the string it is called on
  // and input_ should keep its text.
  memBookingData->appendPlainText(QString(input_.BookingData).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TfrmLogisticsMyData::btCalcClick() { CalcNetPrices(); }

// Reads the gross prices of the used lines, has the net values computed with the VATRooms rate and
// writes them back. Unused lines go in with a default amount and have both price fields emptied.
void TfrmLogisticsMyData::CalcNetPrices() {
  // When an amount is not valid the calculation stops before any field is written. Results that an
  // edit has already emptied stay empty.
  if (!AmountsValid(this)) return;
  std::array<Money, TaxBooksLines> gross;
  for (int n = 0; n < TaxBooksLines; ++n)
    if (LineUsed(n)) gross[size_t(n)] = edGrossPrice[size_t(n)]->amount();
  const TTaxBooksNet net = CalcTaxBooksNet(input_.Days, input_.RoomCounts, gross, VATRooms);
  for (int n = 0; n < TaxBooksLines; ++n) {
    const size_t i = size_t(n);
    if (!LineUsed(n)) {
      // Without the blocker this clear would run edGrossPriceChange, which empties the totals in
      // the middle of the calculation.
      const QSignalBlocker block(edGrossPrice[i]);
      edGrossPrice[i]->clear();
      edNetPrice[i]->clear();
      continue;
    }
    // A line for which no net price per night came back is shown blank, not as zero.
    edNetPrice[i]->setText(net.netPerNight[i] ? TaxBooksAmountText(*net.netPerNight[i]) : QString());
  }
  edGrossTotal->setText(TaxBooksAmountText(net.grossTotal));
  edNetTotal->setText(TaxBooksAmountText(net.netTotal));
  lbNote->setText(net.noNights ? TaxBooksNoNightsNote() : QString());
  lbNote->setVisible(net.noNights);
}

void TfrmLogisticsMyData::edGrossPriceChange(int line) {
  edNetPrice[size_t(line)]->clear();
  edGrossTotal->clear();
  edNetTotal->clear();
}

void TfrmLogisticsMyData::btCopyClick(int line) {
  QLineEdit* e = edNetPrice[size_t(line)];
  // The copy takes only selected text, so the whole field is selected first. An empty net price
  // selects nothing and leaves the clipboard as it was.
  e->selectAll();
  e->copy();
}

void TfrmLogisticsMyData::btCopyBookingDataClick() {
  memBookingData->selectAll();
  memBookingData->copy();
}

void OpenLogisticsMyData(QWidget* owner, const TTaxBooksInput& input) {
  TfrmLogisticsMyData w(owner);
  // The input has to be in place before ShowModal, because FormShow reads it.
  w.SetData(input);
  ShowModal(w);
}
