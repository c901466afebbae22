#pragma once
// The passport pictures of a stay, filed by one rule wherever they are looked up or renamed:
// the folder of the arrival's year and month under the passports folder, and the name
// "<two-digit arrival day>-<room>-<n>.JPG" with the room the guests are in now (a room move
// renames the pictures to the new room).

#include <QDate>
#include <QString>
#include <QStringList>

// The path a picture is filed under: folder + day + "-" + room + "-" + n + ".JPG".
QString PassportPicturePath(const QString& passportsFolder, const QDate& arrival, const QString& room, int n);
// The stored file of that picture, whatever the case of its ".jpg"; empty when there is none.
QString FindPassportPicture(const QString& passportsFolder, const QDate& arrival, const QString& room, int n);

struct TPictureRenames {
  QStringList renamed;  // new paths
  QStringList kept;     // pictures that could not take the new name (one exists): left as they were
};
// Pictures 1..9 of a stay move from one room's name to the other's; a missing number is passed
// over, an existing file of the new name is never overwritten.
TPictureRenames RenamePassportPictures(const QString& passportsFolder, const QDate& arrival, const QString& fromRoom,
                                       const QString& toRoom);
