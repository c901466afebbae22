#pragma once
// "Ταξινόμιση πρακτόρων": the order in which the enabled tour operators appear in the booking
// windows' lists. OK stores the order shown as display_order 0, 1, 2, ...; closing any other
// way stores nothing.

#include "masterdata/TourOpers.h"
#include "platform/db/DbQuery.h"

#include "kit/WidgetForm.h"

class QListWidget;
class QPushButton;

class TfrmTourOperSetOrder : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmTourOperSetOrder(DbConnection& db, QWidget* parent = nullptr);

  void FormShow() override;
  void btTopClick();
  void btUpOneClick();
  void btDownOneClick();
  void btBottomClick();
  void btOKClick();

  // The operators in the order shown.
  const TTourOperOrder& Order() const { return order_; }

  QListWidget* lbxTourOper;
  QPushButton* btTop;
  QPushButton* btUpOne;
  QPushButton* btDownOne;
  QPushButton* btBottom;
  QPushButton* btOK;
  DbQuery qryTourOper;

protected:
  // Ctrl and the wheel over the list move the selected operator.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Move(int (*move)(TTourOperOrder&, int));
  void FillList(int selected);

  DbConnection& db_;
  TTourOperOrder order_;
};
