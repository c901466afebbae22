#pragma once
// "Λινά": one delivery to the laundry or receipt from it, with a count per linen kind. A
// delivery proposes the counts from the persons of today's changes; the caller stores Laundry.

#include "common/ServiceRecords.h"
#include "kit/WidgetForm.h"

#include <array>

class QDateEdit;
class QLabel;
class QPushButton;
class QSpinBox;

class TfrmLaundryDeliveryReceipt : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmLaundryDeliveryReceipt(QWidget* parent = nullptr);

  // Set by the caller before showing.
  int Direction = 0;
  int TowelPersons = 0;
  int SheetPersons = 0;
  int FullChangePersons = 0;
  // Filled on OK.
  TLaundry Laundry;

  void Button1Click();

  QLabel* lbDirection;
  QDateEdit* dtpDate;
  std::array<QLabel*, LinenKindCount> lbLinen{};
  std::array<QSpinBox*, LinenKindCount> edLinen{};
  QPushButton* Button1;

protected:
  void FormShow() override;
};
