#pragma once
// The controls that the new and the change tour-operator windows share: contact and tax data,
// the contract terms, the plan colour, the rate set and the 27 season discounts, with the moves
// between these controls and a TTourOper record.

#include "common/TourOperRecord.h"
#include "platform/db/DbQuery.h"
#include "kit/WidgetForm.h"

#include <array>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class TColorButton;
class TLookupCombo;
class TRadioGroup;
class TTextEdit;

class TfrmTourOperFields : public TFormDialog {
  Q_OBJECT
public:
  TTextEdit* edDisplayName;
  TTextEdit* edName;
  TTextEdit* edProfession;
  TTextEdit* edAddress1;
  TTextEdit* edAddress2;
  TTextEdit* edCountry;
  TTextEdit* edAFM;
  TTextEdit* edDOY;
  TTextEdit* edEmail;
  TTextEdit* edPhone1;
  TTextEdit* edPhone2;
  TTextEdit* edWeb;
  QRadioButton* rbTO;
  QRadioButton* rbOTO;
  QSpinBox* edCommission;
  QCheckBox* cbCommisionDetached;
  TRadioGroup* rbgPayType;
  QCheckBox* cbInvoicesSend;
  QCheckBox* cbAC;
  QCheckBox* cbSafe;
  TRadioGroup* rbgFoodSetPrices;
  TColorButton* cbtnTouroperColor;
  QRadioButton* rbDiscSeperate;
  QRadioButton* rbDiscCumulative;
  QCheckBox* cbDiscOnFood;
  TLookupCombo* dblcbRatesSetName;
  // Season k (1..9) is entry k - 1.
  std::array<QSpinBox*, 9> edEarlyBook{};
  std::array<QSpinBox*, 9> edNonRef{};
  std::array<QSpinBox*, 9> edOpaque{};
  std::array<QLabel*, 9> lbSaizon{};

protected:
  // earlyBookPaymentName: the object name of the "EBP %" spin edit, which the two windows name
  // differently.
  TfrmTourOperFields(DbConnection& db, const QString& earlyBookPaymentName, QWidget* parent);

  // Lists the rate sets (none chosen).
  void OpenRatesSets();
  // The four board-set names and the visible season rows with their periods.
  void ShowFoodSetNamesAndSeasons();
  // The key of the chosen rate set, or NoRatesSet when none is chosen.
  int ChosenRatesSetId() const;
  void ChooseRatesSet(int ratesSetId);

  // Every field but the key, enabled, display order, the two names and the rate set, from its
  // control (texts as typed).
  void ReadControls(TTourOper& tourOper) const;
  // Every control from the record (the two names too; enabled and the rate set are left to the
  // caller).
  void ShowControls(const TTourOper& tourOper);

  QSpinBox* earlyBookPayment_;
  QBoxLayout* buttons_;   // the window's own buttons go here
  QBoxLayout* extraRow_;  // beside the rate set: the change window's "Ενεργός"
  QBoxLayout* topRow_;    // above the fields: the change window's operator list
  DbConnection& db_;
};
