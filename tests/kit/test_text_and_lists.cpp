// The kit's controls: the text edit's limit in characters and capitals, the makers that take a column's
// limit, stored colours, menu entries, the keyed list, the navigator with extra buttons and the
// printer button, the grids' titles shown whole, the panel that wraps.
#include "common/ParamsColors.h"
#include "data/RecordTable.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetFlowLayout.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetTextEdit.h"
#include "platform/db/DbQuery.h"
#include "kit/WidgetLookupCombo.h"
#include "kit/WidgetNavigator.h"
#include "kit/WidgetPrinterButton.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QMenu>
#include <QSet>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct InputCase {
  const char* what;
  QString before;  // the text after the user's change, as the edit's rules receive it
  int cursor;      // the cursor after the change
  int limit;
  TTextUnit unit;
  bool capitals;
  QString after;
  int cursorAfter;
};

}  // namespace

TEST(TextEdit, TypedTextKeepsToTheLimitAtWholeCharacters) {
  const QString alpha = QString::fromUtf8("α");  // two bytes
  const QString emoji = QString::fromUtf8("😀");  // four bytes, two UTF-16 units
  constexpr TTextUnit C = TTextUnit::Characters, B = TTextUnit::Utf8Bytes;
  const InputCase cases[] = {
      {"Latin text within the limit", "abcd", 4, 4, C, false, "abcd", 4},
      {"Latin text over the limit", "abcde", 5, 4, C, false, "abcd", 4},
      {"a Greek letter counts one character", "abc" + alpha, 4, 4, C, false, "abc" + alpha, 4},
      {"nine Greek letters fit sixteen characters", QString(9, alpha[0]), 9, 16, C, false, QString(9, alpha[0]), 9},
      {"a Greek letter over the limit is not typed", QString(5, alpha[0]), 5, 4, C, false, QString(4, alpha[0]), 4},
      {"a sixth Greek letter typed in the middle is dropped, not the last", alpha + "β" + alpha + alpha + alpha + alpha,
       2, 5, C, false, alpha + alpha + alpha + alpha + alpha, 1},
      {"a paste is cut from its own end", "ab" + QString::fromUtf8("γδεζ") + "c", 6, 5, C, false,
       "ab" + QString::fromUtf8("γδ") + "c", 4},
      {"a character of two UTF-16 units counts one", "ab" + emoji, 4, 3, C, false, "ab" + emoji, 4},
      {"and is never split", "ab" + emoji, 4, 2, C, false, "ab", 2},
      // A field of a fixed size in bytes counts bytes.
      {"bytes: a Greek letter that does not fit", "abc" + alpha, 4, 4, B, false, "abc", 3},
      {"bytes: a character of four bytes is never split", "ab" + emoji, 4, 5, B, false, "ab", 2},
      {"Greek capitals lose their accents", QString::fromUtf8("ξενοδοχείο ά"), 12, 0, C, true,
       QString::fromUtf8("ΞΕΝΟΔΟΧΕΙΟ Α"), 12},
      {"the cursor stays behind the letter typed when an accent before it goes", QString::fromUtf8("ΐβ"), 1, 0, C, true,
       QString::fromUtf8("ΪΒ"), 1},
      {"a capital longer than its letter moves the cursor with it", QString::fromUtf8("straße"), 6, 0, C, true,
       "STRASSE", 7},
      {"capitals first, then the limit", QString::fromUtf8("αβγ"), 3, 2, C, true, QString::fromUtf8("ΑΒ"), 2},
      {"a letter whose capital is longer is cut whole at the limit", QString::fromUtf8("abcdß"), 5, 5, C, true, "ABCD",
       4},
  };
  for (const InputCase& c : cases) {
    QString text = c.before;
    int cursor = c.cursor;
    TTextEdit::TakeInput(text, cursor, c.limit, c.unit, c.capitals);
    EXPECT_EQ(text, c.after) << c.what;
    EXPECT_EQ(cursor, c.cursorAfter) << c.what;
  }
}

