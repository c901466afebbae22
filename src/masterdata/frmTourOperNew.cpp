/*
 * Puts an insert button on the shared tour operator form and turns what is typed there into new
 * touroper rows. Opening the form fills its lists; each press then checks the names, gathers the
 * controls into one record, stores it and leaves the form ready for the next. inDoubt_ ties a
 * press to later presses and to closing, so that a store whose outcome is unknown is settled
 * first.
 */
#include "masterdata/frmTourOperNew.h"

#include "data/RecordTable.h"
#include "kit/WidgetDoubtWayOut.h"
#include "platform/ui/ErrorGuard.h"

#include "data/Locks.h"
#include "data/RecordIO.h"
#include "masterdata/TourOpers.h"
#include "kit/WidgetColorButton.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

#include "kit/WidgetControls.h"
#include "kit/WidgetTextEdit.h"
#include "kit/WidgetLookupCombo.h"

#include <QBoxLayout>
#include <QPushButton>

TfrmTourOperNew::TfrmTourOperNew(DbConnection& db, QWidget* parent)
    : TfrmTourOperFields(db, QStringLiteral("edEarlyBookingPayment"), parent), qryTourOper(db, TourOperAllSql) {
  setObjectName(QStringLiteral("frmTourOperNew"));
  setWindowTitle(QStringLiteral("Νέος πράκτορας"));
  edEarlyBookingPayment = earlyBookPayment_;
  btInsert = MakeButton(this, QStringLiteral("btInsert"), QStringLiteral("Εισαγωγή"));
  btInsert->setDefault(true);
  btInsert->setAutoDefault(true);
  buttons_->addWidget(btInsert);
  Connect(btInsert, &QPushButton::clicked, this, [this] { btInsertClick(); });
}

void TfrmTourOperNew::FormShow() {
  qryTourOper.open();
  OpenRatesSets();
  dblcbRatesSetName->selectFirst();
  ShowFoodSetNamesAndSeasons();
  edDisplayName->setFocus();
}

void TfrmTourOperNew::btInsertClick() {
  TTourOper t;
  if (!TakeTourOperNames(edDisplayName->text(), edName->text(), t)) {
    edDisplayName->setFocus();
    ShowMessage(TourOperNamesEmptyMessage);
    return;
  }
  t.touroper_id = 0;
  t.enabled = true;
  t.display_order = LastDisplayOrder;
  ReadControls(t);
  // With an empty list there is no chosen set to ask for, so the record gets NoRatesSet.
  t.rates_set_id = dblcbRatesSetName->count() > 0 ? ChosenRatesSetId() : NoRatesSet;
  // An operator whose store was told in doubt is that row once it is known to be there: what she
  // typed since goes into it.
  bool over = false;
  try {
    over = StoreNewOnce(
        qryTourOper, inDoubt_, QStringLiteral("touroper"), QStringLiteral("touroper_id"),
        [&](int mode, int row) {
          // With a nonzero mode the record takes the id of the row handed in, in place of the 0
          // set above, so the write goes to that row.
          if (mode) t.touroper_id = row;
          WriteUnderLock(qryTourOper.connection(), {TRecordLock::General()},
                         [&] { WriteTourOper(qryTourOper, mode, t); });
        },
        ShowMessage);
  } catch (const DbError& e) {
    ShowMessage(e.text());
    return;
  }
  // When StoreNewOnce returns true this message is left out, but the fields below are cleared all
  // the same.
  if (!over) ShowMessage(QStringLiteral("Η εγγραφή καταχωρήθηκε!"));
  // Ready for the next operator: its own name, address, tax and contact data go; the terms stay.
  for (TTextEdit* e : {edName, edAddress1, edCountry, edAddress2, edEmail, edWeb, edPhone1, edPhone2, edDOY, edAFM})
    e->clear();
  cbtnTouroperColor->setColorCode(TColor(TourOperBlackPlanColor));
}

void TfrmTourOperNew::FormClose() { qryTourOper.close(); }

// An empty answer from DoubtWayOut keeps the window open, because the base done is not reached.
void TfrmTourOperNew::done(int result) {
  if (const auto out = DoubtWayOut(db_, inDoubt_, result)) TfrmTourOperFields::done(*out);
}
