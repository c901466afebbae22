#pragma once
// The one error boundary of the windows. An error that reaches a window's handler (a database
// error, a lost connection, a money overflow) is shown with its own text in a message box, and
// the window stays open and usable. No exception ever leaves a Qt slot or event handler:
//
// - every signal of a window is connected with Connect (below) instead of QObject::connect;
// - the show, close and change events of the windows run through the window base (WidgetForm.h);
// - what still escapes is caught once more by the application object (TLumarinApplication).

#include <QObject>
#include <functional>
#include <type_traits>
#include <utility>

// Runs work; an exception is shown with ShowMessage. True when work ended without one.
bool RunShowingErrors(const std::function<void()>& work);

namespace ErrorGuardDetail {
// The argument list of a handler, so that the guarded wrapper takes exactly the arguments the
// handler takes (Qt then passes that many of the signal's arguments).
template <class M>
struct TSignature;
template <class C, class R, class... A>
struct TSignature<R (C::*)(A...) const> {
  template <class F>
  static auto wrap(F f) {
    return [f = std::move(f)](A... a) mutable { RunShowingErrors([&] { f(std::forward<A>(a)...); }); };
  }
  template <class Receiver, class M>
  static auto wrapMember(Receiver* r, M m) {
    return [r, m](A... a) { RunShowingErrors([&] { (r->*m)(std::forward<A>(a)...); }); };
  }
};
template <class C, class R, class... A>
struct TSignature<R (C::*)(A...)> : TSignature<R (C::*)(A...) const> {};
}  // namespace ErrorGuardDetail

// QObject::connect with the handler run through RunShowingErrors. The handler is a lambda (or
// another function object with one call operator) or a member function of the receiver.
template <class Sender, class Signal, class Receiver, class Handler>
QMetaObject::Connection Connect(Sender* sender, Signal signal, Receiver* receiver, Handler handler) {
  if constexpr (std::is_member_function_pointer_v<Handler>) {
    return QObject::connect(sender, signal, receiver,
                            ErrorGuardDetail::TSignature<Handler>::wrapMember(receiver, handler));
  } else {
    return QObject::connect(sender, signal, receiver,
                            ErrorGuardDetail::TSignature<decltype(&Handler::operator())>::wrap(std::move(handler)));
  }
}
