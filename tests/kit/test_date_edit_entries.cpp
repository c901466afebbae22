// Random entries into the date field: each a random sequence of keys (digits, the three separators,
// Backspace and Delete, the cursor keys, Tab and Shift+Tab, Ctrl+A, Esc, a paste of a random text,
// a click on the field or away), over the dates a field holds at month ends, in February and the
// empty field, under clocks pinned to a February day and a 31st. While a date is entered, the field
// shows what a plain text box would hold after the same keys, with the steps a date field takes
// itself; once it is finished, the field holds the date that text means, or the date it held with
// a message quoting the text. The window hears no other date. Seeded: a failure names its entry.
#include "kit/WidgetControls.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

bool Sep(QChar c) { return c == u'/' || c == u'.' || c == u'-'; }

// The text box the keys should leave. Kept apart from the field's own code on purpose: the
// field's steps written down once more, plainly, as a user is told them.
struct TExpectedBox {
  QString text;
  int cursor = 0, anchor = 0;
  QChar separator;
  // After a key that moved on by itself: the box as it was before that key.
  bool movedOn = false;
  QString undoText;
  int undoCursor = 0, undoAnchor = 0;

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
  void put(const QString& s) {
    text = text.left(lo()) + s + text.mid(hi());
    cursor = anchor = lo() + int(s.size());
  }
  void remember() {
    undoText = text;
    undoCursor = cursor;
    undoAnchor = anchor;
  }

  void type(QChar c) {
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
      return;
    }
    if (cursor == anchor && cursor > 0) anchor = cursor - 1;
    put({});
  }
  void del() {
    movedOn = false;
    if (cursor == anchor && cursor < text.size()) anchor = cursor + 1;
    put({});
  }
  void paste(const QString& s) {
    movedOn = false;
    put(s);
  }
  void move(int to) {
    movedOn = false;
    cursor = anchor = std::clamp(to, 0, int(text.size()));
  }
  void left() { move(cursor != anchor ? lo() : cursor - 1); }
  void right() { move(cursor != anchor ? hi() : cursor + 1); }
  void selectAll() {
    movedOn = false;
    anchor = 0;
    cursor = int(text.size());
  }
  // False: the field is left.
  bool tab(bool next, const QStringList& held) {
    movedOn = false;
    const int n = sectionOf(lo());
    if (!next) {
      if (n == 0) return false;
      select(n - 1);
      return true;
    }
    if (n >= 2) return false;
    const auto [s, e] = section(n);
    if (e < text.size()) {
      select(n + 1);
      return true;
    }
    if (s == e) text += held.value(n);
    text += separator;
    cursor = anchor = int(text.size());
    return true;
  }
};

// What a text entered means, read plainly.
struct TMeaning {
  enum { Date, Refused, Empty } kind;
  QDate date;
};
TMeaning Means(const QString& entered, const QDate& base, const QDate& low, const QDate& high, bool twoDigitYears) {
  const QString t = entered.trimmed();
  if (t.isEmpty()) return {TMeaning::Empty, {}};
  static const QRegularExpression forms[] = {
      QRegularExpression(QStringLiteral("^(\\d{1,2})()()[/.-]?$")),
      QRegularExpression(QStringLiteral("^(\\d{2})(\\d{2})()$")),
      QRegularExpression(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$")),
      QRegularExpression(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})()[/.-]?$")),
      QRegularExpression(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})$")),
  };
  for (const QRegularExpression& form : forms) {
    const QRegularExpressionMatch m = form.match(t);
    if (!m.hasMatch()) continue;
    const int day = m.captured(1).toInt();
    const int month = m.captured(2).isEmpty() ? base.month() : m.captured(2).toInt();
    const QString y = m.captured(3);
    const int year = y.isEmpty()     ? base.year()
                     : y.size() == 2 ? ExpandTwoDigitYear(y.toInt(), Today().year())
                                     : y.toInt();
    // A field that shows two digits of the year takes only a year they read back as.
    if (twoDigitYears && y.size() == 4 && (year < Today().year() - 80 || year > Today().year() + 19))
      return {TMeaning::Refused, {}};
    const QDate d(year, month, day);
    const QDate from = IsDayZero(low) ? low.addDays(1) : low;
    if (d.isValid() && d >= from && d <= high) return {TMeaning::Date, d};
    return {TMeaning::Refused, {}};
  }
  return {TMeaning::Refused, {}};
}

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

