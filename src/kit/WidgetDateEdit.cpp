#include "kit/WidgetDateEdit.h"

#include "platform/core/Clock.h"
#include "platform/core/Dates.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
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

void TDateEdit::focusInEvent(QFocusEvent* event) {
  movedOnByItself_ = false;
  QDateEdit::focusInEvent(event);
}

void TDateEdit::focusOutEvent(QFocusEvent* event) {
  TakeTwoDigitYear();
  QDateEdit::focusOutEvent(event);
}

void TDateEdit::keyPressEvent(QKeyEvent* event) {
  if (isReadOnly()) {
    QDateEdit::keyPressEvent(event);
    return;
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
  const QString text = event->text();
  const bool typed =
      !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
  const bool digit = typed && text.at(0).isDigit();
  if (typed && movedOnByItself_ && !text.at(0).isLetterOrNumber() && displayFormat().contains(text)) {
    // "17/": the field went on to the month after "17"; the "/" typed next is that same step.
    movedOnByItself_ = false;
    event->accept();
    return;
  }
  if (digit) {
    QLineEdit* line = lineEdit();
    if (!specialValueText().isEmpty() && date() == minimumDate()) {
      // An empty field: the date typed replaces today's sections.
      setDate(std::clamp(Today(), minimumDate(), maximumDate()));
      StartTypingAt(0);
    } else if (line->hasSelectedText() && Slashed(line->selectedText()).contains(u'/')) {
      // Keys typed over several sections (the whole text) fill them from the first.
      StartTypingAt(int(Slashed(line->text().left(line->selectionStart())).count(u'/')));
    }
  }
  const int section = currentSectionIndex();
  QDateEdit::keyPressEvent(event);
  movedOnByItself_ = digit && currentSectionIndex() != section;
}
