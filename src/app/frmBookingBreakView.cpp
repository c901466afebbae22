/*
 * Lays out a dialog filled by one read-only memo, unwrapped so that columns stay aligned.
 */
#include "app/frmBookingBreakView.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmBookingBreakView::TfrmBookingBreakView(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmBookingBreakView"));
  setWindowTitle(QStringLiteral("Προβολή σπασμένων κρατήσεων"));
  resize(420, 420);
  auto* layout = new QVBoxLayout(this);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font(QStringLiteral("Courier New"));
  // Where Courier New is missing, the hint asks Qt for another fixed-pitch font.
  font.setStyleHint(QFont::Monospace);
  Memo1->setFont(font);
  layout->addWidget(Memo1);
}
