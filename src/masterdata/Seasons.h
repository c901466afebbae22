#pragma once
// The season periods of the rates as the seasons editor keeps them: which rows it shows, the
// row it proposes next, the checks before they are stored, and storing them (parameters
// FromDate1/ToDate1 .. FromDate9/ToDate9, globals Seasons and SeasonCount).
//
// The booking windows move every season to the arrival's year (day and month kept) and give a
// night to the first season 1..SeasonCount that holds it. So the seasons are checked by day and
// month: each one within one calendar year, each starting after the one before it ends. Days
// between two seasons are allowed (a closed period); a season that is not in use between two
// that are is not, since SeasonCount would then leave out the last one.

#include "common/ParamsBoard.h"
#include "platform/db/DbConnection.h"

#include <QList>
#include <QString>

using TSeasonTable = OneBased<TSeason, MaxSeasons>;

// The rows the editor shows in use: 1 up to the last season whose first day is set. A season
// left empty between used ones is shown in use too, so that saving never drops the seasons
// after it.
int SeasonRowsInUse(const TSeasonTable& seasons);

// The row added after `above`: its first day the day after above's last day, its last day the
// day after that.
TSeason NextSeasonRow(const TSeason& above);

// Empty text when the rows (season 1 first) can be stored; otherwise the message naming the
// first fault found.
QString CheckSeasons(const QList<TSeason>& rows);

// Seasons 1..rows.size() := rows, the other seasons day zero, SeasonCount := rows.size(), then
// WriteParameters. False, with the message shown and the globals as they were, when the write
// failed. The rows must have passed CheckSeasons.
bool SaveSeasons(DbConnection& db, const QList<TSeason>& rows);
