// Random entries into the date field: each a random sequence of what people do in one -- digits,
// the three separators, whole dates, Backspace and Delete, the cursor keys, Tab and Shift+Tab,
// Ctrl+A, Esc, a paste of a random text (now and then longer than the box holds), an input
// method's text, a step by the keys or the wheel, another window taking the focus for a while, a
// click on the field or away, the menu bar's entry reached by its keys -- over the dates a field holds at month ends, in February, at the
// edges of the two-digit years and the empty field, under clocks pinned to a February day and a
// 31st. Some entries are a click at a random place on the date held (the click that brings the
// focus, or a second one after a date read by Enter) followed by a whole date, a part from the
// month or the year, or a run of digits of any length, at times after a slip taken back by
// Backspace (a separator first, Backspaces that empty a section or cross a separator, a separator
// typed first or doubled after the slip). An entry is finished by Enter, a click away, the menu
// bar's entry by its keys, a click on a button that takes the focus or on one that takes none, or
// a shortcut. While a date is entered, the field shows what a plain text box would hold after the
// same keys, with the steps a date field takes itself (a click into it places the caret); once it
// is finished, the field holds the date the text means by the tables of forms people type (typed
// after a click on the month or the year: the date her keys mean, where the box shows her that
// date), or the date it held with a message quoting the text: never a date the box did not show.
// What she meant is worked out from her keys and the box she saw, never by the field's own
// reading of the text. A paste longer
// than the box holds is told and not put in. The window hears no other date.
// Seeded (LUMARIN_DATE_SEED moves the seeds): a failure names its entry.
#include "kit/WidgetControls.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"
#include "support/ScriptedDialogs.h"
#include "support/WaysOut.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <gtest/gtest.h>
#include <optional>

namespace {

bool Sep(QChar c) { return c == u'/' || c == u'.' || c == u'-'; }

// The text box the keys should leave. Kept apart from the field's own code on purpose: the
// field's steps written down once more, plainly, as a user is told them.
struct TExpectedBox {
  QString text;
  int cursor = 0, anchor = 0;
  QChar separator;
  int maxLength = 32767;
  // The text shown as the entry began: a click into a box whose text is still that selects the
  // section under it, one into any other places the caret.
  QString startText;
  // After a click that selected the month or the year: what has been typed since. Once it holds
  // more sections than follow the one clicked (three from the month, two from the year), it is a
  // whole date, and the box holds it as typed, each key after that put in as it is.
  int clicked = -1;
  QString typedSinceClick;
  QString typedBeforeKey;  // what had been typed before the key being typed
  bool typedWhole = false;
  // After a key that moved on by itself: the box as it was before that key, and what had been
  // typed since the click.
  bool movedOn = false;
  QString undoText, undoTyped;
  int undoCursor = 0, undoAnchor = 0;

  bool underWay() const { return text != startText; }
  int lo() const { return std::min(cursor, anchor); }
  int hi() const { return std::max(cursor, anchor); }
  int sectionOf(int pos) const {
    int n = 0;
    for (int i = 0; i < pos; ++i) n += Sep(text[i]);
    return n;
  }
  // [start, end) of section n, or start == end == size when the text has fewer.
  std::pair<int, int> section(int n) const {
    int start = 0;
    for (int i = 0; i < n; ++i) {
      const int s = int(text.indexOf(QRegularExpression(QStringLiteral("[/.-]")), start));
      if (s < 0) return {int(text.size()), int(text.size())};
      start = s + 1;
    }
    int end = int(text.indexOf(QRegularExpression(QStringLiteral("[/.-]")), start));
    return {start, end < 0 ? int(text.size()) : end};
  }
  void select(int n) {
    const auto [s, e] = section(n);
    anchor = s;
    cursor = e;
  }
  // What is put in stops where the box is full.
  void put(const QString& s) {
    const QString fits = s.left(std::max(0, maxLength - int(text.size()) + (hi() - lo())));
    text = text.left(lo()) + fits + text.mid(hi());
    cursor = anchor = lo() + int(fits.size());
  }
  void remember() {
    undoText = text;
    undoCursor = cursor;
    undoAnchor = anchor;
    undoTyped = typedBeforeKey;
  }

