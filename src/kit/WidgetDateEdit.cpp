#include "kit/WidgetDateEdit.h"

#include "kit/WidgetFocus.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <algorithm>

namespace {
// Every section of a "dd/MM/yy" text filled: nothing in it is still being typed.
const QRegularExpression& WholeShortDate() {
  static const QRegularExpression re(QStringLiteral("^\\d{2}/\\d{2}/(\\d{2})$"));
  return re;
}
// A four-digit year typed into a two-digit field, whole or on its way.
const QRegularExpression& FourDigitYear() {
  static const QRegularExpression re(QStringLiteral("^\\d{2}/\\d{2}/\\d{3}(\\d?)$"));
  return re;
}
// A date with a two-digit year, as a four-digit field may be left with it.
const QRegularExpression& TwoDigitYearDate() {
  static const QRegularExpression re(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{2}$"));
  return re;
}

enum { kDay, kMonth, kYear };

// Keys that only hold a modifier (Ctrl before Ctrl+A) end nothing being typed.
bool IsModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}
}  // namespace

TDateEdit::TDateEdit(QWidget* parent) : QDateEdit(parent) {}

QSize TDateEdit::sizeHint() const {
  QSize hint = QDateEdit::sizeHint();
  hint.rwidth() += fontMetrics().horizontalAdvance(u'0');
  return hint;
}

bool TDateEdit::TwoDigitYears() const {
  const QString format = displayFormat();
  return format.endsWith(QLatin1String("yy")) && !format.endsWith(QLatin1String("yyy"));
}

QString TDateEdit::Slashed(const QString& text) const {
  const QString format = displayFormat();
  const auto sep = std::find_if(format.begin(), format.end(), [](QChar c) { return !c.isLetter(); });
  QString t = text;
  if (sep != format.end() && *sep != u'/') t.replace(*sep, u'/');
  return t;
}

QDate TDateEdit::ReadInRange(const QString& text) const {
  const QDate d = StrToDate(Slashed(text), Today().year());
  return d.isValid() && d >= minimumDate() && d <= maximumDate() ? d : QDate();
}

QValidator::State TDateEdit::validate(QString& input, int& pos) const {
  if (TwoDigitYears()) {
    const QRegularExpressionMatch four = FourDigitYear().match(Slashed(input));
    if (four.hasMatch()) {
      if (four.captured(1).isEmpty()) return QValidator::Intermediate;
      const QDate d = ReadInRange(input);
      if (!d.isValid()) return QValidator::Invalid;
      input = d.toString(displayFormat());
      pos = std::min(pos, int(input.size()));
      return QValidator::Acceptable;
    }
  }
  const QValidator::State base = QDateEdit::validate(input, pos);
  if (!TwoDigitYears()) return base;
  const QRegularExpressionMatch whole = WholeShortDate().match(Slashed(input));
  if (!whole.hasMatch()) return base;  // a section still being typed: Qt's own answer
  // Qt reads the year in the century of the date held; where the program's rule gives another,
  // the date of the rule decides, and one out of the field's range is refused as Qt refuses its
  // own.
  const int yy = whole.captured(1).toInt();
  if ((date().year() / 100) * 100 + yy == ExpandTwoDigitYear(yy, Today().year())) return base;
  if (!StrToDate(Slashed(input), Today().year()).isValid()) return base;
  return ReadInRange(input).isValid() ? QValidator::Acceptable : QValidator::Invalid;
}

void TDateEdit::TakeTwoDigitYear() {
  const QString shown = lineEdit()->text().trimmed();
  if (TwoDigitYears() || !TwoDigitYearDate().match(Slashed(shown)).hasMatch()) return;
  const QDate d = ReadInRange(shown);
  if (d.isValid()) setDate(d);
}

QDateTime TDateEdit::dateTimeFromText(const QString& text) const {
  const QDateTime parsed = QDateEdit::dateTimeFromText(text);
  const QDate ours = StrToDate(Slashed(text), Today().year());
  if (!ours.isValid()) return parsed;
  return QDateTime(ours, parsed.isValid() ? parsed.time() : QTime(0, 0));
}

void TDateEdit::StartTypingAt(int section) {
  setCurrentSectionIndex(section);
  setSelectedSection(sectionAt(section));
}

bool TDateEdit::ShowsEmpty() const { return !specialValueText().isEmpty() && date() == minimumDate(); }

int TDateEdit::TypingStartsAt() const {
  if (ShowsEmpty()) return kDay;
  const QLineEdit* line = lineEdit();
  const QString shown = Slashed(line->text());
  const int at = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
  // Keys typed from a section's start (the section selected, as Tab and the arrows select it, or
  // the whole text) go on into the sections after it; a digit put between two of a section's
  // own is Qt's to take.
  if (at > 0 && shown.at(at - 1) != u'/') return -1;
  return int(shown.left(at).count(u'/'));
}

