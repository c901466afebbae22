#include "masterdata/dlgParameters.h"

#include "platform/ui/ErrorGuard.h"

#include "masterdata/WidgetHeading.h"
#include "data/Parameters.h"
#include "platform/core/Dates.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetFocus.h"
#include "common/ParamsGeneral.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

template <typename W>
W* named(W* w, const QString& name) {
  w->setObjectName(name);
  return w;
}

QLineEdit* makeEdit(QWidget* parent, const QString& name, int maxChars, bool upperCase = false) {
  auto* e = named(new QLineEdit(parent), name);
  e->setMaxLength(maxChars);
  if (upperCase)
    Connect(e, &QLineEdit::textEdited, e, [e](const QString& text) {
      const QString upper = text.toUpper();
      if (upper == text) return;
      const int cursor = e->cursorPosition();
      e->setText(upper.left(e->maxLength()));
      e->setCursorPosition(cursor);
    });
  return e;
}

QSpinBox* makeSpin(QWidget* parent, const QString& name, int min, int max) {
  auto* s = named(new QSpinBox(parent), name);
  s->setRange(min, max);
  return s;
}

// Money in a spin box with two decimals. The parameters keep money in cents, so the spin's
// value is turned into whole cents before it becomes money again.
QDoubleSpinBox* makeMoneySpin(QWidget* parent, const QString& name, int max) {
  auto* s = named(new QDoubleSpinBox(parent), name);
  s->setDecimals(2);
  s->setRange(0, max);
  s->setSingleStep(0.1);
  return s;
}
// A stored value beyond a control's limits (written by an earlier version or by hand) is shown
// whole, so that saving the other parameters does not cut it; new input keeps to the limits.
void setMoney(QDoubleSpinBox* s, Money m) {
  const double v = double(m.units() / (Money::Scale / 100)) / 100.0;
  s->setRange(std::min(s->minimum(), v), std::max(s->maximum(), v));
  s->setValue(v);
}
void setWhole(QSpinBox* s, int v) {
  s->setRange(std::min(s->minimum(), v), std::max(s->maximum(), v));
  s->setValue(v);
}
void setWhole(QLineEdit* e, const QString& text) {
  e->setMaxLength(std::max(e->maxLength(), int(text.size())));
  e->setText(text);
}
Money moneyOf(const QDoubleSpinBox* s) { return Money::fromUnits(qRound64(s->value() * 100) * (Money::Scale / 100)); }

void fillChoices(QComboBox* list, const std::vector<TListChoice>& choices, int selectedId) {
  list->clear();
  for (const TListChoice& c : choices) list->addItem(c.name, c.id);
  list->setCurrentIndex(list->findData(selectedId));
}
std::optional<int> chosenId(const QComboBox* list) {
  if (list->currentIndex() < 0) return std::nullopt;
  return list->currentData().toInt();
}

}  // namespace

