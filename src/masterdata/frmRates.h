#pragma once
// "Τιμές ημέρας δωματίων": the nine season prices of one room type in one rate set and year.
// Opened from the main menu while the general lock is held; a new instance per showing.

#include "common/RateRecords.h"
#include "platform/db/DbQuery.h"

#include "kit/WidgetForm.h"
#include <array>

class QLabel;
class QPushButton;
class QSpinBox;
class TLookupCombo;
class TMoneyEdit;

class TfrmRates : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmRates(DbConnection& db, QWidget* parent = nullptr);

  // Lists, season labels, the first set and room type, the current year.
  void FormShow() override;
  // Loads the prices of the chosen set, room type and year (every change of the three).
  void dblcbRoomTypeSelect();
  // Stores the nine prices; a price that is not an amount of 0 to 500 stores nothing.
  void btUpdateClick();

  TLookupCombo* dblcbRatesSetName;
  TLookupCombo* dblcbRoomType;
  QSpinBox* edYear;
  std::array<QLabel*, 9> lbSaizon{};      // lbSaizon1 .. lbSaizon9
  std::array<TMoneyEdit*, 9> edSaizon{};  // edSaizon1 .. edSaizon9
  QPushButton* btUpdate;
  DbQuery qryRatesUpdate;

private:
  DbConnection& db_;
  TRates CurrentRates;
  bool RatesExist = false;
  bool filling_ = false;  // FormShow is filling the controls: their change events wait
};
