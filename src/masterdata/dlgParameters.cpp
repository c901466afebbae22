/*
 * Edits the program-wide parameters through one value object, TParametersForm. FormShow takes it
 * from the globals and spreads it over the controls, and formFromControls collects it again. OK
 * validates the amounts, then the passwords, and only then passes the form to StoreSettings, whose
 * callback applies it to the globals. Separately, an event filter checks each password edit when
 * the user leaves it and sends the focus back on a refusal.
 */
#include "masterdata/dlgParameters.h"

#include "platform/ui/ErrorGuard.h"

#include "masterdata/StoreParameters.h"
#include "common/NumberFormat.h"
#include "data/Parameters.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetLookupCombo.h"
#include "platform/core/Dates.h"
#include "platform/ui/Dialogs.h"
#include "kit/WidgetFocus.h"
#include "common/ParamsGeneral.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Amounts of the parameters: two decimals, from 0 to max; the parameters keep them in cents.
TMoneyEdit* makeMoney(QWidget* parent, const QString& name, int max) {
  return MakeMoneyEdit(parent, name, Money(), Money::fromInt(max), 2);
}
// A stored value beyond a control's limits (written by an earlier version or by hand) is shown
// whole, so that saving the other parameters does not cut it; new input keeps to the limits.
// (A money edit gives back the amount it was given, exactly, while it is not typed in.)
void setWhole(QSpinBox* s, int v) {
  // A spin box clamps setValue to its range, so the range has to widen first. With limits 0 to 50
  // and a stored 60, min(0, 60) and max(50, 60) give 0 to 60 and the box shows 60. Without this it
  // would show 50, and the next OK would store 50.
  s->setRange(std::min(s->minimum(), v), std::max(s->maximum(), v));
  s->setValue(v);
}
void setWhole(QLineEdit* e, const QString& text) {
  // The limit must grow before the text goes in, because a line edit cuts setText at its maximum
  // length. A stored name of 45 characters in an edit made for 40 raises the limit to 45; a
  // shorter one leaves it at 40.
  e->setMaxLength(std::max(e->maxLength(), int(text.size())));
  e->setText(text);
}

// Fills the list first and then sets the stored id as its key. formFromControls reads the choice
// back through keyValue, so it is the id that travels and the name is only for display.
void fillChoices(TLookupCombo* list, const std::vector<TListChoice>& choices, int selectedId) {
  QList<TLookupEntry> entries;
  for (const TListChoice& c : choices) entries.append({c.id, c.name});
  list->setEntries(entries);
  list->setKeyValue(selectedId);
}

}  // namespace

