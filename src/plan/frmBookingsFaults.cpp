/*
 * Shows a list of text lines in one memo and gives them back split at the line ends.
 */
#include "plan/frmBookingsFaults.h"

#include "kit/WidgetControls.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmBookingsFaults::TfrmBookingsFaults(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmBookingsFaults"));
  setWindowTitle(QStringLiteral("Σφάλματα κρατήσεων"));
  resize(800, 240);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  memFaults_ = MakeMemo(this, QStringLiteral("memFaults"), true, true);
  // Wrapping would break the columns of the lines.
  memFaults_->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(memFaults_);
}

void TfrmBookingsFaults::SetLines(const QStringList& lines) { memFaults_->setPlainText(lines.join(u'\n')); }
// An empty memo gives a list with one empty string, not an empty list.
QStringList TfrmBookingsFaults::Lines() const { return memFaults_->toPlainText().split(u'\n'); }