bool TDateEdit::TakesDigit(QChar c) {
  TTyping& t = *typing_;
  const QString section = t.sections[t.at] + c;
  if (t.at == kYear) {
    if (section.size() > 4) return false;
  } else if (section.size() == 2) {
    const int value = section.toInt();
    if (value < 1 || value > (t.at == kDay ? 31 : 12)) return false;
  }
  t.sections[t.at] = section;
  t.digits.append(t.at);
  // A day or month goes on to the next section once no second digit could follow ("4": no 40th).
  if (t.at != kYear && (section.size() == 2 || c > (t.at == kDay ? u'3' : u'1'))) ++t.at;
  return true;
}

void TDateEdit::TakeBackDigit() {
  TTyping& t = *typing_;
  if (t.digits.isEmpty()) return;
  t.at = t.digits.takeLast();
  t.sections[t.at].chop(1);
}

void TDateEdit::TypeIntoWholeDate(QChar c) {
  TTyping& t = *typing_;
  const int at = t.at;
  if (c.isDigit()) {
    if (!TakesDigit(c)) {
      QApplication::beep();
      return;
    }
  } else if (c == u'/' || c == u'.' || c == u'-') {
    // One just after a section filled itself up is the step the field already took.
    if (t.sections[t.at].isEmpty()) return;
    if (t.at == kYear) {
      QApplication::beep();
      return;
    }
    ++t.at;
  } else {
    QApplication::beep();
    return;
  }
  ShowTyping();
  if (keyboardTracking() && !t.whole && t.at != at) TakeTypedSoFar();
}

void TDateEdit::TakeTypedSoFar() {
  QString why;
  const QDate typed = TypedDate(*typing_, false, &why);
  if (!typed.isValid() || typed == date()) return;
  setDate(typed);
  typing_->current = typed;
  ShowTyping();  // the keys typed stay, for more to follow
}

void TDateEdit::ShowTyping() {
  const TTyping& t = *typing_;
  const QString format = displayFormat();
  const QChar sep = *std::find_if(format.begin(), format.end(), [](QChar ch) { return !ch.isLetter(); });
  // The sections before the one typing started in show the date held.
  const QStringList held = Slashed(t.base.toString(format)).split(u'/');
  QStringList shown;
  for (int s = kDay; s <= t.at; ++s) shown << (t.sections[s].isEmpty() && s < t.at ? held.value(s) : t.sections[s]);
  const QString text = shown.join(sep);
  // The keys are the field's own until the date is finished: Qt hears nothing of the text.
  const QSignalBlocker quiet(lineEdit());
  lineEdit()->setText(text);
  lineEdit()->setCursorPosition(int(text.size()));
}

QDate TDateEdit::TypedDate(const TTyping& t, bool toLastDay, QString* why) const {
  why->clear();
  if (t.digits.isEmpty()) return QDate();
  const QDate& base = t.base;
  const QString& yearTyped = t.sections[kYear];
  if (yearTyped.size() == 1 || yearTyped.size() == 3) {
    *why = QStringLiteral("δεν είναι ημερομηνία: γράψτε ημέρα, μήνα και έτος, όπως 31/10/26 ή 31/10/2026");
    return QDate();
  }
  const int day = t.sections[kDay].isEmpty() ? base.day() : t.sections[kDay].toInt();
  const int month = t.sections[kMonth].isEmpty() ? base.month() : t.sections[kMonth].toInt();
  const int year = yearTyped.isEmpty()     ? base.year()
                   : yearTyped.size() == 2 ? ExpandTwoDigitYear(yearTyped.toInt(), Today().year())
                                           : yearTyped.toInt();
  QDate d(year, month, day);
  if (!d.isValid() && toLastDay && (t.sections[kDay].isEmpty() || t.sections[kMonth].isEmpty())) {
    // A day typed into the month shown, or a month typed under the day shown, that the month
    // lacks: its last day, as Qt takes it. A day and month typed together are the date meant.
    d = QDate(year, month, 1);
    d = d.addDays(std::min(day, d.daysInMonth()) - 1);
  }
  if (!d.isValid()) {
    *why = QStringLiteral("δεν υπάρχει: ο μήνας %1 του %2 έχει %3 ημέρες")
               .arg(month)
               .arg(year)
               .arg(QDate(year, month, 1).daysInMonth());
    return QDate();
  }
  if (d < minimumDate() || d > maximumDate()) {
    // Day zero stands for no date: the first date the field takes is the day after it.
    const QDate first = IsDayZero(minimumDate()) ? minimumDate().addDays(1) : minimumDate();
    const QString format = QStringLiteral("dd/MM/yyyy");  // the bounds' centuries shown
    *why = QStringLiteral("είναι έξω από τις ημερομηνίες που δέχεται το πεδίο: από %1 έως %2")
               .arg(first.toString(format), maximumDate().toString(format));
    return QDate();
  }
  return d;
}

QString TDateEdit::Refusal(const TTyping& t, const QString& why) const {
  const QString caption = FieldCaption(this);
  const QString field =
      caption.isEmpty() ? QStringLiteral("στο πεδίο ημερομηνίας") : QStringLiteral("στο πεδίο «%1»").arg(caption);
  const QString kept =
      t.empty ? QStringLiteral("Το πεδίο έμεινε κενό.")
              : QStringLiteral("Το πεδίο έμεινε με την ημερομηνία που είχε, %1.").arg(t.held.toString(displayFormat()));
  return QStringLiteral("Το «%1» που γράφτηκε %2 %3.\n%4").arg(lineEdit()->text(), field, why, kept);
}

