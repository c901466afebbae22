#pragma once
// An edit box for an amount of money that never passes the amount through a double.
//
// setValue shows an amount with the box's decimals and keeps the exact amount: as long as the
// user has never typed in the box since, it gives that amount back to the last ten-thousandth (a
// stored 85.1234 shown as "85.12" is not cut by a save that did not touch it). Typed text is read
// exactly by ParseMoneyInput and must lie within the box's range: "85,12" typed is 85.12, also
// where it is the text the stored amount was first shown as.
//
// The box shows every character typed or pasted, as a text box does: nothing is dropped on the
// way, so a sign or a letter is read (or told) with the rest. A typed text that is not such an
// amount is never taken for another one. A window computes with amount(), which is then the
// amount the box held before, and saves only after AmountsValid has found no box holding such a
// text. The user who leaves a box holding one for another field (tab, click), presses Enter, or
// goes to a menu, a shortcut or a button that takes no focus (TEntryFinish), is told so, naming
// the field and what was typed, and the box shows the amount it held before again (the Enter, the
// menu, the shortcut or the button then does nothing). A click on a button that takes the focus
// finishes an amount typed (the button acts on it, and it is the amount held from then on), and
// leaves a text that is none to what the button does (a save refuses it).
//
// Her finish is said to the window's rules (OnEntryFinished) on Enter and on her own move out of
// the box, never when another window is activated, a box comes up or the menu bar takes the keys
// meanwhile: a window that acts
// on it (a reduction made negative) never writes into a text still being typed, and her finish
// after such a glance is said as it would have been without it.

#include "platform/core/Money.h"

#include <QLineEdit>
#include <optional>

class TEntryFinish;

class TMoneyEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TMoneyEdit(QWidget* parent = nullptr);

  void setRange(Money min, Money max);
  void setDecimals(int decimals);
  // A box where a zero amount shows empty (and an emptied box reads as zero), for the many
  // reduction and discount boxes of a form that are zero most of the time.
  void setBlankZero(bool blank);
  Money minimum() const { return min_; }
  Money maximum() const { return max_; }
  // The field's name as the window shows it, for the message that refuses a text typed in it:
  // the one set, else the text of the label that stands for the box (its buddy).
  void setCaption(const QString& caption) { caption_ = caption; }
  QString caption() const;

  // Shows the amount (workstation's decimal separator) and keeps it exactly.
  void setValue(Money value);
  // Shows a computed amount, zero as an empty box when blankZero, unless the text being typed
  // already stands for it (a text that is no amount stands for the amount held before): a window
  // that shows its results again after every keystroke leaves the user's typing alone.
  void showAmount(Money value, bool blankZero);
  // The amount the box stands for, the only one a window computes with or saves: the amount
  // typed while the text is one, else the amount the box held before (the one set, or the one
  // it was last left with).
  Money amount() const;
  // The text read as it stands: the amount set while the text was never typed in, else the typed
  // amount when it is valid and within the range, else nothing. The kit's own reading (and the
  // tests'): a window reads amount() and leaves the refusal to AmountsValid.
  std::optional<Money> value() const;
  // Whether the text is an amount: the one set, never typed in, or one typed within the range.
  bool holdsAmount() const { return value().has_value(); }
  // What the user is told about the text when it is not an amount: the field and what was typed.
  QString refusal() const;

protected:
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  // Ends what was typed: the amount it is from then on, or told and the amount held shown again
  // (false).
  bool FinishEntry();
  QString shownAmount(Money m) const;
  void display(Money value, const QString& text);

  Money min_ = Money();
  Money max_ = Money::fromInt(999999999);
  int decimals_ = 2;
  bool blankZero_ = false;
  QString caption_;
  Money kept_;  // the amount set, while the text is the one it was shown as
  Money held_;  // the amount before the text the user is typing
  QString shown_;
  bool typed_ = false;  // the user typed in the box since the amount was set
  TEntryFinish* finish_;
};

// Before a window saves: whether every money box of it that the user can type in (shown,
// enabled, not read-only) holds an amount. When one does not, the first of them in the order
// Tab goes is named to the user with what was typed in it and gets the focus, and the window
// must write nothing.
bool AmountsValid(QWidget* window);
