// Random entries into the amount box, as people type and paste them: an amount drawn around the
// box's range (past both ends too) and written in one of the forms of the table below -- either
// decimal mark, every kind of sign (the hyphen, the plus, the typographic minus U+2212), blanks
// before or after, and texts that are no amount: letters, two signs, a sign after, a blank inside,
// a mark too many, a decimal too many -- typed key by key (at times with a slip put right by the
// editing keys) or pasted, on a point workstation and a comma one, in boxes that may go below zero
// and boxes that may not, with and without decimals, one that shows zero empty; finished by Tab, a
// click on another field, a click on the window's save, Enter (its default button), a click on a
// button that takes no focus, a shortcut, the menu bar's entry reached by its keys or its
// mnemonic, or a click on a button that takes the focus (which acts on the amount, and is followed
// by a text that is none: it goes back to the amount the button acted on). The box must show
// every character as it was typed or pasted, and end with the amount the person meant where it is
// one of its range; else tell it, naming the field and quoting the text, and keep the amount held
// before. Seeded: a failure names its entry.
#include "kit/WidgetControls.h"
#include "kit/WidgetMoneyEdit.h"
#include "support/EditingKeys.h"
#include "support/PointSeparators.h"
#include "support/ScriptedDialogs.h"
#include "support/TypeKeys.h"
#include "support/WaysOut.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <vector>