bool TDateEdit::TypingStands() {
  // The window set another date meanwhile (a day view moved by its buttons): the keys typed
  // before are not over it.
  if (typing_ && date() != typing_->current) typing_.reset();
  return typing_.has_value();
}

bool TDateEdit::FinishTyping(bool tell) {
  if (!TypingStands()) return true;
  QString why;
  const QDate typed = TypedDate(*typing_, true, &why);
  const QString told = why.isEmpty() || !tell ? QString() : Refusal(*typing_, why);
  const QDate held = typing_->held;
  typing_.reset();
  // A date typed becomes the field's; otherwise the date held is put back (and shown again).
  setDate(typed.isValid() ? typed : held);
  if (!told.isEmpty()) {
    lineEdit()->selectAll();
    Dialogs().message(told, TMsgKind::Warning);
  }
  return why.isEmpty();
}

void TDateEdit::focusInEvent(QFocusEvent* event) {
  movedOnByItself_ = false;
  typing_.reset();
  QDateEdit::focusInEvent(event);
}

void TDateEdit::focusOutEvent(QFocusEvent* event) {
  // Told only when the user moved on: the focus also leaves when a box comes up or the window
  // loses the focus, and the date typed is then taken if it is one.
  FinishTyping(IsUserFocusMove(event));
  TakeTwoDigitYear();
  QDateEdit::focusOutEvent(event);
}

bool TDateEdit::focusNextPrevChild(bool next) {
  if (!TypingStands()) return QDateEdit::focusNextPrevChild(next);
  if (next && typing_->at != kYear) {
    // Tab moves on a section, as in Qt's field; from the year it leaves the field.
    ++typing_->at;
    ShowTyping();
    return true;
  }
  if (!FinishTyping(true)) return true;  // told: the field stays for the date to be typed again
  setCurrentSectionIndex(next ? kYear : kDay);
  return QDateEdit::focusNextPrevChild(next);
}

void TDateEdit::mousePressEvent(QMouseEvent* event) {
  if (!FinishTyping(true)) {
    event->accept();
    return;
  }
  QDateEdit::mousePressEvent(event);
}

void TDateEdit::wheelEvent(QWheelEvent* event) {
  if (!FinishTyping(true)) {
    event->accept();
    return;
  }
  QDateEdit::wheelEvent(event);
}

void TDateEdit::keyPressEvent(QKeyEvent* event) {
  if (isReadOnly()) {
    QDateEdit::keyPressEvent(event);
    return;
  }
  const QString text = event->text();
  const bool typed =
      !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
  const bool digit = typed && text.at(0).isDigit();
  if (!TypingStands() && digit) {
    if (const int at = TypingStartsAt(); at >= 0) {
      movedOnByItself_ = false;
      typing_ = TTyping();
      typing_->at = at;
      typing_->whole = ShowsEmpty() || Slashed(lineEdit()->selectedText()).contains(u'/');
      typing_->held = typing_->current = date();
      typing_->empty = ShowsEmpty();
      typing_->base = typing_->empty ? std::clamp(Today(), minimumDate(), maximumDate()) : date();
    }
  }
  if (typing_) {
    if (typed) {
      TypeIntoWholeDate(text.at(0));
      event->accept();
      return;
    }
    if (event->key() == Qt::Key_Backspace) {
      TakeBackDigit();
      ShowTyping();
      event->accept();
      return;
    }
    if (IsModifierKey(event->key())) {
      event->accept();
      return;
    }
    if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::SelectAll)) {
      // Taken back whole: the field shows the date it held again.
      const QDate held = typing_->held;
      typing_.reset();
      setDate(held);
    } else {
      // Any other key (Enter, an arrow, the calendar) ends the typing first; one that reads as
      // no date is told and goes no further (Enter would reach the window's default button).
      const int at = typing_->at;
      if (!FinishTyping(true)) {
        event->accept();
        return;
      }
      setCurrentSectionIndex(at);
    }
  }
  if (event->matches(QKeySequence::Paste)) {
    const QDate pasted = ReadInRange(QApplication::clipboard()->text().trimmed());
    if (pasted.isValid()) {
      movedOnByItself_ = false;
      setDate(pasted);
      StartTypingAt(0);
      event->accept();
      return;
    }
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) TakeTwoDigitYear();
  if (typed && movedOnByItself_ && !text.at(0).isLetterOrNumber() && displayFormat().contains(text)) {
    // "12/" typed into the month: the field went on to the year after "12"; the "/" typed next
    // is that same step.
    movedOnByItself_ = false;
    event->accept();
    return;
  }
  const int section = currentSectionIndex();
  QDateEdit::keyPressEvent(event);
  movedOnByItself_ = digit && currentSectionIndex() != section;
}
