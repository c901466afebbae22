#pragma once
// "Εισαγωγή χρέωσης": one charge or payment of a room in house, new or changed (a charge with a
// guest name is a change). It writes the charges row itself on its button.

#include "common/RoomRecord.h"
#include "common/ServiceRecords.h"
#include "platform/db/DbConnection.h"
#include "kit/WidgetForm.h"
#include "platform/db/DbStoreInDoubt.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class TLookupCombo;
class TMoneyEdit;
class TTextEdit;

class TfrmChargeInsert : public TFormDialog {
  Q_OBJECT
public:
  TfrmChargeInsert(DbConnection& db, QWidget* parent = nullptr);

  TCharge Charge;
  TRoom Room;
  Money RoomChargesTotal;

  void cbPayChange();
  void dtpDateExit();
  void btOKClick();

  QComboBox* cbxGuestName;
  TTextEdit* edChargeName;
  TMoneyEdit* edAmmount;
  QDateEdit* dtpDate;
  QCheckBox* cbPay;
  TLookupCombo* dblucbUserName;
  QPushButton* btOK;

protected:
  // Every way out settles a store in doubt first (kit/WidgetDoubtWayOut.h).
  void done(int result) override;
  void FormShow() override;

private:
  DbConnection& db_;
  bool isModify_ = false;
  // A new charge whose insert was told in doubt: settled before the next OK, which is then an
  // edit of the row when it was stored.
  TStoreInDoubt doubt_;
};
