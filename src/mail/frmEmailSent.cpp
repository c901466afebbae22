/*
 * Lists the logged messages in a grid, with the text of the current one below it, and lets the
 * user sort and delete them. Reopen is the one place that runs the query: it takes the SQL from
 * Sort, reloads the model and refreshes the text. Showing the window, a change of order, the
 * refresh button and a group delete go through it, while deleting a single message does not. Both
 * deletes work from a copy of the current row taken by CurrentRow, and do nothing without one.
 */
#include "mail/frmEmailSent.h"

#include "kit/WidgetControls.h"
#include "kit/WidgetNavigator.h"
#include "platform/core/Dates.h"
#include "platform/db/DbTableModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The date column shows the time of sending too.
class TSentModel : public DbTableModel {
public:
  using DbTableModel::DbTableModel;

protected:
  // A message sent on 5 March 2024 at 14:30 shows as "05/03/24   14:30"; in the format MM is the
  // month and mm the minutes. A day-zero date shows as an empty cell. Other columns keep the base
  // model's text.
  QVariant cellValue(int row, int column) const override {
    if (dbColumns().value(column).field == QStringLiteral("sent_date")) {
      const QDateTime t = query().value(row, fieldColumn(column)).toDateTime();
      return !IsDayZero(t.date()) ? t.toString(QStringLiteral("dd/MM/yy   HH:mm")) : QString();
    }
    return DbTableModel::cellValue(row, column);
  }
};

}  // namespace

TfrmEmailSent::TfrmEmailSent(DbConnection& db, QWidget* parent) : TFormDialog(parent), qryEmailSent(db), db_(db) {
  setObjectName(QStringLiteral("frmEmailSent"));
  setWindowTitle(QStringLiteral("Απεσταλμένα email"));
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  QMenu* sort = menu->addMenu(QStringLiteral("Ταξινόμηση"));
  mnSortDate = AddMenuAction(sort, QStringLiteral("mnSortDate"), QStringLiteral("Ημερομηνία"), this,
                             [this] { mnSortClick(scDate); });
  mnSortFrom = AddMenuAction(sort, QStringLiteral("mnSortFrom"), QStringLiteral("Αποστολέας"), this,
                             [this] { mnSortClick(scFrom); });
  mnSortTo = AddMenuAction(sort, QStringLiteral("mnSortTo"), QStringLiteral("Παραλήπτης"), this,
                           [this] { mnSortClick(scTo); });
  mnSortSubject = AddMenuAction(sort, QStringLiteral("mnSortSubject"), QStringLiteral("Θέμα"), this,
                                [this] { mnSortClick(scSubject); });
  QMenu* del = menu->addMenu(QStringLiteral("Διαγραφή"));
  mnDeleteMail = AddMenuAction(del, QStringLiteral("mnDeleteMail"), QStringLiteral("Μυνήματος"), this,
                               [this] { mnDeleteMailClick(); });
  // Ties each menu entry to the member that receives its action and to the group tag passed on
  // when it is clicked. A new kind of group delete needs a row in this table.
  struct Group {
    QAction** action;
    const char* name;
    const char* caption;
    int tag;
  };
  const Group groups[] = {
      {&mnDeleteSameDate, "mnDeleteSameDate", "Μυνημάτων με ίδια ημερομηνία", sgDate},
      {&mnDeleteSameFrom, "mnDeleteSameFrom", "Μυνημάτων με ίδιο αποστολέα", sgFrom},
      {&mnDeleteSameTo, "mnDeleteSameTo", "Μυνημάτων με ίδιο παραλήπτη", sgTo},
      {&mnDeleteSameSubject, "mnDeleteSameSubject", "Μυνημάτων με ίδιο θέμα", sgSubject},
      {&mnDeleteYear, "mnDeleteYear", "Μυνημάτων σαιζόν", sgYear},
      {&mnDeleteAllMail, "mnDeleteAllMail", "Όλων των μυνημάτων", sgAll},
  };
  // The tag is copied into the lambda, because the table is gone once the constructor returns and
  // the click comes later.
  for (const Group& g : groups)
    *g.action = AddMenuAction(del, QString::fromUtf8(g.name), QString::fromUtf8(g.caption), this,
                              [this, tag = g.tag] { mnDeleteGroupClick(tag); });
  layout->setMenuBar(menu);

  DBNavigator1 = new TNavigator(QStringLiteral("DBNavigator1"), true, this);
  layout->addWidget(DBNavigator1, 0, Qt::AlignLeft);
  auto* split = new QSplitter(Qt::Vertical, this);
  DBGrid1 = MakeGridView(this, QStringLiteral("DBGrid1"));
  model_ = new TSentModel(qryEmailSent, DBGrid1);
  model_->setColumns({{QStringLiteral("sent_date"), QStringLiteral("Ημερομηνία")},
                      {QStringLiteral("from_email"), QStringLiteral("Από")},
                      {QStringLiteral("to_email"), QStringLiteral("Πρός")},
                      {QStringLiteral("subject"), QStringLiteral("Θέμα")}});
  DBGrid1->setModel(model_);
  DBGrid1->setWordWrap(false);
  // sectionClicked is sent for clickable sections, and sorting by a click on a title depends on
  // it.
  DBGrid1->horizontalHeader()->setSectionsClickable(true);
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  split->addWidget(DBGrid1);
  DBMemo1 = MakeMemo(this, QStringLiteral("DBMemo1"), true, false);
  // Long lines wrap at the memo's width, so a message is read without scrolling sideways.
  DBMemo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  split->addWidget(DBMemo1);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  layout->addWidget(split, 1);
  DBNavigator1->setView(DBGrid1, [this] { Reopen(); });
  resize(980, 640);

  Connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { DBGrid1TitleClick(column); });
  // The view gets its selection model from setModel, so this must come after it. Setting another
  // model later would bring a new selection model without this connection.
  Connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ShowBody(); });
}