namespace amount_entries {

const QChar TypographicMinus(0x2212);

// What a person typed, and the amount they meant by it (none: it is no amount).
struct TEntry {
  QString text;
  std::optional<Money> meant;
  const char* form;
};

struct TBoxKind {
  Money low, high;
  int decimals;
  bool blankZero;
};

// An amount of `units` (in the box's smallest step) as a person writes it, without its sign:
// whole units, then the decimals after either mark, a decimal's trailing zeros at times left
// out, none at all for a whole amount.
QString Unsigned(QRandomGenerator& r, qint64 units, int decimals) {
  qint64 step = 1;
  for (int i = 0; i < decimals; ++i) step *= 10;
  const qint64 whole = units / step, part = units % step;
  QString text = QString::number(whole);
  if (decimals == 0 || (part == 0 && r.bounded(2))) return text;
  QString digits = QStringLiteral("%1").arg(part, decimals, 10, QLatin1Char('0'));
  if (r.bounded(2))
    while (digits.size() > 1 && digits.endsWith(u'0')) digits.chop(1);
  return text + (r.bounded(2) ? u',' : u'.') + digits;
}

// The forms people type an amount in, each with what it means; kept apart from the box's reader
// on purpose: examples of what a person means, not a second reader.
TEntry Write(QRandomGenerator& r, qint64 units, int decimals) {
  Money amount = Money::fromUnits(std::abs(units));
  for (int i = decimals; i < 4; ++i) amount *= 10;
  const Money meant = units < 0 ? -amount : amount;
  const QString digits = Unsigned(r, std::abs(units), decimals);
  // The sign a person writes for it: none or a plus above zero, a hyphen or the typographic minus
  // below.
  const QString sign = units < 0 ? QString(r.bounded(2) ? TypographicMinus : QChar(u'-'))
                                 : (r.bounded(3) == 0 ? QStringLiteral("+") : QString());
  const QString someSign = sign.isEmpty() ? QStringLiteral("+") : sign;
  const QString blanks[] = {QStringLiteral(" "), QStringLiteral("  "), QStringLiteral("\u00a0")};
  const QString letters[] = {QStringLiteral("a"), QStringLiteral("€"), QStringLiteral("α"), QStringLiteral("Ω")};
  int form = int(r.bounded(24));
  if (form >= 16) form -= 16;  // an amount's own forms come up more often than the others
  switch (form) {
    case 0:
    case 1:
    case 2: return {sign + digits, meant, "signed"};
    case 3: return {(units < 0 ? QString(TypographicMinus) : QStringLiteral("+")) + digits, meant, "minus or plus"};
    case 4: return {blanks[r.bounded(3)] + sign + digits, meant, "blank before"};
    case 5: return {sign + digits + blanks[r.bounded(3)], meant, "blank after"};
    case 6: return {u' ' + sign + digits + u' ', meant, "blanks around"};
    case 7: {
      const QString l = letters[r.bounded(int(std::size(letters)))];
      return {r.bounded(2) ? sign + digits + l : l + sign + digits, std::nullopt, "letters"};
    }
    case 8: {
      const QString signs[] = {QStringLiteral("--"), QStringLiteral("+-"), QStringLiteral("-+"),
                               QStringLiteral("\u2013"), QString(2, TypographicMinus)};
      return {signs[r.bounded(int(std::size(signs)))] + digits, std::nullopt, "no sign"};
    }
    case 9: return {digits + (units < 0 ? QStringLiteral("-") : QString(TypographicMinus)), std::nullopt, "sign after"};
    case 10: return {someSign + u' ' + digits, std::nullopt, "blank after the sign"};
    case 11: {
      const qsizetype at = 1 + r.bounded(qsizetype(std::max<qsizetype>(1, digits.size() - 1)));
      if (digits.size() < 2) return {digits + QStringLiteral(" 5"), std::nullopt, "blank inside"};
      return {digits.left(at) + u' ' + digits.mid(at), std::nullopt, "blank inside"};
    }
    case 12: return {sign + QStringLiteral("1.234,5"), std::nullopt, "thousands mark"};
    case 13: return {sign + QStringLiteral("3,") + QString(decimals + 1, u'5'), std::nullopt, "a decimal too many"};
    case 14: return {someSign, std::nullopt, "a sign alone"};
    default: return {QString(), Money(), "emptied"};  // 15: an empty box stands for zero
  }
}

enum class TFinish { Tab, ClickField, Save, ClickNoFocusButton, Shortcut, MenuKeys, Mnemonic, Enter, ClickFocusButton };
const char* const FinishNames[] = {"Tab",
                                   "click on a field",
                                   "click on save",
                                   "click on a button without focus",
                                   "shortcut",
                                   "the menu by its keys",
                                   "the menu by its mnemonic",
                                   "Enter",
                                   "click on a button that takes the focus, then «9x» typed"};

struct TTally {
  int entries = 0, told = 0, wrong = 0;
  QStringList faults;
};

QString Shown(Money m, int decimals, bool blankZero) {
  if (blankZero && m == Money()) return {};
  QString t = m.toString();  // "-12.3400"
  t.chop(decimals == 0 ? 5 : 4 - decimals);
  return t.replace(u'.', NumberFormatSettings.DecimalSeparator);
}

void EnterAtRandom(bool comma, bool paste, quint32 seed, int entries, TTally& tally) {
  std::optional<PointSeparators> point;
  std::optional<CommaSeparators> commas;
  if (comma) commas.emplace();
  else point.emplace();
  QRandomGenerator r(seed);
  const TBoxKind kinds[] = {{Money(), Money::fromInt(999999999), 2, false},
                            {Money::fromInt(-1000), Money::fromInt(1000), 2, true},
                            {Money::fromInt(-500), Money::fromInt(500), 0, false},
                            {Money::fromInt(1), Money::fromInt(100), 2, false}};
  for (const TBoxKind& kind : kinds) {
    std::vector<Money> saved, acted, recomputed;
    QDialog window;
    auto* row = new QHBoxLayout(&window);
    auto* caption = new QLabel(QStringLiteral("Πεδίο δοκιμής"), &window);
    TMoneyEdit* box = MakeMoneyEdit(&window, QStringLiteral("edAmount"), kind.low, kind.high, kind.decimals);
    box->setBlankZero(kind.blankZero);
    caption->setBuddy(box);
    auto* other = new QLineEdit(&window);
    auto* save = new QPushButton(QStringLiteral("Αποθήκευση"), &window);
    save->setDefault(true);
    QObject::connect(save, &QPushButton::clicked, [&] {
      if (AmountsValid(&window)) saved.push_back(box->amount());
    });
    auto* recompute = new QPushButton(QStringLiteral("Επανυπολογισμός"), &window);
    recompute->setAutoDefault(false);
    QObject::connect(recompute, &QPushButton::clicked, [&] { recomputed.push_back(box->amount()); });
    // What acts on the amount without taking the focus: a tool button, a shortcut, a menu's entry.
    const TWaysOut ways(window, *row, [&] { acted.push_back(box->amount()); });
    for (QWidget* w :
         {static_cast<QWidget*>(caption), static_cast<QWidget*>(box), static_cast<QWidget*>(other),
          static_cast<QWidget*>(save), static_cast<QWidget*>(recompute), static_cast<QWidget*>(ways.button)})
      row->addWidget(w);
    window.show();
    QApplication::setActiveWindow(&window);
    qint64 step = 1;
    for (int i = 0; i < kind.decimals; ++i) step *= 10;
    const qint64 low = kind.low.units() / (10000 / step), high = kind.high.units() / (10000 / step);

    for (int i = 0; i < entries; ++i) {
      qint64 units = 0;
      switch (r.bounded(6)) {
        case 0: units = high + 1 + r.bounded(qint64(1000)); break;
        case 1: units = low - 1 - r.bounded(qint64(1000)); break;
        default: units = low + r.bounded(high - low + 1);
      }
      const TEntry entry = Write(r, units, kind.decimals);
      const Money held = Money::fromUnits((low + r.bounded(high - low + 1)) * (10000 / step));
      const auto finish = TFinish(r.bounded(9));
      const bool takes = entry.meant && *entry.meant >= kind.low && *entry.meant <= kind.high;
      const Money expected = takes ? *entry.meant : held;

      box->setValue(held);
      EnterByTab(box);
      saved.clear();
      acted.clear();
      recomputed.clear();
      ScriptedDialogs::instance().messages.clear();
      QStringList wrong;
      QString keys = QStringLiteral("«%1»").arg(entry.text);
      if (paste && !entry.text.isEmpty()) {
        QGuiApplication::clipboard()->setText(entry.text);
        TypeKeys(box, QStringLiteral("{Ctrl+A}{Ctrl+V}"));
      } else {
        keys = QStringLiteral("{Ctrl+A}") +
               (entry.text.isEmpty() ? QStringLiteral("{Backspace}") : KeysWithEdits(r, entry.text));
        TypeKeys(box, keys);
      }
      if (box->text() != entry.text) wrong << QStringLiteral("shows «%1» before it is finished").arg(box->text());
      switch (finish) {
        case TFinish::Tab: TypeKeys(box, QStringLiteral("{Tab}")); break;
        case TFinish::ClickField: QTest::mouseClick(other, Qt::LeftButton); break;
        case TFinish::Save: QTest::mouseClick(save, Qt::LeftButton); break;
        case TFinish::ClickNoFocusButton: QTest::mouseClick(ways.button, Qt::LeftButton); break;
        case TFinish::Shortcut: ways.pressShortcut(); break;
        case TFinish::Enter: TypeKeys(box, QStringLiteral("{Enter}")); break;
        case TFinish::Mnemonic: ways.chooseByMnemonic(); break;
        case TFinish::MenuKeys:
          if (!ways.chooseByKeys(box)) wrong << QStringLiteral("the focus went to neither the menu bar nor the box");
          break;
        case TFinish::ClickFocusButton:
          // The button acts on the amount typed, or on the amount held where the text is none, and
          // tells nothing; a text that is no amount typed after it goes back to what it acted on.
          QTest::mouseClick(recompute, Qt::LeftButton);
          if (recomputed != std::vector<Money>{expected})
            wrong << QStringLiteral("the button acted %1 times, first on %2")
                         .arg(recomputed.size())
                         .arg(recomputed.empty() ? QString() : recomputed[0].toString());
          if (!ScriptedDialogs::instance().messages.isEmpty())
            wrong << QStringLiteral("the button told «%1»").arg(ScriptedDialogs::instance().messages.join(u'|'));
          ScriptedDialogs::instance().messages.clear();
          QTest::mouseClick(box, Qt::LeftButton);
          TypeKeys(box, QStringLiteral("{Ctrl+A}9x{Tab}"));
          break;
      }
      QCoreApplication::processEvents();
      const bool afterButton = finish == TFinish::ClickFocusButton;
      // The text the message quotes: the one typed, or the «9x» typed after the button.
      const QString toldText = afterButton ? QStringLiteral("9x") : entry.text;
      const bool told = !takes || afterButton;

      if (box->amount() != expected)
        wrong << QStringLiteral("stands for %1, not %2").arg(box->amount().toString(), expected.toString());
      // Told at a save, the box keeps the text for it to be put right; left, it shows the amount.
      const QString shownAtEnd = !takes && finish == TFinish::Save ? entry.text
                                 : takes && !afterButton           ? box->text()
                                                                   : Shown(expected, kind.decimals, kind.blankZero);
      if (box->text() != shownAtEnd) wrong << QStringLiteral("shows «%1», not «%2»").arg(box->text(), shownAtEnd);
      const QStringList messages = ScriptedDialogs::instance().messages;
      // Told on finishing, the message says what the box went back to; told at a save, the box
      // keeps the text.
      const bool toldRight =
          messages.size() == 1 &&
          messages[0].startsWith(QStringLiteral("Το «%1» που γράφτηκε στο πεδίο «Πεδίο δοκιμής» "
                                                "δεν είναι έγκυρο ποσό")
                                     .arg(toldText)) &&
          (finish == TFinish::Save || messages[0].endsWith(QStringLiteral("\nΤο πεδίο έμεινε με το ποσό που είχε, %1.")
                                                               .arg(Shown(expected, kind.decimals, false))));
      if (told ? !toldRight : !messages.isEmpty()) wrong << QStringLiteral("told «%1»").arg(messages.join(u'|'));
      // Enter presses the save, the window's default, once the amount is read.
      const bool saves = finish == TFinish::Save || finish == TFinish::Enter;
      if (saves && saved != (takes ? std::vector<Money>{expected} : std::vector<Money>{}))
        wrong << QStringLiteral("the save stored %1 amounts").arg(saved.size());
      // A button, a shortcut or a menu acts on the amount the entry ended with; told, it does nothing.
      const bool acts = finish >= TFinish::ClickNoFocusButton && finish <= TFinish::Mnemonic;
      if (acted != (acts && takes ? std::vector<Money>{expected} : std::vector<Money>{}))
        wrong << QStringLiteral("a button, shortcut or menu acted %1 times").arg(acted.size());

      ++tally.entries;
      tally.told += told;
      if (!wrong.isEmpty()) {
        ++tally.wrong;
        if (tally.faults.size() < 20)
          tally.faults << QStringLiteral(
                              "%1 workstation, %2, box %3..%4 (%5 decimals%6) holding %7: %8 (%9) then %10: %11")
                              .arg(comma ? "comma" : "point", paste ? "pasted" : "typed", kind.low.toString(),
                                   kind.high.toString())
                              .arg(kind.decimals)
                              .arg(kind.blankZero ? ", zero empty" : "", held.toString(), keys,
                                   QString::fromLatin1(entry.form), QString::fromLatin1(FinishNames[int(finish)]),
                                   wrong.join(QStringLiteral("; ")));
      }
    }
  }
}

}  // namespace amount_entries

TEST(AmountEntries, WhatAPersonTypesOrPastesIsTheAmountMeantOrToldWithTheAmountHeld) {
  using namespace amount_entries;
  const quint32 seed = qEnvironmentVariableIsSet("LUMARIN_AMOUNT_SEED")
                           ? quint32(qEnvironmentVariableIntValue("LUMARIN_AMOUNT_SEED"))
                           : 8220u;
  TTally tally;
  quint32 s = seed;
  for (bool comma : {false, true})
    for (bool paste : {false, true}) EnterAtRandom(comma, paste, s++, 150, tally);
  ScriptedDialogs::instance().reset();
  std::cout << "Amount entries (seed " << seed << "): " << tally.entries << " entries, " << tally.told << " told, "
            << tally.wrong << " wrong\n";
  EXPECT_EQ(tally.wrong, 0) << tally.faults.join(u'\n').toStdString();
}
