/*
 * Keeps a room's own data, its guests and the whole booking in house together as one plain value.
 * The guests lie in numbered fields, one set for each person, as the table's columns do. Four
 * tables of member pointers let a loop reach these fields by index instead of by name, and
 * RoomPersonCount gives the size of each table.
 */
#pragma once
// A row of rooms, with the booking of the guests in house.

#include "common/BookingRecord.h"

#include <QDateTime>
#include <array>

inline constexpr int RoomPersonCount = 5;

struct TRoom {
  QString room_number;  // ≤ 16, the key
  int room_type_id = 0;
  int booking_id = -1;  // -1 = empty room
  int hotel_id = 0;
  int floor = 0;
  QString room_view_1;  // ≤ 2, TRoomView letter
  QString room_view_2;  // ≤ 2
  QString room_note;    // ≤ 160
  int beds_officialy = 0;
  int single_beds = 0;
  int double_beds = 0;
  bool available = false;
  QDateTime wake_up = DayZeroTime();
  QString name_1;  // ≤ 80
  QDate birthday_1 = DayZero();
  QString passport_1;     // ≤ 30
  QString nationality_1;  // ≤ 60
  QString name_2;
  QDate birthday_2 = DayZero();
  QString passport_2;
  QString nationality_2;
  QString name_3;
  QDate birthday_3 = DayZero();
  QString passport_3;
  QString nationality_3;
  QString name_4;
  QDate birthday_4 = DayZero();
  QString passport_4;
  QString nationality_4;
  QString name_5;
  QDate birthday_5 = DayZero();
  QString passport_5;
  QString nationality_5;
  TBooking CurrentBooking;  // the booking in house while booking_id is not -1

  // Person slots 1..5 by number (index 0 is person 1).
  static constexpr std::array<QString TRoom::*, RoomPersonCount> NameFields = {
      &TRoom::name_1, &TRoom::name_2, &TRoom::name_3, &TRoom::name_4, &TRoom::name_5};
  static constexpr std::array<QDate TRoom::*, RoomPersonCount> BirthdayFields = {
      &TRoom::birthday_1, &TRoom::birthday_2, &TRoom::birthday_3, &TRoom::birthday_4, &TRoom::birthday_5};
  static constexpr std::array<QString TRoom::*, RoomPersonCount> PassportFields = {
      &TRoom::passport_1, &TRoom::passport_2, &TRoom::passport_3, &TRoom::passport_4, &TRoom::passport_5};
  static constexpr std::array<QString TRoom::*, RoomPersonCount> NationalityFields = {
      &TRoom::nationality_1, &TRoom::nationality_2, &TRoom::nationality_3, &TRoom::nationality_4,
      &TRoom::nationality_5};

  // Compares CurrentBooking too, so two rooms differ even when only their bookings do.
  bool operator==(const TRoom&) const = default;
};
