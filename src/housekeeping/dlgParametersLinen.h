#pragma once
// "Ονόματα λινών": the names of the nine linen kinds of the laundry. Empty names of kinds 1..5
// are offered with their defaults; OK stores all nine.

#include "platform/db/DbConnection.h"
#include "kit/WidgetForm.h"
#include "common/ServiceRecords.h"

#include <array>

class QPushButton;
class TTextEdit;

class TdlgParametersLinen : public TFormDialog {
  Q_OBJECT
public:
  TdlgParametersLinen(DbConnection& db, QWidget* parent = nullptr);

  void btOKClick();

  std::array<TTextEdit*, LinenKindCount> edLinen{};  // edLinen1 .. edLinen9
  QPushButton* btOK;

protected:
  void FormShow() override;

private:
  DbConnection& db_;
};