  void type(QChar c) {
    if (clicked < 1) {
      endClick();
      typeAsShown(c);
      return;
    }
    if (typedWhole && text.size() >= maxLength) return;
    typedBeforeKey = typedSinceClick;
    typedSinceClick += c;
    if (!typedWhole) {
      typeAsShown(c);
      QStringList sections = typedSinceClick.split(QRegularExpression(QStringLiteral("[/.-]")));
      if (sections.last().isEmpty()) sections.removeLast();
      if (sections.size() <= 3 - clicked) return;
    }
    typedWhole = true;
    text = typedSinceClick.left(maxLength);
    cursor = anchor = int(text.size());
    movedOn = false;
  }
  void endClick() {
    clicked = -1;
    typedWhole = false;
  }
  void typeAsShown(QChar c) {
    const bool wasMoved = std::exchange(movedOn, false);
    if (Sep(c)) {
      if (wasMoved) {
        movedOn = true;
        return;
      }
      if (hi() < text.size() && Sep(text[hi()])) {
        remember();
        select(sectionOf(hi()) + 1);
        movedOn = true;
        return;
      }
      put(QString(c));
      return;
    }
    const QString before = text;
    const int bc = cursor, ba = anchor;
    if (cursor == anchor && text.size() >= maxLength) return;
    put(QString(c));
    const int n = sectionOf(cursor);
    const auto [s, e] = section(n);
    if (n > 1 || e != cursor) return;
    const QString typed = text.mid(s, e - s);
    if (!QRegularExpression(QStringLiteral("^\\d{1,2}$")).match(typed).hasMatch()) return;
    if (typed.size() == 1 && typed[0] <= (n == 0 ? u'3' : u'1')) return;
    undoText = before;
    undoCursor = bc;
    undoAnchor = ba;
    undoTyped = typedBeforeKey;
    if (cursor == text.size() && text.size() >= maxLength) return;
    movedOn = true;
    if (cursor == text.size()) {
      text += separator;
      cursor = anchor = int(text.size());
    } else {
      select(n + 1);
    }
  }
  void backspace() {
    if (std::exchange(movedOn, false)) {
      text = undoText;
      cursor = undoCursor;
      anchor = undoAnchor;
      typedSinceClick = undoTyped;
      return;
    }
    if (cursor == anchor && cursor > 0) anchor = cursor - 1;
    // What was typed since the click is what the box still shows of the keys typed: a character
    // typed that the box loses is no longer typed; a separator the field put in never was. Into
    // the section before the one clicked, the box is edited as it stands.
    if (clicked > 0 && !typedWhole && lo() < section(clicked).first) {
      endClick();
    } else if (clicked > 0 && hi() - lo() == 1 && !typedSinceClick.isEmpty() &&
               Sep(text[lo()]) == Sep(typedSinceClick.back())) {
      typedSinceClick.chop(1);
    }
    put({});
  }
  void del() {
    endClick();
    movedOn = false;
    if (cursor == anchor && cursor < text.size()) anchor = cursor + 1;
    put({});
  }
  // False: more than the box holds, nothing put in.
  bool paste(const QString& s) {
    endClick();
    movedOn = false;
    if (text.size() - (hi() - lo()) + s.size() > maxLength) return false;
    put(s);
    return true;
  }
  void move(int to) {
    endClick();
    movedOn = false;
    cursor = anchor = std::clamp(to, 0, int(text.size()));
  }
  void left() { move(cursor != anchor ? lo() : cursor - 1); }
  void right() { move(cursor != anchor ? hi() : cursor + 1); }
  void selectAll() {
    endClick();
    movedOn = false;
    anchor = 0;
    cursor = int(text.size());
  }
  // False: the field is left.
  bool tab(bool next, const QStringList& held) {
    const int n = sectionOf(lo());
    if (next ? n >= 2 : n == 0) return false;  // the field left: what a click began still reads it
    endClick();
    movedOn = false;
    if (!next) {
      select(n - 1);
      return true;
    }
    const auto [s, e] = section(n);
    if (e < text.size()) {
      select(n + 1);
      return true;
    }
    if (s == e) text += held.value(n);
    text += separator;
    text.truncate(maxLength);
    cursor = anchor = int(text.size());
    return true;
  }
};

// The forms a front desk types a date in, written out as examples: D stands for a digit of the
// day, M of the month, Y of the year, "/" for any of the separators ("/", "." or "-"). Each is
// also read with one separator after its last section ("17/01/27/" as "17/01/27").
struct TTypedForm {
  const char* shape;
  const char* example;
};
const TTypedForm Forms[] = {
    {"D", "7"},
    {"DD", "17"},
    {"D/M", "7/1"},
    {"D/MM", "7/01"},
    {"DD/M", "17/1"},
    {"DD/MM", "17/01"},
    {"DDMM", "1701"},
    {"D/M/YY", "7/1/27"},
    {"D/MM/YY", "7/01/27"},
    {"DD/M/YY", "17/1/27"},
    {"DD/MM/YY", "17/01/27"},
    {"D/M/YYYY", "7/1/2027"},
    {"DD/MM/YYYY", "17/01/2027"},
    {"D/MM/YYYY", "7/01/2027"},
    {"DD/M/YYYY", "17/1/2027"},
    {"DDMMYY", "170127"},
    {"DDMMYYYY", "17012027"},
};

// The year a two-digit year stands for: from eighty years back to nineteen ahead of this year.
int YearOfTwoDigits(int yy) {
  const int thisYear = Today().year();
  int year = thisYear - 80;
  while (year % 100 != yy) ++year;
  return year;
}

// What a text entered means, read by the table of forms.
struct TMeaning {
  enum { Date, Refused, Empty } kind;
  QDate date;
};
// The day, month and year of a text in one of the forms (each empty where the form has none);
// false when it is in none. In a shape, "m" is a month of one digit that no second digit could
// follow (2 to 9).
template <std::size_t N>
bool InForm(const TTypedForm (&forms)[N], const QString& t, QString& day, QString& month, QString& year) {
  for (const TTypedForm& form : forms) {
    for (const QString& shape : {QString::fromLatin1(form.shape), QString::fromLatin1(form.shape) + u'/'}) {
      if (shape.size() != t.size()) continue;
      day.clear();
      month.clear();
      year.clear();
      bool fits = true;
      for (int i = 0; i < shape.size() && fits; ++i) {
        const QChar s = shape[i], c = t[i];
        if (s == u'/') fits = Sep(c);
        else if (!c.isDigit() || (s == u'm' && c < u'2')) fits = false;
        else (s == u'D' ? day : s == u'Y' ? year : month) += c;
      }
      if (fits) return true;
    }
  }
  return false;
}

// The date of a day, month and year typed (the sections not typed are the base date's).
TMeaning Dated(const QString& day, const QString& month, const QString& year, const QDate& base, const QDate& low,
               const QDate& high, bool twoDigitYears) {
  const int y = year.isEmpty() ? base.year() : year.size() == 2 ? YearOfTwoDigits(year.toInt()) : year.toInt();
  // A field that shows two digits of the year takes only a four-digit year they read back as, or
  // the year of the date it holds (shown with all four).
  if (twoDigitYears && year.size() == 4 && YearOfTwoDigits(y % 100) != y && y != base.year())
    return {TMeaning::Refused, {}};
  const QDate d(y, month.isEmpty() ? base.month() : month.toInt(), day.isEmpty() ? base.day() : day.toInt());
  const QDate from = IsDayZero(low) ? low.addDays(1) : low;
  if (d.isValid() && d >= from && d <= high) return {TMeaning::Date, d};
  return {TMeaning::Refused, {}};
}

TMeaning Means(const QString& entered, const QDate& base, const QDate& low, const QDate& high, bool twoDigitYears) {
  const QString t = entered.trimmed();
  if (t.isEmpty()) return {TMeaning::Empty, {}};
  QString day, month, year;
  if (!InForm(Forms, t, day, month, year)) return {TMeaning::Refused, {}};
  return Dated(day, month, year, base, low, high, twoDigitYears);
}

// What a front desk means by a text typed after a click that selected the month or the year: read
// from that section on, the rest kept from the date held, by the forms people type there (as
// examples); one with a separator between its parts that means no date there, read from the day,
// each part as typed ("17/01" after a click on the month is 17 January); a run of digits in none
// of the forms, no date. A part is never split, so one with more digits than its section takes is
// no date ("5/227" is neither May '27 nor 5 February '27); one separator after the last section is
// none ("20277/" on the year is no date).
const TTypedForm FromTheMonth[] = {
    {"M", "3"},           {"MM", "03"},     {"mYY", "327"},     {"MMYY", "0327"},     {"mYYYY", "32027"},
    {"MMYYYY", "032027"}, {"M/YY", "3/27"}, {"MM/YY", "03/27"}, {"M/YYYY", "3/2027"}, {"MM/YYYY", "03/2027"},
};
const TTypedForm FromTheYear[] = {{"YY", "27"}, {"YYYY", "2027"}};

TMeaning ReadFromClick(int section, const QString& typed, const QDate& held, const QDate& low, const QDate& high,
                       bool twoDigitYears) {
  QString day, month, year;
  const bool inForm =
      section == 1 ? InForm(FromTheMonth, typed, day, month, year) : InForm(FromTheYear, typed, day, month, year);
  if (inForm) {
    const TMeaning m = Dated(day, month, year, held, low, high, twoDigitYears);
    if (m.kind == TMeaning::Date) return m;
  }
  const QString inner = !typed.isEmpty() && Sep(typed.back()) ? typed.chopped(1) : typed;
  if (!std::any_of(inner.begin(), inner.end(), Sep)) return {TMeaning::Refused, {}};
  return Means(typed, held, low, high, twoDigitYears);
}

// Two texts that read alike: the same but for which separator stands where.
bool Alike(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  for (int i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && !(Sep(a[i]) && Sep(b[i]))) return false;
  return true;
}

// What she meant by an entry typed after a click on the month or the year, from what she typed
// (typed: her keys, as she saw them taken back) and the box she finished on (shown), whose part
// before the section she clicked was `left`. A date the box shows is the date she finished on.
// Where it shows none, but shows the part she left and then her text (any separator standing for
// any), her text as she reads it ("17/01" on the month of 16/12/26 shows "16/17/01": 17
// January); where it shows anything else (her part split as the field moved on, digits of the
// date held that a slip taken back left beside hers), no date ("25/12" on the month of 16/12/26
// shows "16/2/5/12").
TMeaning MeantAfterClick(int section, const QString& typed, const QString& left, const QString& shown,
                         const QDate& held, const QDate& low, const QDate& high, bool twoDigitYears) {
  const TMeaning asShown = Means(shown, held, low, high, twoDigitYears);
  if (asShown.kind == TMeaning::Date || !Alike(shown, left + typed)) return asShown;
  return ReadFromClick(section, typed, held, low, high, twoDigitYears);
}

// What she has typed since a click that selected the month or the year, as she sees it: each key
// she types adds to it; a Backspace takes back what it took off the box: where the box went back
// to how it stood after an earlier key of hers (its text and what it had selected), what she had
// typed then; where it took off her last key (a separator for a separator), that key; else
// nothing of hers (a separator the field put in, a character of the date held). Keys typed onto
// the click's selection begin it; any other key first, or one that edits the box otherwise
// (Delete, a paste, a move of the caret, a Tab within the field), makes the entry an edit of the
// box as it stands.
struct THerTyping {
  struct TSeen {
    QString text;
    int lo, hi;     // what the box had selected (the caret, when nothing)
    QString typed;  // what she had typed by then
  };
  bool onClick = false;
  QString typed;
  QList<TSeen> seen;  // the box as each key left it

