#pragma once
// The log of sent mail (email_sent): its orders and its deletions. The sending window writes
// the rows; the log window reads, sorts and deletes them.

#include "platform/db/DbConnection.h"

#include <QDateTime>
#include <QString>

// The columns the log sorts by: 1 date, 2 sender, 3 recipient, 4 subject.
enum TSentColumn { scDate = 1, scFrom = 2, scTo = 3, scSubject = 4 };

// The order of the list. It starts newest first; choosing a column sorts it ascending, choosing
// it again descending, and so on by turns.
struct TEmailSentSort {
  int SortColumn = scDate;
  bool SortAscending = false;

  // Chooses column t (1 .. 4); any other value keeps the order.
  void Choose(int t);
  // The statement of the current order.
  QString Sql() const;
};

// The sort column of a field name of the log (sent_date, from_email, to_email, subject), or 0.
int SentColumnOfField(const QString& field);

// One row of the log, as a deletion needs it.
struct TSentRow {
  int sent_email_id = 0;
  QDateTime sent_date;
  QString from_email;
  QString to_email;
  QString subject;
};

// The groups deleted together: messages of the row's day, sender, recipient, subject, year, or
// all of them.
enum TSentGroup { sgDate = 1, sgFrom = 2, sgTo = 3, sgSubject = 4, sgYear = 5, sgAll = 6 };

// The title of the question asked before deleting a group (every group is asked about, the
// year and the whole log too: neither can be taken back).
QString SentGroupQuestionTitle(int group, const TSentRow& row);
inline const QString SentDeleteQuestion = QStringLiteral("Θέλετε να συνεχίσω;");

// Deletes one message; returns the rows deleted.
int DeleteSentMail(DbConnection& db, int sentEmailId);
// Deletes the group of row (the date group: every message sent on the row's day); returns the
// rows deleted. The whole log goes with DELETE, which keeps any open transaction and needs no
// DROP right.
int DeleteSentGroup(DbConnection& db, int group, const TSentRow& row);
