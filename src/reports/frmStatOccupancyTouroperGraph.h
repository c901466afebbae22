#pragma once
// "Στατιστικά πληρότητας πρακτόρων": the monthly shares of the occupancy per tour operator as
// one line per operator in its plan colour, with a legend of the names. Opened modally with a
// copy of the figures; it reads nothing from the database.

#include "kit/WidgetForm.h"
#include "reports/TourOperOccupancyGraph.h"

class TfrmStatOccupancyTouroperGraph : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmStatOccupancyTouroperGraph(QWidget* parent = nullptr);

  // Called once, before the window is shown: keeps the operators with room-nights.
  void SetData(TOccupancyView view, int firstMonth, int lastMonth, const QList<TOccupancyTourOper>& tourOpers);

  TOccupancyGraph Graph;
  int LineHeight = 0;
  QWidget* pnlLegend;
  QWidget* pnlGraph;

protected:
  void FormShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void pnlLegendPaint();
  void pnlGraphPaint();
};
