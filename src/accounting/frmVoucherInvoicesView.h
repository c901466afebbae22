#pragma once
// "Προβολή τιμολογίων παροχής υπηρεσιών": the list frame over this kind of issued document.

#include "accounting/WidgetVoucherList.h"

class TfrmVoucherInvoicesView : public TVoucherList {
  Q_OBJECT
public:
  explicit TfrmVoucherInvoicesView(DbConnection& db, QWidget* parent = nullptr);
};
