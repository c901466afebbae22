#pragma once
// "Ημιδιαμονή": a late check-out of a departing room. The guest keeps the own room, or another
// room free on the departure day of the type chosen, for an amount proposed from the late
// check-out rates; OK stores it.

#include "platform/db/DbStoreInDoubt.h"
#include "kit/WidgetForm.h"
#include "platform/db/DbConnection.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TLookupCombo;

class TfrmBookingLateCheckout : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingLateCheckout(DbConnection& db, QWidget* parent = nullptr);

  // The type and number of the room left (the number passes whole, up to 16 characters) and the
  // departure day.
  void SetData(const QString& roomTypeName, const QString& roomNumber, const QDate& departure);

  void dblcbRoomTypeSelect();
  void btOKClick();

  QLabel* lbRoomNumber;
  QLabel* lbRoomTypeName;
  TLookupCombo* dblcbRoomType;
  QComboBox* cbxRoomNumber;
  QCheckBox* cbRoomPaid;
  QSpinBox* edAmmount;
  QPushButton* btOK;

protected:
  // Every way out settles a store in doubt first (kit/WidgetDoubtWayOut.h).
  void done(int result) override;
  void FormShow() override;

private:
  DbConnection& db_;
  TStoreInDoubt doubt_;  // a late check-out told in doubt, settled before the next OK
  QString roomTypeName_;
  QString roomNumber_;
  QDate departure_;
};
