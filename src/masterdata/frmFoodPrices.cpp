/*
 * Edits the adult and child prices of each board in each price set, in one grid. The constructor
 * makes a pair of fields per board and set and keeps them in two arrays indexed from 1; FormShow
 * fills them from the global price tables, and OK passes edited copies of those tables to
 * SaveFoodPrices. In between, a typed adult price or a changed discount rewrites the child prices
 * in the fields alone.
 */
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

// Indexed by board - 1, so the order must follow the board numbers: board 1 is Breakfast, board 9
// is FB2.
const char* const RowCaptions[FoodBoardCount] = {
    "Breakfast", "Half Board", "Full Board", "Half Inclusive", "All Inclusive", "HB1", "HB2", "FB1", "FB2"};

QString PersonWord(bool adult) { return adult ? QStringLiteral("Adult") : QStringLiteral("Child"); }
// The first set has no suffix and later ones count from 1: set 2 gives "1", so edFB2Child3 is the
// child price of set 4.
QString SetSuffix(int set) { return set == 1 ? QString() : QString::number(set - 1); }

// A price field named by its board, person and set (edBreakfastAdult, edFB2Child3); its caption
// names them for a message about what was typed in it.
TMoneyEdit* makePriceEdit(QWidget* parent, int board, int set, bool adult) {
  TMoneyEdit* e =
      MakeMoneyEdit(parent, QStringLiteral("ed") + FoodPriceWords()[board - 1] + PersonWord(adult) + SetSuffix(set),
                    Money(), MaxFoodPrice(board), 2);
  e->setCaption(QStringLiteral("%1 - %2 - Σετ τιμών %3")
                    .arg(QString::fromLatin1(RowCaptions[board - 1]),
                         adult ? QStringLiteral("Ενήλικας") : QStringLiteral("Παιδί"))
                    .arg(set));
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
    // Column 0 holds the board names and each set takes two columns: set 1 has 1 and 2, set 2 has
    // 3 and 4.
    const int column = 1 + (set - 1) * 2;
    auto* heading = new QLabel(QStringLiteral("Σετ τιμών %1").arg(set), this);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);
    grid->addWidget(heading, 0, column, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Ενήλικας"), this), 1, column);
    grid->addWidget(new QLabel(QStringLiteral("Παιδί"), this), 1, column + 1);
  }
  for (int board = 1; board <= FoodBoardCount; ++board) {
    // Rows 0 and 1 are the headings, so board 1 starts at row 2.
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
  edDiscount =
      MakeSpinEdit(this, QStringLiteral("edDiscount"), MinChildDiscount, MaxChildDiscount, DefaultChildDiscount);
  bottom->addWidget(MakeFieldLabel(this, QStringLiteral("Έκπτωση παιδιού %"), edDiscount));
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
  // valueChanged also fires when code sets the value; unblocked, it could recalculate child prices
  // from fields not yet filled.
  const QSignalBlocker quiet(edDiscount);
  edDiscount->setValue(DefaultChildDiscount);
  for (int board = 1; board <= FoodBoardCount; ++board)
    for (int set = 1; set <= FoodSetCount; ++set) {
      // setValue here does not count as typing, so stored child prices show as they are, even
      // where they differ from what the discount would give.
      adult_[board][set]->setValue(FoodPriceAdult[board][set]);
      child_[board][set]->setValue(FoodPriceChild[board][set]);
    }
}

// Recalculates the whole grid, not just the row that changed: a child price typed by hand lasts
// only until the next adult edit or discount change.
void TfrmFoodPrices::edDiscountChange() {
  const int percent = edDiscount->value();
  for (int board = 1; board <= FoodBoardCount; ++board)
    for (int set = 1; set <= FoodSetCount; ++set) {
      // An adult price still being typed (not yet an amount) leaves its child price alone.
      const TMoneyEdit* adult = adult_[board][set];
      if (adult->holdsAmount()) child_[board][set]->setValue(ChildPriceToCents(adult->amount(), percent));
    }
}

void TfrmFoodPrices::btnFoodDescrClick() {
  TdlgFoodCategories legend(this);
  const QPoint button = btnFoodDescr->mapTo(this, QPoint(0, 0));
  // The button's place in the dialog plus the dialog's own position, then 30 down and 150 right: a
  // button at (300, 400) in a dialog at (200, 100) puts the legend at left 650, top 530.
  legend.LegendTop = button.y() + y() + 30;
  legend.LegendLeft = button.x() + x() + 150;
  ShowModal(legend);
}

void TfrmFoodPrices::btOKClick() {
  if (!AmountsValid(this)) return;
  // Working copies keep the globals untouched here, and entries outside the 1-based loops retain
  // their values.
  TFoodPrices adult = FoodPriceAdult;
  TFoodPrices child = FoodPriceChild;
  for (int board = 1; board <= FoodBoardCount; ++board)
    for (int set = 1; set <= FoodSetCount; ++set) {
      adult[board][set] = adult_[board][set]->amount();
      child[board][set] = child_[board][set]->amount();
    }
  // When the save returns false the dialog stays open with the typed prices.
  if (SaveFoodPrices(db_, adult, child)) accept();
}
