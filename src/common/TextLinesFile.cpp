/*
 * Joins the lines in memory and writes them through QSaveFile, which replaces the target only on
 * commit.
 */
#include "common/TextLinesFile.h"

#include <QSaveFile>
#include <stdexcept>

void SaveTextLines(const QStringList& lines, const QString& path, const QByteArray& lineEnd) {
  QSaveFile file(path);
  QByteArray text;
  for (const QString& line : lines) text += line.toUtf8() + lineEnd;
  // A failed open or short write never reaches commit, so the old file stays.
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
    throw std::runtime_error(
        (QStringLiteral("Αδύνατη η εγγραφή του αρχείου ") + path + QStringLiteral(": ") + file.errorString())
            .toStdString());
}
