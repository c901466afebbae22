#pragma once
// "Προβολή αποδείξεων παροχής υπηρεσιών": the list frame over this kind of issued document.

#include "accounting/WidgetVoucherList.h"

class TfrmVoucherReceiptsView : public TVoucherList {
  Q_OBJECT
public:
  explicit TfrmVoucherReceiptsView(DbConnection& db, QWidget* parent = nullptr);
};
