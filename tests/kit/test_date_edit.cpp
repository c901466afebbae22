// The date picker reads a typed two-digit year by the program's rule, whatever century the value
// it held was in (day zero, the 1900s).
#include "kit/WidgetControls.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"
#include "support/AnotherWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TypeKeys.h"
#include "support/WaysOut.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QWheelEvent>
#include <QWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QTest>
#include <algorithm>
#include <optional>
#include <tuple>
#include <gtest/gtest.h>

namespace {

void Leave(QWidget* w) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(w, &out);
}

struct TypedDate {
  const char* what;
  QDate held;  // the picker's value before the typing
  QString typed;
  QDate read;
};

}  // namespace

TEST(DateEdit, TypedTwoDigitYearsFollowTheProgramsRule) {
  const int year = Today().year();
  const int soon = year + 19 - 2000;  // the last two-digit year still read ahead
  const TypedDate cases[] = {
      {"an empty picker (day zero) reads this century", DayZero(), QStringLiteral("05/03/24"), QDate(2024, 3, 5)},
      {"a picker in the 1900s does not keep its century", QDate(1999, 6, 1), QStringLiteral("17/05/24"),
       QDate(2024, 5, 17)},
      {"up to nineteen years ahead", QDate(2020, 1, 1), QStringLiteral("01/01/%1").arg(soon, 2, 10, QLatin1Char('0')),
       QDate(2000 + soon, 1, 1)},
      {"further ahead is the last century", QDate(2020, 1, 1),
       QStringLiteral("01/01/%1").arg(soon + 1, 2, 10, QLatin1Char('0')), QDate(1900 + soon + 1, 1, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget parent;
    QDateEdit* edit = MakeDateEdit(&parent, QStringLiteral("edDate"), QStringLiteral("dd/MM/yy"), true);
    parent.show();
    edit->setDate(c.held);
    EnterByTab(edit);
    TypeKeys(edit, QStringLiteral("{Ctrl+A}") + c.typed);
    Leave(edit);
    EXPECT_EQ(edit->date(), c.read);
    EXPECT_EQ(edit->text(), c.read.toString(QStringLiteral("dd/MM/yy")));
  }
}

TEST(DateEdit, DayZeroShowsEmptyAlsoWhenDisabled) {
  QWidget parent;
  QDateEdit* edit = MakeDateEdit(&parent, QStringLiteral("edDate"), QStringLiteral("dd/MM/yy"), true);
  edit->setDate(QDate(2026, 5, 1));
  edit->setEnabled(false);
  edit->setDate(DayZero());
  parent.show();
  EXPECT_EQ(edit->text().trimmed(), QString());
}

// A row that is short of room (a wide neighbour, the window at its smallest) still shows the
// whole date: the year's last digits are not hidden under the calendar button.
TEST(DateEdit, ASqueezedRowStillShowsTheWholeDate) {
  // 1940 set by a window into a two-digit field: shown with all four digits of its year.
  for (const auto& [format, held] : {std::pair(QStringLiteral("dd/MM/yy"), QDate(1996, 5, 26)),
                                     std::pair(QStringLiteral("dd/MM/yyyy"), QDate(1996, 5, 26)),
                                     std::pair(QStringLiteral("dd/MM/yy"), QDate(1940, 5, 26))}) {
    SCOPED_TRACE(format.toStdString() + " " + held.toString(Qt::ISODate).toStdString());
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* name = new QLineEdit(&window);
    name->setMinimumWidth(300);
    row->addWidget(name, 1);
    QDateEdit* edit = MakeDateEdit(&window, QStringLiteral("dtBirthday"), format, true);
    row->addWidget(edit);
    edit->setDate(held);
    window.show();
    window.resize(window.minimumSizeHint());
    QApplication::processEvents();
    auto* line = edit->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    // The line edit keeps a margin of 2 pixels each side and a pixel for the cursor.
    EXPECT_GE(line->width(), line->fontMetrics().horizontalAdvance(edit->text()) + 5);
  }
}

namespace {

const QString Short = QStringLiteral("dd/MM/yy");
const QString Long = QStringLiteral("dd/MM/yyyy");
const QString Dashed = QStringLiteral("dd-MM-yyyy");

// The ranges the program's date fields have: Qt's own, the one that lets day zero mean "no date",
// and the bookings' (arrival, departure).
enum class TRange { Open, WithDayZero, Bookings };

struct KeysIntoDate {
  const char* what;
  QString format;
  TRange range;
  QDate held;    // the field's date before the keys (DayZero(): the empty field)
  QString keys;  // pressed once the field is entered with Tab (its first section selected)
  QDate read;    // the field's date once it is left
  bool asPlain;  // a plain QDateEdit of the same format and range reads the same
  QString clipboard = {};
  bool readOnly = false;
};

// Qt's own date field set up as the program's, the measure of what typing gives.
QDateEdit* PlainDateEdit(QWidget* parent, const QString& format, bool withDayZero) {
  auto* e = new QDateEdit(parent);
  SetUpDateEdit(e, format, withDayZero);
  return e;
}

// Enters the field with Tab from the box before it (and opens its calendar with a click on its
// button when asked), presses the keys, leaves it by a click on the box after it and gives the
// date the field then holds.
QDate TypeIntoDate(const KeysIntoDate& c, bool plain, bool calendar = false) {
  QWidget window;
  auto* row = new QHBoxLayout(&window);
  auto* before = new QLineEdit(&window);
  const bool dayZero = c.range == TRange::WithDayZero;
  QDateEdit* edit = plain ? PlainDateEdit(&window, c.format, dayZero)
                          : MakeDateEdit(&window, QStringLiteral("edDate"), c.format, dayZero);
  if (c.range == TRange::Bookings) edit->setDateRange(QDate(2015, 1, 1), QDate(2999, 1, 1));
  auto* after = new QLineEdit(&window);
  row->addWidget(before);
  row->addWidget(edit);
  row->addWidget(after);
  edit->setDate(c.held);
  edit->setReadOnly(c.readOnly);
  window.show();
  QApplication::setActiveWindow(&window);
  before->setFocus();
  if (!c.clipboard.isEmpty()) QApplication::clipboard()->setText(c.clipboard);
  TypeKeys(before, QStringLiteral("{Tab}"));
  if (calendar) {
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 6, edit->height() / 2));
    EXPECT_NE(QApplication::activePopupWidget(), nullptr) << "the calendar opened";
  }
  TypeKeys(before, c.keys);
  QTest::mouseClick(after, Qt::LeftButton);
  EXPECT_TRUE(after->hasFocus());
  if (!plain) EXPECT_EQ(edit->text().trimmed(), IsDayZero(edit->date()) ? QString() : edit->date().toString(c.format));
  return edit->date();
}

}  // namespace

