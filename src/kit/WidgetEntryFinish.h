#pragma once
// The ways out of an entry that a box which reads its text on finishing (a whole number, an
// amount, a date, a grid's cell under edit) hears on its own: a way out that moves the focus by
// the user's own move (Tab, a click on a field) reaches the box's focusOutEvent, but these do not,
// or reach it as a move that is not the user's:
// - a click anywhere else in the box's window that takes no focus (a tool button, the menu bar);
// - a shortcut, and a menu bar's mnemonic (Alt and a letter);
// - a menu bar's entry chosen while the menu bar holds the keys (Alt alone, or F10, then the
//   keys or the pointer in the menu they opened).
// Each finishes the entry under way first. One that is told goes no further: the click, the
// shortcut or the menu's entry does nothing, and a menu bar holding the keys gives them back to
// the box. None of them leaves the box: the finish said to the window's rules for leaving it
// (finished) waits for her to leave it.
//
// The focus that leaves such a box without the user's own move (IsUserFocusMove: another window
// activated, a box come up, a menu opened, the menu bar taken by its keys, the program's own
// move) ends nothing: the box reads nothing and says nothing then, its text stands as typed, and
// no window acts on an entry she has not ended. The menu bar taken by its keys and left is heard
// by the box as another window's activation, its selection kept. What she does next is still
// heard: back in the box, her finish is the one she would have made without the glance; her own
// move into another field of the window while the focus is away (a click on it, Tab from the menu
// bar), and a click that lands elsewhere in the box's window before the focus is back (a button
// clicked straight into the window while another was active), are her finish leaving the box,
// read and said before the click acts. The focus put elsewhere in the window by the program
// leaves the entry standing.

#include <QObject>
#include <functional>

class QAbstractSpinBox;
class QFocusEvent;
class QLineEdit;
class QWidget;

class TEntryFinish : public QObject {
  Q_OBJECT
public:
  // `underWay`: an entry is being typed; `finish`: ends it, false when it was told.
  TEntryFinish(QWidget* box, std::function<bool()> underWay, std::function<bool()> finish);

  // Says `finished`: the box calls it at her finishes it hears itself (Enter, her move out of it).
  void Say() { emit finished(); }

signals:
  // Her finish of the box, said once at each: Enter, her own move out of it, or a click elsewhere
  // in its window while something else had taken the focus. The window's rules run on it, never
  // on Qt's editingFinished, whose count depends on what took the focus meanwhile.
  void finished();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void StopListening();

  QWidget* box_;
  std::function<bool()> underWay_;
  std::function<bool()> finish_;
  // The rest of the program is heard: the box has the focus, or lost it without her move.
  bool listening_ = false;
};

// Runs `rule` at each finish the kit's box (amount, whole number, date) says; `context` as a
// connection's receiver.
void OnEntryFinished(QWidget* box, QObject* context, const std::function<void()>& rule);

// A button that drops the entry under way (the «Ακύρωση» of a grid's cell under edit): a click on
// it finishes nothing first.
void SetDropsEntry(QWidget* button);

// A spin box (whole number, date) left without the user's own move: only its line's caret goes.
// Qt's own focus-out would read the text, show the value held over it and say editingFinished.
void LeaveEntryStanding(QAbstractSpinBox* box, QLineEdit* line, QFocusEvent* event);
