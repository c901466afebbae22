#pragma once
// The program's date field ("dd/MM/yy", "dd/MM/yyyy", or with "-" between the sections).
// Every way a date enters it -- keys from any position, a paste (Ctrl+V, Shift+Insert or the
// context menu), an input method; the field takes no drop -- goes into one text of the field's own (TDateEntry),
// shown as entered, which the field reads whole by the program's rule (ReadEnteredDate) once the
// date is finished: the field left, Enter, Tab past the year, an arrow, the wheel or the
// calendar, and a menu, a shortcut or a click on a button that takes no focus (TEntryFinish), which
// then act on the date read, or, told, do nothing. Qt's section parser never sees a text being entered, so it never makes up a date
// (a day read against the month held, a date clamped into the range or pulled back to a month's
// last day, a day 0 taken for the day before the 1st).
// - The field ends with the date the text means, or, told with a message that quotes the text as
//   entered, with the date it held: a day or month of 0, a date that does not exist, a year of
//   one or three digits, a date out of the field's range. An Enter that is told presses no
//   default button.
// - A text left empty empties a field that may be empty (day zero) and keeps the date held in
//   any other.
// - The sections not entered keep the date held (today's, in an empty field): "20" alone is the
//   20th of the month shown.
// - Esc takes the text entered back (a second Esc reaches the window); Ctrl+A selects it all.
// - The window hears no date half entered: a field with keyboard tracking off
//   (ReadWhenTypedWhole) hears the date once finished; one with tracking on also hears each whole
//   date its day or month completes as typed into a date shown whole ("20" into the day of
//   15/07/26 is the 20th at once), and, last, the date it ends with.
// - A click that brings the focus into the field, or one on the date held with no entry under way,
//   selects the section under the pointer, and what is typed after it is read from that section
//   on, the rest kept from the date held (TDateEntry). A click into an entry under way places the
//   caret in it (a drag selects), as in a text box, and the entry goes on.
// - A paste longer than the box holds is told and not put in.
// - The focus taken away by something other than the user (a message box, another window, the
//   menu bar taken by its keys) leaves
//   the entry standing as entered, to be read when the user finishes it or leaves the field, and
//   a section clicked still clicked, and the field says no finish then: only Enter and her own
//   move out of it do (OnEntryFinished), so that no window acts on a date still being entered,
//   and her finish after the glance is read and said as without it.
// - A step (Up, Down, PageUp, PageDown, the wheel) starts from today in an empty field, stays in
//   the range, and never goes to a date the field could not show as itself (day zero, or with a
//   two-digit year a year whose two digits read as another): the field stays. A date the window set
//   whose two digits would read as another year is shown with all four.
// Keys that enter nothing (arrows, Tab, Ctrl+A) before any is entered are Qt's own.

#include "kit/DateEntry.h"

#include <QDateEdit>
#include <optional>
#include <utility>

class TEntryFinish;

class TDateEdit : public QDateEdit {
  Q_OBJECT
public:
  explicit TDateEdit(QWidget* parent = nullptr);

  // Room for the whole date and a digit more: Qt's own measure leaves the line edit's margins
  // out, and with the X server's font hinting the calendar button then covers the year's last
  // digit. A layout never squeezes the picker below that.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  void stepBy(int steps) override;

protected:
  QValidator::State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;
  QDateTime dateTimeFromText(const QString& text) const override;
  QString textFromDateTime(const QDateTime& dateTime) const override;
  StepEnabled stepEnabled() const override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool TwoDigitYears() const;
  QChar Separator() const;
  // The field shows empty: day zero with its empty text.
  bool ShowsEmpty() const;
  // Whether the field can show the date as itself: a two-digit year that reads back as its own.
  bool ShowsAsItself(const QDate& date) const;
  // The text a date held is shown by: one that means it.
  QString HeldText(const QDate& date) const;
  // The first date the field takes (day zero is no date).
  QDate FirstDate() const;
  // Selects the section of the text under the caret a click put there.
  void SelectClickedSection();
  // Selects the section (0: the day) as a click on it does.
  void SelectSection(int section);

  // The line edit's cursor and the other end of its selection.
  std::pair<int, int> LineCaret() const;
  // Begins an entry at the text, cursor and selection shown (none while one stands).
  void BeginEntry();
  // Drops the entry when the window has set another date since; whether an entry stands.
  bool EntryStands();
  // Shows the text entered, as entered; Qt hears nothing of it.
  void ShowEntry();
  // A field with keyboard tracking on hears the whole date shown once a day or month typed into
  // it moved on, if it is one.
  void HearTypedSoFar();
  // Ends the entry: the date the text means becomes the field's, or the field keeps (and shows
  // again) the date it held, telling why when `tell`. False when the text means no date.
  bool FinishEntry(bool tell);
  // Takes the entry back: the field shows the date it held.
  void DropEntry();
  // "in the field «caption»", and the sentence that tells what the field kept.
  QString InField() const;
  QString Kept() const;
  QString Refusal(const QString& entered, const QString& why) const;
  // A paste into the entry; one the box cannot hold is told and not put in.
  void Paste(const QString& text);

  std::optional<TDateEntry> entry_;
  // The date held when the entry began (put back when the text means no date), the date the
  // field was last given during it (another date means the window set one meanwhile), and the
  // date whose sections stand for those not entered (today's, in an empty field).
  QDate held_, current_, base_;
  // The text shown is the field's own (an entry shown, the context menu open): Qt's validator
  // leaves it as it stands.
  bool ownText_ = false;
  bool fourDigitsShown_ = false;  // a two-digit field shows the date held with four
  // The section a click selected, until the first key typed after it (-1: none).
  int clickedSection_ = -1;
  // The left button went down in an entry under way: the line edit's caret and selection, moved
  // by the pointer, are the entry's.
  bool pointerInEntry_ = false;
  TEntryFinish* finish_;
};
