#pragma once
// The decisions of the main window's first showing that need no window: the settings it reads,
// the login verdict, whether the colours were ever stored and their defaults, the partner
// hotel's customer block, and the release of the user's stale locks.

#include "common/ParamsColors.h"
#include "common/TourOperRecord.h"
#include "data/Locks.h"
#include "platform/core/Clock.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"

#include <QDate>
#include <QString>
#include <memory>

// True once the start-up login was made with the owner's password. It grants no rights (every
// owner-only action asks again); some windows test it to restrict what they show.
extern bool IsOwner;
// The screen has 96 pixels per inch.
extern bool NormalDpi;

// Reads the parameters, the series, User.ini (writing a default one when it is missing) and the
// SMTP accounts, in this order. Database errors propagate.
void ReadStartupSettings(DbConnection& db, DbQuery& qryEMailSMTP);

// The password dialog is shown when the workstation does not log in automatically and at least
// one of the two passwords is enabled.
bool LoginNeeded();

enum class TLoginVerdict { Invalid, User, Owner };
// The verdict on the text typed at the start-up login. Exact comparisons with the stored texts.
// The user's password passes when it equals the text; an empty stored user password passes
// only while that password is not enabled (an enabled password that was never set lets nobody
// in). The owner's rights need a non-empty owner password.
TLoginVerdict CheckLogin(const QString& typed);
// The owner check's verdict on a typed text: the owner password is set (not empty) and equal.
bool IsOwnerPassword(const QString& typed);

// No colour was ever stored: every colour of the defaults table reads 0, as on a new database.
// A user who picked pure black for one colour keeps it (the others are not 0).
bool ColorsNeverStored();
// Sets the colours to their defaults and the ten grid-line flags on; Unconfirmed,
// PlanUnconfirmed and PlanLateCheckedOut keep their values.
void ResetColorsToDefaults();
// The value a colour global takes on a first start (the colour of its key's default); 0 for a
// global that is no colour parameter.
TColor DefaultColorOf(const TColor& global);
// The two lines of the reset's message, joined by a carriage return.
QString ColorResetMessage();

// The customer block of documents of a stay moved to the partner hotel, from the seven lines of
// OverbookHotelData as they stand now.
TTourOper OverbookTourOperFromData();

// Starts the removal of the lock rows that the user left behind in an earlier run, whose
// sessions have ended (data/Locks.h, TEndedLocksSweep): other users' rows stay, and so do those
// of another desk of the same user name that is still running. After a rename whose outcome
// nobody learnt (LockNameInDoubt), the ended rows under that name go too, and the note is
// emptied once the sweep is done. Returns at once; the caller keeps the sweep while the program
// runs, and its timer does the rest.
std::unique_ptr<TEndedLocksSweep> ReleaseUserLocks(DbConnection& db, const QString& userName);

// The "do not show again today" switch of the birthday and to-do reminders: the setting becomes
// today when dismissed and day zero when not, and User.ini is written at once (throws
// std::runtime_error when it cannot be).
void DismissForToday(QDate& noViewDate, bool dismissed, const QDate& today = Today());
// The reminder is due: it was not dismissed today.
inline bool DueToday(const QDate& noViewDate, const QDate& today = Today()) { return noViewDate != today; }