  void begin(bool clicked, const TExpectedBox& box) {
    onClick = clicked;
    typed.clear();
    seen = {{box.text, box.lo(), box.hi(), {}}};
  }
  void key(QChar c, const TExpectedBox& box) {
    if (!onClick) return;
    typed += c;
    seen.append({box.text, box.lo(), box.hi(), typed});
  }
  void backspace(const TExpectedBox& box) {
    if (!onClick) return;
    if (seen.size() == 1) {
      onClick = false;
      return;
    }
    const QString before = seen.back().text;
    const auto earlier = std::find_if(seen.rbegin() + 1, seen.rend(), [&](const TSeen& s) {
      return s.text == box.text && s.lo == box.lo() && s.hi == box.hi();
    });
    if (earlier != seen.rend()) {
      typed = earlier->typed;
    } else if (box.text.size() == before.size() - 1 && !typed.isEmpty()) {
      qsizetype at = 0;
      while (at < box.text.size() && box.text[at] == before[at]) ++at;
      const QChar off = before[at];
      if (off == typed.back() || (Sep(off) && Sep(typed.back()))) typed.chop(1);
    }
    seen.append({box.text, box.lo(), box.hi(), typed});
  }
  void edit() { onClick = false; }
};

void Key(QObject* field, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
  field->event(&down);
  QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
  field->event(&up);
}

struct TFieldKind {
  QString format;
  bool tracking;
  bool dayZero;
  QDate low, high;  // for a field without day zero
  QList<QDate> held;
  QList<int> years;  // the years dates are typed in
};

// A date typed in one of the forms people use (`whole`: with its year), its day and month at
// times none.
QString RandomDateText(QRandomGenerator& r, const QList<int>& years, QChar separator, bool whole = false) {
  const int day = r.bounded(0, 33), month = r.bounded(0, 14), year = years[r.bounded(int(years.size()))];
  const QString seps = QStringLiteral("/.-") + separator + separator;
  const QChar s1 = seps[r.bounded(int(seps.size()))], s2 = r.bounded(4) ? s1 : seps[r.bounded(int(seps.size()))];
  const auto two = [](int n) { return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0')); };
  switch (r.bounded(whole ? 5 : 7)) {
    case 0: return two(day) + s1 + two(month) + s2 + two(year);
    case 1: return two(day) + two(month) + two(year);
    case 2: return two(day) + s1 + two(month) + s2 + QString::number(year);
    case 3: return QString::number(day) + s1 + QString::number(month) + s2 + two(year);
    case 4: return two(day) + two(month) + QString::number(year);
    case 5: return QString::number(day) + s1 + QString::number(month);
    default: return QString::number(day);
  }
}

// What a front desk types after a click: a whole date in one of its forms, a part from the month
// or the year (the month, the month and the year, the year, with separators or none, at times
// with one after it), a day and month, a run of digits of any length up to nine, or parts closed
// by separators one of which is too long for any section but a year. `whole`: a whole date.
struct TTypedAfterClick {
  QString text;
  bool whole;
};
TTypedAfterClick RandomTypedAfterClick(QRandomGenerator& r, const QList<int>& years, QChar separator) {
  const auto two = [](int n) { return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0')); };
  const QString seps = QStringLiteral("/.-") + separator + separator;
  const QChar s = seps[r.bounded(int(seps.size()))];
  const int month = r.bounded(0, 14);
  const QString m = r.bounded(2) ? two(month) : QString::number(month);
  const QString year = QString::number(years[r.bounded(int(years.size()))]);
  // A year of two or four digits, now and then of one, three or five.
  const QString y = r.bounded(4) ? (r.bounded(2) ? year.right(2) : year)
                                 : year.left(r.bounded(2) ? 1 : 3) + (r.bounded(2) ? QString() : year.right(2));
  const auto digits = [&r](int from, int to) {
    QString run;
    for (int n = r.bounded(from, to + 1); n > 0; --n) run += QChar(u'0' + r.bounded(10));
    return run;
  };
  QString text;
  switch (r.bounded(8)) {
    case 0: return {RandomDateText(r, years, separator, true), true};
    case 1: return {digits(1, 9), false};
    case 7: {
      // Two or three parts closed by separators, one of them of three to five digits (a digit
      // missed or one too many), the others of one to four.
      const int parts = r.bounded(2, 4), longOne = r.bounded(parts);
      for (int p = 0; p < parts; ++p) {
        if (p) text += r.bounded(3) ? s : seps[r.bounded(int(seps.size()))];
        text += p == longOne ? digits(3, 5) : digits(1, 4);
      }
      break;
    }
    case 2: text = m; break;
    case 3: text = m + y; break;
    case 4: text = m + s + y; break;
    case 5: text = y; break;
    default: text = RandomDateText(r, years, separator); break;
  }
  if (!r.bounded(5)) text += s;
  return {text, false};
}

QString RandomPaste(QRandomGenerator& r, const QList<int>& years, QChar separator) {
  // Now and then more than the box holds: a date after a page of blanks.
  if (!r.bounded(40)) return QString(r.bounded(32700, 33200), u' ') + RandomDateText(r, years, separator, true);
  if (r.bounded(3)) {
    QString t = RandomDateText(r, years, separator);
    if (!r.bounded(5)) t = u' ' + t + u' ';
    return t;
  }
  static const QString pool = QStringLiteral("0123456789/.-/ a");
  QString t;
  for (int n = r.bounded(0, 11); n > 0; --n) t += pool[r.bounded(int(pool.size()))];
  return t;
}

// A key written as TypeKeys writes it, for the entry named in a failure.
QString Named(int key, const QString& text) {
  if (!text.isEmpty()) return text;
  switch (key) {
    case Qt::Key_Backspace: return QStringLiteral("{Backspace}");
    case Qt::Key_Delete: return QStringLiteral("{Delete}");
    case Qt::Key_Left: return QStringLiteral("{Left}");
    case Qt::Key_Right: return QStringLiteral("{Right}");
    case Qt::Key_Home: return QStringLiteral("{Home}");
    case Qt::Key_End: return QStringLiteral("{End}");
    case Qt::Key_Tab: return QStringLiteral("{Tab}");
    case Qt::Key_Backtab: return QStringLiteral("{Backtab}");
    case Qt::Key_Escape: return QStringLiteral("{Esc}");
    case Qt::Key_Return: return QStringLiteral("{Enter}");
    case Qt::Key_Up: return QStringLiteral("{Up}");
    case Qt::Key_Down: return QStringLiteral("{Down}");
    case Qt::Key_PageUp: return QStringLiteral("{PageUp}");
    case Qt::Key_PageDown: return QStringLiteral("{PageDown}");
    default: return QStringLiteral("{?}");
  }
}

void EnterAtRandom(const TFieldKind& f, const QDateTime& clock, quint32 seed, int entries) {
  TClockPin pinned(clock);
  QRandomGenerator r(seed);
  QWidget window;
  auto* row = new QHBoxLayout(&window);
  auto* before = new QLineEdit(&window);
  QDateEdit* edit = MakeDateEdit(&window, QStringLiteral("edDate"), f.format, f.dayZero);
  if (!f.dayZero) edit->setDateRange(f.low, f.high);
  edit->setKeyboardTracking(f.tracking);
  auto* after = new QLineEdit(&window);
  // A button that takes the focus and acts on the date the field holds once it has finished.
  auto* recompute = new QPushButton(QStringLiteral("Επανυπολογισμός"), &window);
  QList<QDate> buttonSaw;
  QObject::connect(recompute, &QPushButton::clicked, [&] { buttonSaw << edit->date(); });
  // What acts without taking the focus (a tool button, a shortcut, a menu bar's entry the keys
  // reach: Alt, Down, Enter): it acts on the date the entry ends with, and on none when that is
  // told.
  int menuActed = 0;
  QList<QDate> actedOn;
  const TWaysOut ways(window, *row, [&] {
    ++menuActed;
    actedOn << edit->date();
  });
  QMenuBar* bar = ways.bar;
  row->addWidget(before);
  row->addWidget(edit);
  row->addWidget(after);
  row->addWidget(recompute);
  row->addWidget(ways.button);
  window.show();
  // The focus window the platform's input context hands an input method's text to.
  window.windowHandle()->requestActivate();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.windowHandle()));
  QApplication::setActiveWindow(&window);
  QWidget other;  // another window, that takes the focus for a while
  QLineEdit* line = edit->findChild<QLineEdit*>();
  ASSERT_NE(line, nullptr);
  const QChar separator = f.format.contains(u'-') ? u'-' : u'/';
  const bool twoDigitYears = !f.format.endsWith(QLatin1String("yyyy"));
  QList<QDate> heard;
  QObject::connect(edit, &QDateEdit::dateChanged, edit, [&heard](const QDate& d) { heard << d; });
  ScriptedDialogs& dialogs = ScriptedDialogs::instance();
  const auto empty = [&](const QDate& d) { return f.dayZero && d == edit->minimumDate(); };
  // The text a date is shown by: one that means it, with two digits of the year where they read
  // back as it, else all four.
  const auto shows = [&](const QDate& d) {
    if (empty(d)) return QString();
    const bool itsTwo = !twoDigitYears || YearOfTwoDigits(d.year() % 100) == d.year();
    return d.toString(itsTwo ? f.format : f.format + QStringLiteral("yy"));
  };
  int failures = 0;
  QString first;
  const auto fail = [&](int entry, const QString& keys, const QString& what) {
    if (++failures == 1) first = QStringLiteral("entry %1 (seed %2), keys %3: %4").arg(entry).arg(seed).arg(keys, what);
  };
  // The section a click selected, until a key is pressed or the field shows another date or she
  // leaves it (another window taking the focus for a while is no leaving): a click that ended an
  // entry stands for the next while the date stays.
  int pendingClick = -1;
  QString lastKeys;
  for (int entry = 0; entry < entries && failures < 3; ++entry) {
    const QDate previous = edit->date();
    edit->setDate(f.held[r.bounded(int(f.held.size()))]);
    if (edit->date() != previous || !edit->hasFocus()) pendingClick = -1;
    // Entered by Tab (the first section selected), by a click somewhere in it, or as a window puts
    // the focus there. Some entries are a click at a random place and what a front desk types
    // after one: the click that brings the focus, one into a field that has it, and one after a
    // date was typed and read by Enter (as in the day view, where Enter keeps the focus).
    const bool typedAfterClick = !r.bounded(4);
    QString keys;
    // A click with no entry under way selects the section under the pointer (none in an empty
    // field, whose text is blank).
    const auto click = [&] {
      pendingClick = -1;
      QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(r.bounded(1, line->width() - 1), line->height() / 2));
      if (!empty(edit->date())) {
        if (!line->hasSelectedText()) return QStringLiteral("the click selected nothing");
        pendingClick =
            int(line->text().left(line->selectionStart()).count(QRegularExpression(QStringLiteral("[/.-]"))));
      }
      keys += QStringLiteral("{click: section %1}").arg(pendingClick);
      return QString();
    };
    QString clickWrong;
    switch (typedAfterClick ? r.bounded(3) + 3 : r.bounded(3)) {
      case 0:
        before->setFocus();
        pendingClick = -1;
        Key(before, Qt::Key_Tab);
        break;
      case 1: clickWrong = click(); break;
      case 3:
        before->setFocus();
        pendingClick = -1;
        clickWrong = click();
        break;
      case 4:
        edit->setFocus();
        clickWrong = click();
        break;
      case 5: {
        before->setFocus();
        pendingClick = -1;
        Key(before, Qt::Key_Tab);
        const QString first = RandomDateText(r, f.years, separator, true);
        Key(edit, Qt::Key_A, {}, Qt::ControlModifier);
        for (const QChar c : first) Key(edit, c.unicode(), QString(c));
        Key(edit, Qt::Key_Return);
        keys += QStringLiteral("{Tab}{Ctrl+A}%1{Enter}").arg(first);
        clickWrong = click();
        break;
      }
      default: edit->setFocus(); break;
    }
    if (!edit->hasFocus() || !clickWrong.isEmpty()) {
      ADD_FAILURE() << (clickWrong.isEmpty() ? "the field did not take the focus" : clickWrong.toStdString())
                    << " (entry " << entry << ", seed " << seed << ", keys before " << lastKeys.toStdString()
                    << ", focus in "
                    << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none")
                    << ")";
      return;
    }
    heard.clear();
    dialogs.messages.clear();
    // The date held as an entry begins, and the one whose sections stand for those not entered.
    QDate held, base;
    QStringList heldSections;
    TExpectedBox box;
    THerTyping her;
    // After a click on the month or the year: the section, and the part of the date before it,
    // which she left as it was.
    int clicked = -1;
    QString left;
    bool entering = false;
    // Before each key while no date is being entered: the box as the field shows it.
    const auto sync = [&] {
      held = edit->date();
      base = empty(held) ? std::clamp(Today(), edit->minimumDate(), edit->maximumDate()) : held;
      heldSections = base.toString(f.format).replace(separator, u'/').split(u'/');
      heard.clear();
      dialogs.messages.clear();
      box = TExpectedBox();
      box.separator = separator;
      box.maxLength = line->maxLength();
      box.clicked = std::exchange(pendingClick, -1);
      box.text = box.startText = empty(held) ? QString() : line->text();
      box.cursor = box.anchor = empty(held) ? 0 : line->cursorPosition();
      if (!empty(held) && line->hasSelectedText())
        box.anchor = line->cursorPosition() == line->selectionStart() ? line->selectionEnd() : line->selectionStart();
      clicked = box.clicked;
      int at = 0;
      for (int n = 0; n < clicked; ++n) {
        const int separatorAt = int(box.startText.indexOf(QRegularExpression(QStringLiteral("[/.-]")), at));
        at = separatorAt < 0 ? int(box.startText.size()) : separatorAt + 1;
      }
      left = box.startText.left(at);
      her.begin(clicked > 0, box);
    };
    // Finished as a front desk finishes one: Enter, a click on the next field, the menu bar's
    // entry by its keys (told, the menu bar gives the keys back: the next would go to the message
    // box), a click on a button that takes the focus, one on a button that takes none, or a
    // shortcut. False: the menu, the button without focus or the shortcut acted where the entry
    // was told, or did not act, once and on the date the field ended with, where it was not; the
    // button that takes the focus did not act once, on the date the field ended with.
    const auto finishEntry = [&]() {
      const int how = r.bounded(6);
      if (how == 0) {
        Key(edit, Qt::Key_Return);
        keys += QStringLiteral("{Enter}");
        return true;
      }
      if (how == 1) {
        QTest::mouseClick(after, Qt::LeftButton);
        keys += QStringLiteral("{click away}");
        return true;
      }
      if (how == 3) {
        buttonSaw.clear();
        QTest::mouseClick(recompute, Qt::LeftButton);
        keys += QStringLiteral("{click on a button}");
        return buttonSaw == QList<QDate>{edit->date()};
      }
      menuActed = 0;
      actedOn.clear();
      if (how == 4) {
        QTest::mouseClick(ways.button, Qt::LeftButton);
        keys += QStringLiteral("{click on a button without focus}");
      } else if (how == 5) {
        ways.pressShortcut();
        keys += QStringLiteral("{F5}");
      } else {
        // No events are processed on the way: the focus changes by the keys are immediate, and
        // the windows' activation the platform reports late is left alone (see "another window").
        QTest::keyClick(edit, Qt::Key_Alt);
        keys += QStringLiteral("{Alt}");
        if (QApplication::focusWidget() == bar) {
          QTest::keyClick(bar, Qt::Key_Down);
          if (QWidget* menu = QApplication::activePopupWidget()) QTest::keyClick(menu, Qt::Key_Return);
          keys += QStringLiteral("{Down}{Enter}");
        }
      }
      const bool told = !dialogs.messages.isEmpty();
      if (told == (menuActed == 1) || menuActed > 1) return false;
      if (!told && actedOn != QList<QDate>{edit->date()}) return false;
      if (told && !edit->hasFocus()) return false;
      return true;
    };
    const auto finish = [&] {
      if (!finishEntry())
        fail(entry, keys,
             QStringLiteral("the menu acted %1 times, the button saw %2").arg(menuActed).arg(buttonSaw.size()));
    };
    // The outcome of an entry finished with `text` entered (cancelled: the date held, silently).
    const auto check = [&](const QString& text, bool cancelled) {
      // The text the field showed for the date it held means that date; typed after a click on
      // the month or the year, what she meant by her keys where the box shows it.
      const TMeaning m = cancelled || (!empty(held) && text == shows(held)) ? TMeaning{TMeaning::Date, held}
                         : her.onClick ? MeantAfterClick(clicked, her.typed, left, text, base, edit->minimumDate(),
                                                         edit->maximumDate(), twoDigitYears)
                                       : Means(text, base, edit->minimumDate(), edit->maximumDate(), twoDigitYears);
      const QDate expected = m.kind == TMeaning::Date    ? m.date
                             : m.kind == TMeaning::Empty ? (f.dayZero ? edit->minimumDate() : held)
                                                         : held;
      QString wrong;
      if (edit->date() != expected)
        wrong += QStringLiteral(" holds %1, not %2;")
                     .arg(edit->date().toString(Qt::ISODate), expected.toString(Qt::ISODate));
      // Whatever the rules above say, a date read is one the box shows: its text as it stands, or
      // after a click its text after the part she left, read as she reads what she types there.
      const auto shownDate = [&](const TMeaning& s) -> std::optional<QDate> {
        if (s.kind == TMeaning::Date) return s.date;
        if (s.kind == TMeaning::Empty) return f.dayZero ? edit->minimumDate() : held;
        return std::nullopt;
      };
      if (!cancelled && edit->date() != held &&
          shownDate(Means(text, base, edit->minimumDate(), edit->maximumDate(), twoDigitYears)) != edit->date() &&
          (clicked < 1 || !text.startsWith(left) ||
           shownDate(ReadFromClick(clicked, text.mid(left.size()), base, edit->minimumDate(), edit->maximumDate(),
                                   twoDigitYears)) != edit->date()))
        wrong += QStringLiteral(" holds %1, which the box did not show;").arg(edit->date().toString(Qt::ISODate));
      if (edit->text().trimmed() != shows(edit->date())) wrong += QStringLiteral(" shows \"%1\";").arg(edit->text());
      const bool refused = m.kind == TMeaning::Refused;
      if (refused && (dialogs.messages.size() != 1 || !dialogs.messages[0].contains(u'«' + text + u'»')))
        wrong += QStringLiteral(" told %1 messages (%2), not one quoting «%3»;")
                     .arg(dialogs.messages.size())
                     .arg(dialogs.messages.join(u'|'), text.left(80));
      if (!refused && !dialogs.messages.isEmpty())
        wrong += QStringLiteral(" told: %1;").arg(dialogs.messages.join(u'|'));
      const QDate now = edit->date();
      const bool heardRight = f.tracking
                                  ? (heard.isEmpty() ? now == held : heard.last() == now)
                                  : std::all_of(heard.begin(), heard.end(), [&](const QDate& d) { return d == now; }) &&
                                        (now == held || !heard.isEmpty());
      if (!heardRight) {
        QStringList h;
        for (const QDate& d : heard) h << d.toString(Qt::ISODate);
        wrong += QStringLiteral(" the window heard %1;").arg(h.join(u' '));
      }
      if (!wrong.isEmpty())
        fail(entry, keys,
             QStringLiteral("held %1, entered «%2»:%3").arg(held.toString(Qt::ISODate), text.left(80), wrong));
      heard.clear();
      dialogs.messages.clear();
    };
    const auto typeText = [&](const QString& typed, bool byInputMethod) {
      entering = true;
      for (const QChar c : typed) {
        box.type(c);
        her.key(c, box);
      }
      if (byInputMethod) {
        if (QGuiApplication::focusObject() != edit) fail(entry, keys, QStringLiteral("the focus object is another"));
        QInputMethodEvent commit;
        commit.setCommitString(typed);
        QApplication::sendEvent(QGuiApplication::focusObject(), &commit);
        keys += QStringLiteral("{input method \"%1\"}").arg(typed);
        return;
      }
      for (const QChar c : typed) Key(edit, c.unicode(), QString(c));
      keys += typed;
    };
    bool over = false;
    if (typedAfterClick) {
      // Typed after the click, then finished as a front desk finishes one. What a person meant:
      // after a click on the month or the year, what she typed read from there on, where the box
      // shows it (check); after one on the day or into an empty field, a whole date is that date.
      sync();
      const int section = box.clicked;
      // At times a slip first, one to three digits or separators (now and then a separator
      // first), and Backspace pressed one to four times, or as many times as it takes to empty
      // what was typed and one to three more, into the section before or across a separator: what
      // the person then types is read by the box's text, as the field shows it.
      const bool slipped = !r.bounded(3);
      if (slipped) {
        QString slip;
        const bool separatorFirst = !r.bounded(3);
        if (separatorFirst) slip += QStringLiteral("/.-")[r.bounded(3)];
        for (int n = r.bounded(separatorFirst ? 0 : 1, 4); n > 0; --n)
          slip += QStringLiteral("0123456789/")[r.bounded(11)];
        typeText(slip, false);
        for (int n = r.bounded(3) ? r.bounded(1, 5) : int(slip.size()) + r.bounded(1, 4); n > 0; --n) {
          box.backspace();
          her.backspace(box);
          Key(edit, Qt::Key_Backspace);
          keys += Named(Qt::Key_Backspace, {});
        }
        if (line->text() != box.text)
          fail(entry, keys, QStringLiteral("shows \"%1\", not \"%2\"").arg(line->text(), box.text));
      }
      TTypedAfterClick typed = RandomTypedAfterClick(r, f.years, separator);
      // After a slip, what is typed at times begins with a separator ("/12") or doubles one.
      if (slipped && !r.bounded(4)) {
        const QChar s = QStringLiteral("/.-")[r.bounded(3)];
        const int at = int(typed.text.indexOf(QRegularExpression(QStringLiteral("[/.-]"))));
        if (at < 0 || r.bounded(2)) typed.text.prepend(s);
        else typed.text.insert(at, s);
      }
      typeText(typed.text, false);
      const QString entered = line->text();
      if (entered != box.text) fail(entry, keys, QStringLiteral("shows \"%1\", not \"%2\"").arg(entered, box.text));
      finish();
      std::optional<TMeaning> meant;
      if (!slipped && section <= 0 && typed.whole)
        meant = Means(typed.text, base, edit->minimumDate(), edit->maximumDate(), twoDigitYears);
      if (meant) {
        const QDate expected = meant->kind == TMeaning::Date ? meant->date : held;
        if (edit->date() != expected)
          fail(
              entry, keys,
              QStringLiteral("after a click on section %1, %2 holds %3, not %4")
                  .arg(section)
                  .arg(held.toString(Qt::ISODate), edit->date().toString(Qt::ISODate), expected.toString(Qt::ISODate)));
      }
      check(entered, false);
      entering = false;
      over = true;
    }
    for (int n = r.bounded(1, 14); n > 0 && !over; --n) {
      if (!entering) sync();
      const bool wasEntering = entering;
      const int pick = r.bounded(100);
      if (pick < 36 || (pick >= 94 && pick < 96)) {
        // A digit or a separator, or a whole date typed in one of its forms.
        const QString typed = pick < 29   ? QString(QChar(u'0' + r.bounded(10)))
                              : pick < 36 ? QString(QStringLiteral("/.-")[r.bounded(3)])
                                          : RandomDateText(r, f.years, separator);
        typeText(typed, false);
      } else if (pick < 38) {
        // An input method's text: a digit, a separator or a date.
        typeText(r.bounded(2) ? QString(QStringLiteral("0123456789/.-")[r.bounded(13)])
                              : RandomDateText(r, f.years, separator),
                 true);
      } else if (pick < 45) {
        if (!entering) box.clicked = -1;  // what a click began ends with any key but a typed one
        entering = true;
        box.backspace();
        her.backspace(box);
        Key(edit, Qt::Key_Backspace);
        keys += Named(Qt::Key_Backspace, {});
      } else if (pick < 49) {
        entering = true;
        box.del();
        her.edit();
        Key(edit, Qt::Key_Delete);
        keys += Named(Qt::Key_Delete, {});
      } else if (pick < 54) {
        const QString pasted = RandomPaste(r, f.years, separator);
        QApplication::clipboard()->setText(pasted);
        entering = true;
        const bool underWay = box.underWay();
        const bool fits = box.paste(pasted);
        her.edit();
        Key(edit, Qt::Key_V, {}, Qt::ControlModifier);
        keys += QStringLiteral("{Ctrl+V \"%1\"}")
                    .arg(pasted.size() > 80 ? QStringLiteral("%1 characters").arg(pasted.size()) : pasted);
        if (!fits) {
          // More than the box holds: told, and nothing put in.
          const QString kept = underWay ? QStringLiteral("Το πεδίο έμεινε με ό,τι είχε γραφτεί.")
                               : empty(held)
                                   ? QStringLiteral("Το πεδίο έμεινε κενό.")
                                   : QStringLiteral("Το πεδίο έμεινε με την ημερομηνία που είχε, %1.").arg(shows(held));
          if (dialogs.messages.size() != 1 ||
              !dialogs.messages[0].startsWith(QStringLiteral("Το κείμενο που επικολλήθηκε")) ||
              !dialogs.messages[0].endsWith(u'\n' + kept))
            fail(entry, keys, QStringLiteral("a paste too long told: %1").arg(dialogs.messages.join(u'|')));
          dialogs.messages.clear();
        }
      } else if (pick < 68) {
        static const int moves[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End};
        const int key = pick < 66 ? moves[(pick - 54) % 4] : Qt::Key_A;
        if (entering) {
          her.edit();
          if (key == Qt::Key_Left) box.left();
          else if (key == Qt::Key_Right) box.right();
          else if (key == Qt::Key_Home) box.move(0);
          else if (key == Qt::Key_End) box.move(int(box.text.size()));
          else box.selectAll();
        }
        if (key == Qt::Key_A) {
          Key(edit, Qt::Key_A, {}, Qt::ControlModifier);
          keys += QStringLiteral("{Ctrl+A}");
        } else {
          Key(edit, key);
          keys += Named(key, {});
        }
      } else if (pick < 77) {
        const bool next = pick < 73;
        const QString entered = box.text;
        const bool stays = entering && box.tab(next, heldSections);
        if (stays) her.edit();
        if (next) Key(edit, Qt::Key_Tab);
        else Key(edit, Qt::Key_Backtab, {}, Qt::ShiftModifier);
        keys += Named(next ? Qt::Key_Tab : Qt::Key_Backtab, {});
        if (entering && !stays) {
          check(entered, false);
          entering = false;
        }
        over = !edit->hasFocus();
      } else if (pick < 80) {
        Key(edit, Qt::Key_Escape);
        keys += Named(Qt::Key_Escape, {});
        if (entering) check(box.text, true);
        entering = false;
      } else if (pick < 84) {
        Key(edit, Qt::Key_Return);
        keys += Named(Qt::Key_Return, {});
        if (entering) check(box.text, false);
        entering = false;
      } else if (pick < 87) {
        // Into an entry under way, the click places the caret and the entry goes on; on the date
        // held, it selects the section under it.
        const QPoint at(r.bounded(1, line->width() - 1), line->height() / 2);
        keys += QStringLiteral("{click in the field}");
        if (entering && box.underWay()) {
          box.move(line->cursorPositionAt(at));
          her.edit();
          QTest::mouseClick(line, Qt::LeftButton, {}, at);
        } else {
          QTest::mouseClick(line, Qt::LeftButton, {}, at);
          if (entering) check(box.text, false);
          entering = false;
          pendingClick = -1;
          if (!empty(edit->date())) {
            if (line->hasSelectedText())
              pendingClick =
                  int(line->text().left(line->selectionStart()).count(QRegularExpression(QStringLiteral("[/.-]"))));
            else fail(entry, keys, QStringLiteral("the click on the date held selected nothing"));
          }
        }
      } else if (pick < 89) {
        // Another window takes the focus and gives it back: the entry stands as entered.
        const QDate dateBefore = edit->date();
        other.show();
        QApplication::setActiveWindow(&other);
        const QString shownAway = line->text();
        const int toldAway = int(dialogs.messages.size());
        QApplication::setActiveWindow(&window);
        other.hide();
        keys += QStringLiteral("{another window}");
        if (!entering) pendingClick = box.clicked;  // the section clicked is still the one
        if (!edit->hasFocus()) fail(entry, keys, QStringLiteral("the focus did not come back"));
        if (entering && (shownAway != box.text || toldAway != 0 || edit->date() != dateBefore))
          fail(entry, keys,
               QStringLiteral("while away the field showed \"%1\" (told %2), holding %3")
                   .arg(shownAway.left(80))
                   .arg(toldAway)
                   .arg(edit->date().toString(Qt::ISODate)));
      } else if (pick < 94 && !entering) {
        // A step by a key or the wheel, between entries.
        static const int steps[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};
        const int which = (pick - 89) % 5;
        if (which < 4) {
          Key(edit, steps[which]);
          keys += Named(steps[which], {});
        } else {
          const QPointF at(edit->width() / 2, edit->height() / 2);
          QWheelEvent wheel(at, edit->mapToGlobal(at), QPoint(), QPoint(0, r.bounded(2) ? 120 : -120), Qt::NoButton,
                            Qt::NoModifier, Qt::NoScrollPhase, false);
          QApplication::sendEvent(edit, &wheel);
          keys += QStringLiteral("{wheel}");
        }
        // A step starts from today in an empty field, and never reaches a date the field cannot
        // show as itself: day zero, one out of its range, a two-digit year that reads as another.
        const QDate now = edit->date();
        const QDate from = empty(held) ? base : held;
        const bool shownAsItself = !twoDigitYears || YearOfTwoDigits(now.year() % 100) == now.year();
        const QDate low = IsDayZero(edit->minimumDate()) ? edit->minimumDate().addDays(1) : edit->minimumDate();
        QString wrong;
        if (now != held &&
            (now < low || now > edit->maximumDate() || !shownAsItself || std::abs(now.year() - from.year()) > 10))
          wrong += QStringLiteral(" stepped to %1;").arg(now.toString(Qt::ISODate));
        if (edit->text().trimmed() != shows(now)) wrong += QStringLiteral(" shows \"%1\";").arg(edit->text());
        if (!dialogs.messages.isEmpty()) wrong += QStringLiteral(" told: %1;").arg(dialogs.messages.join(u'|'));
        if (!std::all_of(heard.begin(), heard.end(), [&](const QDate& d) { return d == now; }) ||
            (now != held && heard.isEmpty()))
          wrong += QStringLiteral(" the window heard %1 dates;").arg(heard.size());
        if (!wrong.isEmpty()) fail(entry, keys, QStringLiteral("held %1:%2").arg(held.toString(Qt::ISODate), wrong));
        continue;
      } else if (pick >= 96) {
        QTest::mouseClick(after, Qt::LeftButton);
        keys += QStringLiteral("{click away}");
        if (entering) check(box.text, false);
        entering = false;
        over = true;
      } else {
        continue;
      }
      if (!wasEntering && !entering && edit->date() != held)
        fail(entry, keys,
             QStringLiteral("held %1, %2 with nothing entered")
                 .arg(held.toString(Qt::ISODate), edit->date().toString(Qt::ISODate)));
      if (entering && (line->text() != box.text || line->cursorPosition() != box.cursor)) {
        fail(entry, keys,
             QStringLiteral("held %1: shows \"%2\" (cursor %3), not \"%4\" (cursor %5)")
                 .arg(held.toString(Qt::ISODate), line->text().left(80))
                 .arg(line->cursorPosition())
                 .arg(box.text.left(80))
                 .arg(box.cursor));
        entering = false;
      }
    }
    if (entering) {
      finish();
      check(box.text, false);
    }
    if (!edit->hasFocus()) before->setFocus();
    lastKeys = keys;
  }
  EXPECT_EQ(failures, 0) << "first: " << first.toStdString();
  dialogs.reset();
}

