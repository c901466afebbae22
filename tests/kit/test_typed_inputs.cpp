// The kit's typed inputs take keys as a front desk presses them: each box is entered with Tab,
// the keys pressed, the box left, and the value the program reads is checked.
#include "kit/WidgetControls.h"
#include "kit/WidgetLookupCombo.h"
#include "kit/WidgetMoneyEdit.h"
#include "support/PointSeparators.h"
#include "support/ScriptedDialogs.h"
#include "support/TypeKeys.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A window with the box between two others: the box is entered with Tab (its text selected, as
// Tab selects it), the keys typed, and the box left by Tab to the one after it.
template <class Box>
void TypeInto(const std::function<Box*(QWidget*)>& make, const QString& keys, const std::function<void(Box*)>& read) {
  QWidget window;
  auto* row = new QHBoxLayout(&window);
  auto* before = new QLineEdit(&window);
  Box* box = make(&window);
  auto* after = new QLineEdit(&window);
  row->addWidget(before);
  row->addWidget(box);
  row->addWidget(after);
  window.show();
  EnterByTab(box);
  TypeKeys(box, keys + QStringLiteral("{Tab}"));
  EXPECT_TRUE(after->hasFocus()) << "Tab left the box";
  read(box);
}

struct SpinKeys {
  const char* what;
  int low, high, held;
  bool blankZero;  // MakeBlankZeroSpinEdit: 0 shown as an empty box
  QString keys;
  int read;
  QString shown;
  bool told = false;  // the user is told, the number held kept
};

}  // namespace

// Whole numbers: days, persons, counts, discounts and percentages. Every key typed stays in the
// box; what is no number of the box's range is told once the box is left, and the box keeps and
// shows the number it held.
TEST(TypedInputs, WholeNumberBoxes) {
  const SpinKeys cases[] = {
      {"a count typed over", 0, 999, 7, false, "12", 12, "12"},
      {"a count retyped after Backspace", 0, 999, 7, false, "{Backspace}3", 3, "3"},
      {"a digit after the end", 0, 999, 7, false, "{End}5", 75, "75"},
      {"arrow up", 0, 999, 7, false, "{Up}{Up}", 9, "9"},
      {"a step from a number typed", 0, 999, 7, false, "12{Up}", 13, "13"},
      {"a step from an emptied box steps from the number held", 0, 999, 7, false, "{Backspace}{PageDown}", 0, "0"},
      {"a step after a decimal is told and does not step", 0, 999, 7, false, "1.5{Up}", 7, "7", true},
      {"letters are told", 0, 999, 7, false, "ab", 7, "7", true},
      {"Greek letters are told", 0, 999, 7, false, "αβ", 7, "7", true},
      {"a minus sign where none is allowed", 0, 999, 7, false, "-4", 7, "7", true},
      {"a percentage past 100", 0, 100, 10, false, "150", 10, "10", true},
      {"100 per cent", 0, 100, 10, false, "100", 100, "100"},
      {"a decimal comma", 0, 9999, 7, false, "12,50", 7, "7", true},
      {"a digit past the range", 0, 9999, 7, false, "10000", 7, "7", true},
      {"empty: the box puts back its number", 0, 100, 10, false, "{Backspace}", 10, "10"},
      {"a blank box typed into", 0, 999, 0, true, "4", 4, "4"},
      {"a blank box emptied", 0, 999, 4, true, "{Backspace}", 0, ""},
      {"a blank box given 0", 0, 999, 4, true, "0", 0, ""},
      {"a negative discount", -99, 99, 0, true, "-5", -5, "-5"},
      {"a typographic minus", -99, 99, 0, true, "−5", -5, "-5"},
      {"a discount past its range", -99, 99, 0, true, "-123", 0, "", true},
      // What the editing keys leave in the box is what it reads.
      {"a digit cut", 0, 999, 7, false, "123{Shift+Left}{Ctrl+X}", 12, "12"},
      {"a number typed over taken back by undo", 0, 999, 7, false, "12{Ctrl+Z}", 7, "7"},
      {"a minus taken back by undo", -99, 99, 0, true, "-5{Ctrl+Z}", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.keys.toStdString());
    ScriptedDialogs::instance().messages.clear();
    TypeInto<QSpinBox>(
        [&](QWidget* parent) {
          QSpinBox* s = c.blankZero ? MakeBlankZeroSpinEdit(parent, QStringLiteral("edDays"), c.low, c.high)
                                    : MakeSpinEdit(parent, QStringLiteral("edDays"), c.low, c.high);
          s->setValue(c.held);
          return s;
        },
        c.keys,
        [&](QSpinBox* s) {
          EXPECT_EQ(s->value(), c.read);
          EXPECT_EQ(s->text().toStdString(), c.shown.toStdString());
        });
    EXPECT_EQ(ScriptedDialogs::instance().messages.size(), c.told ? 1 : 0)
        << ScriptedDialogs::instance().messages.join(u'|').toStdString();
  }
  ScriptedDialogs::instance().reset();
}

