#pragma once
// The plan's data: one bar per stay (a room move splits a stay in two, a late check-out is a bar
// of its own) and one row per room, then one "U-" row per unallocated booking, of one year.
// Everything the plan draws, hit-tests, prints, exports and checks reads these tables; they
// stay as loaded until the next load.

#include "common/CodeSets.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

struct TPlanBar {
  int booking_status = bsAllocated;  // bsLateCheckout for a late check-out bar
  int break_status = bsAllocated;
  int booking_id = 0;         // -2 for a late check-out bar
  bool SecondPart = false;    // the part of a broken stay after its room move
  QDate break_date;           // invalid when none (always on a second part)
  QString break_room_number;  // late check-out bar: the room the guests left
  bool break_done = false;    // late check-out bar: paid
  bool booking_locked = false;
  int UpgradeMark = 0;  // 1: room type above the one booked, -1: below
  QString room_number;  // the row; "U-0001" ... for an unallocated booking
  QDate arrival;
  QDate departure;
  QString lead_name;
  QString name_1;
  int pax = 0;
  int inf = 0;
  QString display_name;
  int touroper_id = 0;                                // -1 for a late check-out bar
  std::array<bool, RoomRequestCount> RequestFlags{};  // by TRoomRequest
  int plan_color = 0;                                 // colour code (0x00BBGGRR)

  bool broken() const { return break_date.isValid() || SecondPart; }
};

struct TPlanRoom {
  int room_type_id = 0;
  QString room_number;
  int single_beds = 0;
  int double_beds = 0;
  QString short_name;
  QString floor;  // one character gets a leading blank (" 1")
  QString room_view_1;
  QString room_view_2;
  bool available = true;
  int color_font = 0;
  int color_background = 0xFFFFFF;
};

struct TPlanData {
  int year = 0;
  DbReading readAt;  // the reading it was made from, the oldest of its queries' (DbQuery::readAt)
  std::vector<TPlanBar> bars;
  std::vector<TPlanRoom> rooms;  // real rooms first, then the unallocated rows
  int unallocatedCount = 0;
};

// The label of the n-th unallocated row: "U-0001".
QString UnallocatedRowLabel(int n);

// Loads the bars and rows of a year. Rows by room type (short name, then number) or by number.
// lateCheckoutColor is the colour of late check-out bars (PlanLateCheckedOut).
TPlanData LoadPlan(DbConnection& db, int year, bool roomsByNumber, int lateCheckoutColor);
// The same in two steps, for a plan read elsewhere: the queries of a year, set up and not read,
// and the plan made of them once read.
QList<DbQuery> PlanQueries(DbConnection& db, int year, bool roomsByNumber);
TPlanData PlanOf(QList<DbQuery>& read, int year, int lateCheckoutColor);

// Stores the plan's first day as the parameter PlanFromDate (and its global).
void SavePlanFromDate(DbConnection& db, const QDate& firstDate);

// Stays of the rooms that hold a room (allocated, checked in, unconfirmed) that share a night.
// One message per stay found, in room order: "Επικάλυψη, Δωμάτιο : 7    Ημερομηνία : 07/06/26".
QStringList CheckOverlap(const TPlanData& plan);
inline const QString MsgNoOverlap = QStringLiteral("Όλα εντάξει!");
