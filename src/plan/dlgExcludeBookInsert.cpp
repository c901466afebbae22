/*
 * Asks for one booking number and, on OK, passes it to AddExcludedNumber and closes as accepted.
 * Closing the dialog in another way adds nothing.
 */
#include "plan/dlgExcludeBookInsert.h"

#include "kit/WidgetControls.h"
#include "kit/WidgetTextEdit.h"
#include "plan/BookingsCompare.h"

#include <QGridLayout>
#include <QPushButton>

TdlgExcludeBookInsert::TdlgExcludeBookInsert(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("dlgExcludeBookInsert"));
  setWindowTitle(QStringLiteral("Αποκλεισμένη κράτηση"));
  auto* grid = new QGridLayout(this);
  edExclBookingNumber = MakeTextEdit(this, QStringLiteral("edExclBookingNumber"), 0, 60);  // VARCHAR(60)
  PlaceUnderCaption(*grid, 0, 0, QStringLiteral("Αριθμός κράτησης"), edExclBookingNumber);
  Button1 = MakeButton(this, QStringLiteral("Button1"), QStringLiteral("ΟΚ"));
  Button1->setDefault(true);
  grid->addWidget(Button1, 2, 0, Qt::AlignRight);
  Connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TdlgExcludeBookInsert::Button1Click() {
  // Stored before accept, so if this throws, the dialog is not accepted and the typed number is
  // still there.
  AddExcludedNumber(db_, edExclBookingNumber->text());
  accept();
}
