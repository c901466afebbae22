#pragma once
// The shared notepad (table notes, one row per line in the order stored) and the bar users
// (table bar_users).

#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"

#include <QStringList>

// The memo's lines: an empty memo has none; blank lines count, the last one too.
QStringList MemoLines(const QString& memoText);
// The stored lines, in the order stored.
QStringList ReadNotes(DbConnection& db);
// Rewrites the whole notepad with the lines, in order, in one transaction: a failure leaves
// the lines stored before it as they were and reaches the caller.
void SaveNotes(DbConnection& db, const QStringList& lines);

// The bar users' dataset: "SELECT * FROM bar_users ORDER BY user_name" with its insert
// (user_name), update (user_name by :Old_user_id) and delete (by :Old_user_id) statements.
void SetupBarUsersQuery(DbQuery& query);
// Adds a bar user named the trimmed name; a name of blanks only adds nothing. Returns whether
// a user was added.
bool AddBarUser(DbQuery& query, const QString& name);
// Renames or deletes the user of the query's current row, and reopens the query.
void RenameBarUser(DbQuery& query, int userId, const QString& name);
void DeleteBarUser(DbQuery& query, int userId);
