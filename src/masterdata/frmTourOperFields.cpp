/*
 * Builds the controls of a tour operator's record and moves values between them and a TTourOper.
 * The constructor lays out three columns and leaves topRow_, extraRow_ and buttons_ empty for a
 * derived window. That window calls OpenRatesSets and ShowFoodSetNamesAndSeasons for the lists and
 * captions not known at construction, then ShowControls to show a record and ReadControls to take
 * the input back. The two names, the enabled mark and the rate set do not pass through
 * ReadControls, so the derived window moves them itself.
 */
#include "masterdata/frmTourOperFields.h"

#include "common/Params.h"
#include "data/RecordTable.h"
#include "common/ParamsBoard.h"
#include "common/ParamsColors.h"
#include "masterdata/TourOpers.h"
#include "kit/WidgetColorButton.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetFocus.h"
#include "masterdata/TourOpers.h"
#include "kit/WidgetLookupCombo.h"
#include "kit/WidgetRadioGroup.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// A contact field: its column's byte limit and the form's length in characters.
TTextEdit* MakeEdit(QWidget* parent, const char* name, const char* column, int maxChars) {
  return MakeTextEdit(parent, QString::fromLatin1(name), TourOperTable(), QString::fromLatin1(column), maxChars);
}

// Shows a stored value; one outside the control's designed range widens the range for it, so
// that a change of other fields writes it back as it was instead of clamped.
void ShowValue(QSpinBox* spin, int designMin, int designMax, int value) {
  // With a design range of 0 to 100, a stored 120 makes it 0 to 120 and a stored -5 makes it -5 to
  // 100. The range must be set before the value, since a spin box clamps a value to the range it
  // has at that moment. It is worked out from the design limits at each call, so the widening for
  // one record does not carry over to the next.
  spin->setRange(std::min(designMin, value), std::max(designMax, value));
  spin->setValue(value);
}

// The captions at construction, and later the fallback for a set with an empty name.
// ShowFoodSetNamesAndSeasons reads entries 0 to FoodSetCount - 1, so a larger FoodSetCount needs
// more captions here.
const QStringList DesignFoodSetNames = {QStringLiteral("Σετ τιμών 1"), QStringLiteral("Σετ τιμών 2"),
                                        QStringLiteral("Σετ τιμών 3"), QStringLiteral("Σετ τιμών 4")};
}  // namespace