// Each showing starts from the default order, whatever was chosen before. The widths cover the
// first three columns; the subject takes the rest as the last section.
void TfrmEmailSent::FormShow() {
  Sort = TEmailSentSort();
  Reopen();
  DBGrid1->setColumnWidth(0, 130);
  DBGrid1->setColumnWidth(1, 300);
  DBGrid1->setColumnWidth(2, 240);
}

// The next FormShow opens the query again through Reopen.
void TfrmEmailSent::FormClose() { qryEmailSent.close(); }

// Keeps the row number and not the message: after a change of order the same position can hold
// another one. The number is read before the reload and limited to the last row, so row 9 of a
// list cut to 4 rows becomes row 3.
void TfrmEmailSent::Reopen() {
  const int row = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
  qryEmailSent.close();
  qryEmailSent.setSql(Sort.Sql());
  qryEmailSent.open();
  model_->reload();
  TNavigator::SelectRow(DBGrid1, std::min(row, model_->rowCount() - 1));
  // Called directly, since the current row may keep its number while its message changes, and then
  // currentRowChanged cannot be relied on to refresh the text.
  ShowBody();
}

// The body is no grid column; it is read from the query by the grid's row. With no current row the
// memo is emptied.
void TfrmEmailSent::ShowBody() {
  const QModelIndex index = DBGrid1->currentIndex();
  DBMemo1->setPlainText(index.isValid() ? qryEmailSent.value(index.row(), qryEmailSent.fieldIndex("body")).toString()
                                        : QString());
}

// Returns false and leaves row untouched when the grid has no current row or that row lies past
// the query's records.
bool TfrmEmailSent::CurrentRow(TSentRow& row) const {
  const QModelIndex index = DBGrid1->currentIndex();
  if (!index.isValid() || index.row() >= qryEmailSent.recordCount()) return false;
  auto value = [&](const char* field) { return qryEmailSent.value(index.row(), qryEmailSent.fieldIndex(field)); };
  row.sent_email_id = value("sent_email_id").toInt();
  row.sent_date = value("sent_date").toDateTime();
  row.from_email = value("from_email").toString();
  row.to_email = value("to_email").toString();
  row.subject = value("subject").toString();
  return true;
}

void TfrmEmailSent::mnSortClick(int tag) {
  Sort.Choose(tag);
  Reopen();
}

void TfrmEmailSent::DBGrid1TitleClick(int column) {
  // The titles are matched by field name, so the order of the grid's columns can change without
  // touching the sort. A result of 0 means that the field has no order of its own, and the click
  // does nothing.
  const int t = SentColumnOfField(model_->dbColumns().value(column).field);
  if (t) mnSortClick(t);
}

void TfrmEmailSent::mnDeleteMailClick() {
  TSentRow row;
  // The row is copied before the question, so the id deleted is that of the message current when
  // the entry was clicked.
  if (!CurrentRow(row)) return;
  if (Dialogs().question(SentDeleteQuestion, {TMsgButton::Yes, TMsgButton::No}, QStringLiteral("Διαγραφή μυνήματος")) !=
      TMsgButton::Yes)
    return;
  // The list keeps the row until it is read again (the refresh button).
  DeleteSentMail(db_, row.sent_email_id);
}

// The current row supplies the values that define the group, for example its sender for sgFrom,
// and the title of the question. A current row is needed for every tag, sgAll included.
void TfrmEmailSent::mnDeleteGroupClick(int tag) {
  TSentRow row;
  if (!CurrentRow(row)) return;
  if (Dialogs().question(SentDeleteQuestion, {TMsgButton::Yes, TMsgButton::No}, SentGroupQuestionTitle(tag, row)) !=
      TMsgButton::Yes)
    return;
  DeleteSentGroup(db_, tag, row);
  // A group can take many rows out of the list, so it is read again at once.
  Reopen();
}
