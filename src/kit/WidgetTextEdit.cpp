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
    TakeInput(text, cursor, limit_, unit_, upperCase_);
    if (text == typed) return;
    setText(text);
    setCursorPosition(cursor);
  });
}

// The character limit (maxLength) is left alone: QLineEdit applies it to setText too, and a
// stored text must show whole.
void TTextEdit::setMaxChars(int maxChars) {
  limit_ = std::max(0, maxChars);
  unit_ = TTextUnit::Characters;
}

void TTextEdit::setMaxBytes(int maxBytes) {
  limit_ = std::max(0, maxBytes);
  unit_ = TTextUnit::Utf8Bytes;
}

void TTextEdit::setUpperCase(bool upperCase) { upperCase_ = upperCase; }

void TTextEdit::TakeInput(QString& input, int& cursor, int limit, TTextUnit unit, bool upperCase) {
  cursor = std::clamp(cursor, 0, int(input.size()));
  const auto length = [unit](const QString& text) {
    return unit == TTextUnit::Utf8Bytes ? Utf8Length(text) : CharCount(text);
  };
  // The letters as typed are cut, each whole, and only then put in capitals: a letter whose
  // capital is longer ("ß" -> "SS") goes with all of its capital or not at all. The cursor stays
  // behind the same letter when a capital is longer or a Greek accent goes.
  const auto capitals = [upperCase](const QString& text) { return upperCase ? UpperCaseText(text) : text; };
  const auto fits = [&] {
    return limit <= 0 || length(capitals(input.left(cursor)) + capitals(input.mid(cursor))) <= limit;
  };
  // Drop what was just typed or pasted (the characters before the cursor) until it fits.
  while (cursor > 0 && !fits()) {
    const int width = cursor >= 2 && input[cursor - 1].isLowSurrogate() && input[cursor - 2].isHighSurrogate() ? 2 : 1;
    input.remove(cursor - width, width);
    cursor -= width;
  }
  const QString before = capitals(input.left(cursor));
  input = before + capitals(input.mid(cursor));
  cursor = int(before.size());
  if (limit > 0 && length(input) > limit)
    input = unit == TTextUnit::Utf8Bytes ? CutToBytes(input, limit) : CutToChars(input, limit);
  cursor = std::min(cursor, int(input.size()));
}
