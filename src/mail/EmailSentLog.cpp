/*
 * Builds the SQL that lists the sent-mail log and the statements that delete from it, one row or a
 * whole group. The sort state is a column code and a direction; FieldOf turns the code into a
 * field name, and SentColumnOfField turns a field name back into the code that Choose takes.
 * SentGroupQuestionTitle and DeleteSentGroup must be given the same group code and row, so that
 * the question describes what is deleted.
 */
#include "mail/EmailSentLog.h"

#include "common/SqlPeriod.h"
#include "platform/db/DbQuery.h"

namespace {
QString FieldOf(int column) {
  switch (column) {
    case scFrom: return QStringLiteral("from_email");
    case scTo: return QStringLiteral("to_email");
    case scSubject: return QStringLiteral("subject");
    default: return QStringLiteral("sent_date");
  }
}
}  // namespace

// From the starting state (date, descending) Choose(1) gives ascending and a second Choose(1)
// descending; Choose(3) after that gives the recipient, ascending.
void TEmailSentSort::Choose(int t) {
  if (t < scDate || t > scSubject) return;
  if (SortColumn == t && SortAscending) {
    SortAscending = false;
  } else {
    SortColumn = t;
    SortAscending = true;
  }
}

QString TEmailSentSort::Sql() const {
  // Only FieldOf's fixed names are joined into the text, so a SortColumn outside 1 to 4 still
  // gives a valid order, by sent_date.
  return QStringLiteral("SELECT * FROM email_sent ORDER BY ") + FieldOf(SortColumn) +
         (SortAscending ? QString() : QStringLiteral(" DESC"));
}

// Searches FieldOf's own names, so the two directions cannot disagree: to_email gives 3, an
// unknown name gives 0, which Choose ignores.
int SentColumnOfField(const QString& field) {
  for (int c = scDate; c <= scSubject; ++c)
    if (FieldOf(c) == field) return c;
  return 0;
}

QString SentGroupQuestionTitle(int group, const TSentRow& row) {
  switch (group) {
    case sgDate:
      return QStringLiteral("Διαγραφή μυνημάτων με ημερομηνία αποστολής") + row.sent_date.date().toString("dd/MM/yy");
    case sgFrom: return QStringLiteral("Διαγραφή μυνημάτων με αποστολέα ") + row.from_email;
    case sgTo: return QStringLiteral("Διαγραφή μυνημάτων με παραλήπτη ") + row.to_email;
    case sgSubject: return QStringLiteral("Διαγραφή μυνημάτων με θέμα ") + row.subject;
    case sgYear: return QStringLiteral("Διαγραφή μυνημάτων σαιζόν ") + QString::number(row.sent_date.date().year());
    case sgAll: return QStringLiteral("Διαγραφή όλων των μυνημάτων");
    default: return {};
  }
}

int DeleteSentMail(DbConnection& db, int sentEmailId) {
  DbQuery q(db, QStringLiteral("DELETE FROM email_sent WHERE sent_email_id = :sent_email_id"));
  q.setInt(QStringLiteral("sent_email_id"), sentEmailId);
  return q.execute();
}

int DeleteSentGroup(DbConnection& db, int group, const TSentRow& row) {
  DbQuery q(db);
  switch (group) {
    case sgDate:
      // The question names the day, so the day's messages go, not only those of the row's second.
      q.setSql(QStringLiteral("DELETE FROM email_sent WHERE ") +
               SqlOnDay(QStringLiteral("sent_date"), QStringLiteral("send_day")));
      q.setDate(QStringLiteral("send_day"), row.sent_date.date());
      break;
    case sgFrom:
      q.setSql(QStringLiteral("DELETE FROM email_sent WHERE from_email = :from_email"));
      q.setText(QStringLiteral("from_email"), row.from_email);
      break;
    case sgTo:
      q.setSql(QStringLiteral("DELETE FROM email_sent WHERE to_email = :to_email"));
      q.setText(QStringLiteral("to_email"), row.to_email);
      break;
    case sgSubject:
      q.setSql(QStringLiteral("DELETE FROM email_sent WHERE subject = :subject"));
      q.setText(QStringLiteral("subject"), row.subject);
      break;
    case sgYear:
      q.setSql(QStringLiteral("DELETE FROM email_sent WHERE ") +
               SqlInYear(QStringLiteral("sent_date"), QStringLiteral("sent_year")));
      q.setInt(QStringLiteral("sent_year"), row.sent_date.date().year());
      break;
    case sgAll: q.setSql(QStringLiteral("DELETE FROM email_sent")); break;
    // An unknown group leaves before execute, so no statement runs and no row is lost.
    default: return 0;
  }
  return q.execute();
}
