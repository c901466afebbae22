#pragma once
// "Προβολή χρεώσεων": the charges and payments of one room in house or of all rooms, with their
// sum; deletes one row or every row of a room after a question.

#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"
#include "kit/WidgetForm.h"

class DbTableModel;
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableView;
class TNavigator;

class TfrmChargesView : public TFormDialog {
  Q_OBJECT
public:
  TfrmChargesView(DbConnection& db, QWidget* parent = nullptr);

  void SetData(const QString& roomNumber);
  void cbAllRoomsChange();
  void dblcbRoomNumberSelect();
  void mnChargesDeleteRecordClick();
  void mnChargesDeleteRoomClick();

  QComboBox* dblcbRoomNumber;
  TNavigator* DBNavigator1;
  QLineEdit* edSummary;
  QCheckBox* cbAllRooms;
  QTableView* DBGrid1;
  QAction* mnChargesDeleteRecord;
  QAction* mnChargesDeleteRoom;
  DbQuery qryCharges;

protected:
  void FormShow() override;
  void FormClose() override;
  void resizeEvent(QResizeEvent* e) override;

private:
  void ApplyRoomFilter();
  int currentRow() const;

  DbConnection& db_;
  QString roomNumber_;
  DbTableModel* model_;
};