// A point in a number box is read only as the Greek thousands point, where it separates
// thousands. Any other text that is no whole number of the box's range is heard by nobody while
// it is typed, and told once finished (Tab or Enter), the number held before the entry kept; an
// Enter told presses no default button.
TEST(TypedInputs, APointInANumberBoxIsOnlyAThousandsPoint) {
  struct Case {
    const char* what;
    int low, high;
    const char* keys;
    const char* finish;
    int read;     // 0: told, the number held kept
    int misread;  // what the digits without the point would be (never heard)
  };
  const Case cases[] = {
      {"a year with its thousands point", 2000, 2100, "2.026", "{Tab}", 2026, 0},
      {"a year with no point", 2000, 2100, "2027", "{Enter}", 2027, 0},
      {"a point after the first digit", 0, 9999, "1.5", "{Tab}", 0, 15},
      {"a year cut by a point", 1990, 9999, "20.99", "{Enter}", 0, 2099},
      {"two points", 0, 99999, "2.0.26", "{Tab}", 0, 2026},
      {"a point at the end", 2000, 9999, "202.", "{Tab}", 0, 202},
      {"a year short of the range", 2000, 2100, "20", "{Tab}", 0, 20},
      {"next document number", 1, 999999, "12.345", "{Tab}", 12345, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.keys + c.finish);
    QDialog window;
    auto* row = new QHBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("Έτος"), &window);
    QSpinBox* box = MakeSpinEdit(&window, QStringLiteral("edYear"), c.low, c.high, 2050);
    label->setBuddy(box);
    auto* after = new QLineEdit(&window);
    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setDefault(true);
    row->addWidget(label);
    row->addWidget(box);
    row->addWidget(after);
    row->addWidget(ok);
    bool pressed = false;
    QObject::connect(ok, &QPushButton::clicked, [&] { pressed = true; });
    QList<int> heard;
    QObject::connect(box, &QSpinBox::valueChanged, [&](int v) { heard << v; });
    window.show();
    QApplication::setActiveWindow(&window);
    ScriptedDialogs::instance().messages.clear();
    EnterByTab(box);
    TypeKeys(box, QStringLiteral("{Ctrl+A}") + QString::fromUtf8(c.keys));
    EXPECT_EQ(box->text(), QString::fromUtf8(c.keys)) << "every key stays in the box";
    // With keyboard tracking the window hears each number the whole text is while typed; a text
    // told puts back the number held before the entry, and the window hears it last.
    const int held = 2050;
    TypeKeys(box, QString::fromUtf8(c.finish));
    const bool refused = c.read == 0;
    EXPECT_EQ(box->value(), refused ? held : c.read);
    EXPECT_EQ(box->text(), QString::number(box->value()));
    EXPECT_FALSE(c.misread && heard.contains(c.misread)) << "heard " << c.misread;
    if (!heard.isEmpty()) EXPECT_EQ(heard.last(), box->value()) << "the window last heard another number";
    const QStringList told = ScriptedDialogs::instance().messages;
    ASSERT_EQ(told.size(), refused ? 1 : 0) << told.join(u'|').toStdString();
    if (refused) {
      EXPECT_EQ(told[0], QStringLiteral("Το «%1» που γράφτηκε στο πεδίο «Έτος» δεν είναι ακέραιος αριθμός από %2 έως "
                                        "%3.\nΤο πεδίο έμεινε με τον αριθμό που είχε, %4.")
                             .arg(QString::fromUtf8(c.keys))
                             .arg(c.low)
                             .arg(c.high)
                             .arg(held));
      EXPECT_FALSE(pressed) << "an Enter told pressed the default button";
    }
  }
  ScriptedDialogs::instance().reset();
}