// Only creates the controls and lays them out; the values arrive in FormShow. Each control is
// first made a child of the dialog, and Qt moves it under its group box when the box's layout
// takes it in, so a direct-children search of the dialog does not find it.
TdlgParameters::TdlgParameters(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("dlgParameters"));
  setWindowTitle(QStringLiteral("Παράμετροι"));

  // Passwords.
  auto* passwords = new QGroupBox(this);
  auto* pw = new QFormLayout(passwords);
  cbxAskUserPassword = MakeCheckBox(this, QStringLiteral("cbxAskUserPassword"), QStringLiteral("Είσοδος με κωδικό"));
  edUserPassword = MakeTextEdit(this, QStringLiteral("edUserPassword"), 0, PasswordMaxChars);
  cbxAskSuperUserPassword = MakeCheckBox(this, QStringLiteral("cbxAskSuperUserPassword"), QStringLiteral("Απαίτηση"));
  edSuperUserPassword = MakeTextEdit(this, QStringLiteral("edSuperUserPassword"), 0, PasswordMaxChars);
  for (QLineEdit* e : {edUserPassword, edSuperUserPassword}) {
    e->setEchoMode(QLineEdit::Password);
    // The dialog watches both edits, so that eventFilter can run the exit checks when the user
    // leaves one of them.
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
  edFoodHB1 = MakeTextEdit(this, QStringLiteral("edFoodHB1"), 0, 40, TLetters::Capitals);
  edFoodHB2 = MakeTextEdit(this, QStringLiteral("edFoodHB2"), 0, 40, TLetters::Capitals);
  edFoodFB1 = MakeTextEdit(this, QStringLiteral("edFoodFB1"), 0, 40, TLetters::Capitals);
  edFoodFB2 = MakeTextEdit(this, QStringLiteral("edFoodFB2"), 0, 40, TLetters::Capitals);
  // The board names are shown in capitals on documents: wide enough for "HALF BOARD DRINKS".
  for (QLineEdit* name : {edFoodHB1, edFoodHB2, edFoodFB1, edFoodFB2})
    name->setMinimumWidth(fontMetrics().averageCharWidth() * 24);
  bf->addRow(QStringLiteral("Ημιδιατροφή HB1"), edFoodHB1);
  bf->addRow(QStringLiteral("Ημιδιατροφή HB2"), edFoodHB2);
  bf->addRow(QStringLiteral("Πλήρης διατροφή FB1"), edFoodFB1);
  bf->addRow(QStringLiteral("Πλήρης διατροφή FB2"), edFoodFB2);
  // edFoodSetName counts from 1, so the index, the number in the object name and the number in the
  // caption are the same.
  for (int n = 1; n <= FoodSetCount; ++n) {
    edFoodSetName[n] = MakeTextEdit(this, QStringLiteral("edFoodSetName%1").arg(n), 0, 20, TLetters::Capitals);
    bf->addRow(QStringLiteral("Όνομα διατροφής %1").arg(n), edFoodSetName[n]);
  }
  edDefaultFoodSet = MakeSpinEdit(this, QStringLiteral("edDefaultFoodSet"), 1, FoodSetCount, 1);
  bf->addRow(QStringLiteral("Σέτ διατροφής"), edDefaultFoodSet);

  // Prices, rounding and switches.
  auto* prices = new QGroupBox(this);
  auto* pf = new QFormLayout(prices);
  edVATRooms = MakeSpinEdit(this, QStringLiteral("edVATRooms"), 0, 50);
  edVATFood = MakeSpinEdit(this, QStringLiteral("edVATFood"), 0, 50);
  edOvernightTax1 = makeMoney(this, QStringLiteral("edOvernightTax1"), 20);
  edOvernightTax2 = makeMoney(this, QStringLiteral("edOvernightTax2"), 20);
  edACStd = makeMoney(this, QStringLiteral("edACStd"), 20);
  edACApt = makeMoney(this, QStringLiteral("edACApt"), 20);
  edSafe = makeMoney(this, QStringLiteral("edSafe"), 10);
  edPersonReduction = makeMoney(this, QStringLiteral("edPersonReduction"), 20);
  // Day zero is "no date" and shows empty.
  dtpEarlyBooking = MakeDateEdit(this, QStringLiteral("dtpEarlyBooking"), QStringLiteral("dd/MM/yy"), true);
  edDecDigits = MakeSpinEdit(this, QStringLiteral("edDecDigits"), 0, 3);
  // The position in this list is the stored value: 0 is "5/4", 1 is down and 2 is up. Reordering
  // or inserting entries would change the meaning of modes already stored.
  cbxRoundMode = MakeComboBox(this, QStringLiteral("cbxRoundMode"),
                              {QStringLiteral("5/4"), QStringLiteral("Κάτω"), QStringLiteral("Επάνω")});
  edCompareYear = MakeSpinEdit(this, QStringLiteral("edCompareYear"), 2024, 2200, 2024);
  cbMenuAC = MakeCheckBox(this, QStringLiteral("cbMenuAC"), QStringLiteral("Μενού A/C"));
  cbLatecheckout = MakeCheckBox(this, QStringLiteral("cbLatecheckout"), QStringLiteral("Late Checkout Ημέρα"));
  dblcbRatesSetName = MakeLookupCombo(this, QStringLiteral("dblcbRatesSetName"));
  // A set's name (up to 20 characters) shows whole.
  dblcbRatesSetName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // Under this size policy the width follows the number given here and not the entries, so a long
  // name in the list cannot widen the dialog.
  dblcbRatesSetName->setMinimumContentsLength(16);
  edDummyRooms = MakeSpinEdit(this, QStringLiteral("edDummyRooms"), 0, 20);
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
                      const QString& footerCaption, TLookupCombo*& tourOper, const QString& tourOperName,
                      const QString& tourOperCaption) {
    // The lines, the footer and the operator list are references to the dialog's own members, so
    // the helper sets edTitleA or edTitleB and the rest while it builds the box. The caller only
    // has to place the returned box.
    auto* box = new QGroupBox(this);
    auto* v = new QVBoxLayout(box);
    v->addWidget(MakeHeading(this, title));
    auto* f = new QFormLayout();
    // A caption longer than the footer's and the operator's goes over its line instead of beside
    // it: beside, it would widen the dialog past a 1366 px screen.
    const int besideWidth =
        std::max(fontMetrics().horizontalAdvance(footerCaption), fontMetrics().horizontalAdvance(tourOperCaption));
    for (int n = 1; n <= HotelTitleLines; ++n) {
      lines[n] = MakeTextEdit(this, QStringLiteral("edTitle%1%2").arg(n).arg(suffix), 0, 50);
      lines[n]->setMinimumWidth(360);
      // captions counts from 0 and lines from 1, so captions[0] belongs to lines[1]. The caller
      // must pass at least HotelTitleLines captions, or the index runs past the list.
      if (fontMetrics().horizontalAdvance(captions[n - 1]) > besideWidth) {
        auto* caption = new QLabel(captions[n - 1], this);
        // addRow with a caption text makes the label the field's buddy by itself; a label put in a
        // row of its own needs that link set by hand.
        caption->setBuddy(lines[n]);
        f->addRow(caption);
        f->addRow(lines[n]);
      } else {
        f->addRow(captions[n - 1], lines[n]);
      }
    }
    footer = MakeTextEdit(this, footerName, 0, 80);
    footer->setMinimumWidth(360);
    f->addRow(footerCaption, footer);
    tourOper = MakeLookupCombo(this, tourOperName);
    tourOper->setMaxVisibleItems(20);
    f->addRow(tourOperCaption, tourOper);
    // The form layout belongs to no widget until this point; adding it to the box's layout is what
    // places its edits and labels inside the box.
    v->addLayout(f);
    return box;
  };
  auto* hotel1 = hotel(QStringLiteral("Στοιχεία ξενοδοχείου 1"), edTitleA,
                       {QStringLiteral("Σειρά 1 ( Επωνυμία ) - Προσφορά διανυκτέρευσης σειρά 1"),
                        QStringLiteral("Σειρά 2"), QStringLiteral("Σειρά 3"), QStringLiteral("Σειρά 4"),
                        QStringLiteral("Σειρά 5"), QStringLiteral("Σειρά 6 - Προσφορά διανυκτέρευσης σειρά 2")},
                       QStringLiteral("A"), edFooterHotel1, QStringLiteral("edFooterHotel1"),
                       QStringLiteral("Υποσημείωση ξενοδοχείου 1"), dblcbTourOper1, QStringLiteral("dblcbTourOper1"),
                       QStringLiteral("Πράκτορας Ξενοδοχείου 1"));
  auto* hotel2 = hotel(QStringLiteral("Στοιχεία ξενοδοχείου 2"), edTitleB,
                       {QStringLiteral("Σειρά 1  ( Επωνυμία  )"), QStringLiteral("Σειρά 2"), QStringLiteral("Σειρά 3"),
                        QStringLiteral("Σειρά 4"), QStringLiteral("Σειρά 5"), QStringLiteral("Σειρά 6")},
                       QStringLiteral("B"), edFooterHotel2, QStringLiteral("edFooterHotel2"),
                       QStringLiteral("Υποσημείωση ξενοδοχείου 2"), dblcbTourOper2, QStringLiteral("dblcbTourOper2"),
                       QStringLiteral("Πράκτορας Ξενοδοχείου 2"));

  btOk = MakeButton(this, QStringLiteral("btOk"), QStringLiteral("Αποθήκευση Αλλαγών"));
  btOk->setDefault(true);
  Connect(btOk, &QPushButton::clicked, this, [this] { btOkClick(); });

  auto* grid = new QGridLayout(this);
  auto* left = new QVBoxLayout();
  left->addWidget(passwords);
  left->addWidget(boards);
  left->addStretch();
  // The left and middle columns span rows 0 and 1, which the two hotel boxes fill one above the
  // other in column 2. The OK button sits below them in row 2.
  grid->addLayout(left, 0, 0, 2, 1);
  grid->addWidget(prices, 0, 1, 2, 1);
  grid->addWidget(hotel1, 0, 2);
  grid->addWidget(hotel2, 1, 2);
  grid->addWidget(btOk, 2, 2, Qt::AlignRight);
}

