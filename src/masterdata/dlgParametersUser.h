#pragma once
// "Παράμετροι χρήστη": the workstation's settings kept in User.ini (document and export folders,
// printers, backup, automatic login and the user name, birthday reminder, plan scrolling, the
// e-mail program). The controls are filled from the globals when the dialog is created; OK sets
// the globals, writes User.ini and, when the user name changed, hands this workstation's lock
// rows to the new name. Closing it any other way changes nothing.

#include "masterdata/SettingsDialogs.h"
#include "platform/db/DbConnection.h"

#include "kit/WidgetForm.h"
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TdlgParametersUser : public TFormDialog {
  Q_OBJECT
public:
  // iniFileName: the settings file to write (the program's User.ini unless a test gives another).
  explicit TdlgParametersUser(DbConnection& db, QWidget* parent = nullptr, const QString& iniFileName = QString());

  // Fills the printer lists with the system's printers and every control from the globals, and
  // keeps the user name for the rename on OK.
  void FormShow() override;
  // The printer lists over these names, selecting the stored printers (none when not listed).
  void FillPrinters(const QStringList& printers);
  void btOkClick();
  // Leaving the user name: false (the focus goes back) when it is empty.
  bool edUserNameExit();
  // Entering the e-mail program field: a file chooser picks the program.
  void edEmailClientEnter();

  TUserSettingsForm formFromControls() const;

  QLineEdit* dirEdHotel1Receipts;
  QLineEdit* dirEdHotel2Receipts1;
  QLineEdit* dirEdHotel1Invoices;
  QLineEdit* dirEdHotel2Invoices;
  QLineEdit* dirEdHotel1OvernightTax;
  QLineEdit* dirEdHotel2OvernightTax;
  QLineEdit* dirEdBookings;
  QLineEdit* dirEdPlan;
  QLineEdit* dirPassportFolder;
  QComboBox* cbxPrinter;
  QComboBox* cbxPrinterPdf;
  QLineEdit* dirBackupFolder1;
  QLineEdit* dirBackupFolder2;
  QCheckBox* cbBackupOnExit;
  QSpinBox* edBackupDepth;
  QRadioButton* rbPlanScrollDays;   // the radio group rbgPlanScroll: "Ημέρες"
  QRadioButton* rbPlanScrollRooms;  // "Δωμάτια"
  QCheckBox* cbAutoLogin;
  // The event filter compares with these two while the constructor is still making the rest.
  QLineEdit* edUserName = nullptr;
  QCheckBox* cbBirthdatReminder;
  QLineEdit* edEmailClient = nullptr;
  QPushButton* btOk;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  DbConnection& db_;
  QString iniFileName_;
  QString keptUserName_;
};
