#pragma once
// A record navigator over a dataset (DbQuery): buttons first, prior, next, last and, when asked
// for, refresh. Each button is named after the navigator ("<name>First", "<name>Prior",
// "<name>Next", "<name>Last", "<name>Refresh"). After every button the navigator reports
// clicked, so the window shows the row it moved to.

#include <QWidget>

class DbQuery;

class WidgetDbNavigator : public QWidget {
  Q_OBJECT
public:
  enum Action { First, Prior, Next, Last, Refresh };

  WidgetDbNavigator(const QString& name, DbQuery& dataset, bool withRefresh, QWidget* parent = nullptr);

  // Moves (or, for Refresh, reopens the dataset and stays on the same row where it still
  // exists), then reports clicked.
  void run(Action action);

signals:
  void clicked(int action);

private:
  DbQuery& dataset_;
};