// Only creates and places the controls. db is kept for later and not read here, so the captions
// and choices set below are starting values.
TfrmTourOperFields::TfrmTourOperFields(DbConnection& db, const QString& earlyBookPaymentName, QWidget* parent)
    : TFormDialog(parent), db_(db) {
  auto* main = new QVBoxLayout(this);
  // The layout holds the dialog at its size hint, so the window grows or shrinks by itself when
  // ShowFoodSetNamesAndSeasons shows or hides season rows.
  main->setSizeConstraint(QLayout::SetFixedSize);  // a fixed-size dialog
  // Added before the columns, so whatever a derived window puts in it later lies above them.
  topRow_ = new QHBoxLayout();
  main->addLayout(topRow_);
  auto* columns = new QHBoxLayout();
  main->addLayout(columns);

  // Contact and tax data.
  auto* contact = new QFormLayout();
  edDisplayName = MakeEdit(this, "edDisplayName", "display_name", 40);
  edName = MakeEdit(this, "edName", "name", 40);
  edProfession = MakeEdit(this, "edProfession", "profession", 40);
  edAddress1 = MakeEdit(this, "edAddress1", "address_1", 40);
  edAddress2 = MakeEdit(this, "edAddress2", "address_2", 40);
  edCountry = MakeEdit(this, "edCountry", "country", 20);
  edAFM = MakeEdit(this, "edAFM", "afm", 15);
  edDOY = MakeEdit(this, "edDOY", "doy", 20);
  edEmail = MakeEdit(this, "edEmail", "email", 40);
  edPhone1 = MakeEdit(this, "edPhone1", "phone_1", 15);
  edPhone2 = MakeEdit(this, "edPhone2", "phone_2", 15);
  edWeb = MakeEdit(this, "edWeb", "web", 80);
  contact->addRow(QStringLiteral("Όνομα"), edDisplayName);
  contact->addRow(QStringLiteral("Επωνυμία"), edName);
  contact->addRow(QStringLiteral("Επάγγελμα"), edProfession);
  contact->addRow(QStringLiteral("Διεύθυνση 1"), edAddress1);
  contact->addRow(QStringLiteral("Διεύθυνση 2"), edAddress2);
  contact->addRow(QStringLiteral("Χώρα"), edCountry);
  contact->addRow(QStringLiteral("Α.Φ.Μ."), edAFM);
  contact->addRow(QStringLiteral("Δ.Ο.Υ."), edDOY);
  contact->addRow(QStringLiteral("e-mail"), edEmail);
  contact->addRow(QStringLiteral("Τηλέφωνο 1"), edPhone1);
  contact->addRow(QStringLiteral("Τηλέφωνο 2"), edPhone2);
  contact->addRow(QStringLiteral("Web Address"), edWeb);
  // Wide enough for a company's name, an address or an e-mail address without scrolling.
  const int contactWidth = fontMetrics().averageCharWidth() * 36;
  for (QWidget* edit : {edDisplayName, edName, edProfession, edAddress1, edAddress2, edCountry, edAFM, edDOY, edEmail,
                        edPhone1, edPhone2, edWeb})
    edit->setMinimumWidth(contactWidth);
  columns->addLayout(contact);

  // Contract terms.
  auto* terms = new QVBoxLayout();
  // The button pointers are filled through the addresses passed in, so rbTO and rbOTO must not be
  // used before this call.
  terms->addWidget(MakeRadioButtons(this, QStringLiteral("Τύπος"),
                                    {{&rbTO, QStringLiteral("rbTO"), QStringLiteral("TO")},
                                     {&rbOTO, QStringLiteral("rbOTO"), QStringLiteral("OTO")}}));
  auto* commission = new QGroupBox(QStringLiteral("Προμήθεια"), this);
  auto* cl = new QHBoxLayout(commission);
  edCommission = MakeSpinEdit(this, QStringLiteral("edCommission"), 0, 100, 10);
  // The spin edit has no label beside it, only the title of its group, so that title becomes its
  // caption.
  SetFieldCaption(edCommission, commission->title());
  cbCommisionDetached = MakeCheckBox(this, QStringLiteral("cbCommisionDetached"), QStringLiteral("Αφαιρεμένη"));
  cl->addWidget(edCommission);
  cl->addWidget(cbCommisionDetached);
  terms->addWidget(commission);
  rbgPayType =
      new TRadioGroup(QStringLiteral("Εκδίδεται"),
                      {QStringLiteral("Απόδειξη"), QStringLiteral("Τιμολόγιο"), QStringLiteral("Ρώτησε")}, this);
  rbgPayType->setObjectName(QStringLiteral("rbgPayType"));
  // A window that never calls ShowControls still has a valid choice: ReadControls then gives
  // voucher_type 0 and, from the food group below, food_set_prices 1.
  rbgPayType->setItemIndex(0);
  terms->addWidget(rbgPayType);
  cbInvoicesSend = MakeCheckBox(this, QStringLiteral("cbInvoicesSend"), QStringLiteral("Αποστολή τιμολογίων"));
  terms->addWidget(cbInvoicesSend);
  auto* priceWith = new QGroupBox(QStringLiteral("Τιμή με"), this);
  auto* pl = new QHBoxLayout(priceWith);
  cbAC = MakeCheckBox(this, QStringLiteral("cbAC"), QStringLiteral("AC"));
  cbSafe = MakeCheckBox(this, QStringLiteral("cbSafe"), QStringLiteral("Safe"));
  pl->addWidget(cbAC);
  pl->addWidget(cbSafe);
  terms->addWidget(priceWith);
  rbgFoodSetPrices = new TRadioGroup(QStringLiteral("Φαγητό"), DesignFoodSetNames, this);
  rbgFoodSetPrices->setObjectName(QStringLiteral("rbgFoodSetPrices"));
  rbgFoodSetPrices->setItemIndex(0);
  terms->addWidget(rbgFoodSetPrices);
  auto* colour = new QGroupBox(QStringLiteral("Χρώμα πλάνου"), this);
  auto* col = new QHBoxLayout(colour);
  cbtnTouroperColor = new TColorButton(colour);
  cbtnTouroperColor->setObjectName(QStringLiteral("cbtnTouroperColor"));
  cbtnTouroperColor->setColorCode(TourOperDefaultPlanColor);
  col->addWidget(cbtnTouroperColor);
  terms->addWidget(colour);
  terms->addStretch();
  columns->addLayout(terms);

  // Discounts and the rate set.
  auto* discounts = new QVBoxLayout();
  discounts->addWidget(
      MakeRadioButtons(this, QStringLiteral("Εκπτώσεις"),
                       {{&rbDiscSeperate, QStringLiteral("rbDiscSeperate"), QStringLiteral("Χωριστά")},
                        {&rbDiscCumulative, QStringLiteral("rbDiscCumulative"), QStringLiteral("Συσωρευτικά")}}));
  auto* ebp = new QHBoxLayout();
  earlyBookPayment_ = MakeSpinEdit(this, earlyBookPaymentName, 0, 100);
  cbDiscOnFood = MakeCheckBox(this, QStringLiteral("cbDiscOnFood"), QStringLiteral("Και στη διατροφή"));
  // The label is tied to the spin edit, which therefore has to exist first.
  ebp->addWidget(MakeFieldLabel(this, QStringLiteral("EBP %"), earlyBookPayment_));
  ebp->addWidget(earlyBookPayment_);
  ebp->addWidget(cbDiscOnFood);
  discounts->addLayout(ebp);
  auto* rates = new QHBoxLayout();
  dblcbRatesSetName = MakeLookupCombo(this, QStringLiteral("dblcbRatesSetName"));
  rates->addWidget(new QLabel(QStringLiteral("Τιμοκατάλογος"), this));
  rates->addWidget(dblcbRatesSetName, 1);
  // Lies inside the rate row, after the combo, whose stretch factor of 1 takes the spare width.
  extraRow_ = new QHBoxLayout();
  rates->addLayout(extraRow_);
  discounts->addLayout(rates);
  auto* heading = new QLabel(QStringLiteral("Εκπτώσεις +Ποσό=%   -Ποσό=Ευρώ"), this);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  discounts->addWidget(heading);
  auto* grid = new QGridLayout();
  const QString discountColumns[] = {QStringLiteral("Early Book"), QStringLiteral("Non Ref"), QStringLiteral("Opaque")};
  // Grid column 0 belongs to the season labels and row 0 to these captions, so caption c goes into
  // column c + 1: "Early Book" into 1, "Opaque" into 3.
  for (int c = 0; c < 3; ++c) grid->addWidget(new QLabel(discountColumns[c], this), 0, c + 1);
  for (int k = 1; k <= 9; ++k) {
    // Seasons count from 1 and array entries from 0, so season 9 is entry 8. With the captions in
    // grid row 0, k serves as the grid row unchanged.
    const size_t i = size_t(k - 1);
    lbSaizon[i] = MakeLabel(this, QStringLiteral("lbSaizon%1").arg(k), {});
    // The sign carries the unit, as the heading above the grid tells the user: 15 is 15 percent
    // and -15 is 15 euro. The range therefore has to reach to both sides of zero.
    edEarlyBook[i] = MakeSpinEdit(this, QStringLiteral("edEarlyBook%1").arg(k), -99, 99);
    edNonRef[i] = MakeSpinEdit(this, QStringLiteral("edNonRef%1").arg(k), -99, 99);
    edOpaque[i] = MakeSpinEdit(this, QStringLiteral("edOpaque%1").arg(k), -99, 99);
    // Under their column's caption, in the row of a season.
    QSpinBox* const row[] = {edEarlyBook[i], edNonRef[i], edOpaque[i]};
    // A cell has no label of its own, so its caption joins column and season: for k = 2 the middle
    // edit becomes "Non Ref περιόδου 2".
    for (int c = 0; c < 3; ++c) SetFieldCaption(row[c], discountColumns[c] + QStringLiteral(" περιόδου %1").arg(k));
    grid->addWidget(lbSaizon[i], k, 0);
    grid->addWidget(edEarlyBook[i], k, 1);
    grid->addWidget(edNonRef[i], k, 2);
    grid->addWidget(edOpaque[i], k, 3);
    // Rows beyond the first stay hidden until the seasons are known.
    for (QWidget* w : {static_cast<QWidget*>(lbSaizon[i]), static_cast<QWidget*>(edEarlyBook[i]),
                       static_cast<QWidget*>(edNonRef[i]), static_cast<QWidget*>(edOpaque[i])})
      w->setVisible(k == 1);
  }
  discounts->addLayout(grid);
  discounts->addStretch();
  columns->addLayout(discounts);

  buttons_ = new QHBoxLayout();
  // The stretch comes before any button, so the buttons a derived window adds are pushed to the
  // right edge.
  buttons_->addStretch();
  main->addLayout(buttons_);
  edDisplayName->setFocus();
}