// A date typed the way a front desk types it reads as typed: two digits of a day or a month are
// never cut short after the first, a whole date goes over the selection with or without its
// slashes, a two-digit year follows the program's rule, and a date that does not exist or lies
// out of the field's range is refused, the date held kept: never pulled back to a month's last day
// or clamped into the range as Qt's own date field does.
TEST(DateEdit, KeysTypedReadAsTyped) {
  const QDate held(2026, 12, 15);
  const QDate today = Today();
  const int soon = today.year() + 19 - 2000;  // the last two-digit year still read ahead
  const QString soonText = QStringLiteral("%1").arg(soon, 2, 10, QLatin1Char('0'));
  const QString laterText = QStringLiteral("%1").arg(soon + 1, 2, 10, QLatin1Char('0'));
  const KeysIntoDate cases[] = {
      {"day: 2 0", Short, TRange::Open, held, "20", QDate(2026, 12, 20), true},
      {"day: 2 5", Short, TRange::Open, held, "25", QDate(2026, 12, 25), true},
      {"month: 1 0", Short, TRange::Open, held, "{Tab}10", QDate(2026, 10, 15), true},
      {"the digits of a whole date", Short, TRange::Open, held, "171226", QDate(2026, 12, 17), true},
      {"a whole date with its slashes", Short, TRange::Open, held, "17/12/26", QDate(2026, 12, 17), false},
      {"digits over the whole text selected", Short, TRange::Open, held, "{Ctrl+A}171226", QDate(2026, 12, 17), false},
      {"slashes over the whole text", Short, TRange::Open, held, "{Ctrl+A}17/12/26", QDate(2026, 12, 17), false},
      {"another day over the whole text", Short, TRange::Open, held, "{Ctrl+A}10/12/26", QDate(2026, 12, 10), false},
      {"a four-digit year into a two-digit field", Short, TRange::Open, held, "{Ctrl+A}17/12/2026", QDate(2026, 12, 17),
       false},
      {"a four-digit year whose two digits read as another is refused", Short, TRange::Bookings, held,
       "{Ctrl+A}17/12/2917", held, false},
      {"one digit of a day, then left", Short, TRange::Open, held, "3", QDate(2026, 12, 3), true},
      {"day and month of one digit each", Short, TRange::Open, held, "1/1/27", QDate(2027, 1, 1), true},
      {"Backspace and retyped", Short, TRange::Open, held, "{Backspace}20", QDate(2026, 12, 20), true},
      {"Enter after the day", Short, TRange::Open, held, "2{Enter}", QDate(2026, 12, 2), true},
      {"arrow up", Short, TRange::Open, held, "{Up}", QDate(2026, 12, 16), true},
      {"arrow down in the month", Short, TRange::Open, held, "{Tab}{Down}", QDate(2026, 11, 15), true},
      {"31 typed into November's day is no date: told, the date held kept", Short, TRange::Open, QDate(2026, 11, 15),
       "31", QDate(2026, 11, 15), false},
      {"29 typed into a common February's day is no date", Short, TRange::Open, QDate(2027, 2, 15), "29",
       QDate(2027, 2, 15), false},
      {"year 99 is the last century", Short, TRange::Open, held, "{Tab}{Tab}99", QDate(1999, 12, 15), false},
      {"the last year read ahead", Short, TRange::Open, held, "{Tab}{Tab}" + soonText, QDate(2000 + soon, 12, 15),
       true},
      {"a year further is the last century", Short, TRange::Open, held, "{Tab}{Tab}" + laterText,
       QDate(1900 + soon + 1, 12, 15), false},
      {"a year before the bookings' range is refused", Short, TRange::Bookings, held, "{Tab}{Tab}10", held, true},
      {"99 in the bookings' range is refused, not 2099", Short, TRange::Bookings, held, "{Tab}{Tab}99", held, false},
      {"four-digit field: digits", Long, TRange::Open, held, "17122026", QDate(2026, 12, 17), true},
      {"four-digit field: slashes", Long, TRange::Open, held, "{Ctrl+A}17/12/2026", QDate(2026, 12, 17), false},
      {"four-digit field: a two-digit year", Long, TRange::Open, held, "{Ctrl+A}17/12/26{Enter}", QDate(2026, 12, 17),
       false},
      {"dashed field: digits", Dashed, TRange::Open, held, "17122026", QDate(2026, 12, 17), true},
      {"dashed field: over the whole text", Dashed, TRange::Open, held, "{Ctrl+A}17-12-2026", QDate(2026, 12, 17),
       false},
      {"dashed field: a two-digit year", Dashed, TRange::Open, held, "{Ctrl+A}17-12-26{Enter}", QDate(2026, 12, 17),
       false},
      {"empty field: digits", Short, TRange::WithDayZero, DayZero(), "171226", QDate(2026, 12, 17), false},
      {"empty field: slashes", Short, TRange::WithDayZero, DayZero(), "05/03/24", QDate(2024, 3, 5), false},
      {"empty field: over the whole text", Short, TRange::WithDayZero, DayZero(), "{Ctrl+A}17/12/26",
       QDate(2026, 12, 17), false},
      {"empty field: a day alone takes this month and year", Short, TRange::WithDayZero, DayZero(), "12",
       QDate(today.year(), today.month(), 12), false},
      {"empty four-digit field: a birthday of the last century", Long, TRange::WithDayZero, DayZero(),
       "26/05/96{Enter}", QDate(1996, 5, 26), false},
      {"a field in the 1900s: year 24 is 2024", Short, TRange::WithDayZero, QDate(1999, 6, 1), "{Tab}{Tab}24",
       QDate(2024, 6, 1), false},
      {"a field in the 1900s: a whole date", Short, TRange::WithDayZero, QDate(1999, 6, 1), "{Ctrl+A}17/05/24",
       QDate(2024, 5, 17), false},
      {"over a February date, from the day: a 31st", Short, TRange::Open, QDate(2027, 2, 15), "31/01/27",
       QDate(2027, 1, 31), false},
      {"over a February date, the whole text: a 30th", Short, TRange::Open, QDate(2027, 2, 15), "{Ctrl+A}30/03/27",
       QDate(2027, 3, 30), false},
      {"points, no leading zeros", Short, TRange::Open, held, "{Ctrl+A}1.1.27", QDate(2027, 1, 1), false},
      {"dashed field: slashes, no leading zeros", Dashed, TRange::Open, held, "{Ctrl+A}1/1/2027", QDate(2027, 1, 1),
       false},
      {"two Backspaces take back the day typed", Short, TRange::Open, held, "{Ctrl+A}18{Backspace}{Backspace}17/12/26",
       QDate(2026, 12, 17), false},
      {"Backspace takes back the day's digit after the field moved on", Short, TRange::Open, held,
       "{Ctrl+A}19{Backspace}7/11/26", QDate(2026, 11, 17), false},
      {"Backspace in the month", Short, TRange::Open, held, "{Ctrl+A}3/1{Backspace}11/26", QDate(2026, 11, 3), false},
      {"Tab moves on a section: after the day that moved on, the year", Short, TRange::Open, held, "{Ctrl+A}20{Tab}27",
       QDate(2027, 12, 20), false},
      {"Esc takes back the keys typed", Short, TRange::Open, held, "{Ctrl+A}31/1{Esc}", held, false},
      {"a date that does not exist keeps the date held", Short, TRange::Open, held, "{Ctrl+A}31/04/27", held, false},
      {"29 February of a common year", Short, TRange::Open, held, "{Ctrl+A}29/02/27", held, false},
      {"a year of one digit", Short, TRange::Open, held, "{Ctrl+A}1/1/2", held, false},
      {"a year before the bookings' range typed whole", Short, TRange::Bookings, held, "{Ctrl+A}17/01/14", held, false},
      {"a month typed under a day it lacks is no date", Short, TRange::Open, QDate(2026, 12, 31), "{Tab}11",
       QDate(2026, 12, 31), false},
      {"a day 0 alone is no date, not the month before's last day", Short, TRange::Open, held, "{Ctrl+A}0", held,
       false},
      {"a day 00 is no date", Short, TRange::Open, held, "00", held, false},
      {"a month 0 is no date", Short, TRange::WithDayZero, DayZero(), "0/0", DayZero(), false},
      {"a digit put into the middle of a day makes it no date", Short, TRange::Open, held, "{Right}{Left}7", held,
       false},
      {"pasted over the whole text", Short, TRange::Open, held, "{Ctrl+A}{Ctrl+V}", QDate(2026, 12, 17), false,
       "17/12/2026"},
      {"pasted into an empty field", Short, TRange::WithDayZero, DayZero(), "{Ctrl+V}", QDate(2024, 3, 5), false,
       "5/3/24"},
      {"pasted text that is no date", Short, TRange::Open, held, "{Ctrl+A}{Ctrl+V}", held, true, "32/13/26"},
      {"a read-only field", Short, TRange::Open, held, "{Ctrl+A}{Ctrl+V}171226{Up}", held, true, "17/12/2026", true},
      {"a read-only empty field", Short, TRange::WithDayZero, DayZero(), "{Ctrl+V}171226", DayZero(), true,
       "17/12/2026", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.keys.toStdString());
    const std::string read = c.read.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(TypeIntoDate(c, false).toString(Qt::ISODate).toStdString(), read);
    if (c.asPlain) EXPECT_EQ(TypeIntoDate(c, true).toString(Qt::ISODate).toStdString(), read) << "a plain QDateEdit";
  }
}

