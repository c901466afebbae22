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
#include <QMenuBar>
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
  // Shown and active, as the window system makes it; false where it never became active.
  bool ShowActive() {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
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

// Boxes with the rules their windows keep on leaving them, placed in the window: a reduction made
// negative (holding 20.00, zero shown empty), days heard once typed whole and lowered to what fits
// (holding 7), a «from» date the «to» date follows (01/07/26, the «to» 31/07/26).
void PlaceReduction(TEntryWindow& w) {
  TMoneyEdit* e = MakeMoneyEdit(&w.window, QStringLiteral("edEarlyBook"), -Money::fromInt(9999), Money::fromInt(9999));
  e->setBlankZero(true);
  e->setValue(Money::fromInt(20));
  OnEntryFinished(e, &w.window, [e] {
    if (e->holdsAmount() && e->amount() > Money()) e->setValue(-e->amount());
  });
  w.Place(e);
}

void PlaceDays(TEntryWindow& w) {
  QSpinBox* e = MakeSpinEdit(&w.window, QStringLiteral("edDays"), 1, 999, 7);
  ReadWhenTypedWhole(e);
  QObject::connect(e, &QSpinBox::valueChanged, [&w, e](int days) {
    w.heard << QString::number(days);
    if (days > 20) e->setValue(20);
  });
  w.Place(e);
}

void PlaceFromTo(TEntryWindow& w) {
  QDateEdit* from = MakeDateEdit(&w.window, QStringLiteral("dtpFrom"), QStringLiteral("dd/MM/yy"), true);
  QDateEdit* to = MakeDateEdit(&w.window, QStringLiteral("dtpTo"), QStringLiteral("dd/MM/yy"), true);
  from->setDate(QDate(2026, 7, 1));
  to->setDate(QDate(2026, 7, 31));
  OnEntryFinished(from, &w.window, [from, to] { to->setDate(from->date()); });
  w.Place(from);
  w.row->addWidget(to);
  QObject::connect(to, &QDateEdit::dateChanged, [&w](const QDate& d) { w.heard << d.toString("dd/MM/yy"); });
}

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
      {"a reduction made negative as it is left", PlaceReduction, "{Ctrl+A}5", "0", "-50.00", {}, "50", {}},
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
      {"days heard once typed whole, lowered to what fits", PlaceDays, "{Ctrl+A}1", "2", "12", {"12"}, "12", {"12"}},
      {"a «from» date the «to» date follows",
       PlaceFromTo,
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
        ASSERT_TRUE(w.ShowActive());
        EnterByTab(w.box);
        TypeWithGlance(w.box, QString::fromUtf8(kind.before), QString::fromUtf8(kind.after), glance, w.save, [&] {
          EXPECT_EQ(w.finished.join(u'|').toStdString(), "") << "the window acted on a finish that was not hers";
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

// The menu bar taken by her keys is a glance like another window. Entered by Tab (the amount or
// the number selected whole, the date's day), she glances at the menu bar -- Alt then Esc, or Alt
// then her click back in the box -- before her first key or after her keys; then she finishes by
// a click on another field or on the button, Enter or Tab. Or, her keys typed, Alt, and her click
// on another field, the button or a button that takes no focus straight from the menu bar. Each
// case ends as its twin without the glance: her keys over what was selected, the glance writing
// nothing and the window hearing nothing while it lasts, her finish said once and the window's
// rule run on it.
TEST(EntryEnds, TheMenuBarTakenByHerKeysIsAGlanceLikeAnyOther) {
  using namespace entry_ends;
  PointSeparators point;
  TClockPin pinned(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
  // Her keys, typed after the glance or before it (her Tab selected what they go over).
  const TBoxKind kinds[] = {
      {"a reduction made negative as it is left", PlaceReduction, "50", "", "-50.00", {}, "50", {}},
      {"days heard once typed whole, lowered to what fits", PlaceDays, "12", "", "12", {"12"}, "12", {"12"}},
      {"a «from» date the «to» date follows", PlaceFromTo, "15/07/26", "", "15/07/26", {"15/07/26"}, "15/07/26", {}},
  };
  enum class TWhen { None, BeforeKeys, AfterKeys, FinishFromBar };
  const char* const whenNames[] = {"no glance", "the menu bar before her first key", "the menu bar after her keys",
                                   "her finish straight from the menu bar"};
  const auto text = [](const QStringList& l) { return l.join(u'|').toStdString(); };
  for (const TBoxKind& kind : kinds) {
    const QString keys = QString::fromUtf8(kind.before) + QString::fromUtf8(kind.after);
    for (const TWhen when : {TWhen::None, TWhen::BeforeKeys, TWhen::AfterKeys, TWhen::FinishFromBar}) {
      for (const TBarLeft left : {TBarLeft::Esc, TBarLeft::ClickInBox}) {
        // A click back in the box before her keys would put the caret in it: no twin of Tab.
        if (left == TBarLeft::ClickInBox && when != TWhen::AfterKeys) continue;
        for (const TFinish finish :
             {TFinish::ClickField, TFinish::ClickButton, TFinish::Enter, TFinish::Tab, TFinish::ClickNoFocusButton}) {
          // A button that takes no focus leaves her in the box: only straight from the menu bar,
          // and from it only a click finishes as it would have without it.
          const bool keyFinish = finish == TFinish::Enter || finish == TFinish::Tab;
          if (finish == TFinish::ClickNoFocusButton && when != TWhen::None && when != TWhen::FinishFromBar) continue;
          if (when == TWhen::FinishFromBar && keyFinish) continue;
          SCOPED_TRACE(std::string(kind.what) + ", " + whenNames[int(when)] +
                       (left == TBarLeft::Esc ? " (Alt, Esc)" : " (Alt, a click in the box)") + ", finished by " +
                       FinishNames[int(finish)]);
          ScriptedDialogs::instance().messages.clear();
          TEntryWindow w;
          kind.make(w);
          ASSERT_TRUE(w.ShowActive());
          EnterByTab(w.box);
          const QString shownBefore = ShownText(w.box);
          const auto quiet = [&](const QString& shown) {
            return [&w, shown, text] {
              EXPECT_EQ(text(w.finished), "") << "the window acted on a finish that was not hers";
              EXPECT_EQ(text(w.heard), "") << "the window heard a value not finished";
              EXPECT_EQ(ShownText(w.box).toStdString(), shown.toStdString()) << "written into while she was away";
            };
          };
          if (when == TWhen::BeforeKeys) GlanceAtMenuBar(w.box, left, quiet(shownBefore));
          TypeKeys(w.box, keys);
          if (when == TWhen::AfterKeys) GlanceAtMenuBar(w.box, left, quiet(keys));
          if (when == TWhen::FinishFromBar) {
            TypeKeys(w.box, QStringLiteral("{Alt}"));
            ASSERT_TRUE(qobject_cast<QMenuBar*>(QApplication::focusWidget()));
            quiet(keys)();
          }
          Finish(w, finish);
          const bool staying = finish == TFinish::ClickNoFocusButton;
          const std::string shown = (staying ? kind.shownStaying : kind.shownLeft).toStdString();
          EXPECT_EQ(ShownText(w.box).toStdString(), shown);
          EXPECT_EQ(text(w.finished), staying ? "" : shown) << "her finish said once, the rule run on it";
          EXPECT_EQ(text(w.heard), text(staying ? kind.heardStaying : kind.heardLeft));
          const bool acts = staying || finish == TFinish::ClickButton;
          EXPECT_EQ(text(w.acted), acts ? shown : "");
          EXPECT_EQ(text(ScriptedDialogs::instance().messages), "");
        }
      }
    }
  }
  ScriptedDialogs::instance().reset();
}

// Random entries into each kind of the kit's boxes, each with glances away at random places -- before
// a key, between keys, after the last -- of every kind and way back (the menu bar taken by her keys
// too, left by Esc or by a click in the box), and her finish by a random way (Enter, Tab, a click on
// another field or on the window's button, a button that takes no focus, a shortcut, the window's
// button clicked straight into it from another window, or a click on another field or the window's
// button straight from the menu bar holding the keys). What she meant is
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
  const TGlance glances[] = {TGlance::WindowTitleBar, TGlance::WindowClickInBox, TGlance::Box, TGlance::MenuBarByKeys,
                             TGlance::MenuBarClickInBox};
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
    ASSERT_TRUE(w.ShowActive());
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
        const bool click = glance == TGlance::WindowClickInBox || glance == TGlance::MenuBarClickInBox;
        const int place = click ? int(keys.size()) : int(r.bounded(int(keys.size()) + 1));
        at.append({place, glance});
      }
      std::sort(at.begin(), at.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      // The six ways of TFinish, the button straight from another window, or a click on a field or
      // on the button straight from the menu bar.
      const int way = int(r.bounded(8));
      const TFinish fromBar = r.bounded(2) ? TFinish::ClickField : TFinish::ClickButton;
      QStringList glancesAt;
      for (const auto& [place, glance] : at)
        glancesAt << QStringLiteral("%1 after %2 key(s)").arg(QString::fromUtf8(GlanceName(glance))).arg(place);
      const QString entry =
          QStringLiteral("seed %1, entry %2: %3 with glances (%4), finish %5")
              .arg(seed)
              .arg(entries)
              .arg(keys)
              .arg(glancesAt.join(QStringLiteral("; ")))
              .arg(way < 6    ? QString::fromUtf8(FinishNames[way])
                   : way == 6 ? QStringLiteral("a button straight")
                              : QStringLiteral("Alt, then ") + QString::fromUtf8(FinishNames[int(fromBar)]));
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
        const TFinish finish = way == 7 ? fromBar : TFinish(way);
        if (way == 7) {
          TypeKeys(w.box, QStringLiteral("{Alt}"));
          if (!qobject_cast<QMenuBar*>(QApplication::focusWidget())) faults << entry + QStringLiteral(": no menu bar");
          if (w.finished.size() != saidBefore) faults << entry + QStringLiteral(": said as the menu bar took the keys");
        }
        Finish(w, finish);
        leaves = finish != TFinish::ClickNoFocusButton && finish != TFinish::Shortcut;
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
