#pragma once
// "Φίλτρο" of the tour-operator offers: the year and which offers (active, inactive) to list.
// At least one of the two boxes stays checked.

#include "kit/WidgetForm.h"

class QCheckBox;
class QPushButton;
class QSpinBox;

class TfrmOffersFilter : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmOffersFilter(QWidget* parent = nullptr);

  // What OK stored.
  void GetData(int& year, bool& showActive, bool& showInactive) const;

  QSpinBox* edYear;
  QCheckBox* cbActiveOffers;
  QCheckBox* cbUnactiveOffers;
  QPushButton* btOk;

private:
  int year_;
  bool active_ = true, inactive_ = false;
};
