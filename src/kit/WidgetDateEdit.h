#pragma once
// The program's date field ("dd/MM/yy", "dd/MM/yyyy", or with "-" between the sections). It
// takes keys as Qt's own date field does, section by section: a day or month section waits for
// its second digit while one could follow, a date that does not exist becomes the month's last
// day, a year out of the field's range is refused. On top of that:
// - a two-digit year reads by the program's rule (ExpandTwoDigitYear: up to 19 years ahead of
//   today, else back), not in the century of the date held: a field holding day zero (1899) or
//   a date of the 1900s would otherwise make a typed "24" the year 1824 or 1924; the same holds
//   for a two-digit year typed into a four-digit field, read when the field is left;
// - a whole date typed over the whole text (Ctrl+A) goes into the sections from the first, and
//   a separator typed just after a section filled itself up is the step the field already
//   took, so "17/12/26" reads as typed, as "171226" does; a four-digit year goes into a
//   two-digit field;
// - an empty field (day zero, shown empty) starts from today when a digit is typed into it, so
//   that the date typed replaces today's sections one by one;
// - a date pasted whole (Ctrl+V) is read by the program's rule.

#include <QDateEdit>

class TDateEdit : public QDateEdit {
  Q_OBJECT
public:
  explicit TDateEdit(QWidget* parent = nullptr);

  // Room for the whole date and a digit more: Qt's own measure leaves the line edit's margins
  // out, and with the X server's font hinting the calendar button then covers the year's last
  // digit. A layout never squeezes the picker below that.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  QValidator::State validate(QString& input, int& pos) const override;
  QDateTime dateTimeFromText(const QString& text) const override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  bool TwoDigitYears() const;
  // The text with the format's separator ("dd-MM-yyyy") written as "/", as dates are read.
  QString Slashed(const QString& text) const;
  // The date of a text read by the program's rule, when it is a date within the field's range;
  // invalid otherwise.
  QDate ReadInRange(const QString& text) const;
  // A four-digit field left (or Enter pressed) with a two-digit year takes it by the rule: Qt
  // would put the date held back.
  void TakeTwoDigitYear();
  // Selects the first section a key goes into when the selection spans more than one section or
  // the field shows empty.
  void StartTypingAt(int section);

  // The last key filled a section and the field moved on to the next one by itself.
  bool movedOnByItself_ = false;
};