// A text that is no number stands as typed while another window has the focus, as in a text box,
// and is told once the user finishes it.
TEST(TypedInputs, ANumberBoxTextStandsWhileAnotherWindowHasTheFocus) {
  QWidget window;
  auto* row = new QHBoxLayout(&window);
  QSpinBox* box = MakeSpinEdit(&window, QStringLiteral("edYear"), 1990, 9999, 2026);
  auto* after = new QLineEdit(&window);
  row->addWidget(box);
  row->addWidget(after);
  window.show();
  QApplication::setActiveWindow(&window);
  ScriptedDialogs::instance().messages.clear();
  EnterByTab(box);
  TypeKeys(box, QStringLiteral("{Ctrl+A}20.99"));
  {
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    EXPECT_EQ(box->text(), QStringLiteral("20.99"));
    EXPECT_EQ(ScriptedDialogs::instance().messages, QStringList());
  }
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(box->hasFocus());
  EXPECT_EQ(box->text(), QStringLiteral("20.99"));
  TypeKeys(box, QStringLiteral("{Tab}"));
  EXPECT_EQ(ScriptedDialogs::instance().messages.size(), 1);
  EXPECT_EQ(box->value(), 2026);
  EXPECT_EQ(box->text(), QStringLiteral("2026"));
  ScriptedDialogs::instance().reset();
}

// The amount a box was set to comes back whole only while nothing was typed in it: typed again as
// the text it was first shown as, after the box was left holding another, it is what was typed.
TEST(TypedInputs, AnAmountTypedAsTheStoredOneWasShownIsWhatWasTyped) {
  CommaSeparators commas;
  QWidget window;
  auto* row = new QHBoxLayout(&window);
  TMoneyEdit* box = MakeMoneyEdit(&window, QStringLiteral("edRate"), Money(), Money::fromInt(999999999));
  auto* after = new QLineEdit(&window);
  row->addWidget(box);
  row->addWidget(after);
  box->setValue(Money::fromString(QStringLiteral("85.1234")));
  window.show();
  QApplication::setActiveWindow(&window);
  EnterByTab(box);
  TypeKeys(box, QStringLiteral("{Tab}"));
  EXPECT_EQ(box->amount(), Money::fromString(QStringLiteral("85.1234"))) << "never typed in";
  EnterByTab(box);
  TypeKeys(box, QStringLiteral("{Ctrl+A}50{Tab}"));
  EXPECT_EQ(box->amount(), Money::fromInt(50));
  EnterByTab(box);
  TypeKeys(box, QStringLiteral("{Ctrl+A}85,12{Tab}"));
  EXPECT_EQ(box->amount(), Money::fromString(QStringLiteral("85.12")));
  EXPECT_EQ(box->value(), Money::fromString(QStringLiteral("85.12")));
}

