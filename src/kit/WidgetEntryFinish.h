#pragma once
// The ways out of an entry that a box which reads its text on finishing (a whole number, an
// amount, a date, a grid's cell under edit) hears on its own: a way out that moves the focus by
// the user's own move (Tab, a click on a field) reaches the box's focusOutEvent, but these do not,
// or reach it as a move that is not the user's:
// - a click anywhere else in the box's window that takes no focus (a tool button, the menu bar);
// - a shortcut, and a menu bar's mnemonic (Alt and a letter);
// - the menu bar taken by its keys (Alt alone, or F10), which takes the focus for itself.
// Each finishes the entry under way first. One that is told goes no further: the click or the
// shortcut is swallowed, and the menu bar taken by its keys is left again, the focus back in the
// box, so that no menu entry acts on a text that is no value. None of them leaves the box: its
// editingFinished, on which a window's rule for leaving it runs, waits for her to leave it.
//
// The focus that leaves such a box without the user's own move (IsUserFocusMove: another window
// activated, a box come up, a menu opened, the program's own move) ends nothing: the box reads
// nothing and says no editingFinished then, its text stands as typed, and no window acts on an
// entry she has not ended.

#include <QObject>
#include <functional>

class QAbstractSpinBox;
class QFocusEvent;
class QLineEdit;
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

// A button that drops the entry under way (the «Ακύρωση» of a grid's cell under edit): a click on
// it finishes nothing first.
void SetDropsEntry(QWidget* button);

// A spin box (whole number, date) left without the user's own move: only its line's caret goes.
// Qt's own focus-out would read the text, show the value held over it and say editingFinished.
void LeaveEntryStanding(QAbstractSpinBox* box, QLineEdit* line, QFocusEvent* event);
