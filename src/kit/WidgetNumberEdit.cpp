#include "kit/WidgetNumberEdit.h"

#include "common/NumberInput.h"
#include "kit/WidgetEntryFinish.h"
#include "kit/WidgetFocus.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

TNumberEdit::TNumberEdit(QWidget* parent) : QSpinBox(parent) {
  // An edit of the user's (keys, paste, cut, undo) begins an entry, or goes on with it. The line
  // edit tells of it before the spin box reads the text, so value() is still the number held.
  connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!entry_) held_ = value();
    entry_ = true;
    typed_ = text;
  });
  // Any other text shown (the window set a number) ends the entry.
  connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
    if (entry_ && text != typed_) entry_ = false;
  });
  finish_ = new TEntryFinish(
      this, [this] { return entry_ && !isReadOnly(); },
      [this] {
        if (!FinishEntry()) return false;
        interpretText();  // heard before the button, the menu or the shortcut acts
        return true;
      });
}

QValidator::State TNumberEdit::validate(QString& text, int&) const {
  // Never Invalid: Qt would drop the key. What is no number yet is left to be finished.
  const std::optional<int> n = ParseWholeNumberInput(text, WholeNumberGroupSeparator(locale()));
  return n && *n >= minimum() && *n <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

int TNumberEdit::valueFromText(const QString& text) const {
  return ParseWholeNumberInput(text, WholeNumberGroupSeparator(locale())).value_or(value());
}

QString TNumberEdit::textFromValue(int value) const {
  // The number set while a text being typed stands for it is that text.
  QString text = lineEdit()->text();
  int pos = lineEdit()->cursorPosition();
  if (entry_ && validate(text, pos) == QValidator::Acceptable && valueFromText(text) == value) return text;
  return NumberText(value);
}

void TNumberEdit::fixup(QString&) const {}

bool TNumberEdit::FinishEntry() {
  if (!entry_) return true;
  entry_ = false;
  const QString entered = lineEdit()->text();
  QString text = entered;
  int pos = lineEdit()->cursorPosition();
  if (validate(text, pos) == QValidator::Acceptable) return true;
  setValue(held_);  // shown again, and heard again where the keys moved the box meanwhile
  if (entered.trimmed().isEmpty()) return true;
  lineEdit()->selectAll();
  const QString caption = FieldCaption(this);
  const QString field =
      caption.isEmpty() ? QStringLiteral("στο πεδίο αριθμού") : QStringLiteral("στο πεδίο «%1»").arg(caption);
  Dialogs().message(QStringLiteral("Το «%1» που γράφτηκε %2 δεν είναι ακέραιος αριθμός από %3 έως %4.\n"
                                   "Το πεδίο έμεινε με τον αριθμό που είχε, %5.")
                        .arg(entered, field)
                        .arg(minimum())
                        .arg(maximum())
                        .arg(held_),
                    TMsgKind::Warning);
  return false;
}

void TNumberEdit::stepBy(int steps) {
  if (FinishEntry()) QSpinBox::stepBy(steps);
}

void TNumberEdit::keyPressEvent(QKeyEvent* event) {
  // An Enter that is told goes no further: no default button is pressed.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !isReadOnly() && !FinishEntry()) {
    event->accept();
    return;
  }
  QSpinBox::keyPressEvent(event);
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) finish_->Say();
}

void TNumberEdit::focusOutEvent(QFocusEvent* event) {
  // The focus also leaves when a box comes up or another window is activated: the text then
  // stands as typed, unread, to be read or told when the user finishes it, and the window hears
  // nothing of it.
  if (!IsUserFocusMove(event)) {
    LeaveEntryStanding(this, lineEdit(), event);
    return;
  }
  FinishEntry();  // nothing under way in a read-only box
  QSpinBox::focusOutEvent(event);
  finish_->Say();
}

void TNumberEdit::changeEvent(QEvent* event) {
  // The window left while a text is typed: Qt would read it (a box heard once finished would
  // hear it now) and show the number held over a text it cannot read.
  if (event->type() == QEvent::ActivationChange && entry_) QWidget::changeEvent(event);
  else QSpinBox::changeEvent(event);
}
