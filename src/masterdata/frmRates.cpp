/*
 * Shows the season prices of one room type in one rate set and year, and stores what is typed over
 * them. A change of set, room type or year leads to dblcbRoomTypeSelect, which loads the matching
 * row into CurrentRates and from there into the boxes. btUpdateClick lays the boxes over a copy of
 * CurrentRates, saves it through the same query and loads again. FormShow has to come first: it
 * prepares qryRatesUpdate and fills the lists that give the keys.
 */
#include "masterdata/frmRates.h"

#include "common/ParamsBoard.h"
#include "masterdata/Rates.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/WidgetLookupCombo.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetMoneyEdit.h"
#include "platform/core/Clock.h"

#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmRates::TfrmRates(DbConnection& db, QWidget* parent) : TFormDialog(parent), qryRatesUpdate(db), db_(db) {
  setObjectName(QStringLiteral("frmRates"));
  setWindowTitle(QStringLiteral("Τιμές ημέρας δωματίων"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QFormLayout();
  dblcbRatesSetName = MakeLookupCombo(this, QStringLiteral("dblcbRatesSetName"));
  // Filled only as the window shows, after it took its size: room for a whole name from the start.
  dblcbRatesSetName->setMinimumContentsLength(20);
  dblcbRoomType = MakeLookupCombo(this, QStringLiteral("dblcbRoomType"));
  dblcbRoomType->setMinimumContentsLength(20);
  edYear = MakeSpinEdit(this, QStringLiteral("edYear"), 2019, 2100, 2019);
  top->addRow(QStringLiteral("Σετ τιμών"), dblcbRatesSetName);
  top->addRow(QStringLiteral("Τύπος Δωματίου"), dblcbRoomType);
  top->addRow(QStringLiteral("Χρόνος"), edYear);
  layout->addLayout(top);

  auto* grid = new QGridLayout();
  grid->addWidget(new QLabel(QStringLiteral("Τιμή"), this), 0, 1);
  // Names and grid rows count from 1, the arrays from 0: season 3 is edSaizon3, grid row 3 and
  // edSaizon[2].
  for (int n = 1; n <= 9; ++n) {
    QLabel*& label = lbSaizon[n - 1];
    label = MakeLabel(this, QStringLiteral("lbSaizon%1").arg(n), {});
    TMoneyEdit*& box = edSaizon[n - 1];
    box = MakeMoneyEdit(this, QStringLiteral("edSaizon%1").arg(n), MinRatePrice, MaxRatePrice, RatePriceDecimals);
    box->setVisible(n == 1);
    box->setCaption(QStringLiteral("Τιμή περιόδου %1").arg(n));
    grid->addWidget(label, n, 0);
    grid->addWidget(box, n, 1);
  }
  layout->addLayout(grid);

  btUpdate = MakeButton(this, QStringLiteral("btUpdate"), QStringLiteral("Αλλαγή τιμών"));
  btUpdate->setDefault(true);
  layout->addWidget(btUpdate, 0, Qt::AlignRight);

  // These signals also fire when code fills the controls, not only when the user does; filling_ is
  // what holds the load back then.
  Connect(dblcbRatesSetName, &QComboBox::currentIndexChanged, this, [this] { dblcbRoomTypeSelect(); });
  Connect(dblcbRoomType, &QComboBox::currentIndexChanged, this, [this] { dblcbRoomTypeSelect(); });
  Connect(edYear, &QSpinBox::valueChanged, this, [this] { dblcbRoomTypeSelect(); });
  Connect(btUpdate, &QPushButton::clicked, this, [this] { btUpdateClick(); });
}

void TfrmRates::FormShow() {
  filling_ = true;
  RunShowingErrors([this] {
    PrepareRatesQuery(qryRatesUpdate);
    dblcbRatesSetName->setEntries(ListRateSets(db_));
    dblcbRoomType->setEntries(ListRoomTypes(db_));
    lbSaizon[0]->setText(SeasonCaption(1, QStringLiteral(" - ")));
    for (int n = 2; n <= 9; ++n) {
      // With a SeasonCount of 4, seasons 2 to 4 get their label and box and 5 to 9 stay hidden.
      // Season 1 needs no test, its box is visible from the constructor.
      if (SeasonCount < n) continue;
      lbSaizon[n - 1]->setVisible(true);
      edSaizon[n - 1]->setVisible(true);
      lbSaizon[n - 1]->setText(SeasonCaption(n, QStringLiteral(" - ")));
    }
    dblcbRatesSetName->selectFirst();
    dblcbRoomType->selectFirst();
    edYear->setValue(Today().year());
  });
  // Dropped before the call below, which would otherwise return at once and leave the boxes
  // unloaded.
  filling_ = false;
  dblcbRoomTypeSelect();
}

void TfrmRates::dblcbRoomTypeSelect() {
  if (filling_) return;
  RunShowingErrors([this] {
    const auto setId = dblcbRatesSetName->keyValue();
    const auto roomTypeId = dblcbRoomType->keyValue();
    // The keys are tested first, so an empty list neither dereferences a missing key nor runs the
    // query.
    RatesExist = setId && roomTypeId && SelectRates(qryRatesUpdate, *setId, *roomTypeId, edYear->value(), CurrentRates);
    // Without the reset, the boxes and the next save would carry the row of the combination chosen
    // before.
    if (!RatesExist) CurrentRates = TRates();
    btUpdate->setText(RatesExist ? QStringLiteral("Διόρθωση Τιμών") : QStringLiteral("Εισαγωγή Τιμών"));
    for (int n = 1; n <= 9; ++n) edSaizon[n - 1]->setValue(CurrentRates.*TRates::SeasonFields[n - 1]);
  });
}

void TfrmRates::btUpdateClick() {
  const auto setId = dblcbRatesSetName->keyValue();
  const auto roomTypeId = dblcbRoomType->keyValue();
  if (!setId || !roomTypeId) {
    ShowMessage(NoRateSetOrRoomTypeMessage());
    return;
  }
  // Starts from the loaded row, so whatever is not overwritten below goes back as it was read.
  TRates entered = CurrentRates;
  entered.rates_set_id = *setId;
  entered.room_type_id = *roomTypeId;
  entered.year = edYear->value();
  if (!AmountsValid(this)) return;
  for (int n = 1; n <= 9; ++n) entered.*TRates::SeasonFields[n - 1] = edSaizon[n - 1]->amount();
  RunShowingErrors([&] {
    // If the save throws, the message and the reload are skipped and the boxes keep the typed
    // prices.
    const TRatesSave saved = SaveRates(qryRatesUpdate, entered, dblcbRatesSetName->currentText());
    ShowMessage(RatesSavedMessage(saved));
    // The combination now has its row: a second save updates it.
    dblcbRoomTypeSelect();
  });
}
