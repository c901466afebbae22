/*
 * Decides how many season rows are in use, proposes the next one, checks the rows and stores them
 * in the globals Seasons and SeasonCount. The checks compare days as month and day without the
 * year, since a season applies to any year. SaveSeasons does not run CheckSeasons itself, so the
 * caller does that first.
 */
#include "masterdata/Seasons.h"

#include "platform/core/Dates.h"
#include "masterdata/StoreParameters.h"

namespace {

// A day of the year as month and day, the way the booking windows compare seasons.
int DayOfSeason(const QDate& d) { return d.month() * 100 + d.day(); }

}  // namespace

// The last set row wins, so with only seasons 1 and 4 set the answer is 4. An empty table still
// gives 1.
int SeasonRowsInUse(const TSeasonTable& seasons) {
  int rows = 1;
  for (int k = 2; k <= MaxSeasons; ++k)
    if (!IsDayZero(seasons[k].FromDate)) rows = k;
  return rows;
}

TSeason NextSeasonRow(const TSeason& above) {
  const QDate from = above.ToDate.addDays(1);
  return {from, from.addDays(1)};
}

// A row passes its own checks before it is compared with the one above, which by then has passed
// them too. The first fault ends the search.
QString CheckSeasons(const QList<TSeason>& rows) {
  for (int i = 0; i < rows.size(); ++i) {
    const int k = i + 1;
    const TSeason& s = rows[i];
    if (IsDayZero(s.FromDate) || IsDayZero(s.ToDate))
      return QStringLiteral("Η περίοδος %1 χρειάζεται ημερομηνία έναρξης και λήξης.").arg(k);
    if (s.ToDate < s.FromDate)
      return QStringLiteral("Στην περίοδο %1 η ημερομηνία λήξης (%2) είναι πριν από την ημερομηνία έναρξης (%3).")
          .arg(k)
          .arg(DateToStr(s.ToDate), DateToStr(s.FromDate));
    // Without this rule 20 December to 10 January would compare as 1220 to 110, and the
    // comparisons below would mean nothing.
    if (s.ToDate.year() != s.FromDate.year())
      return QStringLiteral(
                 "Η περίοδος %1 περνά στο επόμενο έτος: κάθε περίοδος αρχίζει και τελειώνει μέσα "
                 "στο ίδιο έτος (οι περίοδοι ισχύουν με ημέρα και μήνα για κάθε έτος).")
          .arg(k);
    if (i == 0) continue;
    const TSeason& above = rows[i - 1];
    if (DayOfSeason(s.FromDate) < DayOfSeason(above.FromDate))
      return QStringLiteral(
                 "Η περίοδος %1 (%2) αρχίζει πριν από την περίοδο %3 (%4): οι περίοδοι μπαίνουν με "
                 "τη σειρά των ημερών τους μέσα στο έτος.")
          .arg(k)
          .arg(DateToStr(s.FromDate))
          .arg(k - 1)
          .arg(DateToStr(above.FromDate));
    // A shared day counts as overlap: after a season ending 15 June (615) the next may start on 16
    // June (616) at the earliest.
    if (DayOfSeason(s.FromDate) <= DayOfSeason(above.ToDate))
      return QStringLiteral(
                 "Η περίοδος %1 επικαλύπτει την περίοδο %2: αρχίζει στις %3, ενώ η περίοδος %2 "
                 "τελειώνει στις %4.")
          .arg(k)
          .arg(k - 1)
          .arg(DateToStr(s.FromDate), DateToStr(above.ToDate));
  }
  return {};
}

bool SaveSeasons(DbConnection& db, const QList<TSeason>& rows) {
  // SeasonCount is counted, not stored: it is kept beside the keys.
  return StoreParameters(
      db,
      [&rows] {
        // Emptied first, so that going from five seasons to three leaves nothing behind in 4 and
        // 5.
        Seasons.fill(TSeason{});
        for (int i = 0; i < rows.size() && i < MaxSeasons; ++i) Seasons[i + 1] = rows[i];
        SeasonCount = int(std::min<qsizetype>(rows.size(), MaxSeasons));
      },
      SeasonCount);
}
