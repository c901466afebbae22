#pragma once
// "Τιμές φαγητού": the adult and child day prices of the nine boards in the four board price
// sets. Child prices follow the adult prices by the child discount (recomputed whenever the
// discount or any adult price changes) and can be typed over. Prices are typed as text with the
// workstation's decimal separator and read exactly; OK stores them through WriteParameters.
// The opener holds the general lock while it shows the window.

#include "kit/WidgetForm.h"
#include "common/ParamsBoard.h"
#include "platform/db/DbConnection.h"

class TMoneyEdit;
class QPushButton;
class QSpinBox;

class TfrmFoodPrices : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmFoodPrices(DbConnection& db, QWidget* parent = nullptr);

  void FormShow() override;
  void edDiscountChange();
  void btnFoodDescrClick();
  void btOKClick();

  // The price fields of board 1..9 (BB .. FB2) and set 1..4, named "ed" + board word +
  // "Adult"/"Child" + "" for set 1 or 1, 2, 3 for sets 2, 3, 4 (edBreakfastAdult, edFB2Child3).
  TMoneyEdit* AdultEdit(int board, int set) const { return adult_[board][set]; }
  TMoneyEdit* ChildEdit(int board, int set) const { return child_[board][set]; }

  QSpinBox* edDiscount;
  QPushButton* btnFoodDescr;
  QPushButton* btOK;

protected:
private:
  using TEdits = OneBased<OneBased<TMoneyEdit*, FoodSetCount>, FoodBoardCount>;

  DbConnection& db_;
  TEdits adult_;
  TEdits child_;
};
