#pragma once
// "Ιστορικό": the housekeeping history of one room, day by day over its past stays, in the
// housekeeping colours. Nothing is written here.

#include "housekeeping/CleaningHistory.h"
#include "kit/WidgetForm.h"

class QComboBox;
class QTableView;
class TTextGridModel;

class TfrmArchive : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmArchive(DbConnection& db, QWidget* parent = nullptr);

  void FormShow() override;
  // A room chosen in the list: its history fills the grid.
  void dblupRoomsSelect();

  QComboBox* dblupRooms;
  QTableView* strgrdDates;
  TTextGridModel* model;

private:
  // The title line, then one line a day of history.
  void ShowHistory(const TCleaningHistory& history);

  DbConnection& db_;
};
