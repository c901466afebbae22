#pragma once
// A record navigator over a dataset (DbQuery). After every button it reports clicked, so the
// window shows the row it moved to.

#include "platform/ui/WidgetNavigator.h"

class DbQuery;

class WidgetDbNavigator : public WidgetNavigator {
  Q_OBJECT
public:
  WidgetDbNavigator(const QString& name, DbQuery& dataset, bool withRefresh, QWidget* parent = nullptr);

  // Moves (or, for Refresh, reopens the dataset and stays on the same row where it still
  // exists), then reports clicked.
  void run(Action action) override;

signals:
  void clicked(int action);

private:
  DbQuery& dataset_;
};
