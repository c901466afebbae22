/*
 * Registers windows with one native event filter shared by the whole program, which looks through
 * raw xcb events for close requests addressed to them. When another modal window is active, the
 * filter queues a close on the requested window. It returns false in every case, so Qt still gets
 * each event and handles unblocked closes itself.
 */
#include "platform/ui/WidgetCloseWhenBlocked.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
  // The reply is allocated by xcb and must be released with free; it is null when the request
  // fails.
  std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void*)> reply(xcb_intern_atom_reply(connection, cookie, nullptr),
                                                                  std::free);
  return reply ? reply->atom : XCB_ATOM_NONE;
}

// Hears the window manager's WM_DELETE_WINDOW (the ICCCM's close request) for the windows named.
class TCloseWhenBlockedFilter : public QAbstractNativeEventFilter {
public:
  explicit TCloseWhenBlockedFilter(xcb_connection_t* connection)
      : protocols_(Atom(connection, "WM_PROTOCOLS")), deleteWindow_(Atom(connection, "WM_DELETE_WINDOW")) {}

  void add(QWidget* window) {
    // Destroyed windows leave null pointers behind; they are dropped here, and a window named
    // twice is kept once.
    windows_.removeAll(nullptr);
    if (!windows_.contains(window)) windows_ << window;
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t" || protocols_ == XCB_ATOM_NONE) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client, as a window manager's request is: 161 &
    // 0x7f gives 33, XCB_CLIENT_MESSAGE.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->format != 32 || client->type != protocols_ || client->data.data32[0] != deleteWindow_) return false;
    for (const QPointer<QWidget>& window : std::as_const(windows_)) {
      if (!window || !window->windowHandle() || window->windowHandle()->winId() != client->window) continue;
      // Not blocked: Qt hands the close to the window itself.
      const QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == window) return false;
      QWidget* target = window.data();
      // Queued, so close runs from an event loop and not inside this filter; with target as
      // context, the call is dropped if the window is destroyed first.
      QMetaObject::invokeMethod(
          target, [target] { target->close(); }, Qt::QueuedConnection);
      return false;
    }
    return false;
  }

private:
  xcb_atom_t protocols_, deleteWindow_;
  QList<QPointer<QWidget>> windows_;
};
}  // namespace

void HearCloseWhenBlocked(QWidget* window) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  static TCloseWhenBlockedFilter* filter = nullptr;
  if (!filter) {
    // Lives as long as the program: Qt keeps only a pointer to it.
    filter = new TCloseWhenBlockedFilter(x11->connection());
    qApp->installNativeEventFilter(filter);
  }
  filter->add(window);
}
