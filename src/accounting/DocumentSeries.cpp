/*
 * Reads and stores the issuers' series letters and next numbers, and the lines of the partner
 * hotel. A series is known by a position from 0 to 5, from which the kind, the hotel and both
 * parameter keys are derived. ReadSeriesSettings supplies the values to show; SaveSeriesSettings
 * needs them back beside the edited ones to tell what the user changed.
 */
#include "accounting/DocumentSeries.h"

#include "common/ParamsHotel.h"
#include "common/ParamsSeries.h"
#include "common/Utf8.h"
#include "data/ParamStore.h"
#include "data/Parameters.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

namespace {

const QString& LetterKey(int i) {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::array<QString, SeriesCount> keys = [] {
    std::array<QString, SeriesCount> k;
    for (int n = 0; n < SeriesCount; ++n) k[n] = SeriesLetterKey(SeriesKindAt(n), SeriesHotelAt(n));
    return k;
  }();
  return keys[i];
}

const QString& NumberKey(int i) {
  static const std::array<QString, SeriesCount> keys = [] {
    std::array<QString, SeriesCount> k;
    for (int n = 0; n < SeriesCount; ++n) k[n] = SeriesNumberKey(SeriesKindAt(n), SeriesHotelAt(n));
    return k;
  }();
  return keys[i];
}

}  // namespace

// Position 4 gives 4 % 3 = 1 and 4 / 3 + 1 = 2, the invoices of hotel 2. This relies on the kinds
// being numbered 0, 1, 2 in the order of the settings.
TDocumentKind SeriesKindAt(int i) { return TDocumentKind(i % 3); }
int SeriesHotelAt(int i) { return i / 3 + 1; }

TSeriesSettings ReadSeriesSettings(DbConnection& db) {
  ReadSeries(db);
  // Both lists must follow the order of SeriesKindAt and SeriesHotelAt, or a value would be saved
  // under another series' key.
  const QString* letters[SeriesCount] = {&APYLetter1, &TPYLetter1, &TDLetter1, &APYLetter2, &TPYLetter2, &TDLetter2};
  const int* numbers[SeriesCount] = {&APYNumber1, &TPYNumber1, &TDNumber1, &APYNumber2, &TPYNumber2, &TDNumber2};
  TSeriesSettings s;
  for (int i = 0; i < SeriesCount; ++i) {
    s.letters[i] = *letters[i];
    s.numbers[i] = *numbers[i];
  }
  return s;
}

TSeriesSettings SaveSeriesSettings(DbConnection& db, const TSeriesSettings& shown, const TSeriesSettings& edited) {
  TSeriesSettings stored;
  TDbTransaction transaction(db);
  {
    // Every counter read as it is now, and held until the commit: a document issued on another
    // workstation waits for this save, and a save waits for a document being issued.
    QStringList keys;
    for (int i = 0; i < SeriesCount; ++i) keys << LetterKey(i) << NumberKey(i);
    const QHash<QString, TParamValue> now = ReadParamRowsForUpdate(db, keys);
    for (int i = 0; i < SeriesCount; ++i) {
      stored.letters[i] = CutToChars(now.value(LetterKey(i)).valueStr, SeriesLetterMaxChars);
      stored.numbers[i] = now.value(NumberKey(i)).valueInt;
      const QString letter = CutToChars(edited.letters[i], SeriesLetterMaxChars);
      // If 120 was shown and another workstation has since moved the counter to 121, an untouched
      // 120 equals shown and 121 stays.
      if (letter != shown.letters[i]) {
        SetParam(db, LetterKey(i), 0, letter);
        stored.letters[i] = letter;
      }
      if (edited.numbers[i] != shown.numbers[i]) {
        SetParam(db, NumberKey(i), edited.numbers[i], QString());
        stored.numbers[i] = edited.numbers[i];
      }
    }
  }
  // Registered before the commit and run after it, so a failed save leaves the globals alone. The
  // settings are captured by value.
  transaction.afterCommit([stored] {
    for (int i = 0; i < SeriesCount; ++i) {
      ParamDef(LetterKey(i)).load({0, stored.letters[i]});
      ParamDef(NumberKey(i)).load({stored.numbers[i], QString()});
      RememberStored(LetterKey(i));
      RememberStored(NumberKey(i));
    }
  });
  transaction.commit();
  return stored;
}

const QStringList& OverbookHotelKeys() {
  static const QStringList keys = [] {
    QStringList k;
    for (int n = 1; n <= OverbookHotelLines; ++n) k << QStringLiteral("HotelOverBook%1").arg(n);
    return k;
  }();
  return keys;
}

void ReadOverbookHotel(DbConnection& db) { ReadParamKeys(db, OverbookHotelKeys()); }

void SaveOverbookHotel(DbConnection& db, const std::array<QString, 7>& lines,
                       const std::function<void(const QString&)>& told) {
  ChangeParamKeys(
      db, OverbookHotelKeys(),
      [&lines] {
        // Lines count from 0 here and from 1 in OverbookHotelData; OverbookHotelLines must not
        // exceed the seven entries passed in.
        for (int n = 1; n <= OverbookHotelLines; ++n)
          OverbookHotelData[n] = CutToChars(lines[n - 1].trimmed(), HotelDataMaxChars);
      },
      told);
}