// Call it before ChooseRatesSet, as only a key in the list can be chosen.
void TfrmTourOperFields::OpenRatesSets() {
  dblcbRatesSetName->setEntries(
      ReadLookup(db_, RatesSetsSql, QStringLiteral("rates_set_id"), QStringLiteral("rates_set_name")));
}

// The names come from FoodSetNames, the rows from SeasonRowCaption and SeasonRowVisible, so the
// result reflects the settings at the time of the call. A later change of them shows only after
// another call.
void TfrmTourOperFields::ShowFoodSetNamesAndSeasons() {
  // A board set whose name was never set keeps its design caption rather than a blank button.
  QStringList names;
  // FoodSetNames counts from 1 and the design list from 0: with n = 2 and an empty
  // FoodSetNames[2], the button reads DesignFoodSetNames[1], "Σετ τιμών 2".
  for (int n = 1; n <= FoodSetCount; ++n)
    names << (FoodSetNames[n].isEmpty() ? DesignFoodSetNames[n - 1] : FoodSetNames[n]);
  // The position of a button, not its caption, gives the set number, so the names must go in in
  // set order.
  rbgFoodSetPrices->setItemCaptions(names);
  for (int k = 1; k <= 9; ++k) {
    const size_t i = size_t(k - 1);
    lbSaizon[i]->setText(SeasonRowCaption(k));
    // The label and the three edits of a season share one flag. Hiding an edit does not clear it:
    // its value stays and is still read by ReadControls.
    const bool visible = SeasonRowVisible(k);
    lbSaizon[i]->setVisible(visible);
    edEarlyBook[i]->setVisible(visible);
    edNonRef[i]->setVisible(visible);
    edOpaque[i]->setVisible(visible);
  }
}

