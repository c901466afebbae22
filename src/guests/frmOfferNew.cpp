/*
 * Builds the entry dialog for a new offer on top of the shared offer fields and turns its controls
 * into rows. cbTourOper switches between two modes: one chosen operator, or the online and classic
 * kinds. Each of the three tick box handlers ends in ShowDiscountEdits, so the visible amounts
 * follow the boxes. A press of btInsert goes through AmountsValid, Input and CheckNewOffer, and
 * reaches InsertOffers only on the verdict Ok.
 */
#include "guests/frmOfferNew.h"

#include "kit/WidgetControls.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetTextEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/WidgetLookupCombo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// The range reaches below zero because the sign carries the unit, as the note in the dialog tells
// the user: 10 means 10 %, -10 means 10 €.
TMoneyEdit* DiscountEdit(QWidget* parent, const QString& name) {
  return MakeMoneyEdit(parent, name, Money::fromInt(-999), Money::fromInt(999));
}
}  // namespace

TfrmOfferNew::TfrmOfferNew(DbConnection& db, QWidget* parent)
    : TfrmOfferFields(db, QStringLiteral("display_name"), parent) {
  setObjectName(QStringLiteral("frmOfferNew"));
  setWindowTitle(QStringLiteral("Νέα προσφορά"));

  cbTourOper = MakeCheckBox(this, QStringLiteral("cbTourOper"), QStringLiteral("Πράκτορας"));
  grid_->addWidget(cbTourOper, 8, 0);
  grid_->addWidget(dblcbTourOper, 9, 0, 1, 2);

  cbgTouroperType = new QGroupBox(QStringLiteral("Τύπος πράκτορα"), this);
  cbgTouroperType->setObjectName(QStringLiteral("cbgTouroperType"));
  auto* types = new QHBoxLayout(cbgTouroperType);
  cbOnlineTO = MakeCheckBox(cbgTouroperType, QStringLiteral("cbOnlineTO"), QStringLiteral("Online πράκτ"));
  // Starts with one kind ticked; the two click handlers keep it so that at least one stays ticked.
  cbOnlineTO->setChecked(true);
  cbClassicTO = MakeCheckBox(cbgTouroperType, QStringLiteral("cbClassicTO"), QStringLiteral("Κλασσικός πράκτ"));
  types->addWidget(cbOnlineTO);
  types->addWidget(cbClassicTO);
  grid_->addWidget(cbgTouroperType, 10, 0, 1, 3);

  edOTODiscount = DiscountEdit(this, QStringLiteral("edOTODiscount"));
  edTODiscount = DiscountEdit(this, QStringLiteral("edTODiscount"));
  lbOnline = PlaceUnderCaption(*grid_, 11, 0, QStringLiteral("Online πράκτορας"), edOTODiscount);
  lbOnline->setObjectName(QStringLiteral("lbOnline"));
  lbClassic = PlaceUnderCaption(*grid_, 11, 1, QStringLiteral("Κλασσικός πράκτορας"), edTODiscount);
  lbClassic->setObjectName(QStringLiteral("lbClassic"));
  auto* note =
      MakeLabel(this, QStringLiteral("Label7"), QStringLiteral("Θετική τιμή έκπτωση: %      Αρνητική τιμή:  €"));
  grid_->addWidget(note, 13, 0, 1, 4);

  btInsert = AddButton(*buttons_, this, QStringLiteral("btInsert"), QStringLiteral("Εισαγωγή"));
  btInsert->setDefault(true);

  // clicked, not toggled: a setChecked made by one handler does not emit it, so ticking the other
  // box from code does not run that box's handler as well.
  Connect(cbTourOper, &QCheckBox::clicked, this, [this] { cbTourOperClick(); });
  Connect(cbOnlineTO, &QCheckBox::clicked, this, [this] { cbOnlineTOClick(); });
  Connect(cbClassicTO, &QCheckBox::clicked, this, [this] { cbClassicTOClick(); });
  Connect(btInsert, &QPushButton::clicked, this, [this] {
    if (btInsertClick()) accept();
  });
  ShowDiscountEdits();
}

void TfrmOfferNew::FormShow() {
  OpenLists();
  // Cleared after OpenLists, so that nothing is preselected whatever entry the opened lists were
  // left on.
  dblcbRoomType->setCurrentIndex(-1);
  dblcbTourOper->setCurrentIndex(-1);
  dblcbTourOper->setEnabled(false);
  ShowDiscountEdits();
  edDiscName->setFocus();
}