// A keyed list chosen by typing the first letters of an entry, in Greek or Latin, in capitals or
// not, with or without the accent the entry has; letters that begin none leave the choice as it
// was.
TEST(TypedInputs, LookupListChosenByFirstLetters) {
  const QList<TLookupEntry> entries = {{1, "ALPHA TRAVEL"}, {2, "ΑΘΗΝΑ ΤΟΥΡΣ"}, {3, "ΑΛΦΑ"},   {4, "Beta"},
                                       {5, "ΒΗΤΑ"},         {6, "Άννα"},        {7, "Ωκεανός"}};
  struct Case {
    const char* keys;
    std::optional<int> key;  // the entry chosen
  };
  const Case cases[] = {
      {"A", 1}, {"al", 1}, {"b", 4}, {"Α", 6}, {"αλ", 3}, {"β", 5}, {"ΑΝ", 6}, {"αν", 6}, {"ω", 7}, {"ωκ", 7}, {"ζ", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TypeInto<TLookupCombo>(
        [&](QWidget* parent) {
          TLookupCombo* combo = MakeLookupCombo(parent, QStringLiteral("dblcbTourOper"));
          combo->setEntries(entries);
          combo->setKeyValue(4);  // Beta: the search starts after it
          return combo;
        },
        QString::fromUtf8(c.keys), [&](TLookupCombo* combo) { EXPECT_EQ(combo->keyValue(), c.key); });
  }
}

// Amounts typed with either separator under either workstation setting, every sign, blanks,
// letters, Backspace, and a number longer than the box takes.
TEST(TypedInputs, MoneyBoxes) {
  struct Case {
    const char* what;
    Money low;
    QString keys;
    std::optional<Money> read;
  };
  const Money cents1250 = Money::fromString(QStringLiteral("12.50"));
  const Case cases[] = {
      {"a comma", Money(), "12,50", cents1250},
      {"a point", Money(), "12.50", cents1250},
      {"no decimals", Money(), "12", Money::fromInt(12)},
      {"a minus sign where amounts may be negative", Money::fromInt(-1000), "-12,50", -cents1250},
      {"a minus sign where they may not", Money(), "-12,50", std::nullopt},
      {"a third decimal taken back with Backspace", Money(), "12,505{Backspace}", cents1250},
      {"a third decimal", Money(), "12,505", std::nullopt},
      {"two separators", Money(), "1.012,50", std::nullopt},
      {"letters are shown and told", Money(), "12a,5b0", std::nullopt},
      {"a typographic minus where amounts may be negative", Money::fromInt(-1000), "\u221212,50", -cents1250},
      {"a typographic minus where they may not", Money(), "\u221212,50", std::nullopt},
      {"a plus sign", Money(), "+12,50", cents1250},
      {"blanks around", Money(), " 12,50 ", cents1250},
      {"two signs", Money::fromInt(-1000), "--12,50", std::nullopt},
      {"a number longer than the box takes", Money(), "12345678901234567890", std::nullopt},
      {"the largest amount", Money(), "999999999", Money::fromInt(999999999)},
      {"emptied", Money(), "{Backspace}", Money()},
      {"a third decimal cut", Money(), "12,505{Shift+Left}{Ctrl+X}", cents1250},
      {"an amount typed over taken back by undo", Money(), "1x{Ctrl+Z}", Money::fromInt(85)},
  };
  for (const bool comma : {false, true}) {
    std::optional<PointSeparators> point;
    std::optional<CommaSeparators> commas;
    if (comma) commas.emplace();
    else point.emplace();
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(comma ? "comma workstation, " : "point workstation, ") + c.what + ": " +
                   c.keys.toStdString());
      const qsizetype toldBefore = ScriptedDialogs::instance().messages.size();
      TypeInto<TMoneyEdit>(
          [&](QWidget* parent) {
            TMoneyEdit* e = MakeMoneyEdit(parent, QStringLiteral("edRate"), c.low, Money::fromInt(999999999));
            e->setValue(Money::fromInt(85));
            return e;
          },
          c.keys,
          [&](TMoneyEdit* e) {
            // A text that is no amount is refused as the box is left: the user is told, and the
            // box stands for the amount it held before, never a piece of what was typed.
            const bool told = ScriptedDialogs::instance().messages.size() > toldBefore;
            EXPECT_EQ(told, !c.read.has_value()) << e->text().toStdString();
            const Money expected = c.read ? *c.read : Money::fromInt(85);
            EXPECT_EQ(e->amount().toString().toStdString(), expected.toString().toStdString());
            EXPECT_TRUE(e->holdsAmount()) << e->text().toStdString();
          });
    }
  }
}