// The calendar, opened by its button, moves by the arrow keys and gives the day chosen by Enter.
TEST(DateEdit, CalendarChosenByKeys) {
  const KeysIntoDate c{"the calendar",      Short, TRange::Open, QDate(2026, 12, 15), "{Right}{Down}{Enter}",
                       QDate(2026, 12, 23), true};
  EXPECT_EQ(TypeIntoDate(c, false, true).toString(Qt::ISODate), c.read.toString(Qt::ISODate));
  EXPECT_EQ(TypeIntoDate(c, true, true).toString(Qt::ISODate), c.read.toString(Qt::ISODate)) << "a plain QDateEdit";
}

namespace {

// The forms a front desk types a date in (the day, month and year as typed: the date need not exist).
QStringList TypedForms(int day, int month, int year) {
  const auto two = [](int n) { return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0')); };
  const QString dd = two(day), mm = two(month), yy = two(year), yyyy = QString::number(year);
  return {dd + u'/' + mm + u'/' + yy,
          dd + mm + yy,
          dd + u'/' + mm + u'/' + yyyy,
          dd + mm + yyyy,
          dd + u'.' + mm + u'.' + yy,
          dd + u'-' + mm + u'-' + yy,
          QStringLiteral("%1.%2.%3").arg(day).arg(month).arg(yy)};
}

// A key pressed on the field, handed straight to its own event handling (as the application
// hands it a key from the keyboard, without the detour through the application's filters).
void Down(QObject* field, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
  field->event(&down);
}

struct TypedField {
  QString format;
  bool tracking;
  QDate low, high;  // the range; an invalid low: from day zero, the empty field
  QList<QDate> held;
  QList<int> years;  // every date of each is typed
};

// The dates a field may hold: the last day of a 28-, 29-, 30- and 31-day month, a February date
// and the empty field (day zero), typed into with the clock on a February day.
const QList<QDate> Held = {QDate(2027, 2, 28), QDate(2028, 2, 29), QDate(2027, 4, 30),
                           QDate(2027, 1, 31), QDate(2027, 2, 15), DayZero()};

// Every day 1 to 31 of every month of the field's years, typed whole in every form over each date
// the field may hold (over the whole text selected, or into the empty field), then Enter: a date
// that exists within the field's range reads as typed, whatever the field held; any other is
// told and the field keeps the date it held. The window hears no other date than the one read,
// with keyboard tracking on or off. One field reused, its keys handed straight to it, so that this
// runs in seconds.
void TypeEveryDate(const TypedField& f) {
  TClockPin february(QDateTime(QDate(2027, 2, 15), QTime(10, 0)));
  QWidget window;
  auto* row = new QHBoxLayout(&window);
  QDateEdit* edit = MakeDateEdit(&window, QStringLiteral("edDate"), f.format, !f.low.isValid());
  if (f.low.isValid()) edit->setDateRange(f.low, f.high);
  edit->setKeyboardTracking(f.tracking);
  row->addWidget(edit);
  window.show();
  edit->setFocus();
  QList<QDate> heard;
  QObject::connect(edit, &QDateEdit::dateChanged, edit, [&heard](const QDate& d) { heard << d; });
  ScriptedDialogs& dialogs = ScriptedDialogs::instance();
  int typings = 0, wrong = 0;
  for (const QDate& before : f.held) {
    for (const int year : f.years) {
      for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 31; ++day) {
          const QDate typed(year, month, day);
          const bool valid = typed.isValid() && typed >= edit->minimumDate() && typed <= edit->maximumDate();
          const QDate expected = valid ? typed : before;
          const QString text = IsDayZero(expected) ? QString() : expected.toString(f.format);
          for (const QString& form : TypedForms(day, month, year)) {
            edit->setDate(before);
            heard.clear();
            dialogs.messages.clear();
            if (!IsDayZero(before)) Down(edit, Qt::Key_A, {}, Qt::ControlModifier);
            for (const QChar c : form) Down(edit, c.unicode(), QString(c));
            Down(edit, Qt::Key_Return);
            ++typings;
            const bool told = !dialogs.messages.isEmpty();
            // The window hears the date read and no other (Enter may say it once more).
            const bool heardRight = (expected == before || !heard.isEmpty()) &&
                                    std::all_of(heard.begin(), heard.end(), [&](QDate d) { return d == expected; });
            if (edit->date() == expected && edit->text().trimmed() == text && told == !valid && heardRight) continue;
            if (++wrong <= 10)
              ADD_FAILURE() << "held " << before.toString(Qt::ISODate).toStdString() << ", typed " << form.toStdString()
                            << ": read " << edit->date().toString(Qt::ISODate).toStdString() << " shown \""
                            << edit->text().toStdString() << "\"" << (told ? ", told" : "") << ", heard "
                            << heard.size() << " dates, first " << heard.value(0).toString(Qt::ISODate).toStdString();
          }
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "of " << typings << " dates typed";
  dialogs.reset();
}

}  // namespace

TEST(DateEditEveryDate, TwoDigitYearTrackingOn) {
  TypeEveryDate({Short, true, {}, QDate(9999, 12, 31), Held, {2027, 2028, 2029}});
}

TEST(DateEditEveryDate, DashedFourDigitYearTrackingOff) {
  TypeEveryDate({Dashed, false, {}, QDate(9999, 12, 31), Held, {2027, 2028, 2029}});
}

// The bookings' range: the dates of 2014 are before it.
TEST(DateEditEveryDate, BookingsRangeTrackingOff) {
  TypeEveryDate({Short, false, QDate(2015, 1, 1), QDate(2999, 1, 1), Held.mid(0, 5), {2014, 2028}});
}

// A stay's days (the A/C and safe rental's "Έως"): a date inside it typed over another, never
// half-typed into one outside it.
TEST(DateEditEveryDate, RangeOfAFewDays) {
  TypeEveryDate({Long,
                 false,
                 QDate(2027, 6, 20),
                 QDate(2027, 7, 5),
                 {QDate(2027, 6, 20), QDate(2027, 6, 25), QDate(2027, 6, 30), QDate(2027, 7, 5)},
                 {2027}});
}

// A date pasted from the field's context menu goes the way a typed one goes: read whole by the
// program's rule once the field is left, or told with the text quoted and the date held kept. Qt's
// own paste would clamp a date out of range into it and pull a 31st the month lacks back to the
// 30th. The field takes no drop, so no dropped text reaches Qt's parser either.
TEST(DateEdit, TheMenusPasteIsReadAsTyped) {
  struct Case {
    const char* what;
    QString entered;
    QDate read;  // the date held when the text means none
  };
  const QDate held(2026, 12, 15);
  const Case cases[] = {
      {"a date", QStringLiteral("17/05/27"), QDate(2027, 5, 17)},
      {"before the bookings' range", QStringLiteral("17/01/14"), held},
      {"a 31st the month lacks", QStringLiteral("31/04/27"), held},
      {"a day 0", QStringLiteral("0/5/27"), held},
  };
  ScriptedDialogs& dialogs = ScriptedDialogs::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    QDateEdit* edit = MakeDateEdit(&window, QStringLiteral("edDate"), Short, false);
    edit->setDateRange(QDate(2015, 1, 1), QDate(2999, 1, 1));
    edit->setKeyboardTracking(false);
    auto* after = new QLineEdit(&window);
    row->addWidget(edit);
    row->addWidget(after);
    edit->setDate(held);
    window.show();
    QApplication::setActiveWindow(&window);
    QList<QDate> heard;
    QObject::connect(edit, &QDateEdit::dateChanged, edit, [&heard](const QDate& d) { heard << d; });
    dialogs.messages.clear();
    auto* line = edit->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    QMimeData data;
    data.setText(c.entered);
    QDragEnterEvent drag(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(line, &drag);
    EXPECT_FALSE(drag.isAccepted()) << "a drop would reach the field";

    EnterByTab(edit);
    TypeKeys(edit, QStringLiteral("{Ctrl+A}"));
    QApplication::clipboard()->setText(c.entered);
    // The menu's paste, chosen while the menu stands: the field shows the text pasted and the
    // window hears nothing yet.
    QString shownInMenu;
    QList<QDate> heardInMenu;
    QTimer look;
    int looks = 0;
    QObject::connect(&look, &QTimer::timeout, [&] {
      auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!popup) {
        if (++looks > 100) look.stop();
        return;
      }
      look.stop();
      for (QAction* a : popup->actions())
        if (a->text().contains(QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText))) a->trigger();
      shownInMenu = line->text();
      heardInMenu = heard;
      popup->close();
      // As on an X screen, where the window gets its activation back only after the menu went.
      QApplication::setActiveWindow(nullptr);
    });
    look.start(10);
    QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &open);
    EXPECT_EQ(shownInMenu, c.entered) << "shown as pasted until read";
    EXPECT_TRUE(heardInMenu.isEmpty());
    // Back in the window, left as a user leaves it: the entry stood meanwhile.
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(line->text(), c.entered);
    QTest::mouseClick(after, Qt::LeftButton);
    EXPECT_EQ(edit->date(), c.read);
    EXPECT_EQ(edit->text(), c.read.toString(Short));
    const bool refused = c.read == held;
    EXPECT_EQ(heard, refused ? QList<QDate>() : QList<QDate>({c.read}));
    ASSERT_EQ(dialogs.messages.size(), refused ? 1 : 0) << dialogs.messages.join(u'|').toStdString();
    if (refused)
      EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Το «%1» που γράφτηκε").arg(c.entered)))
          << dialogs.messages[0].toStdString();
  }
  dialogs.reset();
}

