#include "platform/ui/WidgetScreenFit.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

void FitWindowOnScreen(QWidget* window) {
  if (!window || !window->isWindow()) return;
  if (window->windowType() != Qt::Window && window->windowType() != Qt::Dialog) return;  // pop-ups, tips
  if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect free = screen->availableGeometry();
  // The window system's frame (title bar, borders) counts too, once it is known.
  const QRect inner = window->geometry();
  const QRect outer = window->frameGeometry();
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                       outer.bottom() - inner.bottom());
  const QSize room = free.size().shrunkBy(frame);
  // A window that keeps to its layout's preferred size (SetFixedSize) cannot shrink below it: where
  // the screen is smaller, it keeps to the layout's minimum instead, and its controls share the room.
  if (QLayout* layout = window->layout(); layout && layout->sizeConstraint() == QLayout::SetFixedSize &&
                                          (inner.width() > room.width() || inner.height() > room.height())) {
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    layout->activate();
  }
  const QSize size = inner.size().boundedTo(room).expandedTo(window->minimumSize());
  if (size != inner.size()) window->resize(size);
  // Only a position the program chose is moved; the window system places the others itself. Qt
  // places a dialog over its parent before the dialog's showing work, which may widen it past
  // the screen's edge: that position counts as the program's.
  const bool placedByQt = qobject_cast<QDialog*>(window) && window->parentWidget();
  if (!window->testAttribute(Qt::WA_Moved) && !placedByQt) return;
  QRect wanted(window->frameGeometry().topLeft(), size.grownBy(frame));
  if (wanted.right() > free.right()) wanted.moveRight(free.right());
  if (wanted.bottom() > free.bottom()) wanted.moveBottom(free.bottom());
  if (wanted.left() < free.left()) wanted.moveLeft(free.left());
  if (wanted.top() < free.top()) wanted.moveTop(free.top());
  if (wanted.topLeft() != window->frameGeometry().topLeft()) window->move(wanted.topLeft());
}
