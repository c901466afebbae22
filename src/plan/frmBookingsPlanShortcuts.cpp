/*
 * Builds a small fixed-size help box around one multi-line text field, filled once in the
 * constructor with the mouse clicks of the bookings plan and the action behind each.
 */
#include "plan/frmBookingsPlanShortcuts.h"

#include "kit/WidgetControls.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmBookingsPlanShortcuts::TfrmBookingsPlanShortcuts(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmBookingsPlanShortcuts"));
  setWindowTitle(QStringLiteral("Βοήθεια"));
  setFixedSize(349, 232);
  auto* layout = new QVBoxLayout(this);
  QPlainTextEdit* memo = MakeMemo(this, QStringLiteral("memShortcuts"), true, false);
  QFont font(QStringLiteral("Calibri"));
  font.setBold(true);
  memo->setFont(font);
  memo->setStyleSheet(QStringLiteral("color: #800000;"));
  // The text is lined up with runs of spaces under a proportional font, so new wording or another
  // font needs its padding tried again.
  memo->setPlainText(
      QStringLiteral("  Διπλό κλίκ  :  Προβολή κράτησης\n\n"
                     "  Alt κλίκ        :  Προβολή αφίξεων ημέρας\n\n"
                     "  Ctrl κλίκ       :  Αλλαγή δωματίου\n\n"
                     "  Shift κλίκ      :  Ανταλλαγή δωματίων\n\n"
                     "  Μεσαίο        :  Διαθέσιμες λειτουργίες\n"));
  layout->addWidget(memo);
}
