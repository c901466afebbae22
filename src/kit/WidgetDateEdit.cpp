#include "kit/WidgetDateEdit.h"

#include "platform/core/Clock.h"
#include "platform/core/Dates.h"

TDateEdit::TDateEdit(QWidget* parent) : QDateEdit(parent) {}

QSize TDateEdit::sizeHint() const {
  QSize hint = QDateEdit::sizeHint();
  hint.rwidth() += fontMetrics().horizontalAdvance(u'0');
  return hint;
}

QDate TDateEdit::ReadTwoDigitYear(const QString& text) const {
  if (!displayFormat().endsWith(QLatin1String("/yy"))) return QDate();
  const QDate ours = StrToDate(text, Today().year());
  if (!ours.isValid() || ours < minimumDate() || ours > maximumDate()) return QDate();
  return ours;
}

QDateTime TDateEdit::dateTimeFromText(const QString& text) const {
  const QDateTime parsed = QDateEdit::dateTimeFromText(text);
  const QDate ours = ReadTwoDigitYear(text);
  if (!ours.isValid()) return parsed;
  return QDateTime(ours, parsed.isValid() ? parsed.time() : QTime(0, 0));
}

QValidator::State TDateEdit::validate(QString& input, int& pos) const {
  const QValidator::State base = QDateEdit::validate(input, pos);
  // The base reads the year in the century of the value held: from day zero a whole date of
  // this century is out of range for it, not for us.
  if (base != QValidator::Acceptable && ReadTwoDigitYear(input).isValid()) return QValidator::Acceptable;
  return base;
}