// Turns the missing key into NoRatesSet, so callers compare with one plain number instead of
// handling an optional.
int TfrmTourOperFields::ChosenRatesSetId() const { return dblcbRatesSetName->keyValue().value_or(NoRatesSet); }

void TfrmTourOperFields::ChooseRatesSet(int ratesSetId) { dblcbRatesSetName->setKeyValue(ratesSetId); }

// Expects t to come in already filled, with a stored record or with defaults: the fields left out
// here, and the two codes guarded below, keep whatever t held.
void TfrmTourOperFields::ReadControls(TTourOper& t) const {
  t.profession = edProfession->text();
  t.address_1 = edAddress1->text();
  t.address_2 = edAddress2->text();
  t.country = edCountry->text();
  t.afm = edAFM->text();
  t.doy = edDOY->text();
  t.email = edEmail->text();
  t.phone_1 = edPhone1->text();
  t.phone_2 = edPhone2->text();
  t.web = edWeb->text();
  // Only one button of the pair is read, so if neither were checked the record would count as TO.
  // The discount pair below works the same way, with separate discounts as the other case.
  t.online_touroper = rbOTO->isChecked();
  t.commission = edCommission->value();
  t.commission_detached = cbCommisionDetached->isChecked();
  // A choice group showing no item (a stored code it does not know) leaves the code as it was.
  if (rbgPayType->itemIndex() >= 0) t.voucher_type = rbgPayType->itemIndex();
  t.invoices_send = cbInvoicesSend->isChecked();
  t.air_cond = cbAC->isChecked();
  t.safe_box = cbSafe->isChecked();
  // Sets count from 1 and buttons from 0, so the third button, index 2, stores 3. Without the
  // test, an index of -1 would store 0.
  if (rbgFoodSetPrices->itemIndex() >= 0) t.food_set_prices = rbgFoodSetPrices->itemIndex() + 1;
  // The cast to int is undone by the cast to TColor in ShowControls, so the two belong together.
  t.plan_color = int(cbtnTouroperColor->colorCode());
  t.cumulative_disc = rbDiscCumulative->isChecked();
  t.early_book_payment = earlyBookPayment_->value();
  t.disc_on_food = cbDiscOnFood->isChecked();
  // All nine seasons are read, hidden rows included, so the discounts of a season not in use are
  // written back as they were shown.
  for (size_t i = 0; i < 9; ++i) {
    // Each list holds pointers to members, entry i naming the record's field for season i + 1, so
    // one loop serves all 27 fields.
    t.*TTourOper::EarlyBookFields[i] = edEarlyBook[i]->value();
    t.*TTourOper::NonRefundableFields[i] = edNonRef[i]->value();
    t.*TTourOper::OpaqueFields[i] = edOpaque[i]->value();
  }
}

