/*
 * Prepares what the program needs before its main window is usable: settings are read into
 * globals, the typed password is judged, and colours get their defaults. The functions share those
 * globals rather than passing values, so ReadStartupSettings has to run before the login and
 * colour questions mean anything. One table of colour defaults serves the test for a new database,
 * the reset and the lookup of a single default. Removing old lock rows is only started here and
 * finishes later through a callback.
 */
#include "common/Printouts.h"
#include "data/Startup.h"

#include "data/Backup.h"
#include "data/Locks.h"
#include "data/Parameters.h"
#include "data/Series.h"
#include "data/SmtpAccounts.h"
#include "common/Installation.h"
#include "common/ParamsColors.h"
#include "common/ParamsGeneral.h"
#include "common/ParamsHotel.h"
#include "common/UserSettings.h"
#include "common/Utf8.h"

#include <vector>

bool IsOwner = false;
bool NormalDpi = true;

void ReadStartupSettings(DbConnection& db, DbQuery& qryEMailSMTP) {
  ReadParameters(db);
  ReadSeries(db);
  ReadUserSettings();
  RemoveStaleBackupFiles(UserBackupSettings());
  UseWorkstationPrinters();
  ReadSmtpSettings(qryEMailSMTP, Installation.smtpKey);
}

bool LoginNeeded() { return !LoginAuto && (UserPasswordEnabled || SuperUserPasswordEnabled); }

// Without the test for empty, an empty typed text would equal an owner password that was never
// set.
bool IsOwnerPassword(const QString& typed) { return !SuperUserPassword.isEmpty() && typed == SuperUserPassword; }

TLoginVerdict CheckLogin(const QString& typed) {
  // The owner goes first: when both passwords are the same text, the login counts as the owner's.
  if (IsOwnerPassword(typed)) return TLoginVerdict::Owner;
  // With an empty stored password, an empty typed text gives User while the password is not
  // enabled and Invalid once it is. A stored password that is not empty must be matched in both
  // cases.
  const bool userSet = !UserPassword.isEmpty() || !UserPasswordEnabled;
  if (userSet && typed == UserPassword) return TLoginVerdict::User;
  return TLoginVerdict::Invalid;
}

namespace {
struct TColorDefault {
  TColor* color;
  TColor value;
};

// Holds the addresses of the globals, not copies, so callers see the present colours although the
// table is built once. An entry added here also takes part in ColorsNeverStored, the reset and
// DefaultColorOf.
const std::vector<TColorDefault>& ColorDefaults() {
  static const std::vector<TColorDefault> d = {
      {&Hotel1Color, 0x1100DD},
      {&Hotel2Color, 0x03DA33},
      {&PlanAllocated, 0xFBF8B3},
      {&PlanBreakBookings, 0xFFA8FF},
      {&PlanUnallocated, 0x00FF00},
      {&PlanCheckedIn, 0x1AFFFF},
      {&PlanCheckedOut, 0x1AFFFF},
      {&PlanUnavailable, 0xD8D1FA},
      {&PlanCross, 0x0000FF},
      {&Allocated, 0x6A3333},
      {&Unallocated, 0x499300},
      {&CheckedIn, 0x0000FF},
      {&CheckedOut, 0xFF0000},
      {&NoShow, 0xFFFF00},
      {&Canceled, 0x8000FF},
      {&BookingsStatus, ClDefault},
      {&BookingsMain, 0xBFFFFF},
      {&BookingsMainAlt, 0xBFFFFF},
      {&MainAppDates, ClDefault},
      {&MainAppArrStatus, 0xFFFFFF},
      {&MainAppArrivals, 0xBFFFFF},
      {&MainAppArrivalsAlt, 0xBFFFFF},
      {&MainAppDepStatus, 0xFFFFFF},
      {&MainAppDepartures, 0xE6E6D2},
      {&MainAppDeparturesAlt, 0xE6E6D2},
      {&GuestsStatus, ClDefault},
      {&GuestsMain, 0xE6E6D2},
      {&GuestsMainAlt, 0xE6E6D2},
      {&OldGuestsStatus, ClDefault},
      {&OldGuestsMain, 0xB6E4B7},
      {&OldGuestsMainAlt, 0xB6E4B7},
      {&CleanRoomsBackgr, 0xF0CAA6},
      {&CleanRoomsColor, 0x0000FF},
      {&CleanDatesBackgr, 0xF0CAA6},
      {&CleanDatesColor, 0xFF0000},
      {&CleanTodayColor, 0x0000FF},
      {&ArrDepartBackgr, 0x95FFFF},
      {&CleanArrivalColor, 0xFF0000},
      {&CleanDepartureColor, 0x0000FF},
      {&CleanCellSelect, 0xFFFF00},
      {&CleanOldActions, ClSystemBase + 0x11},
      {&CleanFutureActions, 0x008000},
  };
  return d;
}
}  // namespace

bool ColorsNeverStored() {
  for (const TColorDefault& d : ColorDefaults())
    if (*d.color != 0) return false;
  return true;
}

// Changes the globals only; storing them is left to the caller.
void ResetColorsToDefaults() {
  for (const TColorDefault& d : ColorDefaults()) *d.color = d.value;
  for (bool* flag :
       {&BookingsMainRows, &BookingsMainColumns, &MainAppArrRows, &MainAppArrColumns, &MainAppDepRows,
        &MainAppDepColumns, &GuestsMainRows, &GuestsMainColumns, &OldGuestsMainRows, &OldGuestsMainColumns})
    *flag = true;
}

// Compares addresses, not colours, so the argument must be the global itself: a local copy of
// Hotel1Color gives 0, not 0x1100DD.
TColor DefaultColorOf(const TColor& global) {
  for (const TColorDefault& d : ColorDefaults())
    if (d.color == &global) return d.value;
  return 0;
}

QString ColorResetMessage() { return QStringLiteral("Η επαναφορά τελείωσε.\rΘα γίνει επανεκκίνηση του προγράμματος."); }

TTourOper OverbookTourOperFromData() {
  TTourOper t;
  t.display_name = CutToChars(OverbookHotelData[1], 80);
  t.name = CutToChars(OverbookHotelData[2], 80);
  t.address_1 = CutToChars(OverbookHotelData[3], 80);
  t.address_2 = CutToChars(OverbookHotelData[4], 80);
  t.afm = CutToChars(OverbookHotelData[5], 30);
  t.doy = CutToChars(OverbookHotelData[6], 80);
  t.profession = CutToChars(OverbookHotelData[7], 80);
  t.country.clear();
  return t;
}

std::unique_ptr<TEndedLocksSweep> ReleaseUserLocks(DbConnection& db, const QString& userName) {
  QStringList names{userName};
  const bool inDoubt = !LockNameInDoubt.isEmpty();
  if (inDoubt) names << LockNameInDoubt;
  // The callback runs after this function has returned, so it takes inDoubt by value.
  return std::make_unique<TEndedLocksSweep>(db, names, [inDoubt] {
    if (!inDoubt) return;
    // The rows under the name tried are gone or live: the next start need not look at it.
    LockNameInDoubt.clear();
    try {
      WriteUserSettings();
    } catch (const std::exception&) {
      // Noted again at the next start, which removes nothing more then.
    }
  });
}

// Dismissed today, the reminder is due again tomorrow, when the stored date no longer equals the
// day. The date is set before the file is written, so it holds for this run even if writing
// throws.
void DismissForToday(QDate& noViewDate, bool dismissed, const QDate& today) {
  noViewDate = dismissed ? today : DayZero();
  WriteUserSettings();
}