TdlgParameters::TdlgParameters(DbConnection& db, QWidget* parent) : QDialog(parent), db_(db) {
  setObjectName(QStringLiteral("dlgParameters"));
  setWindowTitle(QStringLiteral("Παράμετροι"));

  // Passwords.
  auto* passwords = new QGroupBox(this);
  auto* pw = new QFormLayout(passwords);
  cbxAskUserPassword = named(new QCheckBox(QStringLiteral("Είσοδος με κωδικό"), this), QStringLiteral("cbxAskUserPassword"));
  edUserPassword = makeEdit(this, QStringLiteral("edUserPassword"), PasswordMaxChars);
  cbxAskSuperUserPassword = named(new QCheckBox(QStringLiteral("Απαίτηση"), this), QStringLiteral("cbxAskSuperUserPassword"));
  edSuperUserPassword = makeEdit(this, QStringLiteral("edSuperUserPassword"), PasswordMaxChars);
  for (QLineEdit* e : {edUserPassword, edSuperUserPassword}) {
    e->setEchoMode(QLineEdit::Password);
    e->installEventFilter(this);
  }
  pw->addRow(cbxAskUserPassword);
  pw->addRow(new QLabel(QStringLiteral("Κωδικός χρήστη ( 4 - 10 χαρακτήρες )"), this));
  pw->addRow(edUserPassword);
  pw->addRow(cbxAskSuperUserPassword);
  pw->addRow(new QLabel(QStringLiteral("Κωδικός ιδιοκτήτη ( 4 - 10 χαρακτήρες )"), this));
  pw->addRow(edSuperUserPassword);

  // Boards and board sets.
  auto* boards = new QGroupBox(this);
  auto* bf = new QFormLayout(boards);
  edFoodHB1 = makeEdit(this, QStringLiteral("edFoodHB1"), 40, true);
  edFoodHB2 = makeEdit(this, QStringLiteral("edFoodHB2"), 40, true);
  edFoodFB1 = makeEdit(this, QStringLiteral("edFoodFB1"), 40, true);
  edFoodFB2 = makeEdit(this, QStringLiteral("edFoodFB2"), 40, true);
  bf->addRow(QStringLiteral("Ημιδιατροφή HB1"), edFoodHB1);
  bf->addRow(QStringLiteral("Ημιδιατροφή HB2"), edFoodHB2);
  bf->addRow(QStringLiteral("Πλήρης διατροφή FB1"), edFoodFB1);
  bf->addRow(QStringLiteral("Πλήρης διατροφή FB2"), edFoodFB2);
  for (int n = 1; n <= FoodSetCount; ++n) {
    edFoodSetName[n] = makeEdit(this, QStringLiteral("edFoodSetName%1").arg(n), 20, true);
    bf->addRow(QStringLiteral("Όνομα διατροφής %1").arg(n), edFoodSetName[n]);
  }
  edDefaultFoodSet = makeSpin(this, QStringLiteral("edDefaultFoodSet"), 1, FoodSetCount);
  bf->addRow(QStringLiteral("Σέτ διατροφής"), edDefaultFoodSet);

  // Prices, rounding and switches.
  auto* prices = new QGroupBox(this);
  auto* pf = new QFormLayout(prices);
  edVATRooms = makeSpin(this, QStringLiteral("edVATRooms"), 0, 50);
  edVATFood = makeSpin(this, QStringLiteral("edVATFood"), 0, 50);
  edOvernightTax1 = makeMoneySpin(this, QStringLiteral("edOvernightTax1"), 20);
  edOvernightTax2 = makeMoneySpin(this, QStringLiteral("edOvernightTax2"), 20);
  edACStd = makeMoneySpin(this, QStringLiteral("edACStd"), 20);
  edACApt = makeMoneySpin(this, QStringLiteral("edACApt"), 20);
  edSafe = makeMoneySpin(this, QStringLiteral("edSafe"), 10);
  edPersonReduction = makeMoneySpin(this, QStringLiteral("edPersonReduction"), 20);
  dtpEarlyBooking = named(new QDateEdit(this), QStringLiteral("dtpEarlyBooking"));
  dtpEarlyBooking->setCalendarPopup(true);
  dtpEarlyBooking->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  // Day zero is "no date" and shows empty.
  dtpEarlyBooking->setMinimumDate(DayZero());
  dtpEarlyBooking->setSpecialValueText(QStringLiteral(" "));
  edDecDigits = makeSpin(this, QStringLiteral("edDecDigits"), 0, 3);
  cbxRoundMode = named(new QComboBox(this), QStringLiteral("cbxRoundMode"));
  cbxRoundMode->addItems({QStringLiteral("5/4"), QStringLiteral("Κάτω"), QStringLiteral("Επάνω")});
  edCompareYear = makeSpin(this, QStringLiteral("edCompareYear"), 2024, 2200);
  cbMenuAC = named(new QCheckBox(QStringLiteral("Μενού A/C"), this), QStringLiteral("cbMenuAC"));
  cbLatecheckout = named(new QCheckBox(QStringLiteral("Late Checkout Ημέρα"), this), QStringLiteral("cbLatecheckout"));
  dblcbRatesSetName = named(new QComboBox(this), QStringLiteral("dblcbRatesSetName"));
  edDummyRooms = makeSpin(this, QStringLiteral("edDummyRooms"), 0, 20);
  pf->addRow(QStringLiteral("ΦΠΑ Διαμονής"), edVATRooms);
  pf->addRow(QStringLiteral("ΦΠΑ Διατροφής"), edVATFood);
  pf->addRow(QStringLiteral("Τέλος Διαν. 1"), edOvernightTax1);
  pf->addRow(QStringLiteral("Τέλος Διαν. 2"), edOvernightTax2);
  pf->addRow(QStringLiteral("AC Ημέρα Std"), edACStd);
  pf->addRow(QStringLiteral("AC Ημέρα Apt"), edACApt);
  pf->addRow(QStringLiteral("Safe Ημέρα"), edSafe);
  pf->addRow(QStringLiteral("Μείωση ατόμου σε δωμάτιο €"), edPersonReduction);
  pf->addRow(QStringLiteral("Early Booking"), dtpEarlyBooking);
  pf->addRow(QStringLiteral("Δεκ. Ψηφία"), edDecDigits);
  pf->addRow(QStringLiteral("Στρογγυλoπ."), cbxRoundMode);
  pf->addRow(QStringLiteral("Συγχρονισμός κρατήσεων"), edCompareYear);
  pf->addRow(QStringLiteral("Εικονικά δωμάτια"), edDummyRooms);
  pf->addRow(cbMenuAC);
  pf->addRow(cbLatecheckout);
  pf->addRow(QStringLiteral("Τιμές"), dblcbRatesSetName);

  // The two hotels' document lines and tour operators.
  auto hotel = [this](const QString& title, OneBased<QLineEdit*, HotelTitleLines>& lines, const QStringList& captions,
                      const QString& suffix, QLineEdit*& footer, const QString& footerName,
                      const QString& footerCaption, QComboBox*& tourOper, const QString& tourOperName,
                      const QString& tourOperCaption) {
    auto* box = new QGroupBox(this);
    auto* v = new QVBoxLayout(box);
    v->addWidget(MakeHeading(this, title));
    auto* f = new QFormLayout();
    for (int n = 1; n <= HotelTitleLines; ++n) {
      lines[n] = makeEdit(this, QStringLiteral("edTitle%1%2").arg(n).arg(suffix), 50);
      lines[n]->setMinimumWidth(320);
      f->addRow(captions[n - 1], lines[n]);
    }
    footer = makeEdit(this, footerName, 80);
    f->addRow(footerCaption, footer);
    tourOper = named(new QComboBox(this), tourOperName);
    tourOper->setMaxVisibleItems(20);
    f->addRow(tourOperCaption, tourOper);
    v->addLayout(f);
    return box;
  };
  auto* hotel1 = hotel(QStringLiteral("Στοιχεία ξενοδοχείου 1"), edTitleA,
                       {QStringLiteral("Σειρά 1 ( Επωνυμία ) - Προσφορά διανυκτέρευσης σειρά 1"), QStringLiteral("Σειρά 2"),
                        QStringLiteral("Σειρά 3"), QStringLiteral("Σειρά 4"), QStringLiteral("Σειρά 5"),
                        QStringLiteral("Σειρά 6 - Προσφορά διανυκτέρευσης σειρά 2")},
                       QStringLiteral("A"), edFooterHotel1, QStringLiteral("edFooterHotel1"),
                       QStringLiteral("Υποσημείωση ξενοδοχείου 1"), dblcbTourOper1, QStringLiteral("dblcbTourOper1"),
                       QStringLiteral("Πράκτορας Ξενοδοχείου 1"));
  auto* hotel2 = hotel(QStringLiteral("Στοιχεία ξενοδοχείου 2"), edTitleB,
                       {QStringLiteral("Σειρά 1  ( Επωνυμία  )"), QStringLiteral("Σειρά 2"), QStringLiteral("Σειρά 3"),
                        QStringLiteral("Σειρά 4"), QStringLiteral("Σειρά 5"), QStringLiteral("Σειρά 6")},
                       QStringLiteral("B"), edFooterHotel2, QStringLiteral("edFooterHotel2"),
                       QStringLiteral("Υποσημείωση ξενοδοχείου 2"), dblcbTourOper2, QStringLiteral("dblcbTourOper2"),
                       QStringLiteral("Πράκτορας Ξενοδοχείου 2"));

  btOk = named(new QPushButton(QStringLiteral("Αποθήκευση Αλλαγών"), this), QStringLiteral("btOk"));
  btOk->setDefault(true);
  Connect(btOk, &QPushButton::clicked, this, [this] { btOkClick(); });

  auto* grid = new QGridLayout(this);
  auto* left = new QVBoxLayout();
  left->addWidget(passwords);
  left->addWidget(boards);
  left->addStretch();
  grid->addLayout(left, 0, 0, 2, 1);
  grid->addWidget(prices, 0, 1, 2, 1);
  grid->addWidget(hotel1, 0, 2);
  grid->addWidget(hotel2, 1, 2);
  grid->addWidget(btOk, 2, 2, Qt::AlignRight);

  FormShow();
}