TEST(TextEdit, TheEditAppliesItsRulesToWhatIsTypedButShowsAStoredTextWhole) {
  TTextEdit* e = MakeTextEdit(nullptr, "edNote", 3, 0, TLetters::Capitals);
  std::unique_ptr<TTextEdit> owner(e);
  EXPECT_EQ(e->objectName(), "edNote");
  e->insert(QString::fromUtf8("σημείωση"));  // typed: capitals, 3 characters
  EXPECT_EQ(e->text(), QString::fromUtf8("ΣΗΜ"));
  e->setText(QString::fromUtf8("μακρύτερη αποθηκευμένη"));
  EXPECT_EQ(e->text(), QString::fromUtf8("μακρύτερη αποθηκευμένη"));
  // Typed at the keys into a field of five: the capital of "ß" is two letters and does not fit.
  std::unique_ptr<TTextEdit> five(MakeTextEdit(nullptr, "edCode", 5, 0, TLetters::Capitals));
  QTest::keyClicks(five.get(), QString::fromUtf8("abcdß"));
  EXPECT_EQ(five->text(), "ABCD");
}

TEST(ControlMakers, ATextEditOfAColumnTakesItsLimitInCharacters) {
  std::unique_ptr<TTextEdit> name(MakeTextEdit(nullptr, "edName", TourOperTable(), "name"));
  EXPECT_EQ(name->limit(), TourOperTable().columnMaxChars("name"));
  EXPECT_EQ(name->limit(), 80);
  EXPECT_EQ(name->limitUnit(), TTextUnit::Characters);
  name->insert(QString(85, QChar(0x03B1)));  // 85 Greek letters: the column holds 80 of them
  EXPECT_EQ(name->text(), QString(80, QChar(0x03B1)));
  // The edit's own maxLength, where a window sets one, is characters too.
  std::unique_ptr<TTextEdit> shorter(MakeTextEdit(nullptr, "edName", TourOperTable(), "name", 40));
  shorter->insert(QString(45, QChar(0x03B1)));
  EXPECT_EQ(shorter->text(), QString(40, QChar(0x03B1)));
  EXPECT_THROW(MakeTextEdit(nullptr, "edX", TourOperTable(), "no_such_column"), std::logic_error);
}

TEST(LookupCombo, ChoosesAndReportsByKey) {
  TLookupCombo list;
  list.setEntries({{7, "Καλοκαίρι"}, {3, "Χειμώνας"}});
  EXPECT_FALSE(list.keyValue());
  EXPECT_TRUE(list.setKeyValue(3));
  EXPECT_EQ(list.currentText(), "Χειμώνας");
  EXPECT_EQ(list.keyValue(), 3);
  EXPECT_FALSE(list.setKeyValue(99));  // a key that no entry has chooses none
  EXPECT_EQ(list.currentIndex(), -1);
  EXPECT_FALSE(list.keyValue());
}

TEST(Navigator, ExtraButtonsStandBeforeRefreshAndMoveTheViewsRow) {
  QStandardItemModel rows(4, 1);
  QTableView grid;
  grid.setModel(&rows);
  grid.setSelectionBehavior(QAbstractItemView::SelectRows);
  TNavigator nav("nav", true);
  int refreshed = 0;
  QList<int> reported;
  nav.setView(&grid, [&] { ++refreshed; });
  QObject::connect(&nav, &TNavigator::clicked, [&](int a) { reported << a; });
  QToolButton* del = nav.addButton("Delete", "−", "Διαγραφή");
  EXPECT_EQ(del->objectName(), "navDelete");
  auto* row = static_cast<QHBoxLayout*>(nav.layout());
  EXPECT_EQ(row->indexOf(del) + 1, row->indexOf(nav.button(TNavigator::Refresh)));

  nav.findChild<QToolButton*>("navLast")->click();
  EXPECT_EQ(grid.currentIndex().row(), 3);
  nav.findChild<QToolButton*>("navNext")->click();  // stays on the last row
  EXPECT_EQ(grid.currentIndex().row(), 3);
  nav.findChild<QToolButton*>("navPrior")->click();
  EXPECT_EQ(grid.currentIndex().row(), 2);
  nav.findChild<QToolButton*>("navRefresh")->click();
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(reported, QList<int>({TNavigator::Last, TNavigator::Next, TNavigator::Prior, TNavigator::Refresh}));
}

