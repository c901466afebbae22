#pragma once
// "Σύνδεση με ξενοδοχείο": the ten connection profiles of the workstation. Choosing one moves
// it to slot 0, which the program connects with at its next start, and ends the program.

#include "kit/WidgetForm.h"
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmDatabaseParams : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmDatabaseParams(QWidget* parent = nullptr);

  // What "Σύνδεση" does: every other window's own close, true when they all closed; then, with
  // the chosen profile saved into slot 0, the program's end (tests replace both).
  std::function<bool()> closeOthers;
  std::function<void()> terminate;

  void FormShow() override;
  void ShowConnection(int index);
  void cbxHotelsCloseUp();
  void btnConnectClick();
  void btnSaveDatabasesClick();
  void btnDeleteClick();

  QComboBox* cbxHotels;
  QLineEdit* edHotel;
  QLineEdit* edDatabase;
  QLineEdit* edUserName;
  QLineEdit* edPassword;
  QLineEdit* edServer;
  QPushButton* btnConnect;
  QPushButton* btnSaveDatabases;
  QPushButton* btnDelete;

protected:
};
