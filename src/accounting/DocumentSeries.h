#pragma once
// The settings of the document issuers that the owner edits: the series letters and next
// numbers of the three kinds of document of both hotels, and the partner hotel that takes
// overbooked guests.
//
// The next numbers also move without the series dialog: every document issued on any
// workstation advances its counter on the server. So the dialog shows the counters as they are
// stored when it opens, and its save stores only the values the user changed there, after
// reading every counter again under a lock: a number that another workstation took meanwhile is
// never given out again because the dialog wrote back what it had shown.

#include "data/Series.h"
#include "platform/db/DbConnection.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

inline constexpr int SeriesCount = 6;
// Letters and next numbers in the order receipts, invoices, stay-tax receipts of hotel 1, then
// the same of hotel 2.
struct TSeriesSettings {
  std::array<QString, SeriesCount> letters;
  std::array<int, SeriesCount> numbers{};
  bool operator==(const TSeriesSettings&) const = default;
};
// The kind and hotel of position i (0..5).
TDocumentKind SeriesKindAt(int i);
int SeriesHotelAt(int i);

// Reads the series from the database (the globals follow) and returns them.
TSeriesSettings ReadSeriesSettings(DbConnection& db);
// Stores, in one transaction, the letters (cut to 4 bytes) and numbers of edited that differ from
// shown; every other value keeps what is stored at that moment. The twelve rows are read and
// locked first. Once it commits, the series globals hold what is stored; the settings as stored
// are returned. A failure leaves rows and globals as they were and goes on to the caller.
TSeriesSettings SaveSeriesSettings(DbConnection& db, const TSeriesSettings& shown, const TSeriesSettings& edited);

// The partner hotel: display name, name, address lines 1 and 2, tax number, tax office, kind of
// hotel (HotelOverBook1..7).
const QStringList& OverbookHotelKeys();
// Reads the partner hotel's lines from the database into OverbookHotelData.
void ReadOverbookHotel(DbConnection& db);
// Stores the seven lines, trimmed and cut to 100 bytes; only lines that changed are written.
// A failure puts OverbookHotelData back as it was and goes on to the caller. told hears what a
// write in doubt before it was found to be (the window's teller).
void SaveOverbookHotel(DbConnection& db, const std::array<QString, 7>& lines,
                       const std::function<void(const QString&)>& told);
