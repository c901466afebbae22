#include "kit/WidgetTextEdit.h"

#include "common/Capitals.h"
#include "common/Utf8.h"
#include "platform/ui/ErrorGuard.h"

TTextEdit::TTextEdit(QWidget* parent) : QLineEdit(parent) {
  // Only the user's changes (typing, pasting, insert) go through the rules; setText does not
  // emit textEdited, so a stored text is shown as it is.
  Connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
    QString text = typed;
    int cursor = cursorPosition();
    TakeInput(text, cursor, maxBytes_, upperCase_);
    if (text == typed) return;
    setText(text);
    setCursorPosition(cursor);
  });
}

// The character limit (maxLength) is left alone: QLineEdit applies it to setText too, and a
// stored text must show whole.
void TTextEdit::setMaxBytes(int maxBytes) { maxBytes_ = std::max(0, maxBytes); }

void TTextEdit::setUpperCase(bool upperCase) { upperCase_ = upperCase; }

void TTextEdit::TakeInput(QString& input, int& cursor, int maxBytes, bool upperCase) {
  cursor = std::clamp(cursor, 0, int(input.size()));
  if (upperCase) {
    // The cursor stays behind the same letter when a capital is longer ("ß" -> "SS") or a
    // Greek accent goes.
    const QString before = UpperCaseText(input.left(cursor));
    input = before + UpperCaseText(input.mid(cursor));
    cursor = int(before.size());
  }
  if (maxBytes <= 0 || Utf8Length(input) <= maxBytes) return;
  // Drop what was just typed or pasted (the characters before the cursor) until it fits.
  while (cursor > 0 && Utf8Length(input) > maxBytes) {
    const int width = cursor >= 2 && input[cursor - 1].isLowSurrogate() && input[cursor - 2].isHighSurrogate() ? 2 : 1;
    input.remove(cursor - width, width);
    cursor -= width;
  }
  if (Utf8Length(input) > maxBytes) input = CutToBytes(input, maxBytes);
  cursor = std::min(cursor, int(input.size()));
}
