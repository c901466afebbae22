/*
 * Compares what the guests of each allocated stay asked for with the room they got and turns each
 * mismatch into one fixed-width text line. Bars come in plan order, each is matched to its room by
 * room number, and the three tests on floor and beds decide whether a line is added under the
 * headings. It reads only the plan it is given.
 */
#include "plan/PlanRequests.h"

#include "platform/core/Dates.h"

QStringList CheckGuestRequests(const TPlanData& plan) {
  QStringList lines = {
      QStringLiteral("                                              ΚΡΕΒΒΑΤΙΑ       ΟΡΟΦΟΣ        "),
      QStringLiteral("ΟΝΟΜΑ ΠΕΛΑΤΗ           ΔΩΜΑΤΙΟ    ΑΦΙΞΗ      ΚΡΑΤ - ΔΩΜΤ     ΚΡΑΤ-ΔΩΜΤ   SOS"),
      QString(76, u'-'),
  };
  for (const TPlanBar& bar : plan.bars) {
    if (bar.booking_status != bsAllocated) continue;
    const TPlanRoom* room = nullptr;
    for (const TPlanRoom& r : plan.rooms)
      if (r.room_number == bar.room_number) {
        room = &r;
        break;
      }
    // A stay whose room number is not among the plan's rooms has nothing to be compared with and
    // is skipped.
    if (!room) continue;
    bool ok = false;
    int floor = room->floor.trimmed().toInt(&ok);
    // A floor that is blank or not a number counts as 0, the ground floor: it can fail an
    // upper-floor request but not a ground-floor one.
    if (!ok) floor = 0;
    const bool groundAsked = bar.RequestFlags[rqGroundFloor], upperAsked = bar.RequestFlags[rqUpperFloor];
    const bool groundFault = groundAsked && floor > 0;
    const bool upperFault = upperAsked && floor == 0;
    const bool singleFault = bar.RequestFlags[rqSingleBeds] && room->single_beds == 0;
    if (!groundFault && !upperFault && !singleFault) continue;
    // Names are cut and padded to 20 characters so that the columns after them stay aligned.
    QString line = bar.lead_name.left(20).leftJustified(20, u' ');
    line += QStringLiteral("   ") + bar.room_number.leftJustified(8, u' ');
    line += QStringLiteral("   ") + DateToStr(bar.arrival);
    // The filler is as wide as the text it replaces, 3+4+3+4 = 14 characters.
    line += singleFault ? QStringLiteral("   ΜΟΝΑ   ΔΙΠΛ") : QString(14, u' ');
    if (groundFault || upperFault)
      line += QStringLiteral("   ") + (upperAsked ? QStringLiteral("  ΟΡΟΦ ") : QStringLiteral("  ΙΣΟΓ ")) +
              (floor == 0 ? QStringLiteral("ΙΣΟΓ ") : QStringLiteral("ΟΡΟΦ "));
    else line += QString(12, u' ');
    if (groundFault) line += QStringLiteral("    X");
    lines << line;
  }
  return lines;
}
