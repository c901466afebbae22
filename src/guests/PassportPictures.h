#pragma once
// The passport pictures of a stay, filed by one rule wherever they are looked up or renamed:
// the folder of the arrival's year and month under the passports folder, and the name
// "<two-digit arrival day>-<room>-<n>.JPG" with the room the guests are in now (a room move
// renames the pictures to the new room).

#include "common/BookingRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The path a picture is filed under: folder + day + "-" + room + "-" + n + ".JPG".
QString PassportPicturePath(const QString& passportsFolder, const QDate& arrival, const QString& room, int n);
// The stored file of that picture, whatever the case of its ".jpg"; empty when there is none.
QString FindPassportPicture(const QString& passportsFolder, const QDate& arrival, const QString& room, int n);

inline const QString MsgNoPassports = QStringLiteral("Δέν υπαρχουν διαβατήρια!");

// Where a viewer finds a booking's pictures: the dated folder of its arrival ("/"-separated,
// ending with "/"), the two-digit arrival day and the room the guests are in (the room after the
// move once it is done: the move renames the pictures in the arrival's folder). Only a booking in
// house or departed has pictures: false for any other status.
struct TStayPictures {
  QString folder, day, room;
};
bool StayPicturesOf(const TBooking& booking, const QString& passportsFolder, TStayPictures& out);

// The stored file folder + baseName + ".JPG", whatever the case of its ".jpg"; empty when none.
QString FindPictureIn(const QString& folder, const QString& baseName);

// The pictures a viewer shows for a stay: folder + day + "-" + room + "-" + n + ".JPG" for n from
// 1 up to at most max, ending at the first number missing.
QStringList StayPassportFiles(const QString& folder, const QString& day, const QString& room, int max);

// The height a picture is drawn at when stretched to width, its proportions kept, truncated to
// whole pixels; 0 for a picture without width or height (nothing is drawn).
int StretchedHeight(int pictureWidth, int pictureHeight, int width);

// The stay's pictures 1..9 copied to a further stay of the same guests (a stay extended into a new
// booking): from the first stay's arrival folder and room to the new arrival's folder and room,
// the folder made when missing, stopping at the first number missing. An existing picture of the
// new stay is left as it is. Returns the new paths written.
QStringList CopyPassportPictures(const QString& passportsFolder, const QDate& fromArrival, const QString& fromRoom,
                                 const QDate& toArrival, const QString& toRoom);

struct TPictureRenames {
  QStringList renamed;  // new paths
  QStringList kept;     // pictures that could not take the new name (one exists): left as they were
};
// Pictures 1..9 of a stay move from one room's name to the other's; a missing number is passed
// over, an existing file of the new name is never overwritten.
TPictureRenames RenamePassportPictures(const QString& passportsFolder, const QDate& arrival, const QString& fromRoom,
                                       const QString& toRoom);