void TdlgParameters::FormShow() {
  const TParametersForm f = ParametersFormFromGlobals();
  fillChoices(dblcbTourOper1, HotelTourOperChoices(db_), *f.hotel1TourOperId);
  fillChoices(dblcbTourOper2, HotelTourOperChoices(db_), *f.hotel2TourOperId);
  fillChoices(dblcbRatesSetName, RateSetChoices(db_), *f.lateCheckOutRatesId);
  cbxAskUserPassword->setChecked(f.askUserPassword);
  edUserPassword->setText(f.userPassword);
  cbxAskSuperUserPassword->setChecked(f.askSuperUserPassword);
  edSuperUserPassword->setText(f.superUserPassword);
  setWhole(edFoodHB1, f.foodHB1);
  setWhole(edFoodHB2, f.foodHB2);
  setWhole(edFoodFB1, f.foodFB1);
  setWhole(edFoodFB2, f.foodFB2);
  setWhole(edVATRooms, f.vatRooms);
  setWhole(edVATFood, f.vatFood);
  setMoney(edOvernightTax1, f.overnightTax1);
  setMoney(edOvernightTax2, f.overnightTax2);
  setMoney(edACStd, f.acStd);
  setMoney(edACApt, f.acApt);
  setMoney(edSafe, f.safe);
  setMoney(edPersonReduction, f.personReduction);
  dtpEarlyBooking->setDate(f.earlyBooking.isValid() ? f.earlyBooking : DayZero());
  edDecDigits->setValue(f.decimalDigits);
  cbxRoundMode->setCurrentIndex(f.roundMode);
  for (int n = 1; n <= FoodSetCount; ++n) setWhole(edFoodSetName[n], f.foodSetNames[n]);
  edDefaultFoodSet->setValue(f.defaultFoodSet);
  edCompareYear->setValue(f.compareYear);
  cbMenuAC->setChecked(f.menuAC);
  cbLatecheckout->setChecked(f.lateCheckOutFullDay);
  setWhole(edDummyRooms, f.dummyRooms);
  for (int n = 1; n <= HotelTitleLines; ++n) {
    setWhole(edTitleA[n], f.titles1[n]);
    setWhole(edTitleB[n], f.titles2[n]);
  }
  setWhole(edFooterHotel1, f.footer1);
  setWhole(edFooterHotel2, f.footer2);
  cbxAskUserPassword->setFocus();
}

