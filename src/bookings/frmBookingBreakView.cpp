/*
 * Holds one memo that fills the dialog and shows the lines given, one per row.
 */
#include "bookings/frmBookingBreakView.h"

#include "kit/WidgetControls.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmBookingBreakView::TfrmBookingBreakView(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmBookingBreakView"));
  setWindowTitle(QStringLiteral("Προβολή σπασμένων κρατήσεων"));
  resize(420, 420);
  auto* layout = new QVBoxLayout(this);
  Memo1 = MakeMemo(this, QStringLiteral("Memo1"), true);
  layout->addWidget(Memo1);
}

// Replaces the whole text, so an empty list blanks the memo.
void TfrmBookingBreakView::SetLines(const QStringList& lines) { Memo1->setPlainText(lines.join(u'\n')); }
