// Random entries into the whole-number box, as people type them: a number drawn around the box's
// range (past both ends too) and written in one of the forms of the table below -- plain digits,
// leading zeros, the thousands point, every kind of sign, a decimal comma or point, a point out of
// its place, a leading-zero group, letters, an emptied box -- typed key by key (at times with a
// slip put right by the editing keys) or pasted, under the Greek and the English locale, in a box
// that follows the keys and in one that does not, in a window that shows each number it hears
// back into the box or not, and finished by Enter, Tab, a click on another field, a click on a
// button that takes the focus or one that takes none, a shortcut, or the menu bar's entry reached
// by its keys or its mnemonic. The box must show every character, end
// with the number the person meant where it is one of its range (else tell it, naming the field
// and quoting the text, and keep the number held before the entry), and the window must hear no
// number the whole text was not as it stood.
// Seeded: a failure names its entry.
#include "kit/WidgetControls.h"
#include "support/EditingKeys.h"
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
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <vector>

namespace {

// The marks of a locale as people write numbers under it.
struct TMarks {
  const char* name;
  QLocale locale;
  QChar group, decimal;
};

// What a person typed, and what they meant by it: a whole number, or none.
struct TEntry {
  QString text;
  std::optional<qint64> meant;
  const char* form;
};

QString Digits(qint64 n) { return QString::number(n); }

// n written with the thousands point between every three digits, as people group them.
QString Grouped(qint64 n, QChar group) {
  const QString d = Digits(n);
  QString out;
  for (int i = 0; i < d.size(); ++i) {
    if (i > 0 && (d.size() - i) % 3 == 0) out += group;
    out += d[i];
  }
  return out;
}

const QChar TypographicMinus(0x2212);

// The forms people type a number in (n >= 0), each with what it means; kept apart from the box's
// reader on purpose: these are examples of what a person means, not a second reader.
TEntry Write(QRandomGenerator& r, qint64 n, const TMarks& m) {
  const auto someDigits = [&](int count) {
    QString s;
    for (int i = 0; i < count; ++i) s += QChar(u'0' + r.bounded(10));
    return s;
  };
  const QString letters[] = {QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("α"), QStringLiteral("Ω"),
                             QStringLiteral("e")};
  int form = int(r.bounded(30));
  if (form >= 22) form -= 22;  // the forms of a number come up more often than the others
  switch (form) {
    case 0:
    case 1: return {Digits(n), n, "digits"};
    case 2: return {QString(1 + r.bounded(2), u'0') + Digits(n), n, "leading zeros"};
    case 3:
    case 4: return {Grouped(n, m.group), n, "thousands points"};
    case 5: return {u'-' + Digits(n), -n, "minus"};
    case 6: return {TypographicMinus + Digits(n), -n, "typographic minus"};
    case 7: return {TypographicMinus + Grouped(n, m.group), -n, "typographic minus, grouped"};
    case 8: return {u'+' + Digits(n), n, "plus"};
    case 9: return {u' ' + Digits(n) + u' ', n, "blanks around"};
    case 10: return {Digits(n) + m.decimal + someDigits(1 + r.bounded(3)), std::nullopt, "decimal"};
    case 11: return {u'-' + Digits(n) + m.decimal + someDigits(2), std::nullopt, "negative decimal"};
    case 12: return {QStringLiteral("0") + m.group + someDigits(3), std::nullopt, "leading-zero group"};
    case 13: return {Digits(n) + m.group + someDigits(1 + r.bounded(2)), std::nullopt, "point out of place"};
    case 14: return {Digits(n) + m.group + someDigits(4), std::nullopt, "group of four"};
    case 15: return {Digits(n) + m.group, std::nullopt, "point at the end"};
    case 16: return {m.group + someDigits(3), std::nullopt, "point first"};
    case 17: return {Digits(1 + n % 9) + m.group + m.group + someDigits(3), std::nullopt, "two points"};
    case 18: {
      const QString l = letters[r.bounded(int(std::size(letters)))];
      return {r.bounded(2) ? Digits(n) + l : l + Digits(n), std::nullopt, "letters"};
    }
    case 19: {
      const QString signs[] = {QStringLiteral("--"), QStringLiteral("+-"), QStringLiteral("\u2013"),
                               QStringLiteral("\u2212\u2212")};
      return {signs[r.bounded(int(std::size(signs)))] + Digits(n), std::nullopt, "no sign"};
    }
    case 20: return {Digits(n) + u'-', std::nullopt, "sign after"};
    default: return {QString(), std::nullopt, "emptied"};  // 21
  }
}

// A number a box may hear while its text stands: the text is wholly a number, written as the
// forms above write one. Checked on every number the window hears.
std::optional<qint64> WholeAsItStands(const QString& text, QChar group) {
  const QString g = QRegularExpression::escape(QString(group));
  const QRegularExpression whole(QStringLiteral("^\\s*([-+\u2212]?)(\\d+|[1-9]\\d{0,2}(?:%1\\d{3})+)\\s*$").arg(g));
  const QRegularExpressionMatch m = whole.match(text);
  if (!m.hasMatch()) return std::nullopt;
  const qint64 n = m.captured(2).remove(group).toLongLong();
  return m.captured(1).isEmpty() || m.captured(1) == u'+' ? n : -n;
}

struct TBox {
  int low, high;
  bool blankZero;
};

enum class TFinish { Enter, Tab, ClickField, ClickNoFocusButton, Shortcut, MenuKeys, Mnemonic, ClickFocusButton };
const char* const FinishNames[] = {"Enter",
                                   "Tab",
                                   "click on a field",
                                   "click on a button without focus",
                                   "shortcut",
                                   "the menu by its keys",
                                   "the menu by its mnemonic",
                                   "click on a button that takes the focus"};

struct TTally {
  int entries = 0, told = 0, wrong = 0;
  QStringList faults;
};

void EnterAtRandom(const TMarks& marks, bool tracking, bool paste, quint32 seed, int entries, TTally& tally) {
  const QLocale before;
  QLocale::setDefault(marks.locale);
  QRandomGenerator r(seed);
  const TBox boxes[] = {{0, 50, false},      {1, 999999, false}, {-99, 99, false},
                        {1990, 9999, false}, {0, 999, true},     {-99, 99, true}};
  for (const TBox& kind : boxes) {
    // What the window hears and what its buttons see (outliving the window and its connections).
    QList<std::pair<int, QString>> heard;
    std::vector<int> pressed;  // (QList<int>'s == hands memcmp a null pointer when empty)
    QDialog window;
    auto* row = new QHBoxLayout(&window);
    QSpinBox* box = kind.blankZero ? MakeBlankZeroSpinEdit(&window, QStringLiteral("edBox"), kind.low, kind.high)
                                   : MakeSpinEdit(&window, QStringLiteral("edBox"), kind.low, kind.high);
    auto* caption = new QLabel(QStringLiteral("Πεδίο δοκιμής"), &window);
    caption->setBuddy(box);
    box->setKeyboardTracking(tracking);
    auto* other = new QLineEdit(&window);
    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setDefault(true);
    auto* recompute = new QPushButton(QStringLiteral("Επανυπολογισμός"), &window);
    recompute->setAutoDefault(false);
    const TWaysOut ways(window, *row, [&] { pressed.push_back(box->value()); });
    for (QWidget* w : {static_cast<QWidget*>(caption), static_cast<QWidget*>(box), static_cast<QWidget*>(other),
                       static_cast<QWidget*>(ok), static_cast<QWidget*>(recompute), static_cast<QWidget*>(ways.button)})
      row->addWidget(w);
    // A window that shows its model back after each change sets the number it heard into the box.
    bool showsBack = false;
    QObject::connect(box, &QSpinBox::valueChanged, [&](int v) {
      heard.append({v, box->text()});
      if (showsBack) box->setValue(v);
    });
    for (QPushButton* b : {ok, recompute})
      QObject::connect(b, &QAbstractButton::clicked, [&] { pressed.push_back(box->value()); });
    window.show();
    QApplication::setActiveWindow(&window);
    const qint64 span = qint64(kind.high) - kind.low + 1;

    for (int i = 0; i < entries; ++i) {
      // The number: mostly within the range, else past either end, now and then past what a
      // number of the program holds.
      qint64 n = 0;
      switch (r.bounded(7)) {
        case 0: n = kind.high + 1 + r.bounded(qint64(1000)); break;
        case 1: n = kind.low - 1 - r.bounded(qint64(1000)); break;
        case 2: n = r.bounded(qint64(10000000000)); break;
        default: n = kind.low + r.bounded(span);
      }
      TEntry entry = Write(r, std::abs(n), marks);
      if (n < 0 && entry.meant) {  // a number below 0: written with either minus
        const QChar sign = r.bounded(2) ? TypographicMinus : QChar(u'-');
        entry = {sign + (r.bounded(2) ? Digits(-n) : Grouped(-n, marks.group)), n, "below 0"};
      }
      const int held = kind.blankZero && r.bounded(3) == 0 ? 0 : kind.low + int(r.bounded(span));
      const auto finish = TFinish(r.bounded(8));
      showsBack = r.bounded(2);
      const bool empty = entry.text.trimmed().isEmpty();
      const bool whole = entry.meant && *entry.meant >= kind.low && *entry.meant <= kind.high;
      const bool told = !whole && !empty;
      const int expected = whole ? int(*entry.meant) : empty && kind.blankZero ? 0 : held;
      const QString shownAtEnd = kind.blankZero && expected == 0 ? QString() : QString::number(expected);

      box->setValue(held);
      EnterByTab(box);
      heard.clear();
      pressed.clear();
      ScriptedDialogs::instance().messages.clear();
      QStringList wrong;
      QString keys = entry.text;
      if (paste) {
        QGuiApplication::clipboard()->setText(entry.text);
        TypeKeys(box, empty ? QStringLiteral("{Ctrl+A}{Backspace}") : QStringLiteral("{Ctrl+A}{Ctrl+V}"));
      } else {
        keys = QStringLiteral("{Ctrl+A}") + (empty ? QStringLiteral("{Backspace}") : KeysWithEdits(r, entry.text));
        TypeKeys(box, keys);
      }
      if (box->text() != entry.text) wrong << QStringLiteral("shows «%1» before it is finished").arg(box->text());
      // A box that shows 0 as empty stands for 0 while it holds only blanks.
      const auto standsFor = [&](const QString& text) {
        return kind.blankZero && text.trimmed().isEmpty() ? std::optional<qint64>(0)
                                                          : WholeAsItStands(text, marks.group);
      };
      for (const auto& [v, text] : heard)
        if (standsFor(text) != v || !tracking)
          wrong << QStringLiteral("heard %1 while the text was «%2»").arg(v).arg(text);
      switch (finish) {
        case TFinish::Enter: TypeKeys(box, QStringLiteral("{Enter}")); break;
        case TFinish::Tab: TypeKeys(box, QStringLiteral("{Tab}")); break;
        case TFinish::ClickField: QTest::mouseClick(other, Qt::LeftButton); break;
        case TFinish::ClickNoFocusButton: QTest::mouseClick(ways.button, Qt::LeftButton); break;
        case TFinish::ClickFocusButton: QTest::mouseClick(recompute, Qt::LeftButton); break;
        case TFinish::Shortcut: ways.pressShortcut(); break;
        case TFinish::Mnemonic: ways.chooseByMnemonic(); break;
        case TFinish::MenuKeys:
          if (!ways.chooseByKeys(box)) wrong << QStringLiteral("the focus went to neither the menu bar nor the box");
          break;
      }
      QCoreApplication::processEvents();

      if (box->value() != expected) wrong << QStringLiteral("holds %1, not %2").arg(box->value()).arg(expected);
      if (box->text() != shownAtEnd) wrong << QStringLiteral("shows «%1», not «%2»").arg(box->text(), shownAtEnd);
      if (!heard.isEmpty() && heard.last().first != box->value())
        wrong << QStringLiteral("the window heard %1 last").arg(heard.last().first);
      const QStringList messages = ScriptedDialogs::instance().messages;
      if (told) {
        const QString message =
            QStringLiteral(
                "Το «%1» που γράφτηκε στο πεδίο «Πεδίο δοκιμής» δεν είναι ακέραιος αριθμός από %2 έως %3.\n"
                "Το πεδίο έμεινε με τον αριθμό που είχε, %4.")
                .arg(entry.text)
                .arg(kind.low)
                .arg(kind.high)
                .arg(held);
        if (messages != QStringList{message}) wrong << QStringLiteral("told «%1»").arg(messages.join(u'|'));
      } else if (!messages.isEmpty()) {
        wrong << QStringLiteral("told «%1»").arg(messages.join(u'|'));
      }
      // A button or a shortcut acts on the number the entry ended with; one that was told does
      // nothing, as an Enter told presses no default button. A button that takes the focus has
      // finished the entry as the focus came to it, and acts on the number the box then holds.
      const bool acts = finish == TFinish::Enter || finish == TFinish::ClickNoFocusButton ||
                        finish == TFinish::Shortcut || finish == TFinish::MenuKeys || finish == TFinish::Mnemonic;
      const std::vector<int> shouldPress =
          (acts && !told) || finish == TFinish::ClickFocusButton ? std::vector<int>{expected} : std::vector<int>{};
      if (pressed != shouldPress) {
        QStringList seen;
        for (int v : pressed) seen << QString::number(v);
        wrong << QStringLiteral("the window's button or entry saw [%1]").arg(seen.join(u','));
      }

      ++tally.entries;
      tally.told += told;
      if (!wrong.isEmpty()) {
        ++tally.wrong;
        if (tally.faults.size() < 20)
          tally.faults << QStringLiteral("%1, tracking %2, %3%12, box %4..%5%6 holding %7: «%8» (%9) then %10: %11")
                              .arg(QString::fromLatin1(marks.name), tracking ? "on" : "off", paste ? "pasted" : "typed")
                              .arg(kind.low)
                              .arg(kind.high)
                              .arg(kind.blankZero ? " blank zero" : "")
                              .arg(held)
                              .arg(keys, QString::fromLatin1(entry.form), QString::fromLatin1(FinishNames[int(finish)]),
                                   wrong.join(QStringLiteral("; ")),
                                   showsBack ? QStringLiteral(", shown back") : QString());
      }
    }
  }
  QLocale::setDefault(before);
}

}  // namespace

TEST(NumberEntries, WhatAPersonTypesIsTheNumberMeantOrToldWithTheNumberHeld) {
  const quint32 seed = qEnvironmentVariableIsSet("LUMARIN_NUMBER_SEED")
                           ? quint32(qEnvironmentVariableIntValue("LUMARIN_NUMBER_SEED"))
                           : 7720u;
  const TMarks locales[] = {{"Greek", QLocale(QLocale::Greek, QLocale::Greece), u'.', u','},
                            {"English", QLocale(QLocale::English, QLocale::UnitedStates), u',', u'.'}};
  for (const TMarks& m : locales) ASSERT_EQ(m.locale.groupSeparator(), QString(m.group)) << m.name;
  TTally tally;
  quint32 s = seed;
  for (const TMarks& m : locales)
    for (bool tracking : {true, false})
      for (bool paste : {false, true}) EnterAtRandom(m, tracking, paste, s++, 100, tally);
  ScriptedDialogs::instance().reset();
  std::cout << "Number entries (seed " << seed << "): " << tally.entries << " entries, " << tally.told << " told, "
            << tally.wrong << " wrong\n";
  EXPECT_EQ(tally.wrong, 0) << tally.faults.join(u'\n').toStdString();
}
