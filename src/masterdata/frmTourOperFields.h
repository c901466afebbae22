#pragma once
// The controls that the new and the change tour-operator windows share: contact and tax data,
// the contract terms, the plan colour, the rate set and the 27 season discounts, with the moves
// between these controls and a TTourOper record.

#include "common/TourOperRecord.h"
#include "platform/db/DbQuery.h"

#include <QDialog>
#include <array>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TColorButton;
class TRadioGroup;

class TfrmTourOperFields : public QDialog {
  Q_OBJECT
public:
  QLineEdit* edDisplayName;
  QLineEdit* edName;
  QLineEdit* edProfession;
  QLineEdit* edAddress1;
  QLineEdit* edAddress2;
  QLineEdit* edCountry;
  QLineEdit* edAFM;
  QLineEdit* edDOY;
  QLineEdit* edEmail;
  QLineEdit* edPhone1;
  QLineEdit* edPhone2;
  QLineEdit* edWeb;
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
  QComboBox* dblcbRatesSetName;
  // Season k (1..9) is entry k - 1.
  std::array<QSpinBox*, 9> edEarlyBook{};
  std::array<QSpinBox*, 9> edNonRef{};
  std::array<QSpinBox*, 9> edOpaque{};
  std::array<QLabel*, 9> lbSaizon{};

  DbQuery qryRates;

protected:
  // earlyBookPaymentName: the object name of the "EBP %" spin edit, which the two windows name
  // differently.
  TfrmTourOperFields(DbConnection& db, const QString& earlyBookPaymentName, QWidget* parent);

  // Opens qryRates and lists its rate sets (none chosen).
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
  QBoxLayout* buttons_;     // the window's own buttons go here
  QBoxLayout* extraRow_;    // beside the rate set: the change window's "Ενεργός"
  QBoxLayout* topRow_;      // above the fields: the change window's operator list
  DbConnection& db_;
};
