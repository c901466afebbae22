#pragma once
// Another window takes the activation in the middle of what a person types, as the window system
// gives it: the platform reports the other window active (offscreen as on a screen), the
// program's window loses it and the focus with it, and gets both back the same way once she
// comes back. For the person it is another program's window she clicked on and then left.
#include "support/TypeKeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

class TAnotherWindow {
public:
  TAnotherWindow() {
    other_.setWindowTitle(QStringLiteral("Άλλο πρόγραμμα"));
    other_.resize(240, 120);
  }
  // The other window active; false where the platform never reported it.
  bool Take() {
    other_.show();
    other_.activateWindow();
    return QTest::qWaitForWindowActive(&other_) && QApplication::activeWindow() == &other_;
  }
  // Back in `window`, active again, and the other one gone.
  bool GiveBack(QWidget* window) {
    window->activateWindow();
    const bool back = QTest::qWaitForWindowActive(window);
    other_.hide();
    return back && QApplication::activeWindow() == window;
  }

private:
  QWidget other_;
};

// The text a box shows: a text box's own, a spin box's or a date field's line.
inline QString ShownText(QWidget* box) {
  if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
  return box->findChild<QLineEdit*>()->text();
}

// Keys typed into a box that has the focus, `before`, then, with `away`, another window activated
// and left again, then `after`. While she is away the box must show what she typed and `whileAway`
// checks the rest of the window; she comes back to the box.
inline void TypeWithAnotherWindowBetween(QWidget* box, const QString& before, const QString& after, bool away,
                                         const std::function<void()>& whileAway = {}) {
  TypeKeys(box, before);
  if (away) {
    const QString typed = ShownText(box);
    TAnotherWindow other;
    ASSERT_TRUE(other.Take());
    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(ShownText(box).toStdString(), typed.toStdString()) << "written into while she was away";
    if (whileAway) whileAway();
    ASSERT_TRUE(other.GiveBack(box->window()));
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(ShownText(box).toStdString(), typed.toStdString());
  }
  TypeKeys(box, after);
}

// A glance away from a box, and how she comes back: nowhere (the control), another window between
// two keys, or, the whole entry typed, another program's window (back by its title bar, by a click
// in the box, or by a click on the window's button straight into it while inactive, which is her
// finish), a box of the program she answers, or the window's menu bar taken by its keys and left.
// MenuBarClickInBox (the menu bar taken by its keys, left by a click in the box) only in a window
// with a menu bar, as MenuBarByKeys.
enum class TGlance {
  None,
  BetweenKeys,
  WindowTitleBar,
  WindowClickInBox,
  WindowButton,
  Box,
  MenuBarByKeys,
  MenuBarClickInBox
};
inline constexpr TGlance Glances[] = {
    TGlance::None,         TGlance::BetweenKeys, TGlance::WindowTitleBar, TGlance::WindowClickInBox,
    TGlance::WindowButton, TGlance::Box,         TGlance::MenuBarByKeys};
inline const char* GlanceName(TGlance glance) {
  const char* const names[] = {"typed at once",
                               "another window between the keys",
                               "typed whole, another window, back by the title bar",
                               "typed whole, another window, back by a click in the box",
                               "typed whole, another window, the window's button clicked straight into it",
                               "typed whole, a box of the program answered",
                               "typed whole, the menu bar taken by its keys and left",
                               "typed whole, the menu bar taken by its keys, back by a click in the box"};
  return names[int(glance)];
}

// The window's menu bar taken by her keys (Alt pressed and released, as a person does: Qt's menu
// bar takes the keys from the box), `whileAway` checking the window while it holds them, and left
// again: by Esc, or by her click back in the box, after what she typed, where she left the caret.
enum class TBarLeft { Esc, ClickInBox };
inline void GlanceAtMenuBar(QWidget* box, TBarLeft left, const std::function<void()>& whileAway = {}) {
  ASSERT_NE(box->window()->findChild<QMenuBar*>(), nullptr);
  TypeKeys(box, QStringLiteral("{Alt}"));
  ASSERT_TRUE(qobject_cast<QMenuBar*>(QApplication::focusWidget()));
  if (whileAway) whileAway();
  if (left == TBarLeft::Esc) {
    TypeKeys(box, QStringLiteral("{Esc}"));
  } else {
    QWidget* line = qobject_cast<QLineEdit*>(box) ? box : box->findChild<QLineEdit*>();
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() - 3, line->height() / 2));
  }
  ASSERT_TRUE(box->hasFocus());
}