namespace {

// A date field between two text boxes in the active window, holding a date; the dates the window
// hears and the messages told are kept.
struct TDateRow {
  QWidget window;
  QLineEdit* before = new QLineEdit(&window);
  QDateEdit* edit;
  QLineEdit* after = new QLineEdit(&window);
  QLineEdit* line;
  QList<QDate> heard;

  TDateRow(const QString& format, bool withDayZero, const QDate& held, bool tracking = false)
      : edit(MakeDateEdit(&window, QStringLiteral("edDate"), format, withDayZero)) {
    auto* row = new QHBoxLayout(&window);
    row->addWidget(before);
    row->addWidget(edit);
    row->addWidget(after);
    edit->setKeyboardTracking(tracking);
    edit->setDate(held);
    line = edit->findChild<QLineEdit*>();
    QObject::connect(edit, &QDateEdit::dateChanged, edit, [this](const QDate& d) { heard << d; });
    window.show();
    QApplication::setActiveWindow(&window);
    before->setFocus();
    ScriptedDialogs::instance().messages.clear();
  }
  ~TDateRow() { ScriptedDialogs::instance().reset(); }
  QStringList told() const { return ScriptedDialogs::instance().messages; }
};

const QDateTime DecemberMorning(QDate(2026, 12, 16), QTime(10, 0));
// A place in each section of "16/12/26".
enum { Day = 1, Month = 4, Year = 7 };

}  // namespace