TParametersForm TdlgParameters::formFromControls() const {
  TParametersForm f;
  f.askUserPassword = cbxAskUserPassword->isChecked();
  f.userPassword = edUserPassword->text();
  f.askSuperUserPassword = cbxAskSuperUserPassword->isChecked();
  f.superUserPassword = edSuperUserPassword->text();
  f.foodHB1 = edFoodHB1->text();
  f.foodHB2 = edFoodHB2->text();
  f.foodFB1 = edFoodFB1->text();
  f.foodFB2 = edFoodFB2->text();
  f.vatRooms = edVATRooms->value();
  f.vatFood = edVATFood->value();
  f.overnightTax1 = moneyOf(edOvernightTax1);
  f.overnightTax2 = moneyOf(edOvernightTax2);
  f.acStd = moneyOf(edACStd);
  f.acApt = moneyOf(edACApt);
  f.safe = moneyOf(edSafe);
  f.personReduction = moneyOf(edPersonReduction);
  f.earlyBooking = dtpEarlyBooking->date();
  f.decimalDigits = edDecDigits->value();
  // A stored rounding mode that is none of the three stays as it was.
  f.roundMode = cbxRoundMode->currentIndex() < 0 ? RoundMode : cbxRoundMode->currentIndex();
  for (int n = 1; n <= FoodSetCount; ++n) f.foodSetNames[n] = edFoodSetName[n]->text();
  f.defaultFoodSet = edDefaultFoodSet->value();
  f.compareYear = edCompareYear->value();
  f.menuAC = cbMenuAC->isChecked();
  f.lateCheckOutFullDay = cbLatecheckout->isChecked();
  f.dummyRooms = edDummyRooms->value();
  for (int n = 1; n <= HotelTitleLines; ++n) {
    f.titles1[n] = edTitleA[n]->text();
    f.titles2[n] = edTitleB[n]->text();
  }
  f.footer1 = edFooterHotel1->text();
  f.footer2 = edFooterHotel2->text();
  f.lateCheckOutRatesId = chosenId(dblcbRatesSetName);
  f.hotel1TourOperId = chosenId(dblcbTourOper1);
  f.hotel2TourOperId = chosenId(dblcbTourOper2);
  return f;
}

