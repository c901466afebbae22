#pragma once
// Row records: one table row as one plain value. Field names are the column names (derived
// fields excepted), so a statement and the record read alike. Texts keep the byte limit of
// their column (noted beside each field); the readers cut longer stored values at whole
// characters and the writers cut before writing. Dates are day zero (30/12/1899) when there is
// none, never an invalid QDate once a record has been read.
//
// Season-numbered fields keep their column names; the static tables of pointers to members
// (TTourOper::EarlyBookFields, TRates::SeasonFields, …) give them by number for loops.
//
// The readers and writers live in data/RecordIO.h.
//
// Each family of records has its own header (BookingRecord.h, RoomRecord.h, TourOperRecord.h,
// RoomTypeRecord.h, RateRecords.h, ServiceRecords.h, GuestRecords.h, DocumentRecords.h,
// MailRecords.h); include the one you use, so that a change of one record rebuilds only its
// users. This header gathers them all.

#include "common/BookingRecord.h"
#include "common/DocumentRecords.h"
#include "common/GuestRecords.h"
#include "common/MailRecords.h"
#include "common/RateRecords.h"
#include "common/RoomRecord.h"
#include "common/RoomTypeRecord.h"
#include "common/ServiceRecords.h"
#include "common/TourOperRecord.h"
