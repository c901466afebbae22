/*
 * Moves the five persons between the numbered fields of a room or former-guest record and one
 * array that the editors can work on. GuestEntriesOf reads a record into the array and
 * SetGuestEntries writes it back; between the two, the remaining functions cut typed values, clear
 * or shift places and spread a nationality. Place i of the array is person i + 1 of the record.
 */
#include "guests/GuestEntries.h"

#include "common/Utf8.h"

namespace {
// The four tables let one loop reach fields such as name_1 to name_5. They must keep the same
// person order, or the parts of one person would be spread over several.
constexpr std::array<QString TOldGuest::*, 5> OldNames = {&TOldGuest::name_1, &TOldGuest::name_2, &TOldGuest::name_3,
                                                          &TOldGuest::name_4, &TOldGuest::name_5};
constexpr std::array<QDate TOldGuest::*, 5> OldBirthdays = {&TOldGuest::birthday_1, &TOldGuest::birthday_2,
                                                            &TOldGuest::birthday_3, &TOldGuest::birthday_4,
                                                            &TOldGuest::birthday_5};
constexpr std::array<QString TOldGuest::*, 5> OldPassports = {&TOldGuest::passport_1, &TOldGuest::passport_2,
                                                              &TOldGuest::passport_3, &TOldGuest::passport_4,
                                                              &TOldGuest::passport_5};
constexpr std::array<QString TOldGuest::*, 5> OldNationalities = {&TOldGuest::nationality_1, &TOldGuest::nationality_2,
                                                                  &TOldGuest::nationality_3, &TOldGuest::nationality_4,
                                                                  &TOldGuest::nationality_5};

// The latest birthday a picker gives back as a date: later ones stand for its empty date.
const QDate LastBirthday(2173, 10, 14);
}  // namespace

TGuestEntries CopiedGuests;

TGuestEntries GuestEntriesOf(const TOldGuest& g) {
  TGuestEntries out;
  for (int i = 0; i < 5; ++i)
    out[i] = TGuestEntry{g.*OldNames[i], g.*OldBirthdays[i], g.*OldPassports[i], g.*OldNationalities[i]};
  return out;
}

TGuestEntries GuestEntriesOf(const TRoom& r) {
  TGuestEntries out;
  for (int i = 0; i < 5; ++i)
    out[i] = TGuestEntry{r.*TRoom::NameFields[i], r.*TRoom::BirthdayFields[i], r.*TRoom::PassportFields[i],
                         r.*TRoom::NationalityFields[i]};
  return out;
}

// Overwrites the five persons completely, so empty entries erase what the record held; its other
// fields, such as dates and room number, stay untouched.
void SetGuestEntries(TOldGuest& g, const TGuestEntries& entries) {
  for (int i = 0; i < 5; ++i) {
    g.*OldNames[i] = entries[i].name;
    g.*OldBirthdays[i] = entries[i].birthday;
    g.*OldPassports[i] = entries[i].passport;
    g.*OldNationalities[i] = entries[i].nationality;
  }
}

void SetGuestEntries(TRoom& r, const TGuestEntries& entries) {
  for (int i = 0; i < 5; ++i) {
    r.*TRoom::NameFields[i] = entries[i].name;
    r.*TRoom::BirthdayFields[i] = entries[i].birthday;
    r.*TRoom::PassportFields[i] = entries[i].passport;
    r.*TRoom::NationalityFields[i] = entries[i].nationality;
  }
}

TGuestEntry TakeGuestEntry(const QString& name, const QDate& birthday, const QString& passport,
                           const QString& nationality) {
  TGuestEntry e;
  e.name = CutToChars(name, 80);
  // 14 October 2173 itself is still kept as a date; from the 15th on, the value becomes day zero,
  // as an invalid date does.
  e.birthday = !birthday.isValid() || birthday > LastBirthday ? DayZero() : birthday;
  e.passport = CutToChars(passport, 30);
  e.nationality = CutToChars(nationality, 60);
  return e;
}

// Starts at index 1, which is person 2. A cleared place gets the default entry, whose birthday is
// day zero.
void ClearUnnamedGuests(TGuestEntries& entries) {
  for (int i = 1; i < 5; ++i)
    if (entries[i].name.isEmpty()) entries[i] = TGuestEntry();
}

void SetNationalityOfNamed(TGuestEntries& entries, const QString& nationality) {
  for (auto& e : entries)
    if (!e.name.isEmpty()) e.nationality = nationality;
}

// A k outside 1 to 5 changes nothing. For k = 2, indexes 2, 3 and 4 move to 1, 2 and 3 and index 4
// is emptied; for k = 5 the loop does not run and only the last place is emptied.
void RemovePerson(TGuestEntries& entries, int k) {
  if (k < 1 || k > 5) return;
  for (int i = k - 1; i < 4; ++i) entries[i] = entries[i + 1];
  entries[4] = TGuestEntry();
}
