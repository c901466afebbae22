#include "kit/WidgetNumberEdit.h"

#include "common/NumberInput.h"
#include "kit/WidgetFocus.h"
#include "platform/ui/Dialogs.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace {
QChar GroupSeparator(const QLocale& locale) {
  const QString group = locale.groupSeparator();
  return group.size() == 1 ? group.front() : QChar(u'.');
}
}  // namespace

QValidator::State TNumberEdit::validate(QString& text, int& pos) const {
  const QChar group = GroupSeparator(locale());
  if (!text.contains(group)) return QSpinBox::validate(text, pos);
  // Qt's own reading drops the separator wherever it stands. Grouped as thousands, the digits
  // are read as typed; any other text of digits and separators is left to be finished.
  if (const std::optional<int> n = ParseWholeNumberInput(text, group))
    return *n >= minimum() && *n <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
  const QString t = text.trimmed();
  const bool digits = std::all_of(t.begin(), t.end(), [&](QChar c) { return c.isDigit() || c == group || c == u'-'; });
  return digits ? QValidator::Intermediate : QValidator::Invalid;
}

int TNumberEdit::valueFromText(const QString& text) const {
  return ParseWholeNumberInput(text, GroupSeparator(locale())).value_or(value());
}

void TNumberEdit::fixup(QString&) const {}

bool TNumberEdit::TakeOrTell() {
  QString text = lineEdit()->text();
  int pos = lineEdit()->cursorPosition();
  if (text.trimmed().isEmpty() || validate(text, pos) == QValidator::Acceptable) return true;
  const QString entered = lineEdit()->text();
  const QString caption = FieldCaption(this);
  const QString field =
      caption.isEmpty() ? QStringLiteral("στο πεδίο αριθμού") : QStringLiteral("στο πεδίο «%1»").arg(caption);
  lineEdit()->setText(textFromValue(value()));  // the number held, shown again
  lineEdit()->selectAll();
  Dialogs().message(QStringLiteral("Το «%1» που γράφτηκε %2 δεν είναι ακέραιος αριθμός από %3 έως %4.\n"
                                   "Το πεδίο έμεινε με τον αριθμό που είχε, %5.")
                        .arg(entered, field)
                        .arg(minimum())
                        .arg(maximum())
                        .arg(value()),
                    TMsgKind::Warning);
  return false;
}

void TNumberEdit::keyPressEvent(QKeyEvent* event) {
  // An Enter that is told goes no further: no default button is pressed.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !isReadOnly() && !TakeOrTell()) {
    event->accept();
    return;
  }
  QSpinBox::keyPressEvent(event);
}

void TNumberEdit::focusOutEvent(QFocusEvent* event) {
  if (isReadOnly()) {
    QSpinBox::focusOutEvent(event);
    return;
  }
  if (IsUserFocusMove(event)) {
    TakeOrTell();
    QSpinBox::focusOutEvent(event);
    return;
  }
  // The focus also leaves when a box comes up or another window is activated: the text then
  // stands as typed, to be read or told when the user finishes it.
  const QString typed = lineEdit()->text();
  QSpinBox::focusOutEvent(event);
  if (lineEdit()->text() != typed) lineEdit()->setText(typed);
}
