#pragma once
// The five persons of a room in house or of a former stay (name, birthday, passport,
// nationality), as the guest editors move them between records and controls.

#include "common/GuestRecords.h"
#include "common/RoomRecord.h"
#include "platform/core/Dates.h"

#include <QDate>
#include <QString>
#include <array>

struct TGuestEntry {
  QString name;
  QDate birthday = DayZero();
  QString passport;
  QString nationality;
  bool operator==(const TGuestEntry&) const = default;
};
using TGuestEntries = std::array<TGuestEntry, RoomPersonCount>;

// The persons that "Αντιγραφή στοιχείων" of the former-guest card copied, for the paste of the
// guests editor of a room; empty until the first copy, kept while the program runs.
extern TGuestEntries CopiedGuests;

TGuestEntries GuestEntriesOf(const TOldGuest& oldGuest);
TGuestEntries GuestEntriesOf(const TRoom& room);
void SetGuestEntries(TOldGuest& oldGuest, const TGuestEntries& entries);
void SetGuestEntries(TRoom& room, const TGuestEntries& entries);

// A person as typed: name, passport and nationality cut to their columns (80, 30, 60 bytes) at
// whole characters; a birthday that is no date, or the picker's empty date, becomes day zero.
TGuestEntry TakeGuestEntry(const QString& name, const QDate& birthday, const QString& passport,
                           const QString& nationality);
// Persons 2..5 without a name lose birthday, passport and nationality; person 1 keeps them.
void ClearUnnamedGuests(TGuestEntries& entries);
// Every person with a name gets the nationality; the others keep theirs.
void SetNationalityOfNamed(TGuestEntries& entries, const QString& nationality);
// Person k (1..5) goes; the persons after it move up one place and place 5 is emptied.
void RemovePerson(TGuestEntries& entries, int k);
