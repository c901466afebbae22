#pragma once
// A date being entered into a date field, kept as the text the keys, a paste or a drop put there,
// and the one reading of such a text. The field owns the text while a date is entered, so that
// nothing reads it against the date held, clamps it into a range or pulls it back to a month's
// last day on the way: the field ends with the date the text means, or with the date it held and
// a message that quotes the text.
//
// The text is edited as in a plain text box (the selection replaced, Backspace and Delete, Left,
// Right, Home and End, Ctrl+A, a paste put in as it is), with the steps a date field takes itself:
// - a day or month complete at its section's end (two digits, or one no second digit could
//   follow: "4" for a day, "2" for a month) moves on: a separator is added where the text ends,
//   and the next section is selected where one follows;
// - a separator typed where one already stands moves on over it (the next section selected), and
//   one typed right after the field moved on is that same step;
// - Backspace right after the field moved on takes back the key that moved it, as if unpressed;
//   what was typed since a click loses with the text each key the person typed that the box no
//   longer shows, and a Backspace into the section before the one clicked ends what the click
//   began;
// - Tab selects the next section, Shift+Tab the one before; past the last section a Tab adds a
//   separator, the section it leaves (if empty) taking the held date's; from the year (or the
//   day, backwards) it leaves the field.
// - after a click that selected a section (see TDateEdit), what is typed is read from that section
//   on, the rest kept from the date shown: on the month, the month and then the year; on the year,
//   the year. A run of digits is never read from another section: one longer than the sections
//   it fills is no date; a run after the month that the text shows as one (a Backspace took off
//   the field's separator) is still the month and then the year ("16/0410" after "042",
//   Backspace twice, "10" is 16/04/10). A text with a separator that no section from the one
//   clicked on holds (three sections from the month, two from the year) is a whole date from the
//   day, and the text becomes what was typed, from then on put in key by key as typed; one that
//   would fit but means no date there is read from the day when that makes a date ("17/01" on the
//   month), where the text from the section clicked on is what was typed: where it shows another
//   ("16/3//12" after "31", Backspace, "/12"; "30/2/0/6" after "20/6" on the month of 30/06), the
//   text is read as it stands. Either way a part closed by a separator is read as typed, never
//   split: "5/227" on the month is no date.
// The text never grows past the length the box holds: a paste that does not fit is not put in.

#include <QDate>
#include <QString>
#include <QStringList>
#include <algorithm>

// The separators a date is typed with, whatever the field's own.
bool IsDateSeparator(QChar c);

class TDateEntry {
public:
  // The text shown as the entry begins, the cursor and the other end of the selection, and the
  // separator of the field's format.
  TDateEntry(const QString& text, int cursor, int anchor, QChar separator, int maxLength = 32767);
  // The entry was begun by a click that selected `section`.
  void AfterClick(int section);

  const QString& Text() const { return text_; }
  int Cursor() const { return cursor_; }
  int Anchor() const { return anchor_; }
  QString SelectedText() const;
  // The text was changed since the entry began.
  bool Edited() const { return edited_; }
  // The text differs from the one the entry began with: a date is being entered.
  bool UnderWay() const { return text_ != start_; }
  // What was typed after a click on the month or the year, as typed, when it has a separator
  // before its last section and the text from the section clicked on is that (any separator
  // standing for any): the reading from the day where the text shown means no date. A run of
  // digits after the month that the text shows as one (its separator taken off): the text with
  // the run as the month and then the year. Empty otherwise: the text is then read as it stands.
  QString TypedAlone() const;
  // The last key completed a day or month and the field moved on by itself.
  bool MovedOn() const { return movedOn_; }

  // A digit or a separator typed; anything else changes nothing (false).
  bool Type(QChar c);
  void Backspace();
  void Delete();
  // A paste: the text put in over the selection as it is; false, and nothing put in, when the box
  // cannot hold it.
  bool Insert(const QString& text);
  // The most characters the box holds.
  int MaxLength() const { return maxLength_; }
  // The text as another editor left it (the context menu's Paste, Cut or Delete).
  void Replace(const QString& text, int cursor, int anchor);
  // Cursor keys; `select` (Shift held) moves only the cursor, keeping the selection's other end.
  void Left(bool select);
  void Right(bool select);
  void Home(bool select);
  void End(bool select);
  void SelectAll();
  // The caret and the selection's other end put where a click or a drag left them.
  void Place(int cursor, int anchor);
  // Tab (next) or Shift+Tab; `held`: the date held's day, month and year as shown. False: the
  // field is to be left.
  bool Tab(bool next, const QStringList& held);

private:
  struct TState {
    QString text;
    int cursor, anchor;
    QString typed;  // what was typed since a click
  };
  int SelectionStart() const { return std::min(cursor_, anchor_); }
  int SelectionEnd() const { return std::max(cursor_, anchor_); }
  // A key typed into the text as it stands.
  bool TypeAsShown(QChar c);
  void ReplaceSelection(const QString& with);
  void MoveTo(int position, bool select);
  // The section (0 day, 1 month, 2 year, more in a text with too many separators) a position
  // is in, and a section's first position and end.
  int SectionAt(int position) const;
  int SectionStart(int section) const;
  int SectionEnd(int section) const;
  void SelectSection(int section);
  // Any key but a typed one ends what a click began: the text is then edited as it stands.
  void EndClick() {
    clicked_ = -1;
    typedWhole_ = false;
  }
  // What is typed after a click on the month or year, once it is a whole date: the text is what
  // was typed since the click, as typed.
  void TakeTypedAlone();

  QString text_;
  QString start_;  // the text the entry began with
  int cursor_, anchor_;
  QChar separator_;
  int maxLength_;
  bool edited_ = false;
  bool movedOn_ = false;
  TState beforeMove_{};      // the state before the key that moved on
  int clicked_ = -1;         // the section a click selected as the entry began (-1: none)
  QString typed_;            // the characters typed since that click
  bool typedWhole_ = false;  // what was typed since the click is a whole date, shown as typed
};

// What a text entered into a date field means. Up to three sections, day, month and year, split by
// any of the separators, or a run of digits (one separator after the last section typed is read
// as if it were not there): 1-2 a day, 4 a day and month, 6 or 8 a whole date. A day or month of one or two
// digits, a year of two (the program's rule, ExpandTwoDigitYear, against today's year) or four;
// the sections not entered are the `base` date's. A text of nothing but spaces is the empty
// field. A field that shows `twoDigitYears` takes only a year that its two digits read back as, or
// the base date's own (a date held that the field shows with all four digits keeps its year).
struct TEnteredDate {
  QDate date;  // invalid: no date (why says why, or nothing was entered)
  bool empty = false;
  QString why;  // the Greek reason told, for a text that means no date in the field's range
};
TEnteredDate ReadEnteredDate(const QString& text, const QDate& base, const QDate& first, const QDate& last,
                             bool twoDigitYears);
