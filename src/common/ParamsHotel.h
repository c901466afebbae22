#pragma once
// The hotels' letterheads and tour operators, the overbooking hotel, the plan's first day, the
// comparison year and the linen names.
// (see common/Params.h for how the parameter globals are read, written and numbered)

#include "common/OneBased.h"
#include "platform/core/Dates.h"

#include <QDate>
#include <QString>

inline constexpr int HotelDataLines = 8;
inline constexpr int HotelDataMaxChars = 100;
extern OneBased<QString, HotelDataLines> Hotel1Data;  // HotelData1A .. HotelData8A
extern OneBased<QString, HotelDataLines> Hotel2Data;  // HotelData1B .. HotelData8B

inline constexpr int OverbookHotelLines = 7;
// HotelOverBook1..7: display name, business name, address 1, address 2, tax number, tax office,
// hotel type.
extern OneBased<QString, OverbookHotelLines> OverbookHotelData;

extern int Hotel1TourOperId;
extern int Hotel2TourOperId;

extern QDate PlanFromDate;

extern int CompareBookingsYear;

inline constexpr int LinenCount = 9;
inline constexpr int LinenMaxChars = 40;
extern OneBased<QString, LinenCount> LinenNames;  // Linen1 .. Linen9
