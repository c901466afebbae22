#pragma once
// "Κλίμα - Χρηματοκιβώτιο": the A/C and safe-box rental of one booking. It proposes the days
// from today to the departure, shows what they cost and hands back the two flags and the A/C
// switch-off; the caller stores them.

#include "housekeeping/ACSafe.h"
#include "kit/WidgetForm.h"
#include "platform/core/Clock.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

class TfrmBookingACSafe : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingACSafe(QWidget* parent = nullptr);

  void SetData(const QString& roomNumber, const QDateTime& arrival, const QDateTime& departure,
               const QDateTime& acSwitchOff, bool ac, bool safeBox, bool doubleAC);
  void GetData(QDateTime& acSwitchOff, bool& ac, bool& safeBox) const;

  // The day the dialog takes for today (tests set it before showing).
  QDate Today = ::Today();

  QLineEdit* txtRoomNumber;
  QDateEdit* dtpArrival;
  QDateEdit* dtpDeparture;
  QLineEdit* edDays;
  QCheckBox* cbAC;
  QDateEdit* dtpACFrom;
  QDateEdit* dtpACTo;
  QSpinBox* edACDays;
  QLineEdit* edACCharge;
  QLabel* lbACLoseTime;
  QComboBox* cbxACLoseTime;
  QLabel* lbAClosingDate;
  QCheckBox* cbSafe;
  QDateEdit* dtpSafeFrom;
  QDateEdit* dtpSafeTo;
  QSpinBox* edSafeDays;
  QLineEdit* edSafeCharge;
  QLineEdit* edTotal;
  QPushButton* btOK;

  const TACSafeModel& Model() const { return model_; }

protected:
  void FormShow() override;

private:
  void readControls();
  void showModel();
  void btOKClick();

  TACSafeModel model_;
  QList<QWidget*> acGroup_, safeGroup_;
};