// Types `before` and `after` into the box that has the focus with the glance between or after
// them; with WindowButton, `button` is pressed while the window is inactive, the window is
// activated as the window system does on that click, and the button is released: her finish.
// While she is away the box shows what she typed and `whileAway` checks the rest of the window.
inline void TypeWithGlance(QWidget* box, const QString& before, const QString& after, TGlance glance, QWidget* button,
                           const std::function<void()>& whileAway = {}) {
  if (glance == TGlance::None || glance == TGlance::BetweenKeys) {
    TypeWithAnotherWindowBetween(box, before, after, glance == TGlance::BetweenKeys, whileAway);
    return;
  }
  TypeKeys(box, before + after);
  const QString typed = ShownText(box);
  QWidget* window = box->window();
  const auto away = [&] {
    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(ShownText(box).toStdString(), typed.toStdString()) << "written into while she was away";
    if (whileAway) whileAway();
  };
  QWidget* line = qobject_cast<QLineEdit*>(box) ? box : box->findChild<QLineEdit*>();
  switch (glance) {
    case TGlance::Box: {
      // A box of the program over the window, its button taking the focus, answered.
      QDialog other(window);
      other.setWindowTitle(QStringLiteral("Υπενθύμιση"));
      auto* ok = new QPushButton(QStringLiteral("OK"), &other);
      QObject::connect(ok, &QPushButton::clicked, &other, &QDialog::accept);
      other.setWindowModality(Qt::WindowModal);
      other.show();
      other.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
      ok->setFocus();
      ASSERT_TRUE(QTest::qWaitFor([&] { return ok->hasFocus(); }, 2000));
      away();
      QTest::mouseClick(ok, Qt::LeftButton);
      window->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(window));
      break;
    }
    case TGlance::MenuBarByKeys:
    case TGlance::MenuBarClickInBox:
      GlanceAtMenuBar(box, glance == TGlance::MenuBarByKeys ? TBarLeft::Esc : TBarLeft::ClickInBox, away);
      break;
    default: {
      TAnotherWindow other;
      ASSERT_TRUE(other.Take());
      away();
      QWidget* clicked = glance == TGlance::WindowClickInBox ? line
                         : glance == TGlance::WindowButton   ? button
                                                             : nullptr;
      // A click in the box lands after what she typed, where she left the caret.
      const QPoint at = clicked == line ? QPoint(line->width() - 3, line->height() / 2) : QPoint();
      if (clicked) QTest::mousePress(clicked, Qt::LeftButton, {}, at);
      ASSERT_TRUE(other.GiveBack(window));
      if (clicked) QTest::mouseRelease(clicked, Qt::LeftButton, {}, at);
      QCoreApplication::processEvents();
      if (glance == TGlance::WindowButton) return;
    }
  }
  ASSERT_TRUE(box->hasFocus());
  EXPECT_EQ(ShownText(box).toStdString(), typed.toStdString());
}

// The ways a person ends what she typed in a box of a window: Enter, Tab, a click on a place of the
// window that takes no focus (a caption, a total), a click on the window's button.
enum class TFinishWay { Enter, Tab, ClickElsewhere, Button };
inline constexpr TFinishWay FinishWays[] = {TFinishWay::Enter, TFinishWay::Tab, TFinishWay::ClickElsewhere,
                                            TFinishWay::Button};
inline const char* FinishWayName(TFinishWay way) {
  const char* const names[] = {"Enter", "Tab", "a click elsewhere in the window", "a click on the window's button"};
  return names[int(way)];
}

// The box's window active as the window system makes it, and the box entered by a click.
inline void ClickInto(QWidget* box) {
  box->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
  QWidget* line = qobject_cast<QLineEdit*>(box) ? box : box->findChild<QLineEdit*>();
  QTest::mouseClick(line, Qt::LeftButton);
  ASSERT_TRUE(box->hasFocus());
}

inline void FinishTyping(QWidget* box, TFinishWay way, QWidget* elsewhere, QWidget* button) {
  switch (way) {
    case TFinishWay::Enter: TypeKeys(box, QStringLiteral("{Enter}")); break;
    case TFinishWay::Tab: TypeKeys(box, QStringLiteral("{Tab}")); break;
    case TFinishWay::ClickElsewhere: QTest::mouseClick(elsewhere, Qt::LeftButton); break;
    case TFinishWay::Button: QTest::mouseClick(button, Qt::LeftButton); break;
  }
  QCoreApplication::processEvents();
}