// The counterpart of ReadControls, to be kept in step with it: a field read there but not shown
// here would take over the value left in its control by the operator shown before.
void TfrmTourOperFields::ShowControls(const TTourOper& t) {
  edDisplayName->setText(t.display_name);
  edName->setText(t.name);
  edProfession->setText(t.profession);
  edAddress1->setText(t.address_1);
  edAddress2->setText(t.address_2);
  edCountry->setText(t.country);
  edAFM->setText(t.afm);
  edDOY->setText(t.doy);
  edEmail->setText(t.email);
  edPhone1->setText(t.phone_1);
  edPhone2->setText(t.phone_2);
  edWeb->setText(t.web);
  (t.online_touroper ? rbOTO : rbTO)->setChecked(true);
  ShowValue(edCommission, 0, 100, t.commission);
  cbCommisionDetached->setChecked(t.commission_detached);
  rbgPayType->setItemIndex(t.voucher_type);
  cbInvoicesSend->setChecked(t.invoices_send);
  cbAC->setChecked(t.air_cond);
  cbSafe->setChecked(t.safe_box);
  // Sets 1 to 4 become buttons 0 to 3. A stored 0 becomes -1, for which ReadControls leaves the
  // field alone.
  rbgFoodSetPrices->setItemIndex(t.food_set_prices - 1);
  cbtnTouroperColor->setColorCode(TColor(t.plan_color));
  (t.cumulative_disc ? rbDiscCumulative : rbDiscSeperate)->setChecked(true);
  ShowValue(earlyBookPayment_, 0, 100, t.early_book_payment);
  cbDiscOnFood->setChecked(t.disc_on_food);
  for (size_t i = 0; i < 9; ++i) {
    // The range is widened for each edit by itself, so an unusual value in one season leaves the
    // limits of the others as designed.
    ShowValue(edEarlyBook[i], -99, 99, t.*TTourOper::EarlyBookFields[i]);
    ShowValue(edNonRef[i], -99, 99, t.*TTourOper::NonRefundableFields[i]);
    ShowValue(edOpaque[i], -99, 99, t.*TTourOper::OpaqueFields[i]);
  }
}