void TdlgParameters::FormShow() {
  // The values come from the globals; the database connection is used only for the choices of the
  // three lists. Every field set here has its counterpart in formFromControls, and a new parameter
  // needs both, or OK would save the form's initial value in its place.
  const TParametersForm f = ParametersFormFromGlobals();
  // The three ids are dereferenced directly, so the form made from the globals has to carry all of
  // them.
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
  edOvernightTax1->setValue(f.overnightTax1);
  edOvernightTax2->setValue(f.overnightTax2);
  edACStd->setValue(f.acStd);
  edACApt->setValue(f.acApt);
  edSafe->setValue(f.safe);
  edPersonReduction->setValue(f.personReduction);
  // A date edit ignores setDate with an invalid date and would go on showing its previous one, so
  // a missing date is passed as DayZero. formFromControls then gives back DayZero, not an invalid
  // date.
  dtpEarlyBooking->setDate(f.earlyBooking.isValid() ? f.earlyBooking : DayZero());
  edDecDigits->setValue(f.decimalDigits);
  // A stored mode outside 0 to 2 selects nothing and makes currentIndex -1. formFromControls
  // recognises that and returns the global RoundMode in its place, so saving does not alter it.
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

// Reads the controls without checking or changing anything, so it can be called at any time after
// the dialog is filled. The checks belong to btOkClick, which runs the one on amounts before this
// and the one on passwords on the result.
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
  f.overnightTax1 = edOvernightTax1->amount();
  f.overnightTax2 = edOvernightTax2->amount();
  f.acStd = edACStd->amount();
  f.acApt = edACApt->amount();
  f.safe = edSafe->amount();
  f.personReduction = edPersonReduction->amount();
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
  f.lateCheckOutRatesId = dblcbRatesSetName->keyValue();
  f.hotel1TourOperId = dblcbTourOper1->keyValue();
  f.hotel2TourOperId = dblcbTourOper2->keyValue();
  return f;
}

