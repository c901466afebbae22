#include "platform/ui/WidgetDbNavigator.h"

#include "platform/db/DbQuery.h"

#include <QHBoxLayout>
#include <QToolButton>

WidgetDbNavigator::WidgetDbNavigator(const QString& name, DbQuery& dataset, bool withRefresh, QWidget* parent)
    : QWidget(parent), dataset_(dataset) {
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
    connect(bt, &QToolButton::clicked, this, [this, a = b.action] { run(a); });
    row->addWidget(bt);
  }
}

void WidgetDbNavigator::run(Action action) {
  switch (action) {
    case First: dataset_.first(); break;
    case Prior: dataset_.prior(); break;
    case Next:
      // Stays on the last row instead of moving past it.
      if (dataset_.row() + 1 < dataset_.recordCount()) dataset_.next();
      break;
    case Last: dataset_.last(); break;
    case Refresh: {
      const int row = dataset_.row();
      dataset_.refresh();
      dataset_.seek(std::min(row, std::max(0, dataset_.recordCount() - 1)));
      break;
    }
  }
  emit clicked(int(action));
}
