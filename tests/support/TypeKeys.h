#pragma once
// Keys pressed as a person presses them, one press and release per key, each to the widget that
// has the keyboard focus in the given widget's window (the widget itself while nothing there has
// it) or to an open pop-up (a date field's calendar), through the widget's own key handling
// (QTest), with the events each key leaves queued (an edit committed by Enter) handled before
// the next: a {Tab} moves on and the keys after it go where the focus went. Every character of
// `keys` is the key that types it (Greek letters too); a name in braces is a key without a
// character or with Ctrl held:
//   TypeKeys(edit, "{Ctrl+A}17/12/26{Tab}");
// {Backspace} {Delete} {Left} {Shift+Left} {Right} {Up} {Down} {Home} {End} {PageUp} {PageDown} {Tab} {Backtab}
// {Enter} {Esc} {F2} {Ctrl+A} {Ctrl+V} {Ctrl+X} {Ctrl+Z} {Alt} (alone: the window's menu bar taken by the keys).
// "{{" types a brace.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <stdexcept>

inline void TypeKeys(QWidget* widget, const QString& keys) {
  struct Named {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  static const Named named[] = {
      {"Backspace", Qt::Key_Backspace, Qt::NoModifier},
      {"Delete", Qt::Key_Delete, Qt::NoModifier},
      {"Left", Qt::Key_Left, Qt::NoModifier},
      {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier},
      {"Right", Qt::Key_Right, Qt::NoModifier},
      {"Up", Qt::Key_Up, Qt::NoModifier},
      {"Down", Qt::Key_Down, Qt::NoModifier},
      {"Home", Qt::Key_Home, Qt::NoModifier},
      {"End", Qt::Key_End, Qt::NoModifier},
      {"PageUp", Qt::Key_PageUp, Qt::NoModifier},
      {"PageDown", Qt::Key_PageDown, Qt::NoModifier},
      {"Tab", Qt::Key_Tab, Qt::NoModifier},
      {"Backtab", Qt::Key_Backtab, Qt::ShiftModifier},
      {"Enter", Qt::Key_Return, Qt::NoModifier},
      {"Esc", Qt::Key_Escape, Qt::NoModifier},
      {"F2", Qt::Key_F2, Qt::NoModifier},
      {"Ctrl+A", Qt::Key_A, Qt::ControlModifier},
      {"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
      {"Ctrl+X", Qt::Key_X, Qt::ControlModifier},
      {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier},
      {"Alt", Qt::Key_Alt, Qt::NoModifier},
  };
  const auto target = [widget] {
    QWidget* popup = QApplication::activePopupWidget();
    QWidget* focus = popup ? popup->focusWidget() : widget->window()->focusWidget();
    if (popup && !focus) focus = popup;
    return focus ? focus : widget;
  };
  for (qsizetype i = 0; i < keys.size(); ++i) {
    const QChar c = keys.at(i);
    if (c == u'{' && keys.mid(i, 2) != QStringLiteral("{{")) {
      const qsizetype end = keys.indexOf(u'}', i);
      const QString name = keys.mid(i + 1, end - i - 1);
      const Named* found = nullptr;
      for (const Named& n : named)
        if (name == QLatin1String(n.name)) found = &n;
      if (end < 0 || !found) throw std::invalid_argument("TypeKeys: no key named " + name.toStdString());
      // Alt goes to the window as the window system gives it: its press to the focus widget, its
      // release to the menu bar that took the keys meanwhile.
      QWindow* window = target()->window()->windowHandle();
      if (found->key == Qt::Key_Alt && window) QTest::keyClick(window, found->key, found->modifiers);
      else QTest::keyClick(target(), found->key, found->modifiers);
      QCoreApplication::processEvents();
      i = end;
      continue;
    }
    if (c == u'{') ++i;  // "{{"
    // The key a keyboard reports for the character: its capital's code (Qt::Key_A for 'a',
    // the letter itself for Greek), as a key press from a real keyboard carries.
    const Qt::Key key = c.isLetter() ? Qt::Key(c.toUpper().unicode()) : Qt::Key(c.unicode());
    QTest::sendKeyEvent(QTest::Click, target(), key, QString(c), Qt::NoModifier);
    QCoreApplication::processEvents();
  }
}

// The field entered as Tab enters it (a date field selects its first section, a box its text).
inline void EnterByTab(QWidget* field) {
  field->window()->activateWindow();
  QApplication::setActiveWindow(field->window());
  field->setFocus(Qt::TabFocusReason);
}

// Types into the field as a person does: entered with Tab, what it held typed over.
inline void TypeOver(QWidget* field, const QString& keys) {
  EnterByTab(field);
  TypeKeys(field, "{Ctrl+A}" + keys);
}

// One key pressed and released on the widget itself, with its text (none for Tab, End and the
// like), and text typed key by key the same way: for a widget whose window need not be active.
inline void press(QWidget* w, int key, const QString& text = {}) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &up);
}

inline void type(QWidget* w, const QString& text) {
  for (const QChar c : text) press(w, 0, QString(c));
}

// A left click on a text box where the caret lands at `position` (0: before the first character),
// as a person clicks with the pointer over that place.
inline void ClickAtPosition(QLineEdit* line, int position) {
  for (int x = 1; x < line->width() - 1; ++x) {
    const QPoint at(x, line->height() / 2);
    if (line->cursorPositionAt(at) != position) continue;
    QTest::mouseClick(line, Qt::LeftButton, {}, at);
    return;
  }
  throw std::invalid_argument("ClickAtPosition: no place in the box puts the caret there");
}