// The click that brings the focus into a date field selects the section under the pointer, and
// what is typed after it is read from that section on, the rest kept from the date held: on the
// month the month and then the year, on the year the year. A run of digits longer than that is
// told, never read again from the day; a text with a separator that means no date from the
// section clicked, or holds more sections than follow it, is read from the day.
TEST(DateEdit, WhatIsTypedAfterTheClickThatBringsTheFocusIsReadByItself) {
  TClockPin pinned(DecemberMorning);
  struct Case {
    int at;
    const char* keys;
    QDate read;          // the held date: told
    const char* quoted;  // what the message quotes
  };
  const QDate held(2026, 12, 16);
  const Case cases[] = {
      {Day, "17/01/27{Enter}", QDate(2027, 1, 17), nullptr},
      {Month, "17/01/27{Enter}", QDate(2027, 1, 17), nullptr},
      {Year, "17/01/27{Enter}", QDate(2027, 1, 17), nullptr},
      {Month, "170127{Enter}", held, "16/17/0127"},
      {Year, "17012027{Enter}", held, "16/12/17012027"},
      {Month, "032027{Enter}", QDate(2027, 3, 16), nullptr},
      {Month, "32027{Enter}", QDate(2027, 3, 16), nullptr},
      {Month, "0327{Enter}", QDate(2027, 3, 16), nullptr},
      {Month, "327{Enter}", QDate(2027, 3, 16), nullptr},
      {Month, "0320277{Enter}", held, "16/03/20277"},
      {Year, "20277{Enter}", held, "16/12/20277"},
      {Year, "202{Enter}", held, "16/12/202"},
      {Month, "17/01{Enter}", QDate(2026, 1, 17), nullptr},
      {Month, "17/{Enter}", held, "16/17/26"},
      {Year, "20277/{Enter}", held, "16/12/20277/"},
      {Month, "3/2027{Enter}", QDate(2027, 3, 16), nullptr},
      {Month, "13/13{Enter}", held, "16/13/13"},
      {Year, "17/01{Enter}", QDate(2026, 1, 17), nullptr},
      {Year, "27/{Enter}", QDate(2027, 12, 16), nullptr},
      {Month, "1.1.27{Enter}", QDate(2027, 1, 1), nullptr},
      {Year, "17-01-2027{Enter}", QDate(2027, 1, 17), nullptr},
      {Month, "17/01/27/{Enter}", QDate(2027, 1, 17), nullptr},
      {Month, "17/01/27{Backspace}{Backspace}28{Enter}", QDate(2028, 1, 17), nullptr},
      {Month, "03{Enter}", QDate(2026, 3, 16), nullptr},
      {Month, "3{Enter}", QDate(2026, 3, 16), nullptr},
      {Month, "1{Enter}", QDate(2026, 1, 16), nullptr},
      {Month, "03/{Enter}", QDate(2026, 3, 16), nullptr},
      {Month, "03/27{Enter}", QDate(2027, 3, 16), nullptr},
      {Month, "03{Tab}", QDate(2026, 3, 16), nullptr},
      {Year, "27{Enter}", QDate(2027, 12, 16), nullptr},
      {Year, "2027{Enter}", QDate(2027, 12, 16), nullptr},
      {Day, "17/01{Enter}", QDate(2026, 1, 17), nullptr},
      {Day, "5{Enter}", QDate(2026, 12, 5), nullptr},
      {Month, "31/04/27{Enter}", held, "31/04/27"},
      {Month, "13{Enter}", held, "16/13/26"},
      {Year, "0{Enter}", held, "16/12/0"},
      // A part closed by a separator is read as typed, never split into two sections.
      {Month, "5/227{Enter}", held, "16/5/227"},
      {Month, "5/202{Enter}", held, "16/5/202"},
      {Month, "8-391{Enter}", held, "16/8/391"},
      {Month, "1-803{Enter}", held, "16/1/803"},
      {Month, "3/571{Enter}", held, "16/3/571"},
      {Month, "1.769{Enter}", held, "16/1/769"},
      {Month, "123/27{Enter}", held, "16/12/3/27"},
      {Month, "1/227/5{Enter}", held, "1/227/5"},
      {Year, "5/202{Enter}", held, "5/202"},
      {Year, "5/1227{Enter}", held, "5/1227"},
      {Year, "1.769{Enter}", held, "1.769"},
      {Year, "5/12/27{Enter}", QDate(2027, 12, 5), nullptr},
      {Year, "5/4{Backspace}12/2027{Enter}", QDate(2027, 12, 5), nullptr},
      // A Backspace takes off what was typed only what it takes off the box: read is what it shows.
      {Month, "3/{Backspace}1/1{Enter}", QDate(2026, 1, 1), nullptr},
      {Month, "12/{Backspace}/7{Enter}", QDate(2026, 7, 1), nullptr},
      {Month, "35{Backspace}{Backspace}9-9{Enter}", held, "16/39/9"},
      {Month, "1045{Backspace}{Backspace}{Backspace}/9{Enter}", QDate(2026, 9, 10), nullptr},
      {Month, "2/{Backspace}1/1/27{Enter}", QDate(2027, 1, 1), nullptr},
      {Month, "1{Backspace}{Backspace}{Backspace}/01/27{Enter}", QDate(2027, 1, 1), nullptr},
      // What was typed since the click is read by itself only where the box shows it from the
      // month on: a separator first moves over the field's own and leaves the month's digits, and
      // a Backspace that empties the year leaves the field's separator before the one typed.
      {Month, "/2{Backspace}{Backspace}31/12{Enter}", held, "16/1231/12"},
      {Month, "31{Backspace}/12{Enter}", held, "16/3//12"},
      {Month, "3//12{Enter}", held, "3//12"},
      {Month, "/2{Backspace}{Backspace}{Backspace}{Backspace}17/01{Enter}", QDate(2026, 1, 17), nullptr},
      {Month, "/2{Backspace}{Backspace}/27{Enter}", QDate(2027, 12, 16), nullptr},
      // A day the field split as it moved on after the month's "2" is not shown: the box is read.
      {Month, "25/12{Enter}", held, "16/2/5/12"},
      // A run of digits after the month, its separator taken off by a Backspace, is read from the
      // month on as the box shows it: the month and then the year.
      {Month, "042{Backspace}{Backspace}10{Enter}", QDate(2010, 4, 16), nullptr},
      {Month, "077{Backspace}{Backspace}2026-{Enter}", QDate(2026, 7, 16), nullptr},
      {Month, "111{Backspace}{Backspace}2{Enter}", held, "16/112"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at) + ": " + c.keys);
    TDateRow row(Short, false, held);
    ClickAtPosition(row.line, c.at);
    ASSERT_TRUE(row.edit->hasFocus());
    TypeKeys(row.edit, QString::fromUtf8(c.keys));
    EXPECT_EQ(row.edit->date(), c.read);
    EXPECT_EQ(row.edit->text(), c.read.toString(Short));
    if (c.quoted) {
      // One message, quoting the text; a row without one goes on to the next.
      EXPECT_EQ(row.told().size(), 1);
      EXPECT_TRUE(
          row.told().value(0).startsWith(QStringLiteral("Το «%1» που γράφτηκε").arg(QString::fromUtf8(c.quoted))))
          << row.told().value(0).toStdString();
    } else {
      EXPECT_EQ(row.told(), QStringList());
    }
  }
}

