/*
 * Stores the shared notepad and the bar users. MemoLines cuts memo text into the lines that
 * SaveNotes writes as rows and ReadNotes returns. The bar-user functions share one DbQuery, which
 * SetupBarUsersQuery must prepare first; a completed change ends by opening it again, so that the
 * list shows the new state.
 */
#include "masterdata/Notes.h"

#include "platform/db/DbTransaction.h"

QStringList MemoLines(const QString& memoText) {
  // Without this test an empty memo would give one empty line, because split returns the whole
  // text when it finds no separator.
  if (memoText.isEmpty()) return {};
  return memoText.split(QLatin1Char('\n'));
}

QStringList ReadNotes(DbConnection& db) {
  DbQuery q(db, QStringLiteral("SELECT * FROM notes;"));
  q.open();
  QStringList lines;
  for (; !q.eof(); q.next()) lines << q.asText(QStringLiteral("lines"));
  return lines;
}

void SaveNotes(DbConnection& db, const QStringList& lines) {
  // DELETE rather than TRUNCATE, which would end the transaction: a failure part-way must not
  // leave the notepad half written.
  DbQuery clear(db, QStringLiteral("DELETE FROM notes"));
  DbQuery insert(db, QStringLiteral("INSERT INTO notes (`lines`) VALUES ( :line )"));
  RunInTransaction(db, [&] {
    clear.execute();
    for (const QString& line : lines) {
      insert.setText(QStringLiteral("line"), line);
      insert.execute();
    }
  });
}

namespace {
const QString BarUsersSelect = QStringLiteral("SELECT * FROM bar_users ORDER BY user_name");
}

void SetupBarUsersQuery(DbQuery& query) {
  query.setSql(BarUsersSelect);
  query.setInsertSql(QStringLiteral("INSERT INTO bar_users (user_name) VALUES (:user_name)"));
  query.setUpdateSql(QStringLiteral("UPDATE bar_users SET user_name = :user_name WHERE user_id = :Old_user_id"));
}

bool AddBarUser(DbQuery& query, const QString& name) {
  const QString trimmed = name.trimmed();
  // Leaving before close keeps the open list as it was when there is nothing to add.
  if (trimmed.isEmpty()) return false;
  query.close();
  query.clearParams();
  query.setText(QStringLiteral("user_name"), trimmed);
  // Statement 0 is the insert and statement 1 the update, both set in SetupBarUsersQuery.
  query.executeStored(0);
  query.open();
  return true;
}

void RenameBarUser(DbQuery& query, int userId, const QString& name) {
  query.clearParams();
  query.setText(QStringLiteral("user_name"), name);
  query.setInt(QStringLiteral("Old_user_id"), userId);
  query.executeStored(1);
  query.open();
}

void DeleteBarUser(DbQuery& query, int userId) {
  DbQuery del(query.connection(), QStringLiteral("DELETE FROM bar_users WHERE user_id = :Old_user_id"));
  del.setInt(QStringLiteral("Old_user_id"), userId);
  del.execute();
  query.open();
}
