#pragma once
// The program's date field ("dd/MM/yy", "dd/MM/yyyy", or with "-" between the sections).
// Keys typed from a section's start -- over the whole text selected (Ctrl+A), into an empty
// field, into the day, month or year as Tab selects it -- are kept here as typed and read once the
// date is finished (the field left, Enter, Tab past the year, an arrow), as the whole date typed:
// Qt's own section parser would check a day against the month held before the month is typed
// (cutting "31" to the 30th, or running the digits into the month and year) and clamp a
// half-typed year to the range's first day.
// - A day or month waits for its second digit while one could follow; "/", "." and "-" end a
//   section, and one typed just after a section filled itself up is the step the field already
//   took, so "31/10/26", "311026", "31.10.2026" and "31102026" read alike. Tab moves on a
//   section, as in Qt's field, and leaves the field from the year.
// - A two-digit year reads by the program's rule (ExpandTwoDigitYear: up to 19 years ahead of
//   today, else back), a four-digit year as typed, in either kind of field.
// - The sections not typed keep the date held (today's, in an empty field): "20" alone is the
//   20th of the month shown. A day typed alone that the month lacks, or a month typed under a
//   day it lacks, becomes the month's last day, as Qt takes it.
// - A day and month that make no date ("31/04", "29/02/27"), a date outside the field's range
//   or a year of one or three digits is told when the field is left (or Enter pressed) and the
//   field keeps the date it held.
// - Backspace takes back the last digit typed, whichever section it went to; Esc and Ctrl+A
//   take back the whole date being typed.
// - The window hears no date half typed: a date typed over the whole text or into the empty
//   field, or into any field with keyboard tracking off (ReadWhenTypedWhole), is heard once
//   finished. Only in a field with tracking on, typed into from one section's start (Tab), does
//   the window hear the day or month as soon as it is complete, as a plain field gives it: "20"
//   into the day is the 20th at once; a day the month held lacks is nothing until finished.
// A digit put between two of a section's own goes through Qt's section parser, with the program's
// two-digit-year rule on top; a date pasted whole (Ctrl+V) is read by the program's rule.

#include <QDateEdit>
#include <QList>
#include <optional>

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
  bool focusNextPrevChild(bool next) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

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

  // A whole date being typed: the digits of the day, month and year as typed, the section the
  // next digit goes into, and the section each digit went to (for Backspace).
  // The date held when the typing began (put back when the keys read as no date), whether the
  // field showed empty, and the date whose sections stand for those not typed.
  struct TTyping {
    QString sections[3];
    int at = 0;
    QList<int> digits;
    QDate held, base, current;  // current: the date the field was last given while typing
    bool empty = false;
    bool whole = false;  // typed over the whole text (or several sections) or into the empty field
  };
  // The field shows empty: day zero with its empty text.
  bool ShowsEmpty() const;
  // The section the keys typed next start a date in (over the selection or from a section's
  // start); -1 where they go into a section already begun.
  int TypingStartsAt() const;
  void TypeIntoWholeDate(QChar c);
  bool TakesDigit(QChar c);
  void TakeBackDigit();
  void ShowTyping();
  // The date the keys typed read as; invalid with `why` empty when nothing was typed, invalid
  // with the reason told otherwise. `toLastDay`: a day the month lacks, typed alone or kept under
  // a month typed, becomes its last day (the typing finished).
  QDate TypedDate(const TTyping& t, bool toLastDay, QString* why) const;
  // A field with keyboard tracking on, typed into from one section's start, takes the date typed
  // so far once the day or month is complete, if it is one (the sections not typed those held).
  void TakeTypedSoFar();
  // Ends the typing: the date typed becomes the field's, or the field keeps (and shows again) the
  // date it held, telling why when `tell`. False when the keys typed read as no date.
  bool FinishTyping(bool tell);
  // Drops the keys typed when the window has set another date since; whether a typing goes on.
  bool TypingStands();
  QString Refusal(const TTyping& t, const QString& why) const;

  std::optional<TTyping> typing_;
  // The last key filled a section and the field moved on to the next one by itself.
  bool movedOnByItself_ = false;
};
