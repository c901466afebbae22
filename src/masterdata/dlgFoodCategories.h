#pragma once
// "Κατηγορίες φαγητού": a read-only legend of the board codes and their names (HB1..FB2 as the
// owner named them in the parameters). The opener sets LegendTop and LegendLeft, the screen
// position it wants, before it shows the legend modally.

#include "kit/WidgetForm.h"

class QLabel;

class TdlgFoodCategories : public TFormDialog {
  Q_OBJECT
public:
  explicit TdlgFoodCategories(QWidget* parent = nullptr);

  int LegendTop = 0;  // pixels
  int LegendLeft = 0;

  void FormShow() override;

  QLabel* lblF11;  // the names of HB1, HB2, FB1, FB2
  QLabel* lblF21;
  QLabel* lblF31;
  QLabel* lblF41;

protected:
};
