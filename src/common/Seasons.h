#pragma once
// Seasons are stored with a year but apply by day and month to every year: a price is looked up
// with the seasons moved into the year of the day priced. A season that ends on 29 February
// ends on 28 February in a common year (and one that starts on 29 February starts on 1 March),
// so a season saved in a leap year prices every year.

#include "common/ParamsBoard.h"

#include <QDate>

using TSeasonTable = OneBased<TSeason, MaxSeasons>;

// The season with its days in `year`, month and day kept (29 February as said above). A season
// without a first day stays as it is.
TSeason SeasonInYear(const TSeason& season, int year);

// The first season 1..seasonCount that, moved into the day's year, holds the day (both ends
// included); 0 when none does. Seasons without a first day are passed over.
int SeasonOfDay(const QDate& day, const TSeasonTable& seasons, int seasonCount);
