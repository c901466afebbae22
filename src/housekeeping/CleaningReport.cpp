/*
 * Gathers one day's grid cells, bookings, room moves, late check-outs and notes, sorts the rooms
 * into lists by the work they need, and lays the lists out as fixed-width text. The reader does
 * all the database work and fills a plain input struct, from which the builder makes its
 * decisions. The builder collects entries first, sorts them next and adds the persons last,
 * because sorting needs entries that hold only a room and its "* " mark. Printing takes the
 * finished lists, so edits made to them in between reach the paper.
 */
#include "housekeeping/CleaningReport.h"

#include "common/BookingRecord.h"
#include "common/CodeSets.h"
#include "common/SqlConstants.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"

#include <algorithm>

namespace {

// Written in front of a room and stripped again by RoomOfEntry, so both sides must use this one
// text. It marks a service room that leaves the next day and, among the departures, a room used
// for a late check-out the day before.
const QString NextDayMark = QStringLiteral("* ");

// Only ever adds blanks on the left: text longer than width stays whole and pushes the rest of its
// line to the right.
QString Padded(const QString& text, int width) { return text.rightJustified(width, u' '); }

// "* 101" → "101": the room of a list entry.
QString RoomOfEntry(const QString& entry) {
  return entry.startsWith(NextDayMark) ? entry.mid(NextDayMark.size()) : entry;
}

// " " + the persons of the room in house, or two blanks when the room is not in house. The
// rooms are looked up as the grid keeps them: up to the first entry without a room.
QString RoomPersonsText(const std::vector<TReportCheckin>& checkins, const QString& room) {
  for (const TReportCheckin& c : checkins) {
    const QString inHouse = PresentRoom(c.room_number, c.break_room_number, c.break_done);
    if (inHouse.isEmpty()) break;
    // The blank parts the number from the room: "101" with 2 persons becomes "101 2". The two
    // blanks returned for a room not in house take the same space as a one-digit count.
    if (inHouse == room) return QStringLiteral(" %1").arg(c.persons);
  }
  return QStringLiteral("  ");
}

}  // namespace

QString StaffInstruction(const QString& text) {
  // For "a *bed* b" the stars are at 2 and 6, so 3 characters from position 3 are taken: "bed".
  // Two stars side by side give an empty text, which the builder treats like no instruction.
  const qsizetype first = text.indexOf(u'*');
  if (first < 0) return {};
  const qsizetype second = text.indexOf(u'*', first + 1);
  if (second < 0) return {};
  return text.mid(first + 1, second - first - 1);
}

void SortRoomList(QStringList& rooms) {
  // Only the leading entries count: the first empty one ends the list.
  qsizetype n = 0;
  while (n < rooms.size() && !rooms[n].isEmpty()) ++n;
  // Comparing lengths first puts "99" before "101", which plain text order would reverse. "* 101"
  // and "101" count as equal, and the stable sort leaves them in the order they were added.
  std::stable_sort(rooms.begin(), rooms.begin() + n, [](const QString& a, const QString& b) {
    const QString ra = RoomOfEntry(a), rb = RoomOfEntry(b);
    if (ra.size() != rb.size()) return ra.size() < rb.size();
    return ra < rb;
  });
}

