#include "platform/ui/WidgetScreenFit.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

namespace {
// The frame a window was last fitted with, and whether it is to stand at the top of the screen.
const char* const FittedFrame = "lumarinFittedFrame";
const char* const AtTop = "lumarinAtTop";
// A dialog's size before its showing work, where Qt is to place it over its parent.
const char* const SizeBeforeShowing = "lumarinSizeBeforeShowing";
// Where the program last placed the window (the top left corner inside the frame); none where the
// window system places it.
const char* const PlacedAt = "lumarinPlacedAt";

bool Fittable(const QWidget* window) {
  if (!window || !window->isWindow()) return false;
  if (window->windowType() != Qt::Window && window->windowType() != Qt::Dialog) return false;  // pop-ups, tips
  return !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
}

// The frame the window system has put around the window; none before it has framed it.
QMargins OwnFrame(const QWidget* window) {
  const QWindow* handle = window->windowHandle();
  return handle && handle->handle() ? handle->frameMargins() : QMargins();
}

// The last frame the window system put around a window of the run.
QMargins& LastFrameSeen() {
  static QMargins frame;
  return frame;
}

bool Frameless(const QWidget* window) { return window->windowFlags() & Qt::FramelessWindowHint; }

QMargins FittedWith(const QWidget* window) {
  const QRect r = window->property(FittedFrame).toRect();
  return QMargins(r.left(), r.top(), r.right(), r.bottom());
}

// While the window manager frames a window, the window system may report the frame against a
// size or place of the window that has already passed (a frame with no title bar above, or with
// borders wider than its title bar): that is no frame, and fitting to it would move the window
// off its place and shrink it.
bool RealFrame(const QMargins& frame) {
  return frame.top() > 0 && frame.left() <= frame.top() && frame.right() <= frame.top() &&
         frame.bottom() <= frame.top();
}

// The frame around the window: its own once known, else as the fitting counts it.
QMargins WindowFrame(const QWidget* window) {
  if (Frameless(window)) return {};
  const QMargins own = OwnFrame(window);
  if (RealFrame(own)) return own;
  return LastFrameSeen().isNull() ? UsualWindowFrame : LastFrameSeen();
}

// Fits the window with the given frame; `placed`: its position counts as the program's (moved
// into the free area), else only its size is bounded. `from`: the place to fit, where it is not
// where the window stands now.
void Fit(QWidget* window, const QMargins& frame, bool placed, std::optional<QPoint> from = std::nullopt) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect free = screen->availableGeometry();
  QRect recorded;
  recorded.setCoords(frame.left(), frame.top(), frame.right(), frame.bottom());
  window->setProperty(FittedFrame, recorded);
  const QRect inner = window->geometry();
  const QSize room = free.size().shrunkBy(frame);
  // A window that keeps to its layout's preferred size (SetFixedSize) cannot shrink below it: where
  // the screen is smaller, it keeps to the layout's minimum instead, and its controls share the room.
  if (QLayout* layout = window->layout(); layout && layout->sizeConstraint() == QLayout::SetFixedSize &&
                                          (inner.width() > room.width() || inner.height() > room.height())) {
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    layout->activate();
  }
  const QSize size = inner.size().boundedTo(room).expandedTo(window->minimumSize());
  const bool atTop = window->property(AtTop).toBool();
  if (!placed && !atTop) {
    window->setProperty(PlacedAt, QVariant());
    if (size != inner.size()) window->resize(size);
    return;
  }
  QRect wanted(from.value_or(inner.topLeft()) - QPoint(frame.left(), frame.top()), size.grownBy(frame));
  if (wanted.right() > free.right()) wanted.moveRight(free.right());
  if (wanted.bottom() > free.bottom()) wanted.moveBottom(free.bottom());
  if (wanted.left() < free.left()) wanted.moveLeft(free.left());
  if (wanted.top() < free.top() || atTop) wanted.moveTop(free.top());
  // The window itself (inside the frame) is placed: where the frame is only counted, the window
  // system then frames it around that place, so a frame no larger than counted stays inside.
  const QRect target = wanted.marginsRemoved(frame);
  window->setProperty(PlacedAt, target.topLeft());
  if (target != inner) window->setGeometry(target);
}
}  // namespace

void FitWindowOnScreen(QWidget* window, ShowingWork work) {
  if (!Fittable(window)) return;
  // Only a position the program chose is moved; the window system places the others itself. Qt
  // places a dialog over its parent in the dialog's showing work, at the size it has then: once
  // that work is done, that position counts as the program's. Before it, the dialog stands where
  // nobody put it yet, and moving it then would keep Qt from placing it over its parent.
  const bool placedByQt =
      qobject_cast<QDialog*>(window) && window->parentWidget() && !window->testAttribute(Qt::WA_Moved);
  if (work == ShowingWork::ToCome) {
    Fit(window, WindowFrame(window), window->testAttribute(Qt::WA_Moved));
    window->setProperty(SizeBeforeShowing, placedByQt ? QVariant(window->size()) : QVariant());
    return;
  }
  // A dialog that its own showing work sized anew, after Qt placed it, stands over its parent
  // again at its new size, not with its corner at the parent's middle.
  if (const QVariant before = window->property(SizeBeforeShowing);
      placedByQt && before.isValid() && before.toSize() != window->size()) {
    QRect over = window->geometry();
    over.moveCenter(window->parentWidget()->window()->geometry().center());
    window->setGeometry(over);
  }
  window->setProperty(SizeBeforeShowing, QVariant());
  Fit(window, WindowFrame(window), window->testAttribute(Qt::WA_Moved) || placedByQt);
}

void FitWindowToItsFrame(QWidget* window) { FitWindowToFrame(window, OwnFrame(window)); }

void FitWindowToFrame(QWidget* window, const QMargins& frame) {
  if (!Fittable(window) || !window->isVisible() || Frameless(window)) return;
  if (!RealFrame(frame)) return;
  LastFrameSeen() = frame;
  // Once per frame: a window the user moves later stays where the user put it.
  if (frame == FittedWith(window)) return;
  // The place fitted is the one the program asked for: the place the window system reports with
  // the frame may be the window's place before the window manager took up that request (its
  // place when it was made, at the corner). A window the program did not place is the window
  // manager's to place: only its size is bounded.
  const QVariant at = window->property(PlacedAt);
  Fit(window, frame, at.isValid(), at.isValid() ? std::optional(at.toPoint()) : std::nullopt);
}

void PlaceAtTopOfScreen(QWidget* window, bool centred) {
  if (!window) return;
  window->setProperty(AtTop, true);
  if (!Fittable(window)) return;
  const QMargins frame = WindowFrame(window);
  if (const QScreen* screen = window->screen(); screen && centred) {
    const QRect free = screen->availableGeometry();
    const int outer = window->width() + frame.left() + frame.right();
    QRect inner = window->geometry();
    inner.moveLeft(free.x() + std::max(0, (free.width() - outer) / 2) + frame.left());
    window->setGeometry(inner);
  }
  Fit(window, frame, true);
}
