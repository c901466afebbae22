/*
 * Turns what the user types into capitals, keeping the cursor's place.
 */
#include "platform/ui/WidgetUpperEdit.h"

#include "platform/ui/ErrorGuard.h"

TUpperCaseEdit::TUpperCaseEdit(QWidget* parent) : QLineEdit(parent) {
  Connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
    const QString upper = typed.toUpper();
    if (upper == typed) return;
    const int cursor = cursorPosition();
    // Capitals can be longer ("ß" becomes "SS"), hence the cut.
    setText(upper.left(maxLength()));
    setCursorPosition(std::min(cursor, int(text().size())));
  });
}