void TdlgParameters::btOkClick() {
  const TParametersForm f = formFromControls();
  int focus = 0;
  const QString refusal = CheckPasswordsForSave(f, focus);
  if (!refusal.isEmpty()) {
    ShowMessage(refusal);
    (focus == 2 ? edSuperUserPassword : edUserPassword)->setFocus();
    return;
  }
  ApplyParametersForm(f);
  try {
    BusyCursor busy;
    WriteParameters(db_);
  } catch (const std::exception& e) {
    // The dialog stays open, so the user can save again or close it.
    ShowMessage(QStringLiteral("Οι παράμετροι δεν αποθηκεύτηκαν:\n") + QString::fromUtf8(e.what()));
    return;
  }
  accept();
}

bool TdlgParameters::passwordExit(QLineEdit* own, QLineEdit* other) {
  const TPasswordExit check = CheckPasswordExit(own->text(), other->text());
  if (check == TPasswordExit::Ok) return true;
  if (check == TPasswordExit::SameAsOther) ShowMessage(SamePasswordsMessage);
  // The focus goes back once the move that left the edit has ended.
  QTimer::singleShot(0, own, [own] { own->setFocus(Qt::OtherFocusReason); });
  return false;
}

bool TdlgParameters::edUserPasswordExit() { return passwordExit(edUserPassword, edSuperUserPassword); }
bool TdlgParameters::edSuperUserPasswordExit() { return passwordExit(edSuperUserPassword, edUserPassword); }

bool TdlgParameters::eventFilter(QObject* watched, QEvent* event) {
  // The focus going back after a refusal, or the window losing the focus, checks nothing.
  if (event->type() == QEvent::FocusOut && IsUserFocusMove(event)) {
    if (watched == edUserPassword) edUserPasswordExit();
    if (watched == edSuperUserPassword) edSuperUserPasswordExit();
  }
  return QDialog::eventFilter(watched, event);
}