TEST(PrinterButton, ShowsAPrinterAndSaysWhatItPrints) {
  TPrinterButton b("imgPrintArrivals", "Εκτύπωση αφίξεων");
  EXPECT_EQ(b.objectName(), "imgPrintArrivals");
  EXPECT_EQ(b.toolTip(), "Εκτύπωση αφίξεων");
  EXPECT_FALSE(b.icon().isNull());
  EXPECT_FALSE(b.icon().pixmap(22, 22).isNull());
}

TEST(MoneyEdit, ABlankZeroBoxShowsZeroEmptyAndReadsAnEmptiedBoxAsZero) {
  TMoneyEdit* plain = MakeMoneyEdit(nullptr, "plain", -Money::fromInt(9999), Money::fromInt(9999));
  TMoneyEdit* blank = MakeMoneyEdit(nullptr, "blank", -Money::fromInt(9999), Money::fromInt(9999));
  blank->setBlankZero(true);
  EXPECT_EQ(plain->text(), "0.00");
  EXPECT_EQ(blank->text(), "");
  EXPECT_EQ(blank->value(), Money());
  blank->setValue(Money::fromString("-15.5"));
  EXPECT_EQ(blank->text(), "-15.50");
  blank->setText("");  // the desk clears it
  EXPECT_EQ(blank->value(), Money());
  blank->setText("abc");
  EXPECT_FALSE(blank->value().has_value());
  delete plain;
  delete blank;
}

TEST(ControlMakers, StoredColoursFollowEveryChangeOfTheParameters) {
  // A panel and a grid get a stored colour, then the default code again: the default must bring
  // the theme's colours back, not keep the colour applied before.
  const QPalette theme = QApplication::palette();
  QWidget panel;
  QTableView grid;
  const TColor red = 0x000000FFu, green = 0x0000FF00u;
  SetPanelColor(&panel, red);
  SetGridRowColors(&grid, red, green);
  EXPECT_EQ(panel.palette().color(QPalette::Window), QColor(Qt::red));
  EXPECT_TRUE(panel.autoFillBackground());
  EXPECT_EQ(grid.palette().color(QPalette::Base), QColor(Qt::red));
  EXPECT_EQ(grid.palette().color(QPalette::AlternateBase), QColor(Qt::green));
  EXPECT_TRUE(grid.alternatingRowColors());

  SetPanelColor(&panel, ClDefault);
  SetGridRowColors(&grid, ClDefault, ClDefault);
  EXPECT_EQ(panel.palette().color(QPalette::Window), theme.color(QPalette::Window));
  EXPECT_FALSE(panel.autoFillBackground());
  EXPECT_EQ(grid.palette().color(QPalette::Base), theme.color(QPalette::Base));
  EXPECT_EQ(grid.palette().color(QPalette::AlternateBase), theme.color(QPalette::AlternateBase));
}

TEST(ControlMakers, AMenuEntryWithoutAHandlerIsLeftToItsCaller) {
  ScriptedDialogs::instance().reset();
  QMenu menu;
  int runs = 0;
  QAction* plain = AddMenuAction(&menu, "mnPlain", "Χωρίς χειριστή");
  QAction* handled = AddMenuAction(&menu, "mnHandled", "Με χειριστή", &menu, [&runs] { ++runs; });
  EXPECT_EQ(plain->objectName(), "mnPlain");
  EXPECT_EQ(menu.actions(), QList<QAction*>({plain, handled}));
  plain->trigger();  // nothing connected: no error box about an empty handler
  handled->trigger();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty())
      << ScriptedDialogs::instance().messages.join(" | ").toStdString();
}

