#pragma once
// Returning guests: every former stay of a guest whose name starts with a typed text, as the
// lines of a text list, and the list kept in a file.

#include "platform/db/DbConnection.h"

#include <QString>
#include <QStringList>

// The lines of one search: per stay (in order of arrival) the room, the charge, arrival and
// nights, a dash line and the names, then the number of stays found or "Αυτός ο πελάτης δεν
// έχει ξανάρθει! ". The text is trimmed and kept to 80 characters; an empty one gives nothing.
QStringList RepeaterLines(DbConnection& db, const QString& typed);

// "Repeaters.txt" in the working folder.
QString RepeatersFilePath();
// Writes the lines as UTF-8 text, one a line, replacing the file; throws std::runtime_error
// with a Greek message when the file cannot be written.
void SaveRepeaters(const QStringList& lines, const QString& path = RepeatersFilePath());