QString RandomDateText(QRandomGenerator& r, const QList<int>& years, QChar separator) {
  const int day = r.bounded(0, 33), month = r.bounded(0, 14), year = years[r.bounded(int(years.size()))];
  const QString seps = QStringLiteral("/.-") + separator + separator;
  const QChar s1 = seps[r.bounded(int(seps.size()))], s2 = r.bounded(4) ? s1 : seps[r.bounded(int(seps.size()))];
  const auto two = [](int n) { return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0')); };
  switch (r.bounded(7)) {
    case 0: return two(day) + s1 + two(month) + s2 + two(year);
    case 1: return two(day) + two(month) + two(year);
    case 2: return two(day) + s1 + two(month) + s2 + QString::number(year);
    case 3: return QString::number(day) + s1 + QString::number(month) + s2 + two(year);
    case 4: return two(day) + two(month) + QString::number(year);
    case 5: return QString::number(day) + s1 + QString::number(month);
    default: return QString::number(day);
  }
}

QString RandomPaste(QRandomGenerator& r, const QList<int>& years, QChar separator) {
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
  row->addWidget(before);
  row->addWidget(edit);
  row->addWidget(after);
  window.show();
  QApplication::setActiveWindow(&window);
  QLineEdit* line = edit->findChild<QLineEdit*>();
  ASSERT_NE(line, nullptr);
  const QChar separator = f.format.contains(u'-') ? u'-' : u'/';
  QList<QDate> heard;
  QObject::connect(edit, &QDateEdit::dateChanged, edit, [&heard](const QDate& d) { heard << d; });
  ScriptedDialogs& dialogs = ScriptedDialogs::instance();
  const auto shows = [&](const QDate& d) {
    return d == edit->minimumDate() && f.dayZero ? QString() : d.toString(f.format);
  };
  int failures = 0;
  QString first;
  for (int entry = 0; entry < entries && failures < 3; ++entry) {
    edit->setDate(f.held[r.bounded(int(f.held.size()))]);
    // Entered by Tab (the first section selected), by a click somewhere in it, or as a window puts
    // the focus there.
    switch (r.bounded(3)) {
      case 0:
        before->setFocus();
        Key(before, Qt::Key_Tab);
        break;
      case 1:
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(r.bounded(1, line->width() - 1), line->height() / 2));
        break;
      default: edit->setFocus(); break;
    }
    if (!edit->hasFocus()) {
      ADD_FAILURE() << "the field did not take the focus";
      return;
    }
    heard.clear();
    dialogs.messages.clear();
    // The date held as an entry begins, and the one whose sections stand for those not entered.
    QDate held, base;
    QStringList heldSections;
    TExpectedBox box;
    box.separator = separator;
    bool entering = false;
    QString keys;
    // Before each key while no date is being entered: the box as the field shows it.
    const auto sync = [&] {
      held = edit->date();
      base = f.dayZero && held == edit->minimumDate() ? std::clamp(Today(), edit->minimumDate(), edit->maximumDate())
                                                      : held;
      heldSections = base.toString(f.format).replace(separator, u'/').split(u'/');
      heard.clear();
      dialogs.messages.clear();
      box = TExpectedBox();
      box.separator = separator;
      const bool empty = f.dayZero && edit->date() == edit->minimumDate();
      box.text = empty ? QString() : line->text();
      box.cursor = box.anchor = empty ? 0 : line->cursorPosition();
      if (!empty && line->hasSelectedText())
        box.anchor = line->cursorPosition() == line->selectionStart() ? line->selectionEnd() : line->selectionStart();
    };
    // The outcome of an entry finished with `text` entered (cancelled: the date held, silently).
    const auto check = [&](const QString& text, bool cancelled) {
      const TMeaning m = cancelled ? TMeaning{TMeaning::Date, held}
                                   : Means(text, base, edit->minimumDate(), edit->maximumDate(),
                                           !f.format.endsWith(QLatin1String("yyyy")));
      const QDate expected = m.kind == TMeaning::Date    ? m.date
                             : m.kind == TMeaning::Empty ? (f.dayZero ? edit->minimumDate() : held)
                                                         : held;
      QString wrong;
      if (edit->date() != expected)
        wrong += QStringLiteral(" holds %1, not %2;")
                     .arg(edit->date().toString(Qt::ISODate), expected.toString(Qt::ISODate));
      if (edit->text().trimmed() != shows(edit->date())) wrong += QStringLiteral(" shows \"%1\";").arg(edit->text());
      const bool refused = m.kind == TMeaning::Refused;
      if (refused && (dialogs.messages.size() != 1 || !dialogs.messages[0].contains(u'«' + text + u'»')))
        wrong += QStringLiteral(" told %1 messages (%2), not one quoting «%3»;")
                     .arg(dialogs.messages.size())
                     .arg(dialogs.messages.join(u'|'), text);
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
      if (!wrong.isEmpty() && ++failures == 1)
        first = QStringLiteral("entry %1 (seed %2), held %3, keys %4, entered «%5»:%6")
                    .arg(entry)
                    .arg(seed)
                    .arg(held.toString(Qt::ISODate), keys, text, wrong);
      heard.clear();
      dialogs.messages.clear();
    };
    bool over = false;
    for (int n = r.bounded(1, 14); n > 0 && !over; --n) {
      if (!entering) sync();
      const bool wasEntering = entering;
      const int pick = r.bounded(100);
      if (pick < 40 || (pick >= 94 && pick < 97)) {
        // A digit or a separator, or a whole date typed in one of its forms.
        const QString typed = pick < 32   ? QString(QChar(u'0' + r.bounded(10)))
                              : pick < 40 ? QString(QStringLiteral("/.-")[r.bounded(3)])
                                          : RandomDateText(r, f.years, separator);
        for (const QChar c : typed) {
          entering = true;
          box.type(c);
          Key(edit, c.unicode(), QString(c));
          keys += c;
        }
      } else if (pick < 48) {
        entering = true;
        box.backspace();
        Key(edit, Qt::Key_Backspace);
        keys += Named(Qt::Key_Backspace, {});
      } else if (pick < 52) {
        entering = true;
        box.del();
        Key(edit, Qt::Key_Delete);
        keys += Named(Qt::Key_Delete, {});
      } else if (pick < 57) {
        const QString pasted = RandomPaste(r, f.years, separator);
        QApplication::clipboard()->setText(pasted);
        entering = true;
        box.paste(pasted);
        Key(edit, Qt::Key_V, {}, Qt::ControlModifier);
        keys += QStringLiteral("{Ctrl+V \"%1\"}").arg(pasted);
      } else if (pick < 72) {
        static const int moves[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End};
        const int key = pick < 70 ? moves[(pick - 57) % 4] : Qt::Key_A;
        if (entering) {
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
      } else if (pick < 82) {
        const bool next = pick < 77;
        const QString entered = box.text;
        const bool stays = entering && box.tab(next, heldSections);
        if (next) Key(edit, Qt::Key_Tab);
        else Key(edit, Qt::Key_Backtab, {}, Qt::ShiftModifier);
        keys += Named(next ? Qt::Key_Tab : Qt::Key_Backtab, {});
        if (entering && !stays) {
          check(entered, false);
          entering = false;
        }
        over = !edit->hasFocus();
      } else if (pick < 85) {
        Key(edit, Qt::Key_Escape);
        keys += Named(Qt::Key_Escape, {});
        if (entering) check(box.text, true);
        entering = false;
      } else if (pick < 90) {
        Key(edit, Qt::Key_Return);
        keys += Named(Qt::Key_Return, {});
        if (entering) check(box.text, false);
        entering = false;
      } else if (pick < 94) {
        const int x = r.bounded(1, line->width() - 1);
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(x, line->height() / 2));
        keys += QStringLiteral("{click in the field}");
        if (entering) check(box.text, false);
        entering = false;
      } else {
        QTest::mouseClick(after, Qt::LeftButton);
        keys += QStringLiteral("{click away}");
        if (entering) check(box.text, false);
        entering = false;
        over = true;
      }
      if (!wasEntering && !entering && edit->date() != held && ++failures == 1)
        first = QStringLiteral("entry %1 (seed %2), held %3, keys %4: %5 with nothing entered")
                    .arg(entry)
                    .arg(seed)
                    .arg(held.toString(Qt::ISODate), keys, edit->date().toString(Qt::ISODate));
      if (entering && (line->text() != box.text || line->cursorPosition() != box.cursor)) {
        if (++failures == 1)
          first =
              QStringLiteral("entry %1 (seed %2), held %3, keys %4: shows \"%5\" (cursor %6), not \"%7\" (cursor %8)")
                  .arg(entry)
                  .arg(seed)
                  .arg(held.toString(Qt::ISODate), keys, line->text())
                  .arg(line->cursorPosition())
                  .arg(box.text)
                  .arg(box.cursor);
        entering = false;
      }
    }
    if (entering) {
      // Finished as a front desk finishes one: Enter, or a click on the next field.
      const bool enter = r.bounded(2);
      if (enter) Key(edit, Qt::Key_Return);
      else QTest::mouseClick(after, Qt::LeftButton);
      keys += enter ? QStringLiteral("{Enter}") : QStringLiteral("{click away}");
      check(box.text, false);
    }
    if (!edit->hasFocus()) before->setFocus();
  }
  EXPECT_EQ(failures, 0) << "first: " << first.toStdString();
  dialogs.reset();
}

const QList<QDate> MonthEnds = {QDate(2027, 1, 31), QDate(2027, 2, 28),  QDate(2028, 2, 29),
                                QDate(2027, 4, 30), QDate(2026, 12, 31), QDate(2027, 2, 15)};
const QDate Far(9999, 12, 31);

void EnterUnderBothClocks(const TFieldKind& f, quint32 seed) {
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
                        MonthEnds + QList<QDate>{DayZero()},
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
  EnterUnderBothClocks(
      {QStringLiteral("dd/MM/yy"), false, false, QDate(2015, 1, 1), QDate(2999, 1, 1), MonthEnds, {2014, 2027, 2028}},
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