// Whatever width a column is given, by its window, by the user or before longer titles come, its
// title shows whole; a hidden column stays hidden.
TEST(GridHeader, EveryColumnIsAtLeastAsWideAsItsTitle) {
  QStandardItemModel model(2, 5);
  model.setHorizontalHeaderLabels({"Α", "Σεντόνι μονό", "Μαξιλαροθήκη", "Κρυφή στήλη", "Τέλος"});
  std::unique_ptr<QTableView> grid(MakeGridView(nullptr, QStringLiteral("grid")));
  grid->setModel(&model);
  grid->resize(900, 300);
  grid->show();
  QHeaderView* header = grid->horizontalHeader();
  const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  QFont bold = header->font();  // the titles of a selected row's columns are drawn in bold
  bold.setBold(true);
  const auto titlesCut = [&] {
    QStringList cut;
    for (int c = 0; c < model.columnCount() - 1; ++c) {
      if (header->isSectionHidden(c)) continue;
      const QString title = model.headerData(c, Qt::Horizontal).toString();
      if (grid->columnWidth(c) < QFontMetrics(bold).horizontalAdvance(title) + margins)
        cut << QStringLiteral("%1 (%2 px)").arg(title).arg(grid->columnWidth(c));
    }
    return cut.join(", ").toStdString();
  };
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"the window's widths",
       [&] {
         for (int c = 0; c < 5; ++c) grid->setColumnWidth(c, 40);
       }},
      {"dragged narrower", [&] { header->resizeSection(1, 5); }},
      {"a longer title", [&] { model.setHeaderData(0, Qt::Horizontal, QStringLiteral("Πετσέτες θαλάσσης")); }},
      {"new titles",
       [&] {
         model.setHorizontalHeaderLabels({"Συναλλαγή", "Ημερομηνία", "Σεντόνι διπλό", "x", "y"});
       }},
  };
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(titlesCut(), "") << c.what;
  }
  grid->setColumnHidden(2, true);
  EXPECT_TRUE(header->isSectionHidden(2));
  EXPECT_EQ(titlesCut(), "");
}

// A panel's controls keep their order and wrap onto as many rows as its width asks; none stands
// beyond the panel's right edge, and the narrowest panel is as wide as the widest control.
TEST(FlowLayout, ControlsWrapOntoRowsAsTheWidthAsks) {
  QWidget panel;
  auto* flow = new TFlowLayout(&panel);
  flow->setContentsMargins(0, 0, 0, 0);
  flow->setSpacing(6);
  QList<QWidget*> controls;
  for (int i = 0; i < 6; ++i) {
    auto* b = new QWidget(&panel);
    b->setFixedSize(i == 5 ? 150 : 100, 30);
    flow->addWidget(b);
    controls << b;
  }
  EXPECT_EQ(flow->minimumSize().width(), 150);
  struct Case {
    int width;
    int rows;
  };
  for (const Case c : {Case{1000, 1}, Case{320, 3}, Case{220, 4}, Case{150, 6}}) {
    EXPECT_EQ(flow->heightForWidth(c.width), c.rows * 30 + (c.rows - 1) * 6) << c.width;
    flow->setGeometry(QRect(0, 0, c.width, flow->heightForWidth(c.width)));
    QSet<int> rowTops;
    for (int i = 0; i < controls.size(); ++i) {
      const QRect g = controls[i]->geometry();
      EXPECT_LE(g.right(), c.width - 1) << c.width << " control " << i;
      rowTops.insert(g.top());
      if (i > 0 && g.top() == controls[i - 1]->geometry().top())
        EXPECT_GT(g.left(), controls[i - 1]->geometry().right()) << c.width << " control " << i;
    }
    EXPECT_EQ(rowTops.size(), c.rows) << c.width;
  }
}
