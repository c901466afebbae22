/*
 * Carries one room type in memory, starting at zero, false or empty, with equality taken over
 * every member.
 */
#pragma once
// A row of room_types.

#include <QString>

struct TRoomType {
  int room_type_id = 0;
  int rank = 0;
  bool double_ac = false;
  QString room_type_name;  // ≤ 80
  QString short_name;      // ≤ 12
  int pax = 0;
  int inf = 0;
  int num_of_rooms = 0;
  int color_font = 0;
  int color_background = 0;

  bool operator==(const TRoomType&) const = default;
};
