#pragma once
// Another window takes the activation in the middle of what a person types, as the window system
// gives it: the platform reports the other window active (offscreen as on a screen), the
// program's window loses it and the focus with it, and gets both back the same way once she
// comes back. For the person it is another program's window she clicked on and then left.
#include "support/TypeKeys.h"

#include <QApplication>
#include <QLineEdit>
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
