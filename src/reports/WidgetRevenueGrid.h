#pragma once
// The grid of the revenue reports: computed texts in a fixed-pitch font, so that the amounts line
// up, with columns the user can widen.

class QTableView;
class QWidget;
class TTextGridModel;

QTableView* MakeRevenueGrid(QWidget* parent, TTextGridModel*& model);
