#pragma once
// "Νέα προσφορά": enters one tour-operator offer for one operator, or for the online and/or the
// classic operators (two rows when both kinds are asked for), and reloads the pricing engine's
// offers. Takes nothing.
//
// The checks run when "Εισαγωγή" is pressed; a failed check names the field, puts the focus on
// it and keeps the dialog open with everything typed. Stay dates left empty are filled with the
// whole current year and shown for the user to confirm with a second press; nothing is inserted
// on the press that filled them.

#include "guests/Offers.h"
#include "guests/frmOfferFields.h"
#include "platform/core/Clock.h"

class QGroupBox;
class QLabel;
class QPushButton;
class TMoneyEdit;

class TfrmOfferNew : public TfrmOfferFields {
  Q_OBJECT
public:
  explicit TfrmOfferNew(DbConnection& db, QWidget* parent = nullptr);

  QCheckBox* cbTourOper;
  QGroupBox* cbgTouroperType;
  QCheckBox* cbOnlineTO;
  QCheckBox* cbClassicTO;
  QLabel* lbOnline;
  TMoneyEdit* edOTODiscount;
  QLabel* lbClassic;
  TMoneyEdit* edTODiscount;
  QPushButton* btInsert;

  void cbTourOperClick();
  void cbOnlineTOClick();
  void cbClassicTOClick();
  // True when the rows were inserted (the dialog then ends with OK).
  bool btInsertClick();

  // What the controls hold.
  TNewOfferInput Input() const;
  QDate Today = ::Today();

protected:
  void FormShow() override;

private:
  void ShowDiscountEdits();
};
