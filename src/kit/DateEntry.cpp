#include "kit/DateEntry.h"

#include "platform/core/Clock.h"
#include "platform/core/Dates.h"

#include <algorithm>

bool IsDateSeparator(QChar c) { return c == u'/' || c == u'.' || c == u'-'; }

TDateEntry::TDateEntry(const QString& text, int cursor, int anchor, QChar separator, int maxLength)
    : text_(text),
      start_(text),
      cursor_(std::clamp(cursor, 0, int(text.size()))),
      anchor_(std::clamp(anchor, 0, int(text.size()))),
      separator_(separator),
      maxLength_(std::max(maxLength, 1)) {}

void TDateEntry::AfterClick(int section) { clicked_ = section; }

namespace {
// A text's sections between the separators, empty ones too.
QStringList DateSections(const QString& text) {
  QStringList sections;
  QString section;
  for (const QChar c : text) {
    if (IsDateSeparator(c)) {
      sections << section;
      section.clear();
    } else {
      section += c;
    }
  }
  sections << section;
  return sections;
}

// What is typed after a click has more sections than the date holds from the section clicked on
// (the month and the year from the month, the year from the year; one separator after the last
// is not one): it can only be a whole date from the day.
bool IsWholeDateTyped(const QString& typed, int clicked) {
  QStringList sections = DateSections(typed);
  if (sections.last().isEmpty()) sections.removeLast();
  return sections.size() > 3 - clicked;
}
}  // namespace

QString TDateEntry::TypedAlone() const {
  if (clicked_ <= 0) return {};
  // Only where the box shows it from the section clicked on, whichever separators stand there. A
  // box that shows another text (digits of the date held that a slip taken back left, a separator
  // of the field's beside one typed, a part the field split as it moved on) is read as it stands.
  const QString shown = text_.mid(SectionStart(clicked_));
  const auto alike = [](QChar a, QChar b) { return a == b || (IsDateSeparator(a) && IsDateSeparator(b)); };
  if (shown.size() != typed_.size() || !std::equal(shown.begin(), shown.end(), typed_.begin(), alike)) return {};
  // One separator after the last section is none ("20277/" on the year is "20277").
  const QString typed = !typed_.isEmpty() && IsDateSeparator(typed_.back()) ? typed_.chopped(1) : typed_;
  if (std::any_of(typed.begin(), typed.end(), IsDateSeparator)) return typed_;
  // A run of digits after the month that the box shows as one (a Backspace took off the
  // separator the field put after the month) is the month and then the year, as the field shows
  // them when it moves on by itself: "0410" is 04/10, "32027" 3/2027; a month of one digit only
  // where no second one could follow it. Read from the day with the day shown.
  if (clicked_ != 1 || typed.size() < 3 || typed.size() > 6) return {};
  const int monthDigits = typed.size() % 2 == 0 ? 2 : 1;
  if (monthDigits == 1 && typed[0] < u'2') return {};
  return text_.left(SectionStart(clicked_)) + typed.left(monthDigits) + separator_ + typed.mid(monthDigits);
}

void TDateEntry::TakeTypedAlone() {
  // The parts as the person closed them: typed again from the day, "5/227" would move on after
  // the "2" and become 5 February '27.
  text_ = typed_.left(maxLength_);
  cursor_ = anchor_ = int(text_.size());
  movedOn_ = false;
  edited_ = true;
  typedWhole_ = true;
}

QString TDateEntry::SelectedText() const { return text_.mid(SelectionStart(), SelectionEnd() - SelectionStart()); }

void TDateEntry::ReplaceSelection(const QString& with) {
  const int start = SelectionStart();
  // Cut where the box ends: nothing is read that is not shown.
  const int room = maxLength_ - (int(text_.size()) - (SelectionEnd() - start));
  const QString put = with.left(std::max(room, 0));
  text_.replace(start, SelectionEnd() - start, put);
  cursor_ = anchor_ = start + int(put.size());
  edited_ = true;
}

void TDateEntry::MoveTo(int position, bool select) {
  cursor_ = std::clamp(position, 0, int(text_.size()));
  if (!select) anchor_ = cursor_;
}

int TDateEntry::SectionAt(int position) const {
  return int(std::count_if(text_.begin(), text_.begin() + position, IsDateSeparator));
}

int TDateEntry::SectionStart(int section) const {
  int at = 0;
  for (int s = 0; s < section; ++s) {
    const auto sep = std::find_if(text_.begin() + at, text_.end(), IsDateSeparator);
    if (sep == text_.end()) return int(text_.size());
    at = int(sep - text_.begin()) + 1;
  }
  return at;
}

int TDateEntry::SectionEnd(int section) const {
  const int start = SectionStart(section);
  return int(std::find_if(text_.begin() + start, text_.end(), IsDateSeparator) - text_.begin());
}

void TDateEntry::SelectSection(int section) {
  anchor_ = SectionStart(section);
  cursor_ = SectionEnd(section);
}

