#pragma once
// The board legend ("Κατηγορίες φαγητού") for the windows of other subsystems that choose a
// board: shown modally with its top-left corner at the screen position given.

class QWidget;

// Defined with the legend (dlgFoodCategories.cpp).
void ShowFoodCategories(QWidget* parent, int top, int left);
