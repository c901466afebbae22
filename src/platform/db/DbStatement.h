#pragma once
// Turns a statement written with named parameters (":booking_id") and table macros
// ("&invoices") into the text the driver runs, with "?" placeholders in order. Quoted text,
// back-quoted names and comments are left alone, so a ':' or '&' inside them is never taken
// for a parameter or a macro.
//
// Macros are the only way a statement's text changes at run time, so each one may take only a
// value from a fixed set of table names: typed text can never become part of a statement.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

struct st_mysql;

struct DbPreparedText {
  QString sql;             // with '?' in place of every parameter
  QStringList paramOrder;  // parameter names in the order of the '?' (a name may repeat)
};

// The macros a statement may use and the table names each may stand for.
const QHash<QString, QStringList>& DbAllowedMacros();

// Throws std::invalid_argument for a macro value outside its set, and DbError for a macro that
// the statement uses without a value.
DbPreparedText DbPrepareText(const QString& sql, const QHash<QString, QString>& macros);
// Throws std::invalid_argument unless value is one of the names the macro may stand for.
void DbCheckMacro(const QString& name, const QString& value);

// The names of the parameters a statement uses, each once, in order of first use.
QStringList DbParamNames(const QString& sql);

// True when running the statement twice cannot change anything: it only reads stored rows (a
// SELECT, SHOW, DESCRIBE or EXPLAIN without locking clauses, server locks, variables or
// session values). Such a statement may be sent again after its reply was lost.
bool DbIsReadOnly(const QString& sql);

// True when the statement changes rows of tables (INSERT, UPDATE, DELETE, REPLACE), which a
// transaction can hold until its commit.
bool DbIsRowChange(const QString& sql);

// The statement's text with each '?' placeholder (outside quotes and comments) replaced by its
// value as an exact literal, so that the link runs it as plain text in one round trip: NULL,
// numbers (doubles as double literals with every digit they need), dates, times and moments as
// typed literals, bytes in hex, and texts escaped by the client library of that link, as its
// character set and the session's mode (NO_BACKSLASH_ESCAPES) ask. Throws DbError for a value
// that has no literal (a double that is not a number) or a count of values that does not match.
QByteArray DbStatementWithValues(st_mysql* mysql, const QString& sql, const QVariantList& values);