bool TDateEntry::Type(QChar c) {
  if (clicked_ > 0 && (c.isDigit() || IsDateSeparator(c))) {
    if (typedWhole_) {
      // A whole date typed after the click: every key put in as typed, no part moving on.
      if (text_.size() >= maxLength_) return false;
      typed_ += c;
      TakeTypedAlone();
      return true;
    }
    if (!TypeAsShown(c)) return false;
    typed_ += c;
    if (IsWholeDateTyped(typed_, clicked_)) TakeTypedAlone();
    return true;
  }
  EndClick();
  return TypeAsShown(c);
}

bool TDateEntry::TypeAsShown(QChar c) {
  const bool movedOn = movedOn_;
  movedOn_ = false;
  const TState before{text_, cursor_, anchor_, typed_};
  if (IsDateSeparator(c)) {
    if (movedOn) {
      movedOn_ = true;  // the step the field already took: Backspace still takes it back
      return true;
    }
    const int end = SelectionEnd();
    if (end < text_.size() && IsDateSeparator(text_.at(end))) {
      SelectSection(SectionAt(end) + 1);
      beforeMove_ = before;
      movedOn_ = true;
      return true;
    }
    ReplaceSelection(QString(c));
    return true;
  }
  if (!c.isDigit()) return false;
  if (cursor_ == anchor_ && text_.size() >= maxLength_) return false;
  ReplaceSelection(QString(c));
  // A day or month complete where its section ends moves on to the next section.
  const int section = SectionAt(cursor_);
  if (section > 1) return true;
  if (cursor_ < text_.size() && !IsDateSeparator(text_.at(cursor_))) return true;
  const int start = SectionStart(section);
  const QString typed = text_.mid(start, cursor_ - start);
  if (!std::all_of(typed.begin(), typed.end(), [](QChar d) { return d.isDigit(); })) return true;
  const bool complete = typed.size() == 2 || (typed.size() == 1 && typed.at(0) > (section == 0 ? u'3' : u'1'));
  if (!complete) return true;
  if (cursor_ == text_.size()) {
    if (text_.size() >= maxLength_) return true;
    text_ += separator_;
    cursor_ = anchor_ = int(text_.size());
  } else {
    SelectSection(section + 1);
  }
  beforeMove_ = before;
  movedOn_ = true;
  return true;
}

void TDateEntry::Backspace() {
  if (std::exchange(movedOn_, false)) {
    // Taken back as if the key that moved on had not been pressed, with the separator typed as
    // the same step.
    edited_ = edited_ || text_ != beforeMove_.text;
    text_ = beforeMove_.text;
    cursor_ = beforeMove_.cursor;
    anchor_ = beforeMove_.anchor;
    typed_ = beforeMove_.typed;
    return;
  }
  if (cursor_ == anchor_) {
    if (cursor_ == 0) return;
    anchor_ = cursor_ - 1;
  }
  if (clicked_ > 0) {
    // What was typed since the click follows the text: the section before the one clicked edited
    // ends what the click began; a key the person typed, taken off the box, comes off what was
    // typed. A separator the field put in by itself was never typed: what was typed then ends
    // with the digit that moved on.
    if (!typedWhole_ && SelectionStart() < SectionStart(clicked_)) {
      EndClick();
    } else if (const QString removed = SelectedText(); removed.size() == 1 && !typed_.isEmpty() &&
                                                       IsDateSeparator(removed[0]) == IsDateSeparator(typed_.back())) {
      typed_.chop(1);
    }
  }
  ReplaceSelection({});
}

void TDateEntry::Delete() {
  EndClick();
  movedOn_ = false;
  if (cursor_ == anchor_) {
    if (cursor_ == text_.size()) return;
    anchor_ = cursor_ + 1;
  }
  ReplaceSelection({});
}

bool TDateEntry::Insert(const QString& text) {
  EndClick();
  movedOn_ = false;
  // A paste the box cannot hold is not cut: what was cut off could be the date itself.
  if (int(text_.size()) - (SelectionEnd() - SelectionStart()) + int(text.size()) > maxLength_) return false;
  if (text.isEmpty() && cursor_ == anchor_) return true;
  ReplaceSelection(text);
  return true;
}

void TDateEntry::Replace(const QString& text, int cursor, int anchor) {
  EndClick();
  movedOn_ = false;
  edited_ = edited_ || text != text_;
  text_ = text;
  cursor_ = std::clamp(cursor, 0, int(text.size()));
  anchor_ = std::clamp(anchor, 0, int(text.size()));
}

void TDateEntry::Left(bool select) {
  EndClick();
  movedOn_ = false;
  MoveTo(cursor_ != anchor_ && !select ? SelectionStart() : cursor_ - 1, select);
}

void TDateEntry::Right(bool select) {
  EndClick();
  movedOn_ = false;
  MoveTo(cursor_ != anchor_ && !select ? SelectionEnd() : cursor_ + 1, select);
}

