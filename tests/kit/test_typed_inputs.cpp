// The kit's typed inputs take keys as a front desk presses them: each box is entered with Tab,
// the keys pressed, the box left, and the value the program reads is checked.
#include "kit/WidgetControls.h"
#include "kit/WidgetLookupCombo.h"
#include "kit/WidgetMoneyEdit.h"
#include "support/PointSeparators.h"
#include "support/ScriptedDialogs.h"
#include "support/TypeKeys.h"

#include <QApplication>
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
};

}  // namespace

// Whole numbers: days, persons, counts, discounts and percentages. What cannot be such a number
// in the box's range is refused as it is typed, so the box keeps what it can hold.
TEST(TypedInputs, WholeNumberBoxes) {
  const SpinKeys cases[] = {
      {"a count typed over", 0, 999, 7, false, "12", 12, "12"},
      {"a count retyped after Backspace", 0, 999, 7, false, "{Backspace}3", 3, "3"},
      {"a digit after the end", 0, 999, 7, false, "{End}5", 75, "75"},
      {"arrow up", 0, 999, 7, false, "{Up}{Up}", 9, "9"},
      {"letters are refused", 0, 999, 7, false, "ab", 7, "7"},
      {"Greek letters are refused", 0, 999, 7, false, "αβ", 7, "7"},
      {"a minus sign where none is allowed", 0, 999, 7, false, "-4", 4, "4"},
      {"a percentage past 100 keeps the digits that fit", 0, 100, 10, false, "150", 15, "15"},
      {"100 per cent", 0, 100, 10, false, "100", 100, "100"},
      {"empty: the box puts back its number", 0, 100, 10, false, "{Backspace}", 10, "10"},
      {"a blank box typed into", 0, 999, 0, true, "4", 4, "4"},
      {"a blank box emptied", 0, 999, 4, true, "{Backspace}", 0, ""},
      {"a blank box given 0", 0, 999, 4, true, "0", 0, ""},
      {"a negative discount", -99, 99, 0, true, "-5", -5, "-5"},
      {"a discount past its range", -99, 99, 0, true, "-123", -12, "-12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.keys.toStdString());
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
  }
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

// Amounts typed with either separator under either workstation setting, a minus sign,
// Backspace, and a number longer than the box takes.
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
      {"letters are refused as typed", Money(), "12a,5b0", cents1250},
      {"a number longer than the box takes", Money(), "12345678901234567890", std::nullopt},
      {"the largest amount", Money(), "999999999", Money::fromInt(999999999)},
      {"emptied", Money(), "{Backspace}", Money()},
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
