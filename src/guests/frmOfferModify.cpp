/*
 * Changes an existing offer. SetData has to run before the dialog is shown, because FormShow fills
 * the controls from the copy it keeps. The button builds a second, edited record, checks it and
 * hands both to the save; the kept copy is replaced only after the save succeeds. The operator
 * type decides what can be edited: 0 and 1 select a radio button, while 2 enables the operator
 * list instead.
 */
#include "guests/frmOfferModify.h"

#include "kit/WidgetControls.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetTextEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/WidgetLookupCombo.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
// An exclusive group does not let its last checked button go; for a moment it must.
void UncheckAll(QRadioButton* member) {
  // Any button of the group serves to reach it, but one without a group would give a null pointer
  // here.
  QButtonGroup* group = member->group();
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(false);
  group->setExclusive(true);
}
}  // namespace

TfrmOfferModify::TfrmOfferModify(DbConnection& db, QWidget* parent)
    : TfrmOfferFields(db, QStringLiteral("name"), parent) {
  setObjectName(QStringLiteral("frmOfferModify"));
  setWindowTitle(QStringLiteral("Αλλαγή προσφοράς"));

  // One field holds both kinds of discount, told apart by sign as the labels below say: 10 is 10
  // %, -10 is 10 €.
  edDiscount = MakeMoneyEdit(this, QStringLiteral("edDiscount"), Money::fromInt(-999), Money::fromInt(999));
  PlaceUnderCaption(*grid_, 8, 0, QStringLiteral("Έκπτωση"), edDiscount);
  grid_->addWidget(MakeLabel(this, {}, QStringLiteral("Θετική τιμή έκπτωση %")), 9, 1, 1, 2);
  grid_->addWidget(MakeLabel(this, {}, QStringLiteral("Αρνητική τιμή έκπτωση €")), 10, 1, 1, 2);

  rbgTouroperType = MakeRadioButtons(this, QStringLiteral("Τύπος πράκτορα"),
                                     {{&rbOnlineTO, QStringLiteral("rbOnlineTO"), QStringLiteral("Online TO")},
                                      {&rbClassicTO, QStringLiteral("rbClassicTO"), QStringLiteral("Κλασσικός TO")}});
  rbgTouroperType->setObjectName(QStringLiteral("rbgTouroperType"));
  grid_->addWidget(rbgTouroperType, 11, 0, 1, 2);
  lbTouroper = PlaceUnderCaption(*grid_, 12, 0, QStringLiteral("Πράκτορας"), dblcbTourOper, 2);
  lbTouroper->setObjectName(QStringLiteral("lbTouroper"));

  btModify = AddButton(*buttons_, this, QStringLiteral("btModify"), QStringLiteral("Αλλαγή"));
  btModify->setDefault(true);
  Connect(btModify, &QPushButton::clicked, this, [this] {
    if (btModifyClick()) accept();
  });
}

void TfrmOfferModify::SetData(const TOffer& offer) { offer_ = offer; }

void TfrmOfferModify::FormShow() {
  // Must come before the rest: the keys set below need filled lists, and the dates it empties are
  // filled again by ShowShared.
  OpenLists();
  lbTouroper->setEnabled(false);
  dblcbTourOper->setEnabled(false);
  rbgTouroperType->setEnabled(true);
  switch (offer_.touroper_type) {
    case 0: rbClassicTO->setChecked(true); break;
    case 1: rbOnlineTO->setChecked(true); break;
    default:
      // Neither radio button applies to this type, so a choice left from an earlier showing has to
      // go.
      UncheckAll(rbOnlineTO);
      rbgTouroperType->setEnabled(false);
      lbTouroper->setEnabled(true);
      dblcbTourOper->setEnabled(true);
      dblcbTourOper->setKeyValue(offer_.touroper_id);
      break;
  }
  ShowShared(offer_);
  edDiscount->setValue(offer_.discount);
  edDiscName->setFocus();
}

TOffer TfrmOfferModify::Edited() const {
  // Starting from the kept offer carries over the columns that have no control here.
  TOffer o = offer_;
  ReadShared(o, -1);
  if (o.touroper_type == 2) {
    // An operator no longer in the list (disabled meanwhile) stays the offer's operator.
    o.touroper_id = dblcbTourOper->keyValue().value_or(offer_.touroper_id);
  } else {
    o.touroper_type = rbOnlineTO->isChecked() ? 1 : 0;
  }
  o.discount = edDiscount->amount();
  return o;
}

// True tells the button's handler to close the dialog; false keeps it open for correction.
bool TfrmOfferModify::btModifyClick() {
  if (!AmountsValid(this)) return false;
  if (IsDayZero(EditDate(dtpFromArrival)) || IsDayZero(EditDate(dtpToArrival))) {
    // One missing date is enough to replace both, even a start already entered. Nothing is saved
    // yet: the user sees the proposed dates and has to press the button again.
    const auto [from, to] = WholeYearStay(Today.year());
    SetStayDates(from, to);
    ShowMessage(OfferDatesMessage);
    dtpFromArrival->setFocus();
    return false;
  }
  const TOffer edited = Edited();
  switch (CheckChangedOffer(edited)) {
    case TOfferCheck::Ok: break;
    case TOfferCheck::EmptyName:
      ShowMessage(OfferFieldEmptyMessage);
      edDiscName->setFocus();
      return false;
    default:
      // The remaining results share one message; the check is repeated only to choose between the
      // booking start and the stay start for the focus.
      ShowMessage(OfferDatesMessage);
      (CheckChangedOffer(edited) == TOfferCheck::BookingDatesOrder ? dtpFromBooking : dtpFromArrival)->setFocus();
      return false;
  }
  // A false result is taken to mean the offer is gone. The dialog still closes as accepted, so
  // acceptance alone does not prove a save.
  if (!SaveChangedOffer(db_, offer_, edited)) {
    ShowMessage(QStringLiteral("Η προσφορά δεν υπάρχει πια."));
    return true;
  }
  // A later showing without a new SetData then starts from the saved values.
  offer_ = edited;
  return true;
}
