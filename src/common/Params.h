#pragma once
// The program-wide parameters: one global per row of table `params`, named after its key.
// They are loaded once at start (ReadParameters, ReadSeries in src/data) and stored back by the
// settings dialogs (WriteParameters, WriteSeries, WriteColors). Every global starts at the value
// a missing row reads as: zero, false, empty text or day zero.
//
// Tables of entries are numbered from 1 as the users and the keys number them (season 1 is
// `FromDate1`, board 1 is BB): `Seasons[1]` .. `Seasons[9]`, `FoodPriceAdult[board][set]`.
// An index outside the range throws std::out_of_range instead of touching other memory.
//
// The globals are declared by group (ParamsGeneral.h, ParamsBoard.h, ParamsHotel.h,
// ParamsSeries.h, ParamsColors.h); include the group you use, so that a change of one group
// rebuilds only its users. This header gathers them all.

#include "common/ParamsBoard.h"
#include "common/ParamsColors.h"
#include "common/ParamsGeneral.h"
#include "common/ParamsHotel.h"
#include "common/ParamsSeries.h"