const QList<QDate> MonthEnds = {QDate(2027, 1, 31), QDate(2027, 2, 28),  QDate(2028, 2, 29),
                                QDate(2027, 4, 30), QDate(2026, 12, 31), QDate(2027, 2, 15)};
const QDate Far(9999, 12, 31);
// The edges of the two-digit years under either clock (1947 to 2046, and 1946 to 2045), and a
// date a window set that two digits cannot show.
const QList<QDate> TwoDigitEdges = {QDate(2045, 12, 31), QDate(2046, 6, 30), QDate(1946, 6, 30), QDate(1940, 5, 26)};

void EnterUnderBothClocks(const TFieldKind& f, quint32 seed) {
  // Other entries than the tests' own: LUMARIN_DATE_SEED moves every seed by that much.
  seed += quint32(qEnvironmentVariableIntValue("LUMARIN_DATE_SEED"));
  // A February day and a 31st: the two-digit year's rule and today's month for an empty field.
  EnterAtRandom(f, QDateTime(QDate(2027, 2, 15), QTime(10, 0)), seed, 9000);
  EnterAtRandom(f, QDateTime(QDate(2026, 12, 31), QTime(10, 0)), seed + 1, 9000);
}

}  // namespace

TEST(DateEditEntries, TwoDigitYearTrackingOnWithDayZero) {
  EnterUnderBothClocks({QStringLiteral("dd/MM/yy"),
                        true,
                        true,
                        {},
                        Far,
                        MonthEnds + TwoDigitEdges + QList<QDate>{DayZero()},
                        {2026, 2027, 2028, 2046, 1999}},
                       6801);
}

