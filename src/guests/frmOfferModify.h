#pragma once
// "Αλλαγή προσφοράς": changes one tour-operator offer, handed over with SetData, and reloads the
// pricing engine's offers. Only the columns the user changed are written. A failed check says
// so and keeps the dialog open with the user's edits; the row stays as it was.

#include "guests/Offers.h"
#include "guests/frmOfferFields.h"
#include "platform/core/Clock.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TMoneyEdit;

class TfrmOfferModify : public TfrmOfferFields {
  Q_OBJECT
public:
  explicit TfrmOfferModify(DbConnection& db, QWidget* parent = nullptr);

  void SetData(const TOffer& offer);

  TMoneyEdit* edDiscount;
  QGroupBox* rbgTouroperType;
  QRadioButton* rbOnlineTO;
  QRadioButton* rbClassicTO;
  QLabel* lbTouroper;
  QPushButton* btModify;

  // The offer as the controls hold it.
  TOffer Edited() const;
  // True when the change was written (the dialog then ends with OK).
  bool btModifyClick();

  QDate Today = ::Today();

protected:
  void FormShow() override;

private:
  TOffer offer_;
};