// The same slips after a click on the month, in either format, finished by Enter, Tab, a button
// that takes no focus or a shortcut: the box is read as it shows the date, and a text that means
// none is told, quoting it, the date held kept and the button or the shortcut doing nothing.
TEST(DateEdit, WhatWasTypedAfterAClickIsReadOnlyWhereTheBoxShowsIt) {
  TClockPin pinned(DecemberMorning);
  enum TWay { Enter, Tab, Button, Shortcut };
  struct Case {
    QString format;
    QDate held;
    const char* keys;  // after a click on the month
    TWay way;
    QDate read;          // the held date: told
    const char* quoted;  // what the message quotes
  };
  const QDate held(2026, 12, 16), late(2028, 11, 30);
  const Case cases[] = {
      {Short, held, "/2{Backspace}{Backspace}31/12", Enter, held, "16/1231/12"},
      {Short, held, "/2{Backspace}{Backspace}31/12", Button, held, "16/1231/12"},
      {Short, held, "/2{Backspace}{Backspace}31/12", Shortcut, held, "16/1231/12"},
      {Short, late, "/7{Backspace}{Backspace}{Backspace}31/12", Enter, late, "30/13/1/12"},
      {Short, late, "/7{Backspace}{Backspace}{Backspace}31/12", Button, late, "30/13/1/12"},
      {Short, held, "31{Backspace}/12", Enter, held, "16/3//12"},
      {Short, held, "31{Backspace}/12", Tab, held, "16/3//12"},
      {Short, held, "31{Backspace}/12", Button, held, "16/3//12"},
      {Short, held, "31{Backspace}/12", Shortcut, held, "16/3//12"},
      {Dashed, held, "31{Backspace}-12", Enter, held, "16-3--12"},
      {Dashed, held, "31{Backspace}-12", Button, held, "16-3--12"},
      {Dashed, held, "-2{Backspace}{Backspace}31-12", Shortcut, held, "16-1231-12"},
      {Long, held, "31{Backspace}/12", Shortcut, held, "16/3//12"},
      // Where the box shows it, what was typed is read from the day as before.
      {Short, held, "/2{Backspace}{Backspace}{Backspace}{Backspace}17/01", Button, QDate(2026, 1, 17), nullptr},
      {Dashed, held, "31{Backspace}{Backspace}{Backspace}17-01", Shortcut, QDate(2026, 1, 17), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format.toStdString() + " " + c.held.toString(Qt::ISODate).toStdString() + ": " + c.keys + " " +
                 std::to_string(c.way));
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    QDateEdit* edit = MakeDateEdit(&window, QStringLiteral("edDate"), c.format, false);
    auto* after = new QLineEdit(&window);
    QList<QDate> acted;
    const TWaysOut ways(window, *row, [&] { acted << edit->date(); });
    row->addWidget(edit);
    row->addWidget(after);
    row->addWidget(ways.button);
    edit->setDate(c.held);
    window.show();
    QApplication::setActiveWindow(&window);
    ScriptedDialogs::instance().messages.clear();
    QLineEdit* line = edit->findChild<QLineEdit*>();
    ClickAtPosition(line, 4);  // in the month
    ASSERT_TRUE(edit->hasFocus());
    TypeKeys(edit, QString::fromUtf8(c.keys));
    switch (c.way) {
      case Enter: TypeKeys(edit, QStringLiteral("{Enter}")); break;
      case Tab: TypeKeys(edit, QStringLiteral("{Tab}")); break;
      case Button: QTest::mouseClick(ways.button, Qt::LeftButton); break;
      case Shortcut: ways.pressShortcut(); break;
    }
    EXPECT_EQ(edit->date(), c.read);
    EXPECT_EQ(edit->text(), c.read.toString(c.format));
    const QStringList told = ScriptedDialogs::instance().messages;
    if (c.quoted) {
      EXPECT_EQ(told.size(), 1);
      EXPECT_TRUE(told.value(0).startsWith(QStringLiteral("Το «%1» που γράφτηκε").arg(QString::fromUtf8(c.quoted))))
          << told.value(0).toStdString();
      EXPECT_EQ(acted, QList<QDate>());
      EXPECT_TRUE(edit->hasFocus());  // to be entered again
    } else {
      EXPECT_EQ(told, QStringList());
      if (c.way == Button || c.way == Shortcut) EXPECT_EQ(acted, QList<QDate>{c.read});
    }
    ScriptedDialogs::instance().reset();
  }
}

