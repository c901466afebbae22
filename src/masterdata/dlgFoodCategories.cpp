/*
 * A legend of nine board codes with their names. Five names are fixed in the constructor; the
 * other four are filled from the parameters each time FormShow runs. FormShow also moves the
 * window to LegendLeft and LegendTop, so both must be set before the dialog is shown.
 */
#include "masterdata/dlgFoodCategories.h"

#include "common/ParamsGeneral.h"
#include "masterdata/OpenFoodCategories.h"
#include "platform/ui/WidgetModal.h"

#include <QGridLayout>
#include <QLabel>

TdlgFoodCategories::TdlgFoodCategories(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("dlgFoodCategories"));
  setWindowTitle(QStringLiteral("Κατηγορίες φαγητού"));
  auto* grid = new QGridLayout(this);
  const char* const codes[] = {"BB", "HB", "FB", "HI", "AI", "HB1", "HB2", "FB1", "FB2"};
  const char* const names[] = {"Bed and Breakfast", "Half Board", "Full Board", "Half Inclusive", "All Inclusive"};
  QLabel** custom[] = {&lblF11, &lblF21, &lblF31, &lblF41};
  const char* const customNames[] = {"lblF11", "lblF21", "lblF31", "lblF41"};
  QFont bold = font();
  bold.setBold(true);
  for (int i = 0; i < 9; ++i) {
    auto* code = new QLabel(QString::fromLatin1(codes[i]), this);
    code->setFont(bold);
    code->setStyleSheet(QStringLiteral("color: maroon;"));
    auto* name = new QLabel(i < 5 ? QString::fromLatin1(names[i]) : QString(), this);
    name->setStyleSheet(QStringLiteral("color: navy;"));
    // Rows 5 to 8 get an empty label whose pointer is stored through the custom table: i = 5 (HB1)
    // sets lblF11 and i = 8 (FB2) sets lblF41. The tables must stay in the same order as the
    // codes.
    if (i >= 5) {
      name->setObjectName(QString::fromLatin1(customNames[i - 5]));
      *custom[i - 5] = name;
    }
    grid->addWidget(code, i, 0);
    grid->addWidget(name, i, 1);
  }
}

void TdlgFoodCategories::FormShow() {
  move(LegendLeft, LegendTop);
  lblF11->setText(FoodHB1);
  lblF21->setText(FoodHB2);
  lblF31->setText(FoodFB1);
  lblF41->setText(FoodFB2);
}

void ShowFoodCategoriesBeside(QWidget* button) {
  TdlgFoodCategories legend(button->window());
  // The button's top right corner in screen coordinates: a button 80 wide at (100, 200) puts the
  // legend at (180, 200).
  const QPoint at = button->mapToGlobal(QPoint(button->width(), 0));
  legend.LegendTop = at.y();
  legend.LegendLeft = at.x();
  ShowModal(legend);
}