TEST(DateEditEntries, FourDigitYearTrackingOffWithDayZero) {
  EnterUnderBothClocks({QStringLiteral("dd/MM/yyyy"),
                        false,
                        true,
                        {},
                        Far,
                        MonthEnds + QList<QDate>{DayZero()},
                        {2026, 2027, 2028, 1996}},
                       6802);
}

TEST(DateEditEntries, DashedTrackingOn) {
  EnterUnderBothClocks(
      {QStringLiteral("dd-MM-yyyy"), true, false, QDate(1752, 9, 14), Far, MonthEnds, {2026, 2027, 2028}}, 6803);
}

// The bookings' range: the dates of 2014 are before it.
TEST(DateEditEntries, BookingsRangeTrackingOff) {
  EnterUnderBothClocks({QStringLiteral("dd/MM/yy"),
                        false,
                        false,
                        QDate(2015, 1, 1),
                        QDate(2999, 1, 1),
                        MonthEnds + TwoDigitEdges.mid(0, 2),
                        {2014, 2027, 2028}},
                       6804);
}

// A stay's few days (the A/C and safe rental's "Έως"), with tracking off and on.
TEST(DateEditEntries, RangeOfAFewDays) {
  const QList<QDate> stay = {QDate(2027, 6, 20), QDate(2027, 6, 25), QDate(2027, 6, 30), QDate(2027, 7, 5)};
  EnterUnderBothClocks(
      {QStringLiteral("dd/MM/yyyy"), false, false, QDate(2027, 6, 20), QDate(2027, 7, 5), stay, {2027}}, 6805);
  EnterUnderBothClocks({QStringLiteral("dd/MM/yy"), true, false, QDate(2027, 6, 20), QDate(2027, 7, 5), stay, {2027}},
                       6806);
}
