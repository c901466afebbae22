#include "guests/PassportPictures.h"

#include "common/Helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString BaseName(const QDate& arrival, const QString& room, int n) {
  return QStringLiteral("%1-%2-%3").arg(arrival.day(), 2, 10, QLatin1Char('0')).arg(room).arg(n);
}
}  // namespace

QString PassportPicturePath(const QString& passportsFolder, const QDate& arrival, const QString& room, int n) {
  return PassportsPath(arrival, passportsFolder).Folder + BaseName(arrival, room, n) + QStringLiteral(".JPG");
}

QString FindPassportPicture(const QString& passportsFolder, const QDate& arrival, const QString& room, int n) {
  const QDir folder(PassportsPath(arrival, passportsFolder).Folder);
  const QString wanted = BaseName(arrival, room, n) + QStringLiteral(".jpg");
  for (const QString& name : folder.entryList(QDir::Files))
    if (name.compare(wanted, Qt::CaseInsensitive) == 0) return folder.filePath(name);
  return {};
}

TPictureRenames RenamePassportPictures(const QString& passportsFolder, const QDate& arrival, const QString& fromRoom,
                                       const QString& toRoom) {
  TPictureRenames result;
  for (int n = 1; n <= 9; ++n) {
    const QString from = FindPassportPicture(passportsFolder, arrival, fromRoom, n);
    if (from.isEmpty()) continue;
    const QString to = PassportPicturePath(passportsFolder, arrival, toRoom, n);
    if (!FindPassportPicture(passportsFolder, arrival, toRoom, n).isEmpty() || !QFile::rename(from, to))
      result.kept << from;
    else result.renamed << to;
  }
  return result;
}
