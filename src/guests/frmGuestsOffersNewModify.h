#pragma once
// "Προσφορά πελάτη": enters a new price offer to a guest or changes one (SetData). The stay is
// priced through the costing dialog ("Κόστος"); the nights it charged become at most three
// periods of one night price each, and the board its average day price. The offer can be saved
// once a costing was asked for; a changed offer starts costed.
//
// The offer keeps the tour operator whose prices it was costed with: only a costing that ends
// with OK in this editor changes it.

#include "common/GuestRecords.h"
#include "guests/GuestOffers.h"
#include "platform/db/DbConnection.h"
#include "kit/WidgetForm.h"
#include "platform/core/Clock.h"

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TLookupCombo;
class TMoneyEdit;
class TTextEdit;

// Shows the costing dialog with the input; its results when it ended with OK.
using TGuestOfferCostingOpener =
    std::function<std::optional<TGuestOfferCosting>(QWidget* owner, const TGuestOfferCostingInput& input)>;

class TfrmGuestsOffersNewModify : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmGuestsOffersNewModify(DbConnection& db, QWidget* parent = nullptr);

  // The offer to change; a new offer is made without it.
  void SetData(const TGuestOffer& offer);

  // The costing dialog; "Κόστος" stays disabled while there is none.
  void SetCostingOpener(TGuestOfferCostingOpener opener);

  QDateEdit* dtpOfferDate;
  TTextEdit* edName;
  QDateEdit* dtpArrival;
  QDateEdit* dtpDeparture;
  QSpinBox* edDays;
  TLookupCombo* dblcbRoomType;
  TTextEdit* edRoomNumber;
  QComboBox* cbxFood;
  QToolButton* SpeedButton1;
  QCheckBox* cbAC;
  QCheckBox* cbSafeBox;
  std::array<QSpinBox*, GuestOfferPeriods> edDaysN{};    // edDays1 .. edDays3
  std::array<TMoneyEdit*, GuestOfferPeriods> edRateN{};  // edRate1 .. edRate3
  QSpinBox* edFoodDays;
  TMoneyEdit* edFoodRate;
  QLineEdit* edAccommPrice;
  QLineEdit* edFoodPrice;
  QLineEdit* edTotalPrice;
  TTextEdit* edEmail;
  TTextEdit* edPhone;
  TTextEdit* edNote;
  QPushButton* btCalc;
  QPushButton* btRecalc;
  QPushButton* btInsertModify;

  // What the costing dialog is given: the stay, the board and the room type by its key.
  TGuestOfferCostingInput CostingInput() const;
  // "Κόστος": allows the save, then the costing dialog; its results, when it ends with OK, go
  // to TakeCosting.
  void btCalcClick();
  // The results of a costing ended with OK: the periods, the board, the amounts, and the
  // operator whose prices they are.
  void TakeCosting(const TGuestOfferCosting& costing);
  void btRecalcClick();
  // True when the offer was written (the editor then ends with OK).
  bool btInsertModifyClick();

  bool Costed() const { return costed_; }
  // The offer as the controls hold it.
  TGuestOffer Offer() const;

  QDate Today = ::Today();

protected:
  void FormShow() override;
  void FormClose() override;

private:
  void EmptyPriceRows();
  void ArrivalOrDaysChanged();
  void DepartureChanged();

  DbConnection& db_;
  TGuestOffer offer_;
  bool modifyMode_ = false;
  bool costed_ = false;
  int tourOperId_ = 0;
  bool settingDates_ = false;
  TGuestOfferCostingOpener costingOpener_;
};
