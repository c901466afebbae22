#include "masterdata/frmFoodPrices.h"

#include "platform/ui/ErrorGuard.h"

#include "data/ParamStore.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetMoneyEdit.h"
#include "masterdata/BoardPrices.h"
#include "masterdata/dlgFoodCategories.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetModal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const char* const RowCaptions[FoodBoardCount] = {
    "Breakfast", "Half Board", "Full Board", "Half Inclusive", "All Inclusive", "HB1", "HB2", "FB1", "FB2"};

QString PersonWord(bool adult) { return adult ? QStringLiteral("Adult") : QStringLiteral("Child"); }
QString SetSuffix(int set) { return set == 1 ? QString() : QString::number(set - 1); }

// A price field named by its board, person and set (edBreakfastAdult, edFB2Child3). Its text is
// read by ReadFoodPrice, which names the field in its message.
QLineEdit* makePriceEdit(QWidget* parent, int board, int set, bool adult) {
  TMoneyEdit* e =
      MakeMoneyEdit(parent, QStringLiteral("ed") + FoodPriceWords()[board - 1] + PersonWord(adult) + SetSuffix(set),
                    Money(), MaxFoodPrice(board), 2);
  e->setMaxLength(12);
  e->setMaximumWidth(80);
  return e;
}

}  // namespace

TfrmFoodPrices::TfrmFoodPrices(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmFoodPrices"));
  setWindowTitle(QStringLiteral("Τιμές φαγητού"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout();
  QFont bold = font();
  bold.setBold(true);
  for (int set = 1; set <= FoodSetCount; ++set) {
    const int column = 1 + (set - 1) * 2;
    auto* heading = new QLabel(QStringLiteral("Σετ τιμών %1").arg(set), this);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);
    grid->addWidget(heading, 0, column, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Ενήλικας"), this), 1, column);
    grid->addWidget(new QLabel(QStringLiteral("Παιδί"), this), 1, column + 1);
  }
  for (int board = 1; board <= FoodBoardCount; ++board) {
    grid->addWidget(new QLabel(QString::fromLatin1(RowCaptions[board - 1]), this), board + 1, 0);
    for (int set = 1; set <= FoodSetCount; ++set) {
      const int column = 1 + (set - 1) * 2;
      adult_[board][set] = makePriceEdit(this, board, set, true);
      child_[board][set] = makePriceEdit(this, board, set, false);
      grid->addWidget(adult_[board][set], board + 1, column);
      grid->addWidget(child_[board][set], board + 1, column + 1);
      // Only the user's own typing counts as a change of an adult price.
      Connect(adult_[board][set], &QLineEdit::textEdited, this, [this] { edDiscountChange(); });
    }
  }
  layout->addLayout(grid);

  auto* bottom = new QHBoxLayout();
  bottom->addWidget(new QLabel(QStringLiteral("Έκπτωση παιδιού %"), this));
  edDiscount =
      MakeSpinEdit(this, QStringLiteral("edDiscount"), MinChildDiscount, MaxChildDiscount, DefaultChildDiscount);
  bottom->addWidget(edDiscount);
  btnFoodDescr = MakeButton(this, QStringLiteral("btnFoodDescr"), QStringLiteral("Περιγραφή HB1 - FB2"));
  bottom->addWidget(btnFoodDescr);
  bottom->addStretch();
  btOK = MakeButton(this, QStringLiteral("btOK"), QStringLiteral("OK"));
  btOK->setDefault(true);
  bottom->addWidget(btOK);
  layout->addLayout(bottom);

  Connect(edDiscount, &QSpinBox::valueChanged, this, [this] { edDiscountChange(); });
  Connect(btnFoodDescr, &QPushButton::clicked, this, [this] { btnFoodDescrClick(); });
  Connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
}

void TfrmFoodPrices::FormShow() {
  const QSignalBlocker quiet(edDiscount);
  edDiscount->setValue(DefaultChildDiscount);
  for (int board = 1; board <= FoodBoardCount; ++board)
    for (int set = 1; set <= FoodSetCount; ++set) {
      adult_[board][set]->setText(FoodPriceText(FoodPriceAdult[board][set]));
      child_[board][set]->setText(FoodPriceText(FoodPriceChild[board][set]));
    }
}

void TfrmFoodPrices::edDiscountChange() {
  const int percent = edDiscount->value();
  for (int board = 1; board <= FoodBoardCount; ++board)
    for (int set = 1; set <= FoodSetCount; ++set) {
      // An adult price still being typed (not yet an amount) leaves its child price alone.
      const std::optional<Money> adult = ParseAmount(adult_[board][set]->text(), 2);
      if (adult) child_[board][set]->setText(FoodPriceText(ChildPriceToCents(*adult, percent)));
    }
}

void TfrmFoodPrices::btnFoodDescrClick() {
  TdlgFoodCategories legend(this);
  const QPoint button = btnFoodDescr->mapTo(this, QPoint(0, 0));
  legend.LegendTop = button.y() + y() + 30;
  legend.LegendLeft = button.x() + x() + 150;
  ShowModal(legend);
}

bool TfrmFoodPrices::readField(QLineEdit* edit, int board, int set, bool adult, Money& price) {
  const QString field = QStringLiteral("%1 - %2 - Σετ τιμών %3")
                            .arg(QString::fromLatin1(RowCaptions[board - 1]),
                                 adult ? QStringLiteral("Ενήλικας") : QStringLiteral("Παιδί"))
                            .arg(set);
  const QString fault = ReadFoodPrice(edit->text(), board, field, price);
  if (fault.isEmpty()) return true;
  ShowMessage(fault);
  edit->setFocus();
  edit->selectAll();
  return false;
}

void TfrmFoodPrices::btOKClick() {
  TFoodPrices adult = FoodPriceAdult;
  TFoodPrices child = FoodPriceChild;
  // In the order the grid reads: row by row, each set's adult then child price.
  for (int board = 1; board <= FoodBoardCount; ++board)
    for (int set = 1; set <= FoodSetCount; ++set) {
      if (!readField(adult_[board][set], board, set, true, adult[board][set])) return;
      if (!readField(child_[board][set], board, set, false, child[board][set])) return;
    }
  if (SaveFoodPrices(db_, adult, child)) accept();
}
