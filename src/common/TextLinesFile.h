#pragma once
// Text lists kept in files (reports, returning guests): every line as UTF-8 followed by the
// line end given, the file replaced whole or left as it was.

#include <QByteArray>
#include <QString>
#include <QStringList>

// Throws std::runtime_error with a Greek message when the file cannot be written.
void SaveTextLines(const QStringList& lines, const QString& path, const QByteArray& lineEnd);
