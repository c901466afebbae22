/*
 * Builds the row of tool buttons from a table and sends each click to the virtual run with that
 * button's action, so a subclass supplies only the behaviour.
 */
#include "platform/ui/WidgetNavigator.h"

#include "platform/ui/ErrorGuard.h"

#include <QHBoxLayout>
#include <QToolButton>

WidgetNavigator::WidgetNavigator(const QString& name, bool withRefresh, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  struct Button {
    Action action;
    const char* suffix;
    const char* text;
    const char* hint;
  };
  // The table's order is the order on screen, left to right.
  static const Button buttons[] = {
      {First, "First", "|◀", "Πρώτη"},  {Prior, "Prior", "◀", "Προηγούμενη"}, {Next, "Next", "▶", "Επόμενη"},
      {Last, "Last", "▶|", "Τελευταία"}, {Refresh, "Refresh", "⟳", "Ανανέωση"},
  };
  for (const Button& b : buttons) {
    if (b.action == Refresh && !withRefresh) continue;
    auto* bt = new QToolButton(this);
    bt->setObjectName(name + QLatin1String(b.suffix));
    bt->setText(QString::fromUtf8(b.text));
    bt->setToolTip(QString::fromUtf8(b.hint));
    bt->setAutoRaise(true);
    // The action is captured by value, so each button keeps its own; run is called only on a
    // click, when the subclass is already built.
    Connect(bt, &QToolButton::clicked, this, [this, a = b.action] { run(a); });
    row->addWidget(bt);
  }
}
