#pragma once
// A box for a whole number (days, persons, counts, years, next document numbers). Its text is
// read by ParseWholeNumberInput: the locale's thousands separator (Greek ".") only where it
// separates thousands, so that "1.5" or "20.99" is never read as 15 or 2099. A text that is no
// number of the box's range is heard by nobody while typed; the user who finishes it (Enter, or
// leaving the box by Tab, a click or a shortcut) is told, naming the field and quoting the text,
// and the box shows the number it held again. An emptied box puts back its number silently.

#include <QSpinBox>

class TNumberEdit : public QSpinBox {
  Q_OBJECT
public:
  using QSpinBox::QSpinBox;

protected:
  QValidator::State validate(QString& text, int& pos) const override;
  int valueFromText(const QString& text) const override;
  // Qt's own fix-up drops the separator wherever it stands ("20.99" becomes 2099 as the focus
  // leaves): a text is only ever read as typed.
  void fixup(QString& input) const override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  // Whether the text shown is a number of the box's range, or empty (put back silently); else
  // the user is told and the box shows the number it held again.
  bool TakeOrTell();
};
