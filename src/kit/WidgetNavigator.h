#pragma once
// The one record navigator: first, prior, next, last and, when asked for, refresh, each named
// after the navigator ("<name>First", "<name>Prior", "<name>Next", "<name>Last",
// "<name>Refresh"), plus any buttons a window adds (delete, post, ...), which stand before
// refresh and are named the same way.
//
// It moves the current row of what it is set to: a dataset (DbQuery) or a grid's view. After
// every button it reports clicked, so that the window shows the row it moved to.

#include <QWidget>
#include <functional>

class DbQuery;
class QAbstractItemView;
class QHBoxLayout;
class QToolButton;

class TNavigator : public QWidget {
  Q_OBJECT
public:
  enum Action { First, Prior, Next, Last, Refresh };

  TNavigator(const QString& name, bool withRefresh, QWidget* parent = nullptr);

  // The buttons move the dataset's current row. Refresh reopens it and stays on the same row
  // number where it still exists.
  void setDataset(DbQuery* dataset);
  // The buttons move the view's current row. Refresh runs the given rereading (which keeps
  // the row itself where it can).
  void setView(QAbstractItemView* view, std::function<void()> refresh = {});

  // An extra button, named "<name><suffix>", before the refresh button.
  QToolButton* addButton(const QString& suffix, const QString& text, const QString& hint);
  // The button of an action (null for Refresh when there is none).
  QToolButton* button(Action action) const;

  // Moves as the action's button does, then reports clicked.
  void run(Action action);

  // Makes row the view's current and selected row; nothing when there is no such row.
  static void SelectRow(QAbstractItemView* view, int row);

signals:
  void clicked(int action);

private:
  void moveDataset(Action action);
  void moveView(Action action);

  QHBoxLayout* row_;
  QToolButton* buttons_[5] = {};
  DbQuery* dataset_ = nullptr;
  QAbstractItemView* view_ = nullptr;
  std::function<void()> refresh_;
};