// In an empty field a click puts nothing before what is typed. In a field that has the focus, a
// click on the date held, with no entry under way, selects the section under it as the first
// click did, so that a second date typed reads like the first; a click into an entry under way
// places the caret, as in a text box, so that one digit can be put right.
TEST(DateEdit, AClickIntoAnEmptyFieldOrOneWithTheFocus) {
  TClockPin pinned(DecemberMorning);
  {
    TDateRow row(Short, true, DayZero());
    ClickAtPosition(row.line, 0);
    TypeKeys(row.edit, QStringLiteral("17/01/27{Enter}"));
    EXPECT_EQ(row.edit->date(), QDate(2027, 1, 17));
  }
  struct Case {
    const char* what;
    const char* before;  // keys typed after Tab, before the click
    int at;
    const char* keys;
    QDate read;
  };
  const Case cases[] = {
      {"the date held, a click on the day", "", Day, "17/01/27{Enter}", QDate(2027, 1, 17)},
      {"the date held, a click on the month", "", Month, "03/27{Enter}", QDate(2027, 3, 16)},
      {"the date held, a click on the year", "", Year, "20277{Enter}", QDate(2026, 12, 16)},
      {"a date read by Enter, a click on the day", "15/12/26{Enter}", Day, "17/01/27{Enter}", QDate(2027, 1, 17)},
      {"a date read by Enter, a click on the month", "15/12/26{Enter}", Month, "032027{Enter}", QDate(2027, 3, 15)},
      {"an entry under way, a digit put right", "{Ctrl+A}18/12/26", 2, "{Backspace}7{Enter}", QDate(2026, 12, 17)},
      {"a date that does not exist, a digit put right", "{Ctrl+A}31/04/27", 2, "{Backspace}0{Enter}",
       QDate(2027, 4, 30)},
      {"an entry half typed, a digit put right", "{Ctrl+A}18/1", 1, "{Delete}7{End}/27{Enter}", QDate(2027, 1, 17)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TDateRow row(Short, false, QDate(2026, 12, 16));
    EnterByTab(row.edit);
    TypeKeys(row.edit, QString::fromUtf8(c.before));
    ClickAtPosition(row.line, c.at);
    TypeKeys(row.edit, QString::fromUtf8(c.keys));
    EXPECT_EQ(row.edit->date(), c.read);
    EXPECT_EQ(row.told().size(), c.read == QDate(2026, 12, 16) ? 1 : 0) << row.told().join(u'|').toStdString();
  }
  {
    SCOPED_TRACE("a drag over the day of an entry under way");
    TDateRow row(Short, false, QDate(2026, 12, 16));
    EnterByTab(row.edit);
    TypeKeys(row.edit, QStringLiteral("{Ctrl+A}31/04/27"));
    const auto at = [&](int position) {
      int x = 1;
      while (row.line->cursorPositionAt(QPoint(x, row.line->height() / 2)) != position) ++x;
      return QPoint(x, row.line->height() / 2);
    };
    QTest::mousePress(row.line, Qt::LeftButton, {}, at(0));
    QTest::mouseMove(row.line, at(2));
    QTest::mouseRelease(row.line, Qt::LeftButton, {}, at(2));
    EXPECT_EQ(row.line->selectedText(), QStringLiteral("31"));
    TypeKeys(row.edit, QStringLiteral("30{Enter}"));
    EXPECT_EQ(row.edit->date(), QDate(2027, 4, 30));
    EXPECT_EQ(row.told(), QStringList());
  }
}

// One separator after the last section typed -- the day, the month or the year -- is read as if
// it were not there; two are no date.
TEST(DateEdit, ASeparatorAfterTheLastSectionTyped) {
  TClockPin pinned(DecemberMorning);
  struct Case {
    QString format;
    const char* keys;
    QDate read;
  };
  const QDate held(2026, 12, 16);
  const Case cases[] = {
      {Short, "{Ctrl+A}15/03/27/{Enter}", QDate(2027, 3, 15)},
      {Short, "{Ctrl+A}17.1.27.{Enter}", QDate(2027, 1, 17)},
      {Short, "{Ctrl+A}17/01/2027/{Enter}", QDate(2027, 1, 17)},
      {Dashed, "{Ctrl+A}31-03-2027-{Enter}", QDate(2027, 3, 31)},
      {Short, "{Ctrl+A}17/1/{Enter}", QDate(2026, 1, 17)},
      {Short, "{Ctrl+A}9.{Enter}", QDate(2026, 12, 9)},
      {Short, "{Ctrl+A}{Ctrl+V}{Enter}", QDate(2027, 1, 17)},  // "170127/" pasted
      {Short, "{Ctrl+A}15/03/27//{Enter}", held},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TDateRow row(c.format, false, held);
    QApplication::clipboard()->setText(QStringLiteral("170127/"));
    EnterByTab(row.edit);
    TypeKeys(row.edit, QString::fromUtf8(c.keys));
    EXPECT_EQ(row.edit->date(), c.read);
    EXPECT_EQ(row.told().size(), c.read == held ? 1 : 0);
  }
}

namespace {
void Wheel(QWidget* w, int notches) {
  const QPointF at(w->width() / 2, w->height() / 2);
  QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}
}  // namespace

// A step -- Up, Down, PageUp, PageDown, the wheel -- starts from today in an empty field, and
// never takes the field to a date it could not show as itself: a two-digit year whose digits read
// back as another year is not reached, the field stays. A date the window set whose two digits
// would read as another year is shown with all four, and a click or Enter keeps it.
TEST(DateEdit, AStepNeverMakesADateTheFieldCannotShow) {
  TClockPin pinned(DecemberMorning);  // two-digit years: 1946 to 2045
  struct Case {
    const char* what;
    QString format;
    bool dayZero;
    QDate held;
    int click;         // -1: entered by Tab (the day)
    const char* keys;  // "wheel+" or "wheel-": a notch of the wheel over the field
    QDate after;
    QString shown;
  };
  const QDate zero = DayZero();
  const Case cases[] = {
      {"a notch up over an empty field", Short, true, zero, -1, "wheel+", QDate(2026, 12, 17), "17/12/26"},
      {"a notch down over an empty field", Short, true, zero, -1, "wheel-", QDate(2026, 12, 15), "15/12/26"},
      {"Up in an empty field", Short, true, zero, -1, "{Up}", QDate(2026, 12, 17), "17/12/26"},
      {"Down in an empty four-digit field", Long, true, zero, -1, "{Down}", QDate(2026, 12, 15), "15/12/2026"},
      {"PageUp thrice on the year", Short, false, QDate(2026, 12, 16), Year, "{PageUp}{PageUp}{PageUp}",
       QDate(2036, 12, 16), "16/12/36"},
      {"PageUp on the year of 2045", Short, false, QDate(2045, 12, 16), Year, "{PageUp}", QDate(2045, 12, 16),
       "16/12/45"},
      {"Up on the year of 2045", Short, false, QDate(2045, 12, 16), Year, "{Up}", QDate(2045, 12, 16), "16/12/45"},
      {"Down on the year of 1946", Short, false, QDate(1946, 12, 16), Year, "{Down}", QDate(1946, 12, 16), "16/12/46"},
      {"a notch on the year of 2045", Short, false, QDate(2045, 12, 16), Year, "wheel+", QDate(2045, 12, 16),
       "16/12/45"},
      {"a four-digit field goes past", Long, false, QDate(2045, 12, 16), Year, "{PageUp}", QDate(2055, 12, 16),
       "16/12/2055"},
      {"Up on the day", Short, false, QDate(2026, 12, 16), Day, "{Up}", QDate(2026, 12, 17), "17/12/26"},
      {"a date the window set in 1940", Short, true, QDate(1940, 5, 26), -1, "", QDate(1940, 5, 26), "26/05/1940"},
      {"clicked, then Enter", Short, true, QDate(1940, 5, 26), Month, "{Enter}", QDate(1940, 5, 26), "26/05/1940"},
      {"Up on its year stays", Short, true, QDate(1940, 5, 26), Year, "{Up}", QDate(1940, 5, 26), "26/05/1940"},
      {"a year typed over it", Short, true, QDate(1940, 5, 26), -1, "{Ctrl+A}26/05/96{Enter}", QDate(1996, 5, 26),
       "26/05/96"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TDateRow row(c.format, c.dayZero, c.held);
    if (c.click >= 0) ClickAtPosition(row.line, c.click);
    else EnterByTab(row.edit);
    const QString keys = QString::fromUtf8(c.keys);
    if (keys.startsWith(QStringLiteral("wheel"))) Wheel(row.edit, keys.endsWith(u'+') ? 1 : -1);
    else TypeKeys(row.edit, keys);
    EXPECT_EQ(row.edit->date(), c.after);
    EXPECT_EQ(row.edit->text(), c.shown);
    // The window hears the date stepped to and no other (Enter may say the date once more).
    EXPECT_EQ(row.heard.isEmpty(), c.after == c.held && !keys.contains(QStringLiteral("Enter")));
    for (const QDate& d : row.heard) EXPECT_EQ(d, c.after);
    EXPECT_EQ(row.told(), QStringList());
  }
}

// A date the window set outside the two-digit years (1940 in a "yy" field) is shown with all four
// digits; a year kept from it stays as it is, whatever section is typed, and so does the same
// year typed again. Another year that two digits cannot show is still told.
TEST(DateEdit, AYearKeptFromTheDateHeldStaysAsItIs) {
  TClockPin pinned(DecemberMorning);                // two-digit years: 1946 to 2045
  enum { Tab = -1, Day = 1, Month = 4, Year = 8 };  // places in "26/05/1940"
  struct Case {
    int at;
    const char* keys;
    QDate read;  // the held date: told
  };
  const QDate held(1940, 5, 26);
  const Case cases[] = {
      {Day, "27{Enter}", QDate(1940, 5, 27)},
      {Day, "27{Tab}{Tab}", QDate(1940, 5, 27)},
      {Tab, "27{Enter}", QDate(1940, 5, 27)},
      {Month, "06{Enter}", QDate(1940, 6, 26)},
      {Day, "27/06{Enter}", QDate(1940, 6, 27)},
      {Tab, "{Ctrl+A}27/05/1940{Enter}", QDate(1940, 5, 27)},
      {Year, "41{Enter}", QDate(2041, 5, 26)},
      {Tab, "{Ctrl+A}27/05/1941{Enter}", held},
      {Month, "061941{Enter}", held},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at) + ": " + c.keys);
    TDateRow row(Short, true, held);
    if (c.at == Tab) EnterByTab(row.edit);
    else ClickAtPosition(row.line, c.at);
    TypeKeys(row.edit, QString::fromUtf8(c.keys));
    EXPECT_EQ(row.edit->date(), c.read);
    const bool itsTwo = c.read.year() >= 1946 && c.read.year() <= 2045;
    EXPECT_EQ(row.edit->text(), c.read.toString(itsTwo ? Short : Long));
    EXPECT_EQ(row.told().size(), c.read == held ? 1 : 0) << row.told().join(u'|').toStdString();
  }
}

// An input method's text, sent through the application as an input context sends it, is typed
// into the field as keys are.
TEST(DateEdit, AnInputMethodsTextIsTyped) {
  TClockPin pinned(DecemberMorning);
  for (const bool clicked : {false, true}) {
    SCOPED_TRACE(clicked ? "after a click on the month" : "entered by Tab");
    TDateRow row(Short, false, QDate(2026, 12, 16));
    if (clicked) ClickAtPosition(row.line, 4);
    else EnterByTab(row.edit);
    // The platform's input context hands its text to the focus object of the window it has
    // made the focus window.
    row.window.windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(row.window.windowHandle()));
    ASSERT_NE(QGuiApplication::focusObject(), nullptr);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("17/01/27"));
    QApplication::sendEvent(QGuiApplication::focusObject(), &commit);
    EXPECT_EQ(row.line->text(), QStringLiteral("17/01/27"));
    TypeKeys(row.edit, QStringLiteral("{Enter}"));
    EXPECT_EQ(row.edit->date(), QDate(2027, 1, 17));
  }
}

