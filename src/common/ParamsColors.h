#pragma once
// Colour codes of the parameters and the grid-line flags.
// (see common/Params.h for how the parameter globals are read, written and numbered)

#include <cstdint>

// A colour code as stored: 0x00BBGGRR for red, green and blue (red in the low byte),
// ClDefault for the control's own colour, ClSystemBase + n for system colour n.
using TColor = std::uint32_t;
inline constexpr TColor ClDefault = 0x20000000u;
inline constexpr TColor ClSystemBase = 0x80000000u;

extern TColor PlanUnavailable;
extern TColor PlanAllocated;
extern TColor PlanBreakBookings;
extern TColor PlanUnallocated;
extern TColor PlanCheckedIn;
extern TColor PlanCheckedOut;
extern TColor PlanLateCheckedOut;
extern TColor PlanUnconfirmed;
extern TColor PlanCross;
extern TColor MainAppDates;
extern TColor MainAppArrStatus;
extern TColor MainAppDepStatus;
extern TColor MainAppArrivals;
extern TColor MainAppArrivalsAlt;
extern TColor MainAppDepartures;
extern TColor MainAppDeparturesAlt;
extern TColor BookingsStatus;
extern TColor BookingsMain;
extern TColor BookingsMainAlt;
extern TColor GuestsStatus;
extern TColor GuestsMain;
extern TColor GuestsMainAlt;
extern TColor OldGuestsStatus;
extern TColor OldGuestsMain;
extern TColor OldGuestsMainAlt;
extern TColor Hotel1Color;  // 0 = the colours were never set
extern TColor Hotel2Color;
extern TColor Allocated;
extern TColor Unallocated;
extern TColor CheckedIn;
extern TColor CheckedOut;
extern TColor NoShow;
extern TColor Canceled;
extern TColor Unconfirmed;
extern bool MainAppArrRows;
extern bool MainAppArrColumns;
extern bool MainAppDepRows;
extern bool MainAppDepColumns;
extern bool BookingsMainRows;
extern bool BookingsMainColumns;
extern bool GuestsMainRows;
extern bool GuestsMainColumns;
extern bool OldGuestsMainRows;
extern bool OldGuestsMainColumns;
extern TColor CleanRoomsBackgr;
extern TColor CleanRoomsColor;
extern TColor CleanDatesBackgr;
extern TColor CleanDatesColor;
extern TColor CleanTodayColor;
extern TColor ArrDepartBackgr;
extern TColor CleanArrivalColor;
extern TColor CleanDepartureColor;
extern TColor CleanCellSelect;
extern TColor CleanOldActions;
extern TColor CleanFutureActions;
