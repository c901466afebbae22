/*
 * Builds a row of tool buttons and turns each click into a move of the current row in one target,
 * a dataset or an item view. A button's lambda calls run, which passes the action to moveDataset
 * or moveView and then emits clicked, so listeners act once the move is done. setDataset and
 * setView each clear the other's pointer, so the later call decides the target. The target is not
 * owned here and must outlive its use by the buttons.
 */
#include "kit/WidgetNavigator.h"

#include "platform/db/DbQuery.h"
#include "platform/ui/ErrorGuard.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QToolButton>

TNavigator::TNavigator(const QString& name, bool withRefresh, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(1);
  struct Button {
    Action action;
    const char* suffix;
    const char* text;
    const char* hint;
  };
  static const Button buttons[] = {
      {First, "First", "|◀", "Πρώτη"},   {Prior, "Prior", "◀", "Προηγούμενη"},  {Next, "Next", "▶", "Επόμενη"},
      {Last, "Last", "▶|", "Τελευταία"}, {Refresh, "Refresh", "⟳", "Ανανέωση"},
  };
  for (const Button& b : buttons) {
    // The skipped button leaves its slot in buttons_ null, which addButton tests to find its
    // insert position.
    if (b.action == Refresh && !withRefresh) continue;
    auto* bt = new QToolButton(this);
    bt->setObjectName(name + QLatin1String(b.suffix));
    bt->setText(QString::fromUtf8(b.text));
    bt->setToolTip(QString::fromUtf8(b.hint));
    bt->setAutoRaise(true);
    Connect(bt, &QToolButton::clicked, this, [this, a = b.action] { run(a); });
    row_->addWidget(bt);
    buttons_[b.action] = bt;
  }
}

void TNavigator::setDataset(DbQuery* dataset) {
  dataset_ = dataset;
  view_ = nullptr;
}

void TNavigator::setView(QAbstractItemView* view, std::function<void()> refresh) {
  view_ = view;
  refresh_ = std::move(refresh);
  dataset_ = nullptr;
}

QToolButton* TNavigator::addButton(const QString& suffix, const QString& text, const QString& hint) {
  auto* bt = new QToolButton(this);
  bt->setObjectName(objectName() + suffix);
  bt->setText(text);
  bt->setToolTip(hint);
  bt->setAutoRaise(true);
  // With refresh at index 4, the first extra button goes in at 4 and pushes refresh to 5, the
  // second goes in at 5: extras keep the order of the calls.
  const int at = buttons_[Refresh] ? row_->indexOf(buttons_[Refresh]) : row_->count();
  row_->insertWidget(at, bt);
  return bt;
}

QToolButton* TNavigator::button(Action action) const { return buttons_[action]; }

void TNavigator::run(Action action) {
  // With no target set nothing moves, but clicked is still emitted.
  if (dataset_) moveDataset(action);
  else if (view_) moveView(action);
  emit clicked(int(action));
}

void TNavigator::moveDataset(Action action) {
  DbQuery& d = *dataset_;
  switch (action) {
    case First: d.first(); break;
    case Prior: d.prior(); break;
    case Next:
      // Stays on the last row instead of moving past it.
      if (d.row() + 1 < d.recordCount()) d.next();
      break;
    case Last: d.last(); break;
    case Refresh: {
      // Read before the refresh and then limited to the rows left: from row 7 with 5 rows
      // remaining, seek gets 4; with none, 0.
      const int row = d.row();
      d.refresh();
      d.seek(std::min(row, std::max(0, d.recordCount() - 1)));
      break;
    }
  }
}

void TNavigator::moveView(Action action) {
  // Handled before the row count is looked at, so an empty view can still be refreshed.
  if (action == Refresh) {
    if (refresh_) refresh_();
    return;
  }
  const int rows = view_->model() ? view_->model()->rowCount() : 0;
  if (rows == 0) return;
  const int current = view_->currentIndex().isValid() ? view_->currentIndex().row() : 0;
  int target = current;
  switch (action) {
    case First: target = 0; break;
    case Prior: target = current - 1; break;
    case Next: target = current + 1; break;
    case Last: target = rows - 1; break;
    case Refresh: break;
  }
  // Prior on row 0 gives -1 and stays at 0; Next on the last of 5 rows gives 5 and stays at 4.
  SelectRow(view_, std::clamp(target, 0, rows - 1));
}

void TNavigator::SelectRow(QAbstractItemView* view, int row) {
  if (!view->model() || row < 0 || row >= view->model()->rowCount()) return;
  const QModelIndex current = view->currentIndex();
  const int column = current.isValid() ? current.column() : 0;
  view->setCurrentIndex(view->model()->index(row, column));
  // Selected explicitly, so the whole row is marked even where the view's selection mode keeps
  // setCurrentIndex from selecting.
  if (view->selectionBehavior() == QAbstractItemView::SelectRows)
    view->selectionModel()->select(view->model()->index(row, column),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}
