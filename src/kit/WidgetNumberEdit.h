#pragma once
// A box for a whole number (days, persons, counts, years, next document numbers).
// - It shows every character typed or pasted: no key is refused while typing, as in a text box.
// - Its text is read by one reader, ParseWholeNumberInput: digits with an optional sign, the
//   locale's thousands separator (Greek ".", English ",") only where it separates thousands, so
//   that "1.5", "20.99", "12,50" or "0.500" is never read as another number.
// - The window hears only a number that the whole text is as it stands (a box that follows the
//   keys hears each such number while typed; one with keyboard tracking off once finished).
// - An entry is finished by Enter, by leaving the box (Tab, a click, a shortcut), by a click on
//   anything else of its window that takes no focus (a tool button, the menu bar), by a shortcut
//   and by a menu bar's entry chosen while the menu bar holds the keys (TEntryFinish). A text
//   that is no number of the box's range is then told, naming the field by its
//   caption (FieldCaption) and quoting the text, and the box holds and shows again the number it
//   held before the entry began: a box that follows the keys announces it again. The Enter, the
//   click or the shortcut that was told goes no further (no default button, no button pressed).
// - An emptied box puts back that number silently; a step (arrows, PageUp/PageDown, the wheel)
//   first finishes the entry the same way and steps from the number it ends with.
// - The focus taken away by something other than the user (a message box, another window, the
//   menu bar taken by its keys) leaves
//   the entry standing as typed and unread, and says no finish: only Enter and her own move out of
//   the box do (OnEntryFinished), so that a window acting on it (persons put right) never writes
//   into a number still being typed, and her finish after the glance is said as without it.
// - A window that shows its numbers again after every key (the number typed so far heard) leaves
//   the text being typed as it stands while it stands for the number shown: "-0" of a "-05" under
//   way stays "-0", so that the sign and the zero are read with the rest.

#include <QSpinBox>

class TEntryFinish;

class TNumberEdit : public QSpinBox {
  Q_OBJECT
public:
  explicit TNumberEdit(QWidget* parent = nullptr);

  void stepBy(int steps) override;

protected:
  QValidator::State validate(QString& text, int& pos) const override;
  int valueFromText(const QString& text) const override;
  QString textFromValue(int value) const final;
  // The text a number is shown by where no text being typed stands for it.
  virtual QString NumberText(int value) const { return QSpinBox::textFromValue(value); }
  // Qt's own fix-up drops the separator wherever it stands ("20.99" becomes 2099 as the focus
  // leaves): a text is only ever read as typed.
  void fixup(QString& input) const override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  // Ends the entry: true when the text is a number of the box's range (or the box was emptied,
  // and holds its number again); else the user is told and the box holds again the number it had.
  bool FinishEntry();

  bool entry_ = false;  // the text is the user's, typed since the box last showed a number
  int held_ = 0;        // the number held when the entry began
  QString typed_;       // the text as the user last left it
  TEntryFinish* finish_;
};