TCleaningReport BuildCleaningReport(const TCleaningReportInput& in) {
  TCleaningReport out;
  out.reportDay = in.reportDay;

  // The grid's marks of the day, a note beside them or not; a room whose next day shows its
  // departure without a note is marked as leaving.
  for (const TReportRoomDay& r : in.rooms) {
    const bool leavesNext = !r.nextCell.note && r.nextCell.ShowsDeparture();
    const QString entry = leavesNext ? NextDayMark + r.room : r.room;
    // Any mark other than these four puts the room in none of the service lists.
    switch (r.cell.mark) {
      case caClean: out.cleanings << entry; break;
      case caTowels: out.towels << entry; break;
      case caSheets: out.sheets << entry; break;
      case caTowelsAndSheets: out.changes << entry; break;
      default: break;
    }
  }

  // Arrivals and departures of the bookings, with the instructions of the arriving ones.
  for (const TReportBooking& b : in.bookings) {
    const QString bare = PresentRoom(b.room_number, b.break_room_number, b.break_done);
    // Seven places wide for the columns of the arrivals. Where the bare number is needed, as in
    // the departures, the padding is trimmed off again.
    const QString room = Padded(bare, 7);
    const int persons = b.pax + b.inf;
    const bool arrives = b.arrival == in.reportDay;
    if (arrives) {
      const QString noteText = StaffInstruction(b.note);
      const QString requestText = StaffInstruction(b.request);
      if (!noteText.isEmpty()) out.notices << QStringLiteral("Δωμ : ") + room + QStringLiteral("  ") + noteText;
      if (!requestText.isEmpty()) out.notices << QStringLiteral("Δωμ : ") + room + QStringLiteral("  ") + requestText;
      // Both forms are five places wide for a one-digit count, so the persons that follow start at
      // the same place with or without a baby.
      QString line = b.baby >= 1 ? QStringLiteral("   %1 ").arg(b.baby) : QStringLiteral("     ");
      if (b.baby >= 1)
        out.notices << QStringLiteral("Στο δωμάτιο ") + room.trimmed() + QStringLiteral(" να μπεί παρκοκρέββατο");
      line += QStringLiteral("    %1").arg(persons) + room;
      if (b.bit_requests & RoomRequestBit(rqDoubleBed)) line += QStringLiteral("Δ");
      out.arrivals << line;
    }
    // A room used for a late check-out on this day is still occupied, so it is left out here and
    // comes, marked, in the next day's departures. The lookup compares whole texts, hence the
    // trimmed room.
    if (b.departure == in.reportDay && !in.lateCheckoutRooms.contains(room.trimmed())) out.departures << room.trimmed();
  }

  // A room used for a late check-out yesterday is empty today.
  for (const QString& room : in.lateCheckoutRoomsDayBefore) out.departures << NextDayMark + room;

  // Room moves of the day: the new room is an arrival, the old one a departure.
  for (const TReportCheckin& c : in.checkins) {
    // Whether the move is already done makes no difference here: it stays on the list of its day,
    // and the old and new rooms are read from their own fields rather than through PresentRoom.
    if (!HasRoomMove(c.break_date, c.break_room_number) || c.break_date != in.reportDay) continue;
    // Nine blanks and a one-digit count fill the same ten places as the baby and persons parts of
    // a booking's line, so the room numbers line up.
    out.arrivals << QStringLiteral("         %1").arg(c.persons) + Padded(c.break_room_number, 7);
    out.departures << c.room_number;
    out.notices << QStringLiteral("Το δωμάτιο ") + c.room_number + QStringLiteral(" θα μεταφερθεί στο δωμάτιο ") +
                       c.break_room_number;
  }

  for (const TReportDayNote& n : in.dayNotes)
    out.notices << QStringLiteral("Δωμ : ") + n.room + QStringLiteral("  ") + n.note;

  // Arrivals and notices are left in the order they were added: their entries are whole lines,
  // which SortRoomList would compare as if they were room numbers.
  for (QStringList* list : {&out.cleanings, &out.towels, &out.sheets, &out.changes, &out.departures})
    SortRoomList(*list);
  // Must follow the sort: with the persons added, "99 12" would be longer than "101 2" and land
  // behind it.
  for (QStringList* list : {&out.towels, &out.sheets, &out.changes})
    for (QString& entry : *list) entry += RoomPersonsText(in.checkins, RoomOfEntry(entry));
  return out;
}

TCleaningReportInput ReadCleaningReportInput(DbConnection& db, const QDate& day) {
  TCleaningReportInput in;
  in.reportDay = day;
  const QDate next = day.addDays(1);

  // The cells of the day and the next as the housekeeping grid holds them.
  const TCleaningGrid grid = ReadCleaningGrid(db, csByRoom);
  for (int k = 1; k <= grid.RoomCount(); ++k)
    in.rooms.push_back(
        {grid.RoomStays[size_t(k - 1)].Room, grid.At(k, grid.DayLine(day)), grid.At(k, grid.DayLine(next))});

  DbQuery checkin(db, QStringLiteral("SELECT room_number, break_room_number, break_date, break_done, pax, inf "
                                     "FROM bookings WHERE booking_status = :status ORDER BY ") +
                          QString::fromLatin1(SqlRoomOrder));
  checkin.setInt(QStringLiteral("status"), bsCheckedIn);
  checkin.open();
  for (checkin.first(); !checkin.eof(); checkin.next())
    in.checkins.push_back({checkin.asText("room_number"), checkin.asText("break_room_number"),
                           checkin.asDate("break_date"), checkin.asBool("break_done"),
                           int(checkin.asInt("pax") + checkin.asInt("inf"))});

  DbQuery late(db, QStringLiteral("SELECT latecheckout_room FROM late_checkout WHERE departure = :report_date "
                                  "ORDER BY latecheckout_id"));
  late.setDate(QStringLiteral("report_date"), day);
  late.open();
  for (late.first(); !late.eof(); late.next()) in.lateCheckoutRooms << late.asText("latecheckout_room");
  // The same query runs again for the day before. The first day's rooms are already copied out,
  // since opening it anew replaces its rows.
  late.setDate(QStringLiteral("report_date"), day.addDays(-1));
  late.open();
  for (late.first(); !late.eof(); late.next()) in.lateCheckoutRoomsDayBefore << late.asText("latecheckout_room");

  DbQuery bookings(db);
  // Checked-out bookings are included so that a guest who has already left today still shows among
  // the departures, and allocated ones so that an arrival shows before check-in. One setDate
  // serves both uses of :report_date.
  bookings.setSqlLines(
      {QStringLiteral("SELECT room_number, break_date, break_room_number, break_done, arrival, departure,"),
       QStringLiteral("pax, inf, baby, bit_requests, request, note FROM bookings"),
       QStringLiteral("WHERE booking_status IN ( :allocated, :checked_in, :checked_out )"),
       QStringLiteral("AND (( arrival = :report_date ) OR ( departure = :report_date ))"),
       QStringLiteral("ORDER BY ") + QString::fromLatin1(SqlRoomOrder)});
  bookings.setInt(QStringLiteral("allocated"), bsAllocated);
  bookings.setInt(QStringLiteral("checked_in"), bsCheckedIn);
  bookings.setInt(QStringLiteral("checked_out"), bsCheckedOut);
  bookings.setDate(QStringLiteral("report_date"), day);
  bookings.open();
  for (bookings.first(); !bookings.eof(); bookings.next()) {
    TReportBooking b;
    b.room_number = bookings.asText("room_number");
    b.break_room_number = bookings.asText("break_room_number");
    b.break_done = bookings.asBool("break_done");
    b.arrival = bookings.asDate("arrival");
    b.departure = bookings.asDate("departure");
    b.pax = int(bookings.asInt("pax"));
    b.inf = int(bookings.asInt("inf"));
    b.baby = int(bookings.asInt("baby"));
    b.bit_requests = int(bookings.asInt("bit_requests"));
    b.request = bookings.asText("request");
    b.note = bookings.asText("note");
    in.bookings.push_back(b);
  }

  // The comparison with '' also drops rows whose note is NULL, since SQL does not count that
  // comparison as true.
  DbQuery notes(db, QStringLiteral("SELECT * FROM cleaning WHERE ( cleaning_date = :report_date ) AND "
                                   "( cleaning_note <> '' ) ORDER BY cleaning_date, ") +
                        QString::fromLatin1(SqlRoomOrder));
  notes.setDate(QStringLiteral("report_date"), day);
  notes.open();
  for (notes.first(); !notes.eof(); notes.next())
    in.dayNotes.push_back({notes.asText("room_number"), notes.asText("cleaning_note")});
  return in;
}

