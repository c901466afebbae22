#pragma once
// "Απεσταλμένα email": the log of sent mail, newest first, with the text of the message the
// grid stands on. The "Ταξινόμηση" menu and the grid's titles sort it (a column first
// ascending, then by turns); the "Διαγραφή" menu deletes the message or every message of its
// day, sender, recipient, subject, year, or the whole log, each after a question.

#include "kit/WidgetForm.h"
#include "mail/EmailSentLog.h"
#include "platform/db/DbQuery.h"

class DbTableModel;
class QAction;
class QPlainTextEdit;
class QTableView;
class TNavigator;

class TfrmEmailSent : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmEmailSent(DbConnection& db, QWidget* parent = nullptr);

  void mnSortClick(int tag);
  void DBGrid1TitleClick(int column);
  void mnDeleteMailClick();
  void mnDeleteGroupClick(int tag);

  QTableView* DBGrid1;
  QPlainTextEdit* DBMemo1;
  TNavigator* DBNavigator1;
  QAction* mnSortDate;
  QAction* mnSortFrom;
  QAction* mnSortTo;
  QAction* mnSortSubject;
  QAction* mnDeleteMail;
  QAction* mnDeleteSameDate;
  QAction* mnDeleteSameFrom;
  QAction* mnDeleteSameTo;
  QAction* mnDeleteSameSubject;
  QAction* mnDeleteYear;
  QAction* mnDeleteAllMail;

  DbQuery qryEmailSent;
  TEmailSentSort Sort;

protected:
  void FormShow() override;
  void FormClose() override;

private:
  void Reopen();
  void ShowBody();
  // The grid's current row, or nothing when the list is empty.
  bool CurrentRow(TSentRow& row) const;

  DbConnection& db_;
  DbTableModel* model_;
};
