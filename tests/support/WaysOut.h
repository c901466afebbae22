#pragma once
// The ways out of an entry that take no focus, put into a test window beside the box: a tool
// button, a shortcut (F5) and a menu bar's entry that the keys reach (Alt, Down, Enter, or the
// mnemonic Alt+Λ and Enter), each calling `acts`.
#include "support/TypeKeys.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <functional>

struct TWaysOut {
  QToolButton* button;
  QMenuBar* bar;

  TWaysOut(QWidget& window, QBoxLayout& row, const std::function<void()>& acts) {
    button = new QToolButton(&window);
    button->setText(QStringLiteral("Ανανέωση"));
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QToolButton::clicked, acts);
    auto* shortcut = new QAction(QStringLiteral("Ανανέωση"), &window);
    shortcut->setShortcut(QKeySequence(Qt::Key_F5));
    window.addAction(shortcut);
    bar = new QMenuBar(&window);
    row.setMenuBar(bar);
    QAction* entry = bar->addMenu(QStringLiteral("&Λίστα"))->addAction(QStringLiteral("Ανανέωση"));
    for (QAction* a : {shortcut, entry}) QObject::connect(a, &QAction::triggered, acts);
  }
  void pressShortcut() const { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5); }
  // Alt+Λ, the menu's mnemonic, then Enter on its entry where the menu opened.
  void chooseByMnemonic() const {
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(0x39B), QStringLiteral("λ"),
                        Qt::AltModifier);
    QCoreApplication::processEvents();
    if (QWidget* menu = QApplication::activePopupWidget()) TypeKeys(menu, QStringLiteral("{Enter}"));
  }
  // Alt, Down, Enter. Told as the entry is chosen, the menu bar gives the keys back to the box:
  // a person's next keys would go to the message box. False: the focus went to neither.
  bool chooseByKeys(QWidget* box) const {
    TypeKeys(box, QStringLiteral("{Alt}"));
    if (QApplication::focusWidget() == bar) TypeKeys(box, QStringLiteral("{Down}{Enter}"));
    else if (QApplication::focusWidget() != box) return false;
    return true;
  }
};