QStringList BoxLines(const QString& text) {
  if (text.isEmpty()) return {};
  // "a\nb\n" splits into "a", "b" and an empty text, and the last is dropped. Only one goes, so
  // "a\n\n" keeps its blank second line. Splitting an empty text would give one empty line, which
  // the early return avoids.
  QStringList lines = text.split(u'\n');
  if (lines.last().isEmpty()) lines.removeLast();
  return lines;
}

QStringList CleaningReportPrintLines(const TCleaningReport& shown, const QString& remarks) {
  const QString rule(79, u'-');
  QStringList out;
  out << QStringLiteral("Ημερομηνία καθαρισμών : ") + DateToStr(shown.reportDay) << QStringLiteral(" ");
  if (!remarks.trimmed().isEmpty())
    out << QStringLiteral("Παρατηρήσεις") << QStringLiteral("------------") << remarks.trimmed() << QStringLiteral(" ");
  out << QStringLiteral(" Καθάρισμα    Πετσέτες    Σεντόνια  Πετσε/Σεντ  Αναχωρήσεις  Μωρό Άτομα Αφίξεις") << rule;
  const QStringList* services[] = {&shown.cleanings, &shown.towels, &shown.sheets, &shown.changes};
  // The longest list sets the number of rows; shorter ones are filled with blanks.
  qsizetype rows = std::max(shown.departures.size(), shown.arrivals.size());
  for (const QStringList* list : services) rows = std::max(rows, list->size());
  for (qsizetype i = 0; i < rows; ++i) {
    QString line;
    // Each service column takes 2 + 8 + 2 = 12 places, the departures 2 + 9 + 2 = 13 and the
    // arrivals 18: 48 + 13 + 18 = 79, the length of the rule. Changing one width means changing
    // the heading, the rule and the totals too.
    for (const QStringList* list : services)
      line +=
          i < list->size() ? QStringLiteral("  ") + Padded(list->at(i), 8) + QStringLiteral("  ") : QString(12, u' ');
    line += i < shown.departures.size()
                ? QStringLiteral("  ") + Padded(shown.departures.at(i), 9) + QStringLiteral("  ")
                : QString(13, u' ');
    line += i < shown.arrivals.size() ? Padded(shown.arrivals.at(i), 18) : QString(12, u' ');
    out << line;
  }
  const qsizetype counts[] = {shown.cleanings.size(), shown.towels.size(), shown.sheets.size(), shown.changes.size(),
                              shown.departures.size()};
  out << QStringLiteral(" ") << rule;
  // The service totals end at places 10, 22, 34 and 46, where the entries above them end. The
  // casts are needed because %d reads an int and the list sizes are wider.
  out << QString::asprintf("%10d  %10d  %10d  %10d  %10d  %18d", int(counts[0]), int(counts[1]), int(counts[2]),
                           int(counts[3]), int(counts[4]), int(shown.arrivals.size()));
  out << rule;
  // Adds the four service lists and the departures, not the arrivals. It counts entries, so a room
  // that stands in two lists counts twice.
  qsizetype rooms = 0;
  for (qsizetype c : counts) rooms += c;
  out << QStringLiteral("Σύνολο δωματίων : %1  ").arg(rooms) << rule << QStringLiteral(" ") << QStringLiteral(" ");
  out << shown.notices;
  return out;
}
