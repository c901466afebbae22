#pragma once
// The buttons of a record navigator: first, prior, next, last and, when asked for, refresh,
// each named after the navigator ("<name>First", "<name>Prior", "<name>Next", "<name>Last",
// "<name>Refresh"). What a button does is the subclass's run.

#include <QWidget>

class WidgetNavigator : public QWidget {
  Q_OBJECT
public:
  enum Action { First, Prior, Next, Last, Refresh };

  WidgetNavigator(const QString& name, bool withRefresh, QWidget* parent = nullptr);

  virtual void run(Action action) = 0;
};
