/*
 * Lets the user edit the particulars of the partner hotel in seven text fields. FormShow fills
 * them from the database, and OK hands their texts to SaveOverbookHotel and closes the dialog once
 * that has returned. A field is tied to its stored line only by its place in the lists of FormShow
 * and btOKClick, so both lists must keep the same order.
 */
#include "accounting/DlgParametersOverBooking.h"

#include "accounting/DocumentSeries.h"
#include "common/ParamsHotel.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetTextEdit.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

TDlgParametersOverBooking::TDlgParametersOverBooking(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("DlgParametersOverBooking"));
  setWindowTitle(QStringLiteral("Στοιχεία ξενοδοχείου Overbooking"));
  auto* form = new QFormLayout(this);
  auto edit = [this, form](const char* name, const QString& caption) {
    // The field gets the same limit, HotelDataMaxChars, that SaveOverbookHotel cuts to.
    TTextEdit* e = MakeTextEdit(this, QString::fromLatin1(name), HotelDataMaxChars, 50);
    e->setMinimumWidth(380);
    form->addRow(caption, e);
    return e;
  };
  edDisplayName = edit("edDisplayName", QStringLiteral("Επωνυμία"));
  edTitle = edit("edTitle", QStringLiteral("Επωνυμία"));
  edAddress1 = edit("edAddress1", QStringLiteral("Διεύθυνση 1"));
  edAddress2 = edit("edAddress2", QStringLiteral("Διεύθυνση 2"));
  edAFM = edit("edAFM", QStringLiteral("ΑΦΜ"));
  edDOY = edit("edDOY", QStringLiteral("ΔΟΥ"));
  edHotelType = edit("edHotelType", QStringLiteral("Τύπος ξενοδοχείου"));
  btOK = MakeButton(this, QStringLiteral("btOK"), QStringLiteral("OK"));
  btOK->setDefault(true);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(btOK);
  form->addRow(buttons);
  Connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
}

void TDlgParametersOverBooking::FormShow() {
  // Must come before the fields are filled, as it refreshes OverbookHotelData from the database.
  ReadOverbookHotel(db_);
  TTextEdit* edits[] = {edDisplayName, edTitle, edAddress1, edAddress2, edAFM, edDOY, edHotelType};
  // OverbookHotelData counts from 1 and the array from 0, hence n - 1.
  for (int n = 1; n <= OverbookHotelLines; ++n) edits[n - 1]->setText(OverbookHotelData[n]);
}

void TDlgParametersOverBooking::btOKClick() {
  const std::array<QString, 7> lines = {edDisplayName->text(), edTitle->text(), edAddress1->text(), edAddress2->text(),
                                        edAFM->text(),         edDOY->text(),   edHotelType->text()};
  {
    // The inner block ends the busy cursor before accept(), and also when the save throws, in
    // which case accept() is not reached.
    BusyCursor busy;
    SaveOverbookHotel(db_, lines, ShowMessage);  // an error is shown by the guard; the dialog stays open
  }
  accept();
}
