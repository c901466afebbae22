// The date picker reads a typed two-digit year by the program's rule, whatever century the value
// it held was in (day zero, the 1900s).
#include "kit/WidgetControls.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"

#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QFocusEvent>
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
    edit->setFocus();
    auto* line = edit->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->setText(c.typed);  // as typed or pasted over the whole text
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
  for (const QString& format : {QStringLiteral("dd/MM/yy"), QStringLiteral("dd/MM/yyyy")}) {
    SCOPED_TRACE(format.toStdString());
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* name = new QLineEdit(&window);
    name->setMinimumWidth(300);
    row->addWidget(name, 1);
    QDateEdit* edit = MakeDateEdit(&window, QStringLiteral("dtBirthday"), format, true);
    row->addWidget(edit);
    edit->setDate(QDate(1996, 5, 26));
    window.show();
    window.resize(window.minimumSizeHint());
    QApplication::processEvents();
    auto* line = edit->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    // The line edit keeps a margin of 2 pixels each side and a pixel for the cursor.
    EXPECT_GE(line->width(), line->fontMetrics().horizontalAdvance(edit->text()) + 5);
  }
}
