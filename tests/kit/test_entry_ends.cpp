// A box's entry ends only when the person ends it. Another window activated in the middle of what
// she types or after it -- she clicks on another program's window and comes back --, a box of the
// program or the menu bar taken by its keys end nothing: the box shows what she typed, says no
// finish and its window hears no value, so that a window's
// rule on leaving the box (a reduction made negative, persons put right, days lowered to fit, a
// "to" date following its "from", a date kept from the future) never writes into an entry under
// way. Her own finish -- Enter, Tab, a click on another field, on a button that takes the focus or
// on one that takes none, a shortcut -- ends it, the ways that leave the box say her finish once,
// and what a button or a shortcut then acts on is what the box shows. Every box kind is typed
// with each glance away and without one; all end alike.
#include "kit/WidgetControls.h"
#include "kit/WidgetEntryFinish.h"
#include "kit/WidgetMoneyEdit.h"
#include "platform/core/Clock.h"
#include "support/AnotherWindow.h"
#include "support/PointSeparators.h"
#include "support/ScriptedDialogs.h"
#include "support/TypeKeys.h"
#include "support/WaysOut.h"

#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>

namespace entry_ends {

// A window as the program's windows are: a caption, the box, another field, a button that takes
// the focus, and the ways out that take none (a tool button, the shortcut F5, a menu). The
// window's rule runs on the box's finish (or on the value it hears); what it heard and what its
// buttons acted on are kept as the box showed them.
struct TEntryWindow {
  // Before the window: they outlive it, for what its boxes say while it goes.
  QStringList finished;  // the box's text after each finish the window acted on
  QStringList heard;     // values the window heard
  QStringList acted;     // the box's text when a button or the shortcut acted
  QWidget window;
  QHBoxLayout* row = new QHBoxLayout(&window);
  QWidget* box = nullptr;
  QLineEdit* other = new QLineEdit(&window);
  QPushButton* save = new QPushButton(QStringLiteral("Αλλαγή"), &window);
  TWaysOut ways{window, *row, [this] { acted << ShownText(box); }};

  // The box in its row, its window's rule connected already: what the box shows after each
  // finish, once the rule ran, is kept.
  void Place(QWidget* b) {
    box = b;
    auto* caption = new QLabel(QStringLiteral("Πεδίο"), &window);
    caption->setBuddy(b);
    for (QWidget* w : {static_cast<QWidget*>(caption), b, static_cast<QWidget*>(other), static_cast<QWidget*>(save),
                       static_cast<QWidget*>(ways.button)})
      row->addWidget(w);
    QObject::connect(save, &QPushButton::clicked, [this] { acted << ShownText(box); });
    OnEntryFinished(b, &window, [this] { finished << ShownText(box); });
  }
};

// A kind of box, with the rule its window keeps on leaving it, the keys typed before and after the
// other window, and what the box shows and the window heard once she ended the entry: by leaving
// the box (or Enter), and by a way out that leaves her in it.
struct TBoxKind {
  const char* what;
  std::function<void(TEntryWindow&)> make;
  const char* before;
  const char* after;
  QString shownLeft;
  QStringList heardLeft;
  QString shownStaying;
  QStringList heardStaying;
};

enum class TFinish { Enter, Tab, ClickField, ClickButton, ClickNoFocusButton, Shortcut };
const char* const FinishNames[] = {"Enter",
                                   "Tab",
                                   "a click on another field",
                                   "a click on a button that takes the focus",
                                   "a click on a button that takes none",
                                   "a shortcut"};

void Finish(TEntryWindow& w, TFinish how) {
  switch (how) {
    case TFinish::Enter: TypeKeys(w.box, QStringLiteral("{Enter}")); break;
    case TFinish::Tab: TypeKeys(w.box, QStringLiteral("{Tab}")); break;
    case TFinish::ClickField: QTest::mouseClick(w.other, Qt::LeftButton); break;
    case TFinish::ClickButton: QTest::mouseClick(w.save, Qt::LeftButton); break;
    case TFinish::ClickNoFocusButton: QTest::mouseClick(w.ways.button, Qt::LeftButton); break;
    case TFinish::Shortcut: w.ways.pressShortcut(); break;
  }
  QCoreApplication::processEvents();
}

}  // namespace entry_ends

