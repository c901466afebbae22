#pragma once
// "Κράτηση": a late check-out typed by hand, for a guest who has already left: the day, the room
// left and the room used, paid or not, and the amount. The rates window helps with the price.

#include "platform/db/DbStoreInDoubt.h"
#include "kit/WidgetForm.h"
#include "platform/db/DbConnection.h"

class QCheckBox;
class QDateEdit;
class QPushButton;
class QSpinBox;
class TTextEdit;

class TfrmBookingLateCheckoutManual : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingLateCheckoutManual(DbConnection& db, QWidget* parent = nullptr);

  void edDepartureRoomChange();
  void btLCheckoutRatesClick();
  void btOKClick();

  QDateEdit* dtpDate;
  TTextEdit* edDepartureRoom;
  TTextEdit* edLatecheckoutRoom;
  QCheckBox* cbRoomPaid;
  QSpinBox* edAmmount;
  QPushButton* btLCheckoutRates;
  QPushButton* btOK;

protected:
  // Every way out settles a store in doubt first (kit/WidgetDoubtWayOut.h).
  void done(int result) override;
  void FormShow() override;

private:
  DbConnection& db_;
  TStoreInDoubt doubt_;  // a late check-out told in doubt, settled before the next OK
};