void TDateEntry::Home(bool select) {
  EndClick();
  movedOn_ = false;
  MoveTo(0, select);
}

void TDateEntry::End(bool select) {
  EndClick();
  movedOn_ = false;
  MoveTo(int(text_.size()), select);
}

void TDateEntry::SelectAll() {
  EndClick();
  movedOn_ = false;
  anchor_ = 0;
  cursor_ = int(text_.size());
}

void TDateEntry::Place(int cursor, int anchor) {
  EndClick();
  movedOn_ = false;
  cursor_ = std::clamp(cursor, 0, int(text_.size()));
  anchor_ = std::clamp(anchor, 0, int(text_.size()));
}

bool TDateEntry::Tab(bool next, const QStringList& held) {
  const int section = SectionAt(SelectionStart());
  // A Tab that leaves the field finishes the entry as what a click began reads it.
  if (next ? section >= 2 : section == 0) return false;
  EndClick();
  movedOn_ = false;
  if (!next) {
    SelectSection(section - 1);
    return true;
  }
  if (SectionEnd(section) < text_.size()) {
    SelectSection(section + 1);
    return true;
  }
  // The last section of the text: the field moves on past it, a section left empty taking the
  // date held's.
  if (SectionStart(section) == text_.size()) text_ += held.value(section);
  text_ += separator_;
  text_.truncate(maxLength_);
  cursor_ = anchor_ = int(text_.size());
  edited_ = true;
  return true;
}

namespace {
const QString NoDate = QStringLiteral("δεν είναι ημερομηνία: γράψτε ημέρα, μήνα και έτος, όπως 31/10/26 ή 31/10/2026");

bool AllDigits(const QString& s) {
  return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
}  // namespace

TEnteredDate ReadEnteredDate(const QString& text, const QDate& base, const QDate& first, const QDate& last,
                             bool twoDigitYears) {
  TEnteredDate read;
  QString t = text.trimmed();
  if (t.isEmpty()) {
    read.empty = true;
    return read;
  }
  // One separator after the last section typed (the day, the month or the year, or a run of
  // digits) ends the text as if it were not there.
  if (t.size() > 1 && IsDateSeparator(t.back()) && !IsDateSeparator(t.at(t.size() - 2))) t.chop(1);
  QStringList parts;
  if (AllDigits(t)) {
    switch (t.size()) {
      case 1:
      case 2: parts = {t}; break;
      case 4: parts = {t.left(2), t.mid(2)}; break;
      case 6:
      case 8: parts = {t.left(2), t.mid(2, 2), t.mid(4)}; break;
      default: read.why = NoDate; return read;
    }
  } else {
    parts = DateSections(t);
    const bool wellFormed = parts.size() <= 3 && std::all_of(parts.begin(), parts.end(), AllDigits) &&
                            parts[0].size() <= 2 && (parts.size() < 2 || parts[1].size() <= 2);
    if (!wellFormed) {
      read.why = NoDate;
      return read;
    }
  }
  const int day = parts[0].toInt();
  const int month = parts.size() > 1 ? parts[1].toInt() : base.month();
  int year = base.year();
  if (parts.size() > 2) {
    if (parts[2].size() == 2) {
      year = ExpandTwoDigitYear(parts[2].toInt(), Today().year());
    } else if (parts[2].size() == 4) {
      year = parts[2].toInt();
    } else {
      read.why = NoDate;
      return read;
    }
  }
  if (day < 1 || month < 1 || month > 12 || !QDate(year, month, 1).isValid()) {
    read.why = NoDate;
    return read;
  }
  const int thisYear = Today().year();
  if (twoDigitYears && parts.size() > 2 && ExpandTwoDigitYear(year % 100, thisYear) != year && year != base.year()) {
    // Shown with two digits, the year typed would read back as another. The year of the date
    // held stays what it is: a date the window set is shown with all four digits.
    read.why = QStringLiteral("έχει έτος που το πεδίο δεν δείχνει με δύο ψηφία: από %1 έως %2")
                   .arg(thisYear - 80)
                   .arg(thisYear + 19);
    return read;
  }
  const QDate d(year, month, day);
  if (!d.isValid()) {
    read.why = QStringLiteral("δεν υπάρχει: ο μήνας %1 του %2 έχει %3 ημέρες")
                   .arg(month)
                   .arg(year)
                   .arg(QDate(year, month, 1).daysInMonth());
    return read;
  }
  // Day zero stands for no date: the first date a field with it takes is the day after.
  const QDate from = IsDayZero(first) ? first.addDays(1) : first;
  if (d < from || d > last) {
    const QString format = QStringLiteral("dd/MM/yyyy");  // the bounds' centuries shown
    read.why = QStringLiteral("είναι έξω από τις ημερομηνίες που δέχεται το πεδίο: από %1 έως %2")
                   .arg(from.toString(format), last.toString(format));
    return read;
  }
  read.date = d;
  return read;
}
