#pragma once
// "Χρώμα πράκτορα": the plan colour of one tour operator. The caller hands in the operator's
// name and current colour, shows it modally and, on OK, stores what GetData gives.

#include "common/ParamsColors.h"
#include "kit/WidgetForm.h"

class QLabel;
class TColorButton;

class TfrmTouroperColor : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmTouroperColor(QWidget* parent = nullptr);
  void SetData(const QString& displayName, int color);
  void GetData(int& color) const { color = newColor_; }

protected:
  void FormShow() override;
  void paintEvent(QPaintEvent* event) override;

private:
  void btOkClick();
  QString name_;
  int oldColor_ = 0;
  int newColor_ = 0;
  QLabel* lbTouroper_;
  TColorButton* cbtnTouroperNewColor_;
};
