#pragma once
// The board legend for other subsystems' windows: shown modally beside the button that asks
// for it.

class QWidget;

void ShowFoodCategoriesBeside(QWidget* button);
