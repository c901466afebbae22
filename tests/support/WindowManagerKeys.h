#pragma once
// Keys and clicks as a person gives them on the test's X screen, through the X server's test
// extension (XTEST): they reach the window manager as a keyboard's and a mouse's do, so its own
// keys (Alt+F4 closes the active window) and the buttons of the title bars it draws act as on a
// desk, and a key held down repeats as the server repeats it.

#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace x_input {
inline xcb_connection_t* Connection() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}
inline xcb_window_t Root() { return xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root; }
template <class T>
using Reply = std::unique_ptr<T, void (*)(void*)>;
}  // namespace x_input

// True when a window manager runs on the screen: it names its window on the root window (EWMH).
inline bool WindowManagerRuns() {
  using namespace x_input;
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  xcb_connection_t* x = Connection();
  const char* name = "_NET_SUPPORTING_WM_CHECK";
  Reply<xcb_intern_atom_reply_t> atom(
      xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, uint16_t(std::strlen(name)), name), nullptr), std::free);
  if (!atom || atom->atom == XCB_ATOM_NONE) return false;
  Reply<xcb_get_property_reply_t> property(
      xcb_get_property_reply(x, xcb_get_property(x, 0, Root(), atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr), std::free);
  return property && xcb_get_property_value_length(property.get()) > 0;
}

// Key symbols of the keys the tests press (X11/keysymdef.h).
enum TXKey : xcb_keysym_t { XKeyEscape = 0xff1b, XKeyF4 = 0xffc1, XKeyAltL = 0xffe9 };

// The key of the screen's keyboard that gives symbol, 0 when none does.
inline xcb_keycode_t KeyCodeOf(xcb_keysym_t symbol) {
  using namespace x_input;
  xcb_connection_t* x = Connection();
  const xcb_setup_t* setup = xcb_get_setup(x);
  const int count = setup->max_keycode - setup->min_keycode + 1;
  Reply<xcb_get_keyboard_mapping_reply_t> map(
      xcb_get_keyboard_mapping_reply(x, xcb_get_keyboard_mapping(x, setup->min_keycode, uint8_t(count)), nullptr),
      std::free);
  if (!map) return 0;
  const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(map.get());
  const int perKey = map->keysyms_per_keycode;
  for (int k = 0; k < count; ++k)
    for (int s = 0; s < perKey; ++s)
      if (symbols[k * perKey + s] == symbol) return xcb_keycode_t(setup->min_keycode + k);
  return 0;
}

// Presses (down) or lets go of (up) the keys, in the order given.
inline void KeysDown(std::initializer_list<xcb_keysym_t> keys) {
  for (xcb_keysym_t k : keys)
    xcb_test_fake_input(x_input::Connection(), XCB_KEY_PRESS, KeyCodeOf(k), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_flush(x_input::Connection());
}
inline void KeysUp(std::initializer_list<xcb_keysym_t> keys) {
  for (xcb_keysym_t k : keys)
    xcb_test_fake_input(x_input::Connection(), XCB_KEY_RELEASE, KeyCodeOf(k), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_flush(x_input::Connection());
}
// True when the window has the keyboard's focus on the X screen: keys given now reach it (or the
// window manager's own keys act on it).
inline bool HasKeyboardFocus(const QWidget* window) {
  using namespace x_input;
  Reply<xcb_get_input_focus_reply_t> focus(
      xcb_get_input_focus_reply(Connection(), xcb_get_input_focus(Connection()), nullptr), std::free);
  return focus && window->windowHandle() && focus->focus == xcb_window_t(window->windowHandle()->winId());
}

// A short press of the keys together (Alt+F4: {XKeyAltL, XKeyF4}), let go in reverse order.
inline void PressKeys(std::initializer_list<xcb_keysym_t> keys) {
  KeysDown(keys);
  for (auto k = std::rbegin(keys); k != std::rend(keys); ++k) KeysUp({*k});
}

// A click of the left button at a point of the screen.
inline void ClickOnScreen(QPoint at) {
  using namespace x_input;
  xcb_connection_t* x = Connection();
  xcb_test_fake_input(x, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, Root(), int16_t(at.x()), int16_t(at.y()), 0);
  xcb_test_fake_input(x, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_test_fake_input(x, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_flush(x);
}

// The title bar the window manager drew over the window, on the screen: the top of its frame (the
// window manager's own window around the window's, as the X server has it) down to the window.
inline QRect TitleBar(const QWidget* window) {
  using namespace x_input;
  xcb_connection_t* x = Connection();
  const xcb_window_t root = Root();
  xcb_window_t frame = xcb_window_t(window->windowHandle()->winId());
  for (;;) {
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(x, xcb_query_tree(x, frame), nullptr), std::free);
    if (!tree || tree->parent == root || tree->parent == XCB_NONE) break;
    frame = tree->parent;
  }
  const auto onScreen = [&](xcb_window_t w) {
    Reply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, w, root, 0, 0), nullptr), std::free);
    return at ? QPoint(at->dst_x, at->dst_y) : QPoint();
  };
  Reply<xcb_get_geometry_reply_t> size(xcb_get_geometry_reply(x, xcb_get_geometry(x, frame), nullptr), std::free);
  const QPoint frameAt = onScreen(frame);
  const int bar = onScreen(xcb_window_t(window->windowHandle()->winId())).y() - frameAt.y();
  const int width = size ? size->width + 2 * size->border_width : 0;
  return {frameAt.x(), frameAt.y(), width, bar};
}

// The close button of the window's title bar: at the bar's right end (openbox's title layout ends
// with it), a square as high as the bar.
inline QPoint TitleBarCloseButton(const QWidget* window) {
  const QRect bar = TitleBar(window);
  return {bar.right() - bar.height() / 2, bar.top() + bar.height() / 2};
}

// The middle of the window's title bar, where a click brings it forward with the keyboard.
inline QPoint TitleBarMiddle(const QWidget* window) { return TitleBar(window).center(); }

// The X window that has the keyboard's focus, in hexadecimal.
inline std::string KeyboardFocusWindow() {
  using namespace x_input;
  Reply<xcb_get_input_focus_reply_t> focus(
      xcb_get_input_focus_reply(Connection(), xcb_get_input_focus(Connection()), nullptr), std::free);
  if (!focus) return "-";
  char hex[16];
  std::snprintf(hex, sizeof hex, "%x", unsigned(focus->focus));
  return hex;
}
