#pragma once
// A text typed into a box whose text is all selected, as people type with the editing keys on the
// way: straight, or with a slip taken back by Backspace, put right by Left and Delete, selected
// with Shift+Left and typed over or cut, or the start typed after the rest by Home. Whichever way,
// the box ends showing `text` (not empty, and with no brace that would read as a key's name): the
// keys for TypeKeys.
#include <QRandomGenerator>
#include <QString>

inline QString KeysWithEdits(QRandomGenerator& r, const QString& text) {
  QString slip;
  for (int n = r.bounded(1, 4); n > 0; --n) slip += QStringLiteral("0123456789-")[r.bounded(11)];
  // A tail of one character at least: the first key typed puts it over the text selected.
  const int at = r.bounded(int(text.size()));
  const QString head = text.left(at), tail = text.mid(at);
  const auto times = [&](const char* key) { return QString::fromLatin1(key).repeated(slip.size()); };
  switch (r.bounded(6)) {
    case 0: return text + slip + times("{Backspace}");
    case 1: return tail + QStringLiteral("{Home}") + head;
    case 2: return head + slip + times("{Left}") + times("{Delete}") + QStringLiteral("{End}") + tail;
    case 3: return head + slip + times("{Shift+Left}") + tail;
    case 4: return head + slip + times("{Shift+Left}") + QStringLiteral("{Ctrl+X}") + tail;
    default: return text;
  }
}
