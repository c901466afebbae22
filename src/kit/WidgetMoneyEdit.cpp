#include "kit/WidgetMoneyEdit.h"

#include "common/MoneyInput.h"
#include "common/NumberFormat.h"
#include "kit/WidgetEntryFinish.h"
#include "kit/WidgetFocus.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QSignalBlocker>

TMoneyEdit::TMoneyEdit(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // No key and no paste is refused on the way: every character is shown as typed or pasted (a
  // dropped typographic minus would turn -66 into 66), and value() decides, told on finishing.
  // Any edit of the user's (keys, paste, cut, undo) makes the text what is read from then on.
  connect(this, &QLineEdit::textEdited, this, [this] { typed_ = true; });
  // A menu, a shortcut or a button that takes no focus acts on the amount the entry ends with.
  finish_ = new TEntryFinish(
      this, [this] { return typed_ && !isReadOnly(); }, [this] { return FinishEntry(); });
  setValue(Money());
}

void TMoneyEdit::setRange(Money min, Money max) {
  min_ = min;
  max_ = max;
}

void TMoneyEdit::setDecimals(int decimals) {
  decimals_ = decimals;
  setValue(kept_);
}

void TMoneyEdit::setBlankZero(bool blank) {
  blankZero_ = blank;
  setValue(kept_);
}

void TMoneyEdit::setValue(Money value) {
  display(value, blankZero_ && value == Money() ? QString() : shownAmount(value));
}

void TMoneyEdit::showAmount(Money value, bool blankZero) {
  if (typed_ && text() != shown_ && amount() == value) return;  // being typed, and standing for it
  const QString text = blankZero && value == Money() ? QString() : shownAmount(value);
  if (this->text() != text || value != kept_) display(value, text);
}

void TMoneyEdit::display(Money value, const QString& text) {
  kept_ = value;
  held_ = value;
  shown_ = text;
  typed_ = false;
  setText(shown_);
}

std::optional<Money> TMoneyEdit::value() const {
  if (!typed_ && text() == shown_) return kept_;
  if (blankZero_ && text().trimmed().isEmpty()) return Money();
  return ParseMoneyInRange(text(), decimals_, min_, max_);
}

QString TMoneyEdit::caption() const { return caption_.isEmpty() ? FieldCaption(this) : caption_; }

Money TMoneyEdit::amount() const { return value().value_or(held_); }

QString TMoneyEdit::shownAmount(Money m) const {
  return FormatAmount(QStringLiteral("%0.") + QString::number(decimals_) + u'f', m);
}

QString TMoneyEdit::refusal() const {
  const QString decimals = decimals_ == 0   ? QStringLiteral("χωρίς δεκαδικά")
                           : decimals_ == 1 ? QStringLiteral("με ένα δεκαδικό το πολύ")
                           : decimals_ == 2 ? QStringLiteral("με δύο δεκαδικά το πολύ")
                                            : QStringLiteral("με %1 δεκαδικά το πολύ").arg(decimals_);
  return QStringLiteral(
             "Το «%1» που γράφτηκε στο πεδίο «%2» δεν είναι έγκυρο ποσό: γράψτε ποσό από %3 έως %4, %5 "
             "και χωρίς διαχωριστικό χιλιάδων.")
      .arg(text(), caption(), shownAmount(min_), shownAmount(max_), decimals);
}

void TMoneyEdit::focusOutEvent(QFocusEvent* event) {
  // Only the user's own move finishes: the focus also leaves when another window is activated or a
  // message box comes up, and a save refused for this text puts the focus here on purpose. The
  // caret goes then, and nothing else (Qt's editingFinished unsaid too): her finish comes later.
  if (!IsUserFocusMove(event)) {
    const QSignalBlocker unfinished(this);
    QLineEdit::focusOutEvent(event);
    return;
  }
  // A click on a button finishes an amount, which the button acts on (a text refused later goes
  // back to it), and keeps a text that is none for what the button does: the window's save must
  // find it and refuse it, not save the amount held.
  const bool toButton =
      event->reason() == Qt::MouseFocusReason && qobject_cast<const QAbstractButton*>(QApplication::focusWidget());
  if (!toButton || holdsAmount()) FinishEntry();
  QLineEdit::focusOutEvent(event);
  finish_->Say();
}

void TMoneyEdit::keyPressEvent(QKeyEvent* event) {
  // Enter finishes the entry: one that is told goes no further (no default button is pressed).
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !isReadOnly() && typed_ && !FinishEntry()) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) finish_->Say();
}

bool TMoneyEdit::FinishEntry() {
  if (const std::optional<Money> typed = value()) {
    held_ = *typed;
    return true;
  }
  const QString told = refusal();
  setValue(held_);
  Dialogs().message(told + QStringLiteral("\nΤο πεδίο έμεινε με το ποσό που είχε, %1.").arg(shownAmount(held_)),
                    TMsgKind::Warning);
  return false;
}

bool AmountsValid(QWidget* window) {
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
    auto* box = qobject_cast<TMoneyEdit*>(w);
    if (!box || !box->isEnabled() || box->isReadOnly() || !box->isVisibleTo(window) || box->holdsAmount()) continue;
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    Dialogs().message(box->refusal(), TMsgKind::Warning);
    return false;
  }
  return true;
}
