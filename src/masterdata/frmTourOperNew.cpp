#include "masterdata/frmTourOperNew.h"

#include "platform/ui/ErrorGuard.h"

#include "data/RecordIO.h"
#include "masterdata/TourOpers.h"
#include "kit/WidgetColorButton.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TfrmTourOperNew::TfrmTourOperNew(DbConnection& db, QWidget* parent)
    : TfrmTourOperFields(db, QStringLiteral("edEarlyBookingPayment"), parent), qryTourOper(db, TourOperAllSql) {
  setObjectName(QStringLiteral("frmTourOperNew"));
  setWindowTitle(QStringLiteral("Νέος πράκτορας"));
  edEarlyBookingPayment = earlyBookPayment_;
  btInsert = new QPushButton(QStringLiteral("Εισαγωγή"), this);
  btInsert->setObjectName(QStringLiteral("btInsert"));
  btInsert->setDefault(true);
  btInsert->setAutoDefault(true);
  buttons_->addWidget(btInsert);
  Connect(btInsert, &QPushButton::clicked, this, [this] { btInsertClick(); });
  FormShow();
}

void TfrmTourOperNew::FormShow() {
  qryTourOper.open();
  OpenRatesSets();
  if (dblcbRatesSetName->count() > 0) dblcbRatesSetName->setCurrentIndex(0);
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
  t.rates_set_id = qryRates.recordCount() > 0 ? ChosenRatesSetId() : NoRatesSet;
  try {
    WriteTourOper(qryTourOper, 0, t);
  } catch (const DbError& e) {
    ShowMessage(e.text());
    return;
  }
  ShowMessage(QStringLiteral("Η εγγραφή καταχωρήθηκε!"));
  // Ready for the next operator: its own name, address, tax and contact data go; the terms stay.
  for (QLineEdit* e : {edName, edAddress1, edCountry, edAddress2, edEmail, edWeb, edPhone1, edPhone2, edDOY, edAFM})
    e->clear();
  cbtnTouroperColor->setColorCode(TColor(TourOperBlackPlanColor));
}

void TfrmTourOperNew::done(int result) {
  qryTourOper.close();
  qryRates.close();
  TfrmTourOperFields::done(result);
}
