#pragma once
// What the main menu's entries do, registered by the subsystems that own the windows.
//
// The shell (src/app) holds the menu tree itself: every caption and item name, the separators,
// tags and the shortcut. A subsystem adds the handlers of its entries by item name through
// its own registration function (RegisterMasterDataMenu, ...); an entry that no subsystem
// registered yet stays in the menu, disabled. The opening patterns below are the menu's four
// ways of showing a window, kept here so that every subsystem opens its windows alike. The menu
// opens its windows on the program's connection; another window opens them on its own
// (OpenModal, ShowKept, Kept). Every window kept between showings is kept here, in Kept.

#include "data/Locks.h"
#include "data/dmLumarin.h"
#include "kit/WidgetOwnerCheck.h"
#include "platform/ui/WidgetModal.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <type_traits>

// A handler gets the main window (the owner of what it opens).
using TMenuHandler = std::function<void(QWidget* owner)>;

class TMenuEntries {
public:
  void add(const QString& item, TMenuHandler handler) { handlers_.insert(item, std::move(handler)); }
  // Runs then after the entry's own handler (for the shell's follow-up of a subsystem's entry).
  void addAfter(const QString& item, std::function<void()> then) {
    auto it = handlers_.find(item);
    if (it == handlers_.end()) return;
    it.value() = [run = it.value(), then = std::move(then)](QWidget* owner) {
      run(owner);
      then();
    };
  }
  const TMenuHandler* find(const QString& item) const {
    auto it = handlers_.constFind(item);
    return it == handlers_.constEnd() ? nullptr : &it.value();
  }

private:
  QHash<QString, TMenuHandler> handlers_;
};

namespace MenuDetail {
// A window on db; with no db, on the program's connection (ProgramConnection: an error, not a
// null access, where the data module does not exist).
template <class W>
W* Create(QWidget* owner, DbConnection* db) {
  if constexpr (std::is_constructible_v<W, DbConnection&, QWidget*>)
    return new W(db ? *db : ProgramConnection(), owner);
  else return new W(owner);
}

// Shown modally and freed afterwards, also when the showing ends with an error.
template <class W>
void OpenModal(QWidget* owner, DbConnection* db) {
  std::unique_ptr<W> w(Create<W>(owner, db));
  ShowModal(*w);
}

// The one kept instance of W, whichever entry or window asked for it first: created then (owned
// by owner, on db), and again only after it was destroyed (with its owner).
template <class W>
W& Kept(QWidget* owner, DbConnection* db) {
  static QPointer<W> kept;
  if (!kept) kept = Create<W>(owner, db);
  return *kept;
}

// The kept instance, handed its input (when hand is given) before it is shown without a modal
// loop and brought to the front.
template <class W>
void ShowKept(QWidget* owner, DbConnection* db, const std::function<void(W&)>& hand) {
  W& w = Kept<W>(owner, db);
  if (hand) hand(w);
  w.show();
  w.raise();
  w.activateWindow();
}
}  // namespace MenuDetail

// For the windows of other subsystems, which open the menu's windows on their own connection: a
// new instance of W on db owned by owner, shown modally and freed afterwards.
template <class W>
void OpenModal(QWidget* owner, DbConnection& db) {
  MenuDetail::OpenModal<W>(owner, &db);
}

// The kept instance of W (the one the menu's Show shows), created on db owned by owner when none
// exists yet; not shown (a kept window shown modally goes to ShowModal, one that works unseen is
// only asked).
template <class W>
W& Kept(QWidget* owner, DbConnection& db) {
  return MenuDetail::Kept<W>(owner, &db);
}

// The same for the kept instance of W, created on db when this is its first showing. hand gives it
// its input before each showing (a window already on screen gets it too).
template <class W>
void ShowKept(QWidget* owner, DbConnection& db, const std::function<void(W&)>& hand = {}) {
  MenuDetail::ShowKept<W>(owner, &db, hand);
}

// Runs the general lock around work: the owner check first when asked, then LockAll (false
// ends here; the lock shows its own refusal), work, and UnlockAll whatever happens. True when
// work ran.
bool RunUnderGeneralLock(QWidget* owner, bool ownerCheck, const std::function<void()>& work);

// Modal: a new instance owned by the main window, shown modally and freed afterwards (also when
// the showing ends with an error). after runs once the window is gone.
template <class W>
TMenuHandler Modal(std::function<void()> after = {}) {
  return [after](QWidget* owner) {
    MenuDetail::OpenModal<W>(owner, nullptr);
    if (after) after();
  };
}

// Owner: the owner check, then Modal.
template <class W>
TMenuHandler Owner(std::function<void()> after = {}) {
  return [modal = Modal<W>(std::move(after))](QWidget* owner) {
    if (OwnerCheck(owner)) modal(owner);
  };
}

// Locked: the owner check (unless ownerCheck is false), the general lock held while the editor
// is shown modally, then UnlockAll. after runs only when the editor was shown.
template <class W>
TMenuHandler Locked(bool ownerCheck = true, std::function<void()> after = {}) {
  return [ownerCheck, after](QWidget* owner) {
    if (RunUnderGeneralLock(owner, ownerCheck, [owner] { Modal<W>()(owner); }) && after) after();
  };
}

// Show: the window that keeps its state between showings, created at its first showing
// (owned by the main window) and shown without a modal loop; one already open comes to the front.
template <class W>
TMenuHandler Show() {
  return [](QWidget* owner) { MenuDetail::ShowKept<W>(owner, nullptr, {}); };
}
