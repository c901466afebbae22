/*
 * Names, finds, copies and renames the picture files of a stay. Lookups end in FindPictureIn,
 * which accepts any letter case of the extension, while new files take the exact spelling of
 * PassportPicturePath. Copying and renaming look the target up first, so a picture already there
 * under another case also counts as taken.
 */
#include "guests/PassportPictures.h"

#include "common/BookingRecord.h"
#include "common/Helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Arrival on 5 July in room 101, picture 2, gives "05-101-2"; month and year are not in the name
// and come from the folder.
QString BaseName(const QDate& arrival, const QString& room, int n) {
  return QStringLiteral("%1-%2-%3").arg(arrival.day(), 2, 10, QLatin1Char('0')).arg(room).arg(n);
}
}  // namespace

// The parts are joined without a separator, so Folder has to end with "/".
QString PassportPicturePath(const QString& passportsFolder, const QDate& arrival, const QString& room, int n) {
  return PassportsPath(arrival, passportsFolder).Folder + BaseName(arrival, room, n) + QStringLiteral(".JPG");
}

QString FindPictureIn(const QString& folder, const QString& baseName) {
  const QString exact = folder + baseName + QStringLiteral(".JPG");
  // The exact name is tried first, which spares listing the folder; the scan below matters where
  // file names are case-sensitive.
  if (QFileInfo(exact).isFile()) return exact;
  const QDir dir(folder);
  const QString wanted = baseName + QStringLiteral(".jpg");
  for (const QString& name : dir.entryList(QDir::Files))
    if (name.compare(wanted, Qt::CaseInsensitive) == 0) return dir.filePath(name);
  return {};
}

QString FindPassportPicture(const QString& passportsFolder, const QDate& arrival, const QString& room, int n) {
  return FindPictureIn(PassportsPath(arrival, passportsFolder).Folder, BaseName(arrival, room, n));
}

// On false, out is left as the caller passed it.
bool StayPicturesOf(const TBooking& b, const QString& passportsFolder, TStayPictures& out) {
  if (!StatusGuestsArrived(b.booking_status)) return false;
  const TPassportsPath path = PassportsPath(b.arrival, passportsFolder);
  out = {path.Folder, path.Day, PresentRoom(b)};
  return true;
}

// day must already be the two-digit text, as StayPicturesOf supplies it. With pictures 1, 2 and 4
// stored, only the first two are returned.
QStringList StayPassportFiles(const QString& folder, const QString& day, const QString& room, int max) {
  QStringList files;
  for (int n = 1; n <= max; ++n) {
    const QString file = FindPictureIn(folder, QStringLiteral("%1-%2-%3").arg(day, room).arg(n));
    if (file.isEmpty()) break;
    files << file;
  }
  return files;
}

int StretchedHeight(int pictureWidth, int pictureHeight, int width) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return 0;
  // The product is formed in 64 bits so that large pictures don't overflow before the division:
  // 1000 by 333 at width 500 gives 166.
  return int(qint64(width) * pictureHeight / pictureWidth);
}

QStringList CopyPassportPictures(const QString& passportsFolder, const QDate& fromArrival, const QString& fromRoom,
                                 const QDate& toArrival, const QString& toRoom) {
  QStringList copied;
  for (int n = 1; n <= 9; ++n) {
    const QString from = FindPassportPicture(passportsFolder, fromArrival, fromRoom, n);
    if (from.isEmpty()) break;
    const QString to = PassportPicturePath(passportsFolder, toArrival, toRoom, n);
    // A number already taken is skipped and the next one still tried; it is not among the returned
    // paths.
    if (!FindPassportPicture(passportsFolder, toArrival, toRoom, n).isEmpty()) continue;
    // A copy that fails leaves the new stay without that picture; the booking is saved already.
    if (QDir().mkpath(QFileInfo(to).path()) && QFile::copy(from, to)) copied << to;
  }
  return copied;
}

TPictureRenames RenamePassportPictures(const QString& passportsFolder, const QDate& arrival, const QString& fromRoom,
                                       const QString& toRoom) {
  TPictureRenames result;
  for (int n = 1; n <= 9; ++n) {
    const QString from = FindPassportPicture(passportsFolder, arrival, fromRoom, n);
    // A gap does not end the loop here, unlike in CopyPassportPictures: of pictures 1, 2 and 4,
    // all three are handled.
    if (from.isEmpty()) continue;
    const QString to = PassportPicturePath(passportsFolder, arrival, toRoom, n);
    // The arrival is the same, so the file stays in its folder and none has to be made. If both
    // rooms are equal, each picture finds itself as the target and lands in kept.
    if (!FindPassportPicture(passportsFolder, arrival, toRoom, n).isEmpty() || !QFile::rename(from, to))
      result.kept << from;
    else result.renamed << to;
  }
  return result;
}
