#pragma once
// Small stateless helpers shared by every window: request flags, dates inside SQL text, room-view
// letters, booking numbers, short number and name texts, passport folders, file clean-up by mask,
// and the Greek month and day names. Character-wise text cutting lives in common/Utf8.h.

#include "common/CodeSets.h"
#include "platform/core/Clock.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

// bookings.bit_requests: bit i is flag i (TRoomRequest order); bits 6 and above are never set.
int PackFlags(const TRoomRequests& flags);
// Flag i := bit i of value; other bits are ignored.
TRoomRequests UnpackFlags(int value);

// "YYYY-MM-DD", the time of day ignored.
QString DateToSQL(const QDate& date);
QString DateToSQL(const QDateTime& date);

// Room-view letters of rooms.room_view_1/2 (TRoomView, CodeSets.h).
// 0 for "S" … 5 for "H" (exact, case-sensitive); -1 for an empty or any other code.
int RoomViewIndex(const QString& code);

// The number of a new booking: day, month, two-digit year, hours, minutes, seconds of the given
// moment as twelve digits ("030526090503" at 09:05:03 on 3 May 2026).
QString NewBookingNumber(const QDateTime& now = Now());

// A text of 4, 5 or 6 bytes gets "." before its last three bytes; any other text is unchanged.
QString FormatThousands(const QString& s);

// The first word moves to the end: "Παπαδόπουλος Γιώργος" -> "Γιώργος Παπαδόπουλος"; a one-word
// name gets one trailing space. Kept to 80 characters.
QString SwapNameOrder(const QString& fullName);

// The dated folder of the passport pictures of a stay that arrived on date, under the root
// folder passportsFolder: "<root>/<year>/<MM>/", and the two-digit day of the month.
struct TPassportsPath {
  QString Folder;
  QString Day;
};
TPassportsPath PassportsPath(const QDate& date, const QString& passportsFolder);

// The picture files of folder whose name (without extension) starts with baseName and whose
// extension is one of extensions, compared without regard to case (".JPG" as ".jpg"), in name
// order, as full paths.
QStringList FindPictureFiles(const QString& folder, const QString& baseName,
                             const QStringList& extensions = {QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                                              QStringLiteral("png"), QStringLiteral("bmp")});

// Deletes every file of folder whose name matches the wildcard mask ("*.sql"; case ignored).
// A file that cannot be deleted, a missing folder or no match is passed over silently.
void DeleteFilesByMask(const QString& folder, const QString& mask);

// Midnight of the day with yearDate's year and dayDate's month and day. Throws
// std::invalid_argument when that day does not exist (29 February in a common year).
QDate ComposeDate(const QDate& yearDate, const QDate& dayDate);

// The full Greek name of a date's weekday ("Δευτέρα"), whatever the system's language: the
// program speaks Greek on every workstation.
QString LongDayName(const QDate& day);

// Greek names of the months (index 0 = January), of the days (index 0 = Monday) and the plan's
// day marks (index 0 = Sunday).
extern const std::array<QString, 12> MonthNames;
extern const std::array<QString, 7> DayNames;
extern const std::array<QString, 7> PlanDayLetters;
