#pragma once
// The ways out of an entry that a box which reads its text on finishing (a whole number, an
// amount, a date) hears on its own: a way out that moves the focus by the user's own move (Tab,
// a click on a field) reaches the box's focusOutEvent, but these do not, or reach it as a move
// that is not the user's:
// - a click anywhere else in the box's window that takes no focus (a tool button, the menu bar);
// - a shortcut, and a menu bar's mnemonic (Alt and a letter);
// - the menu bar taken by its keys (Alt alone, or F10), which takes the focus for itself.
// Each finishes the entry under way first. One that is told goes no further: the click or the
// shortcut is swallowed, and the menu bar taken by its keys is left again, the focus back in the
// box, so that no menu entry acts on a text that is no value.

#include <QObject>
#include <functional>

class QWidget;

class TEntryFinish : public QObject {
public:
  // `underWay`: an entry is being typed; `finish`: ends it, false when it was told.
  TEntryFinish(QWidget* box, std::function<bool()> underWay, std::function<bool()> finish);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* box_;
  std::function<bool()> underWay_;
  std::function<bool()> finish_;
  bool listening_ = false;
};