// With one operator, edOTODiscount serves as that operator's discount under a neutral caption, and
// the classic edit is hidden even if cbClassicTO is still ticked. Otherwise each edit follows its
// own box: with both ticked, both amounts show.
void TfrmOfferNew::ShowDiscountEdits() {
  const bool one = cbTourOper->isChecked();
  lbOnline->setText(one ? QStringLiteral("Έκπτωση") : QStringLiteral("Online πράκτορας"));
  const bool online = one || cbOnlineTO->isChecked();
  const bool classic = !one && cbClassicTO->isChecked();
  lbOnline->setVisible(online);
  edOTODiscount->setVisible(online);
  lbClassic->setVisible(classic);
  edTODiscount->setVisible(classic);
}

void TfrmOfferNew::cbTourOperClick() {
  const bool one = cbTourOper->isChecked();
  cbgTouroperType->setVisible(!one);
  cbgTouroperType->setEnabled(!one);
  dblcbTourOper->setEnabled(one);
  // Ticking the box selects the first operator at once; unticking it drops the choice, so no
  // operator is left over in the disabled list.
  if (one) dblcbTourOper->selectFirst();
  else dblcbTourOper->setCurrentIndex(-1);
  ShowDiscountEdits();
}

void TfrmOfferNew::cbOnlineTOClick() {
  dblcbTourOper->setCurrentIndex(-1);
  // Unticking the online kind ticks the classic one, so both can't be off, and zeroes the amount
  // about to be hidden. With both ticked before, setChecked changes nothing and only the online
  // amount is lost.
  if (!cbOnlineTO->isChecked()) {
    cbClassicTO->setChecked(true);
    edOTODiscount->setValue(Money());
  }
  ShowDiscountEdits();
}

void TfrmOfferNew::cbClassicTOClick() {
  dblcbTourOper->setCurrentIndex(-1);
  // The mirror of cbOnlineTOClick: the online kind takes over and the classic amount returns to
  // zero.
  if (!cbClassicTO->isChecked()) {
    cbOnlineTO->setChecked(true);
    edTODiscount->setValue(Money());
  }
  ShowDiscountEdits();
}

// Copies every control of this dialog whatever the mode, hidden amounts included; OneTourOper
// tells which of them count. A TourOperId of 0 stands for no operator chosen.
TNewOfferInput TfrmOfferNew::Input() const {
  TNewOfferInput in;
  ReadShared(in.Common, 0);
  in.OneTourOper = cbTourOper->isChecked();
  in.TourOperId = dblcbTourOper->keyValue().value_or(0);
  in.Online = cbOnlineTO->isChecked();
  in.Classic = cbClassicTO->isChecked();
  in.OnlineDiscount = edOTODiscount->amount();
  in.ClassicDiscount = edTODiscount->amount();
  return in;
}

bool TfrmOfferNew::btInsertClick() {
  if (!AmountsValid(this)) return false;
  const TNewOfferInput in = Input();
  QWidget* field = nullptr;
  switch (CheckNewOffer(in)) {
    case TOfferCheck::Ok: InsertOffers(db_, NewOfferRows(in)); return true;
    case TOfferCheck::StayDatesMissing: {
      // This case returns by itself because it has its own message. The dates are now in the
      // controls, so the next press reads them through Input.
      const auto [from, to] = WholeYearStay(Today.year());
      SetStayDates(from, to);
      ShowMessage(OfferStayDatesMessage);
      dtpFromArrival->setFocus();
      return false;
    }
    case TOfferCheck::EmptyName: field = edDiscName; break;
    case TOfferCheck::NoTourOper: field = dblcbTourOper; break;
    case TOfferCheck::ZeroOnlineDiscount: field = edOTODiscount; break;
    case TOfferCheck::ZeroClassicDiscount: field = edTODiscount; break;
    case TOfferCheck::StayFromTooEarly: field = dtpFromArrival; break;
    case TOfferCheck::StayToTooEarly: field = dtpToArrival; break;
    // Gives field a value for any other verdict, so the setFocus below never meets a null pointer.
    default: field = edDiscName; break;
  }
  ShowMessage(OfferFieldEmptyMessage);
  field->setFocus();
  return false;
}
