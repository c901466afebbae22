#pragma once
// "Περιβαλλοντικό τέλος": the list frame over this kind of issued document.

#include "accounting/WidgetVoucherList.h"

class TfrmVoucherOvernightTaxView : public TVoucherList {
  Q_OBJECT
public:
  explicit TfrmVoucherOvernightTaxView(DbConnection& db, QWidget* parent = nullptr);
};
