// A box's entry ends only when the person ends it. Another window activated in the middle of what
// she types -- she clicks on another program's window and comes back -- ends nothing: the box
// shows what she typed, says no editingFinished and its window hears no value, so that a window's
// rule on leaving the box (a reduction made negative, persons put right, days lowered to fit, a
// "to" date following its "from", a date kept from the future) never writes into an entry under
// way. Her own finish -- Enter, Tab, a click on another field, on a button that takes the focus or
// on one that takes none, a shortcut -- ends it, the ways that leave the box say editingFinished
// once, and what a button or a shortcut then acts on is what the box shows. Every box kind is
// typed with the other window between two keys and without it; both end alike.
#include "kit/WidgetControls.h"
#include "kit/WidgetMoneyEdit.h"
#include "platform/core/Clock.h"
#include "support/AnotherWindow.h"
#include "support/PointSeparators.h"
#include "support/ScriptedDialogs.h"
#include "support/TypeKeys.h"
#include "support/WaysOut.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace entry_ends {

// A window as the program's windows are: a caption, the box, another field, a button that takes
// the focus, and the ways out that take none (a tool button, the shortcut F5, a menu). The
// window's rule runs on the box's editingFinished (or on the value it hears); what it heard and
// what its buttons acted on are kept as the box showed them.
struct TEntryWindow {
  // Before the window: they outlive it, for what its boxes say while it goes.
  QStringList finished;  // the box's text after each editingFinished the window acted on
  QStringList heard;     // values the window heard
  QStringList acted;     // the box's text when a button or the shortcut acted
  QWidget window;
  QHBoxLayout* row = new QHBoxLayout(&window);
  QWidget* box = nullptr;
  QLineEdit* other = new QLineEdit(&window);
  QPushButton* save = new QPushButton(QStringLiteral("Αλλαγή"), &window);
  TWaysOut ways{window, *row, [this] { acted << ShownText(box); }};

  // The box in its row, its window's rule connected already: what the box shows after each
  // editingFinished, once the rule ran, is kept.
  void Place(QWidget* b) {
    box = b;
    auto* caption = new QLabel(QStringLiteral("Πεδίο"), &window);
    caption->setBuddy(b);
    for (QWidget* w : {static_cast<QWidget*>(caption), b, static_cast<QWidget*>(other), static_cast<QWidget*>(save),
                       static_cast<QWidget*>(ways.button)})
      row->addWidget(w);
    QObject::connect(save, &QPushButton::clicked, [this] { acted << ShownText(box); });
    const auto keep = [this] { finished << ShownText(box); };
    if (auto* line = qobject_cast<QLineEdit*>(b)) QObject::connect(line, &QLineEdit::editingFinished, keep);
    else QObject::connect(qobject_cast<QAbstractSpinBox*>(b), &QAbstractSpinBox::editingFinished, keep);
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
         QObject::connect(e, &QLineEdit::editingFinished, [e] {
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
         QObject::connect(e, &QSpinBox::editingFinished, [e] {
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
         QObject::connect(from, &QDateEdit::editingFinished, [from, to] { to->setDate(from->date()); });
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
         QObject::connect(e, &QDateEdit::editingFinished, [e] { e->setDate(std::min(e->date(), Today())); });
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
      for (const bool away : {true, false}) {
        const auto finish = TFinish(f);
        SCOPED_TRACE(std::string(kind.what) + ", finished by " + FinishNames[f] +
                     (away ? ", another window between the keys" : ", typed at once"));
        ScriptedDialogs::instance().messages.clear();
        TEntryWindow w;
        kind.make(w);
        w.window.show();
        w.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
        EnterByTab(w.box);
        TypeWithAnotherWindowBetween(w.box, QString::fromUtf8(kind.before), QString::fromUtf8(kind.after), away, [&] {
          EXPECT_EQ(w.finished.join(u'|').toStdString(), "") << "the window acted on a finish that was not hers";
          EXPECT_EQ(w.heard.join(u'|').toStdString(), "") << "the window heard a value not finished";
        });
        Finish(w, finish);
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