TEST(EntryEnds, OnlyHerFinishEndsABoxsEntryAndTheWindowActsOnWhatItShowsThen) {
  using namespace entry_ends;
  PointSeparators point;
  TClockPin pinned(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
  const TBoxKind kinds[] = {
      {"a reduction made negative as it is left",
       [](TEntryWindow& w) {
         TMoneyEdit* e =
             MakeMoneyEdit(&w.window, QStringLiteral("edEarlyBook"), -Money::fromInt(9999), Money::fromInt(9999));
         e->setBlankZero(true);
         OnEntryFinished(e, &w.window, [e] {
           if (e->holdsAmount() && e->amount() > Money()) e->setValue(-e->amount());
         });
         w.Place(e);
       },
       "{Ctrl+A}5",
       "0",
       "-50.00",
       {},
       "50",
       {}},
      {"persons, one adult where none is left",
       [](TEntryWindow& w) {
         QSpinBox* e = MakeSpinEdit(&w.window, QStringLiteral("edPax"), 0, 6, 2);
         OnEntryFinished(e, &w.window, [e] {
           if (e->value() == 0) e->setValue(1);
         });
         w.Place(e);
       },
       "{Ctrl+A}0",
       "3",
       "3",
       {},
       "3",
       {}},
      {"days heard once typed whole, lowered to what fits",
       [](TEntryWindow& w) {
         QSpinBox* e = MakeSpinEdit(&w.window, QStringLiteral("edDays"), 1, 999, 7);
         ReadWhenTypedWhole(e);
         QObject::connect(e, &QSpinBox::valueChanged, [&w, e](int days) {
           w.heard << QString::number(days);
           if (days > 20) e->setValue(20);
         });
         w.Place(e);
       },
       "{Ctrl+A}1",
       "2",
       "12",
       {"12"},
       "12",
       {"12"}},
      {"a «from» date the «to» date follows",
       [](TEntryWindow& w) {
         QDateEdit* from = MakeDateEdit(&w.window, QStringLiteral("dtpFrom"), QStringLiteral("dd/MM/yy"), true);
         QDateEdit* to = MakeDateEdit(&w.window, QStringLiteral("dtpTo"), QStringLiteral("dd/MM/yy"), true);
         from->setDate(QDate(2026, 7, 1));
         to->setDate(QDate(2026, 7, 31));
         OnEntryFinished(from, &w.window, [from, to] { to->setDate(from->date()); });
         w.Place(from);
         w.row->addWidget(to);
         QObject::connect(to, &QDateEdit::dateChanged, [&w](const QDate& d) { w.heard << d.toString("dd/MM/yy"); });
       },
       "{Ctrl+A}15/07",
       "/26",
       "15/07/26",
       {"15/07/26"},
       "15/07/26",
       {}},
      {"a date kept from the future as it is left",
       [](TEntryWindow& w) {
         QDateEdit* e = MakeDateEdit(&w.window, QStringLiteral("dtpDate"));
         e->setDate(QDate(2026, 12, 16));
         OnEntryFinished(e, &w.window, [e] { e->setDate(std::min(e->date(), Today())); });
         w.Place(e);
       },
       "{Ctrl+A}02/1",
       "2/26",
       "02/12/26",
       {},
       "02/12/26",
       {}},
  };
  for (const TBoxKind& kind : kinds) {
    for (int f = 0; f < int(std::size(FinishNames)); ++f) {
      for (const TGlance glance : Glances) {
        const auto finish = TFinish(f);
        if (glance == TGlance::WindowButton && finish != TFinish::ClickButton) continue;  // the click is her finish
        SCOPED_TRACE(std::string(kind.what) + ", finished by " + FinishNames[f] + ", " + GlanceName(glance));
        ScriptedDialogs::instance().messages.clear();
        TEntryWindow w;
        kind.make(w);
        w.window.show();
        w.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
        EnterByTab(w.box);
        TypeWithGlance(w.box, QString::fromUtf8(kind.before), QString::fromUtf8(kind.after), glance, w.save, [&] {
          EXPECT_EQ(w.finished.join(u'|').toStdString(), "") << "the window acted on a finish that was not hers";
          // The menu bar taken by its keys ends the entry, and leaves her in the box.
          if (glance != TGlance::MenuBarByKeys)
            EXPECT_EQ(w.heard.join(u'|').toStdString(), "") << "the window heard a value not finished";
        });
        if (glance != TGlance::WindowButton) Finish(w, finish);
        // A button that takes no focus and a shortcut end the entry and act on it, and leave her in
        // the box: the window's rule on leaving it waits for her to leave it.
        const bool staying = finish == TFinish::ClickNoFocusButton || finish == TFinish::Shortcut;
        const QString shown = staying ? kind.shownStaying : kind.shownLeft;
        const auto text = [](const QStringList& l) { return l.join(u'|').toStdString(); };
        EXPECT_EQ(ShownText(w.box).toStdString(), shown.toStdString());
        EXPECT_EQ(text(w.finished), staying ? "" : shown.toStdString()) << "the window acts on her finish only";
        EXPECT_EQ(text(w.heard), text(staying ? kind.heardStaying : kind.heardLeft));
        const bool acts = staying || finish == TFinish::ClickButton;
        EXPECT_EQ(text(w.acted), acts ? shown.toStdString() : "");
        EXPECT_EQ(text(ScriptedDialogs::instance().messages), "");
      }
    }
  }
  ScriptedDialogs::instance().reset();
}

// Random entries into each kind of the kit's boxes, each with glances away at random places -- before
// a key, between keys, after the last -- of every kind and way back, and her finish by a random way
// (Enter, Tab, a click on another field or on the window's button, a button that takes no focus, a
// shortcut, or the window's button clicked straight into it from another window). What she meant is
// written here apart from the boxes: a number of digits, an amount, a date of day, month and year;
// and her finish is said once where it leaves the box or is Enter, never where it leaves her in it,
// never while she is away. Seeded: a failure names its entry.
TEST(EntryEnds, AfterAnyGlanceAwayHerFinishIsSaidExactlyOnceAtHerFinish) {
  using namespace entry_ends;
  PointSeparators point;
  TClockPin pinned(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
  const quint32 seed = qEnvironmentVariableIsSet("LUMARIN_GLANCE_SEED")
                           ? quint32(qEnvironmentVariableIntValue("LUMARIN_GLANCE_SEED"))
                           : 1031u;
  QRandomGenerator r(seed);
  // The menu bar taken by its keys ends the entry: the table above has it.
  const TGlance glances[] = {TGlance::WindowTitleBar, TGlance::WindowClickInBox, TGlance::Box};
  enum TKind { Amount, Number, Date };
  int entries = 0;
  QStringList faults;
  for (int trial = 0; trial < 60; ++trial) {
    const auto kind = TKind(r.bounded(3));
    TEntryWindow w;
    TMoneyEdit* amount = nullptr;
    QSpinBox* number = nullptr;
    QDateEdit* date = nullptr;
    if (kind == Amount)
      w.Place(amount = MakeMoneyEdit(&w.window, QStringLiteral("edAmount"), Money(), Money::fromInt(9999)));
    if (kind == Number) w.Place(number = MakeSpinEdit(&w.window, QStringLiteral("edCount"), 0, 999, 1));
    if (kind == Date) w.Place(date = MakeDateEdit(&w.window, QStringLiteral("dtpDate")));
    w.window.show();
    w.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    ClickInto(w.box);
    for (int round = 0; round < 3; ++round, ++entries) {
      // What she means, and the keys for it.
      const int n = kind == Date ? 0 : int(r.bounded(kind == Amount ? 10000 : 1000));
      const QDate meant = QDate(2020, 1, 1).addDays(r.bounded(3000));
      const QString keys = kind == Date ? meant.toString(QStringLiteral("dd/MM/yy")) : QString::number(n);
      // The glances: at random places of the keys, at most two.
      QList<std::pair<int, TGlance>> at;
      for (int g = int(r.bounded(3)); g > 0; --g) {
        const TGlance glance = glances[r.bounded(int(std::size(glances)))];
        // A click in the box places the caret: only after her last key.
        const int place = glance == TGlance::WindowClickInBox ? int(keys.size()) : int(r.bounded(int(keys.size()) + 1));
        at.append({place, glance});
      }
      std::sort(at.begin(), at.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      const int way = int(r.bounded(7));  // the six ways of TFinish, or the button straight
      const QString entry =
          QStringLiteral("seed %1, entry %2: %3 with %4 glance(s), finish %5")
              .arg(seed)
              .arg(entries)
              .arg(keys)
              .arg(at.size())
              .arg(way < 6 ? QString::fromUtf8(FinishNames[way]) : QStringLiteral("a button straight"));
      SCOPED_TRACE(entry.toStdString());
      const qsizetype saidBefore = w.finished.size();
      TypeKeys(w.box, QStringLiteral("{Ctrl+A}"));
      int typed = 0;
      for (const auto& [place, glance] : at) {
        TypeWithGlance(w.box, keys.mid(typed, place - typed), QString(), glance, nullptr);
        typed = place;
      }
      TypeKeys(w.box, keys.mid(typed));
      if (w.finished.size() != saidBefore) faults << entry + QStringLiteral(": said while she was away or typing");
      bool leaves = true;
      if (way == 6) {
        TypeWithGlance(w.box, QString(), QString(), TGlance::WindowButton, w.save);
      } else {
        Finish(w, TFinish(way));
        leaves = TFinish(way) != TFinish::ClickNoFocusButton && TFinish(way) != TFinish::Shortcut;
      }
      const qsizetype said = w.finished.size() - saidBefore;
      if (said != (leaves ? 1 : 0)) faults << entry + QStringLiteral(": her finish said %1 time(s)").arg(said);
      const bool read = kind == Amount   ? amount->amount() == Money::fromInt(n)
                        : kind == Number ? number->value() == n
                                         : date->date() == meant;
      if (!read) faults << entry + QStringLiteral(": read as %1").arg(ShownText(w.box));
      if (!ScriptedDialogs::instance().messages.isEmpty())
        faults << entry + QStringLiteral(": told ") + ScriptedDialogs::instance().messages.join(u'|');
      ScriptedDialogs::instance().messages.clear();
      if (leaves) ClickInto(w.box);
    }
  }
  ScriptedDialogs::instance().reset();
  std::cout << "Glance entries (seed " << seed << "): " << entries << " entries, " << faults.size() << " wrong\n";
  EXPECT_EQ(faults.size(), 0) << faults.join(u'\n').toStdString();
}
