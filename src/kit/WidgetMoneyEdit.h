#pragma once
// An edit box for an amount of money that never passes the amount through a double.
//
// setValue shows an amount with the box's decimals and keeps the exact amount: as long as the
// user has not typed in the box, value() gives that amount back to the last ten-thousandth
// (a stored 85.1234 shown as "85.12" is not cut by a save that did not touch it). Typed text
// is read exactly by ParseMoneyInput and must lie within the box's range; value() gives nothing
// for a text that is not such an amount, so the caller can say so and store nothing.

#include "platform/core/Money.h"

#include <QLineEdit>
#include <optional>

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

  // Shows the amount (workstation's decimal separator) and keeps it exactly.
  void setValue(Money value);
  // The amount set, while the text is untouched; else the typed amount when it is valid and
  // within the range; else nothing.
  std::optional<Money> value() const;

private:
  Money min_ = Money();
  Money max_ = Money::fromInt(999999999);
  int decimals_ = 2;
  bool blankZero_ = false;
  Money kept_;
  QString shown_;
};