// A paste longer than the box holds (a page of blanks with a date behind it) is told and not put
// in: the field keeps the date held, or the entry under way, and never reads the part the box
// would show. In a field that may be empty, that part (blanks) would have emptied it.
TEST(DateEdit, APasteLongerThanTheBoxHoldsIsToldAndNotPutIn) {
  TClockPin pinned(DecemberMorning);
  struct Case {
    const char* what;
    bool withDayZero;
    QDate held;
    const char* before;  // typed after Tab, before the paste
    QDate read;          // once Enter is pressed after the paste
    const char* kept;    // the message's last line
  };
  const QDate held(2026, 12, 16);
  const Case cases[] = {
      {"a field that may be empty", true, held, "{Ctrl+A}", held,
       "Το πεδίο έμεινε με την ημερομηνία που είχε, 16/12/26."},
      {"a field that may not be empty", false, held, "{Ctrl+A}", held,
       "Το πεδίο έμεινε με την ημερομηνία που είχε, 16/12/26."},
      {"an empty field", true, DayZero(), "", DayZero(), "Το πεδίο έμεινε κενό."},
      {"an entry under way", true, held, "{Ctrl+A}17/01", QDate(2026, 1, 17), "Το πεδίο έμεινε με ό,τι είχε γραφτεί."},
  };
  const QString pasted = QString(33000, u' ') + QStringLiteral("17/01/27");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TDateRow row(Short, c.withDayZero, c.held);
    EnterByTab(row.edit);
    TypeKeys(row.edit, QString::fromUtf8(c.before));
    const QString shown = row.line->text();
    QApplication::clipboard()->setText(pasted);
    TypeKeys(row.edit, QStringLiteral("{Ctrl+V}"));
    EXPECT_EQ(row.line->text().trimmed(), shown.trimmed());
    EXPECT_EQ(row.told(), QStringList({QStringLiteral("Το κείμενο που επικολλήθηκε στο πεδίο ημερομηνίας έχει "
                                                      "33.008 χαρακτήρες, περισσότερους από τους 32.767 που "
                                                      "χωράει, και δεν μπήκε.\n") +
                                       QString::fromUtf8(c.kept)}));
    TypeKeys(row.edit, QStringLiteral("{Enter}"));
    EXPECT_EQ(row.edit->date(), c.read);
    EXPECT_EQ(row.told().size(), 1);
    for (const QDate& d : row.heard) EXPECT_EQ(d, c.read);
  }
}

// The focus taken away by something else than the user -- another window, a box that comes up --
// leaves the entry standing as entered, as a text box keeps its text; it is read, or told, when
// the user finishes it.
TEST(DateEdit, AnEntryStandsWhileAnotherWindowHasTheFocus) {
  TClockPin pinned(DecemberMorning);
  struct Case {
    const char* keys;
    const char* finish;
    QDate read;
    int told;
  };
  const QDate held(2026, 12, 16);
  const Case cases[] = {
      {"{Ctrl+A}17/01", "{Enter}", QDate(2026, 1, 17), 0},
      {"{Ctrl+A}17/01", "{Tab}", QDate(2026, 1, 17), 0},
      {"{Ctrl+A}31/04/27", "{Enter}", held, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TDateRow row(Short, false, held);
    EnterByTab(row.edit);
    TypeKeys(row.edit, QString::fromUtf8(c.keys));
    const QString entered = row.line->text();
    {
      QWidget other;
      other.show();
      QApplication::setActiveWindow(&other);
      QApplication::processEvents();
      EXPECT_FALSE(row.edit->hasFocus());
      EXPECT_EQ(row.line->text(), entered);
      EXPECT_EQ(row.edit->date(), held);
      EXPECT_EQ(row.told(), QStringList());
    }
    QApplication::setActiveWindow(&row.window);
    QApplication::processEvents();
    ASSERT_TRUE(row.edit->hasFocus());
    EXPECT_EQ(row.line->text(), entered);
    TypeKeys(row.edit, QString::fromUtf8(c.finish));
    EXPECT_EQ(row.edit->date(), c.read);
    EXPECT_EQ(row.told().size(), c.told);
  }
}

// A section clicked, then a glance away -- another window, a box of the program, the menu bar taken
// by her keys -- before her first key or after it: what she types on her return is read from the
// section clicked, as without the glance (Enter reads the date meant; Tab may first go on to the
// next section of what she typed).
TEST(DateEdit, AClickedSectionStaysClickedAcrossAGlanceAway) {
  TClockPin pinned(DecemberMorning);
  struct Case {
    int at;
    const char* keys;
    QDate read;  // by Enter
  };
  const Case cases[] = {
      {Month, "17/01", QDate(2026, 1, 17)}, {Month, "03", QDate(2026, 3, 16)},   {Month, "0327", QDate(2027, 3, 16)},
      {Year, "27", QDate(2027, 12, 16)},    {Year, "17/01", QDate(2026, 1, 17)}, {Year, ".3", QDate(2026, 12, 16)},
      {Day, "5", QDate(2026, 12, 5)},
  };
  for (const Case& c : cases) {
    for (const char* finish : {"{Enter}", "{Tab}"}) {
      // Without the glance: the date read, the text shown and what was told.
      std::optional<std::tuple<QDate, QString, QStringList>> alone;
      for (const TGlance glance : {TGlance::None, TGlance::WindowTitleBar, TGlance::Box, TGlance::MenuBarByKeys}) {
        for (const int first : {0, 1}) {  // the keys typed before the glance
          SCOPED_TRACE(std::to_string(c.at) + ": " + c.keys + ", " + GlanceName(glance) + " after " +
                       std::to_string(first) + " key(s), " + finish);
          TDateRow row(Short, false, QDate(2026, 12, 16));
          auto* bar = new QMenuBar(&row.window);
          bar->addMenu(QStringLiteral("&Λίστα"))->addAction(QStringLiteral("Ανανέωση"));
          static_cast<QBoxLayout*>(row.window.layout())->setMenuBar(bar);
          row.window.activateWindow();
          ASSERT_TRUE(QTest::qWaitForWindowActive(&row.window));
          ClickAtPosition(row.line, c.at);
          ASSERT_TRUE(row.edit->hasFocus());
          const QString keys = QString::fromUtf8(c.keys);
          TypeWithGlance(row.edit, keys.left(first), QString(), glance, nullptr);
          TypeKeys(row.edit, keys.mid(first) + QString::fromUtf8(finish));
          const auto ended = std::make_tuple(row.edit->date(), row.line->text(), row.told());
          if (!alone) alone = ended;
          EXPECT_EQ(std::get<0>(ended), std::get<0>(*alone));
          EXPECT_EQ(std::get<1>(ended).toStdString(), std::get<1>(*alone).toStdString());
          EXPECT_EQ(std::get<2>(ended).size(), std::get<2>(*alone).size());
          if (finish == std::string("{Enter}")) EXPECT_EQ(row.edit->date(), c.read);
        }
      }
    }
  }
}
