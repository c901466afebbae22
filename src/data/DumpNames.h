#pragma once
// What a backup file says about the database it belongs to, read before a restore runs it:
// the database its header names, and any statement that would reach another database.
//
// A restore runs a file statement by statement in the database of the profile in use. A file
// that creates, fills, drops or locks objects of another database ("other"."t"), makes another
// database current (USE), creates or drops one, or reads another database's tables into ours,
// must not run at all: the check refuses it before anything is dropped.

#include <QString>

// The database named by the dump's header line "-- Host: ...    Database: NAME" (within the
// first lines of the file); a null text when the header has no such line, an empty one when the
// line names none (a dump of several databases).
QString DumpHeaderDatabase(const QString& script);

// The first database other than `database` that one statement names as the owner of an object
// it creates, alters, drops, fills, locks, renames or reads (FROM / JOIN / INTO), or makes
// current (USE), creates or drops (CREATE / DROP / ALTER DATABASE). A null text when it names
// none. Executable comments ("/*!40000 ... */") count with their content; strings and plain
// comments never name anything. Names are compared exactly, as the server stores them.
QString ForeignDatabaseIn(const QString& statement, const QString& database);