// Each step can end the save with the dialog still open: an invalid amount, a refused password, or
// a failed store. Nothing here touches the globals before StoreSettings is called.
void TdlgParameters::btOkClick() {
  // Comes first because formFromControls reads the money edits through amount(), which should
  // happen only once their text is known to be valid.
  if (!AmountsValid(this)) return;
  // One snapshot of the controls is both checked and applied. The callback given to StoreSettings
  // borrows it by reference, so it has to run before this method returns.
  const TParametersForm f = formFromControls();
  // CheckPasswordsForSave reports here which edit is at fault: 2 sends the focus to the owner's
  // password, and any other value, including the initial 0, to the user's.
  int focus = 0;
  const QString refusal = CheckPasswordsForSave(f, focus);
  if (!refusal.isEmpty()) {
    ShowMessage(refusal);
    (focus == 2 ? edSuperUserPassword : edUserPassword)->setFocus();
    return;
  }
  // On a failed save the dialog stays open with what was typed, so the user can save again or
  // close it; the globals keep what the database holds.
  if (StoreSettings(db_, WriteParameterKeys(), QStringLiteral("Οι παράμετροι δεν αποθηκεύτηκαν:\n"),
                    [&f] { ApplyParametersForm(f); }))
    accept();
}

// Checks the edit being left, own, against the other password. Anything but Ok returns false and
// sends the focus back to own. The timer has own as its context, so the pending call is dropped if
// the edit is destroyed first.
bool TdlgParameters::passwordExit(QLineEdit* own, QLineEdit* other) {
  const TPasswordExit check = CheckPasswordExit(own->text(), other->text());
  if (check == TPasswordExit::Ok) return true;
  // Only a clash with the other password is explained by a message; the remaining refusals just
  // return the focus.
  if (check == TPasswordExit::SameAsOther) ShowMessage(SamePasswordsMessage);
  // The focus goes back once the move that left the edit has ended.
  QTimer::singleShot(0, own, [own] { own->setFocus(Qt::OtherFocusReason); });
  return false;
}

bool TdlgParameters::edUserPasswordExit() { return passwordExit(edUserPassword, edSuperUserPassword); }
// The arguments are swapped against the user's check, because the first edit is the one that gets
// the focus back.
bool TdlgParameters::edSuperUserPasswordExit() { return passwordExit(edSuperUserPassword, edUserPassword); }

bool TdlgParameters::eventFilter(QObject* watched, QEvent* event) {
  // The focus going back after a refusal, or the window losing the focus, checks nothing.
  if (event->type() == QEvent::FocusOut && IsUserFocusMove(event)) {
    // The result is not needed here: the focus has already left, and passwordExit itself arranges
    // its return.
    if (watched == edUserPassword) edUserPasswordExit();
    if (watched == edSuperUserPassword) edSuperUserPasswordExit();
  }
  // The event is passed on even after a refusal, so the edit still completes its own handling of
  // the lost focus.
  return TFormDialog::eventFilter(watched, event);
}
