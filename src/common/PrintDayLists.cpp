// The day's arrivals list (with its notices page) and departures list.
#include "common/Printouts.h"

#include "common/NumberFormat.h"
#include "common/ParamsGeneral.h"
#include "common/PrintDocumentParts.h"
#include "common/TextField.h"
#include "common/Utf8.h"

#include <stdexcept>

namespace {

// A column cell of the arrivals list: the first w characters; "0", "0.00" and the room-only
// board "RR" print blank; padded with spaces to w characters.
QString Cell(const QString& text, int w) {
  QString t = UTF8Part(text, 1, w);
  // The test sees the text after the cut to w characters and applies to every cell, so a name or
  // room number that reads "0" or "RR" prints blank too.
  if (t == QStringLiteral("0") || t.trimmed() == QStringLiteral("0.00") || t == QStringLiteral("RR"))
    t = QStringLiteral(" ");
  return FixedField(t, w, TWidthUnit::Characters);
}
QString Cell(int n, int w) { return Cell(QString::number(n), w); }

// Day and month of a date ("dd/mm").
QString DayMonth(const QDate& d) { return DateToStr(d).left(5); }

// The columns are character positions counted from left, so they fit the text only while each
// character is cw wide. The 8 units taken off put the rule just before its character: left 200, cw
// 10 and column 18 give x = 372.
void ColumnRules(TPrintLayout& layout, int left, int cw, std::initializer_list<int> columns, int top, int bottom) {
  for (int k : columns) {
    const int x = left + k * cw - 8;
    layout.line(x, top, x, bottom);
  }
}

// A row of a ruled list: the text, one line height lower a rule across the page, one more line
// height below it the next row.
void RuledRow(TPrintLayout& layout, int x, int& y, int lh, int right, const QString& text,
              TFontStyle style = TFontStyle::Regular) {
  layout.text(x, y, text, style);
  y += lh;
  layout.line(x, y, right, y);
  y += lh;
}

// The empty ruled rows below the last row of a list, for the desk's handwritten additions.
void EmptyRows(TPrintLayout& layout, int x, int y, int lh, int right, qsizetype count) {
  // Here y is the height of the first rule itself, not of a text row; a count of zero or less
  // draws nothing.
  for (; count > 0; --count, y += 2 * lh) layout.line(x, y, right, y);
}

void CheckRows(qsizetype rows) {
  // Exactly MaxDayListRows rows still pass. The message spells the limit out, so it has to change
  // with the constant.
  if (rows > MaxDayListRows) throw std::out_of_range("Ο κατάλογος έχει πάνω από 100 γραμμές.");
}

// Printed straight after the date, so the date's length and the leading blanks together place the
// words: with an eight-character date the first word starts at character 18, where the tour
// operator's cell begins.
const QString ArrivalsHeading = QStringLiteral(
    "          ΠΡΑΚΤΟΡΑΣ      ΔΩΜΑΤ ANAX ΗΜΡ ΔΤΡ ΕΝ ΠΔ ΚΡΑΤΗΣΗ    ΦΟΡΟΣ   ΣΥΝΟΛΟ  ΜΕΤΡΗΤΑ  ΠΙΣΤΩΤΙΚΗ  ΑΡ. ΚΡΑΤΗΣΗΣ");
const QString DeparturesHeading = QStringLiteral("ΑΝΑΧ   ΔΩΜΑΤΙΟ   ΚΛΜ   ΧΡΜ    ΗΜΙΔΙΑΜ   ΠΛΡ   ΣΗΜΕΙΩΣΗ");

}  // namespace

// Draws the list in pages of 21 bookings, then starts a new page for the notices, even when there
// are none. Flags runs parallel to Bookings; a different length throws before anything is drawn.
TPrintLayout LayoutArrivals(const TPrintMetrics& m, const QList<TBooking>& Bookings, const QList<bool>& Flags) {
  CheckRows(Bookings.size());
  if (Flags.size() != Bookings.size()) throw std::invalid_argument("arrivals: one flag per booking");
  TPrintLayout layout(QStringLiteral("ARRIVALS"), true, 10);
  const int W = m.paperWidth(), H = m.paperHeight(), lh = m.lineHeight();
  const int cw = m.textWidth(QStringLiteral("Π"));
  const auto rules = [&] {
    // These positions follow the cell widths of the row text below (18, then 18 + 15 = 33, then 33
    // + 6 = 39), so a changed width needs its rule and the heading moved as well.
    ColumnRules(layout, 200, cw, {18, 33, 39, 44, 48, 51, 54, 57, 66, 75, 84, 94, 104}, 98, H - 98);
  };
  const qsizetype last = Bookings.size() - 1;
  int y = 98;
  for (qsizetype i = 0; i <= last; ++i) {
    const TBooking& b = Bookings[i];
    if (i % 21 == 0) {
      if (i > 0) {
        // The column rules of the full page must be drawn before newPage, or they would land on
        // the next one.
        rules();
        layout.newPage();
      }
      layout.text(200, 98, DateToStr(b.arrival) + ArrivalsHeading, TFontStyle::Bold);
      y = 98 + lh;
      layout.line(200, y + 5, W - 40, y + 5);
      y += lh;
    }
    // A booking whose flag is false shows no balance, and its total is then the tax alone.
    const Money balance = Flags[i] ? b.BalanceDue : Money();
    const bool persons = b.pax + b.inf != 0;
    // Hotel 1 takes OvernightTax1, every other hotel OvernightTax2, multiplied by the days and not
    // by the persons. Less the booking's overnight_tax this gives the tax due: a rate of 4 over 3
    // days with 5 in overnight_tax leaves 7. Without pax and inf both parts are zero; baby does
    // not count.
    const Money stayTax = persons ? (b.hotel_id == 1 ? OvernightTax1 : OvernightTax2) * b.TotalDays : Money();
    const Money taxDue = stayTax - (persons ? b.overnight_tax : Money());
    const Money total = taxDue + balance;
    // The 22 blanks before the booking number keep the cash and card columns of the heading empty.
    const QString row = Cell(UTF8Part(b.name_1, 1, 16), 18) + Cell(b.TourOperName, 15) + Cell(b.room_number, 6) +
                        DayMonth(b.departure) + QStringLiteral(" ") + Cell(int(b.arrival.daysTo(b.departure)), 4) +
                        Cell(b.food, 3) + Cell(b.pax, 2) + Cell(b.inf, 2) + Cell(b.baby, 3) +
                        FormatAmount(QStringLiteral("%6.2f"), balance) + FormatAmount(QStringLiteral("%9.2f"), taxDue) +
                        FormatAmount(QStringLiteral("%9.2f"), total) + QString(22, QLatin1Char(' ')) + b.booking_number;
    RuledRow(layout, 200, y, lh, W - 40, row);
  }
  if (last >= 0) {
    rules();
    // Fills the last page up to 23 ruled rows: with 30 bookings last is 29, the page holds 9 rows
    // and 22 - 29 % 21 = 14 empty ones follow. The first rule goes one line height below y, where
    // the next row would have had its own.
    EmptyRows(layout, 200, y + lh, lh, W - 40, 22 - last % 21);
  }

  // Notices: bookings without persons and planned room moves.
  layout.newPage();
  y = 98;
  for (const TBooking& b : Bookings) {
    const QString head = QStringLiteral("Κράτηση : ") + Cell(b.booking_number, 25) + QStringLiteral("  Το δωμάτιο ") +
                         Cell(b.room_number, 6);
    QString notice;
    if (b.pax + b.inf == 0)
      notice =
          head + QStringLiteral(" είναι διαίρεση μέχρι ") + DayMonth(b.departure) + QStringLiteral("    ") + b.note;
    // A booking gets one notice at most: when it has no persons and also a room move, the move
    // replaces the first text.
    if (HasRoomMove(b))
      notice = head + QStringLiteral(" θα αλλάξει στο δωμάτιο ") + Cell(b.break_room_number, 6) +
               QStringLiteral(" στις ") + DayMonth(b.break_date);
    if (!notice.isEmpty()) RuledRow(layout, 200, y, lh, W - 40, notice);
  }
  return layout;
}

bool PrintArrivals(bool Pdf, const QList<TBooking>& Bookings, const QList<bool>& Flags) {
  return PrintDrawn(Pdf, true, 10, [&](const TPrintMetrics& m) { return LayoutArrivals(m, Bookings, Flags); });
}

// Lines holds the departures, then optionally a line whose Room is DepartureMarker, and after it
// the rooms with their air-conditioning switch-off times. All of them, the marker included, count
// towards the 25 lines of a page.
TPrintLayout LayoutDepartures(const TPrintMetrics& m, const QDate& Date, const QList<TDepartureLine>& Lines) {
  CheckRows(Lines.size());
  TPrintLayout layout(QStringLiteral("Departures"), false, 12);
  const int W = m.paperWidth(), H = m.paperHeight(), lh = m.lineHeight();
  const int cw = m.textWidth(QStringLiteral("Π"));
  const auto rules = [&] { ColumnRules(layout, 80, cw, {6, 16, 22, 28, 39, 45}, 120 + lh, H - 120); };
  const auto room = [](const QString& r) { return FixedField(r, 8, TWidthUnit::Characters, TAlign::Right); };
  // Both forms are six characters wide, so an unset mark does not shift the columns after it.
  const auto mark = [](bool set) { return set ? QStringLiteral("    X ") : QString(6, QLatin1Char(' ')); };
  const qsizetype last = Lines.size() - 1;
  bool switchOffPart = false;
  int y = 120;
  const auto write = [&](const QString& text, TFontStyle style) { RuledRow(layout, 80, y, lh, W - 40, text, style); };
  for (qsizetype i = 0; i <= last; ++i) {
    const TDepartureLine& l = Lines[i];
    if (i % 25 == 0) {
      if (i > 0) {
        rules();
        layout.newPage();
      }
      layout.text(80, 120, QStringLiteral("ΗΜΕΡΟΜΗΝΙΑ : ") + DateToStr(Date), TFontStyle::Bold);
      y = 120 + lh;
      layout.text(80, y, DeparturesHeading, TFontStyle::Bold);
      y += lh;
      layout.line(80, y + 5, W - 40, y + 5);
      y += lh;
    }
    // Tested before the marker: once the marker has been met, every later line is a switch-off
    // row, on following pages too.
    if (switchOffPart) {
      write(room(l.Room) + QStringLiteral("   ") + l.SwitchOff.time().toString(QStringLiteral("hh:mm")),
            TFontStyle::Regular);
    } else if (l.Room == DepartureMarker) {
      // A marker that ends the list writes nothing, since no switch-off rows would follow its
      // heading.
      if (i < last) {
        switchOffPart = true;
        write(QStringLiteral(" ΔΩΜΑΤΙΟ   ΚΛΕΙΣΙΜΟ A/C"), TFontStyle::Bold);
      }
    } else {
      // The 17 blanks equal the filled form, 3 + 8 for the room + 6 for the mark, which keeps the
      // note in its column.
      const QString late = l.LateCheckoutRoom.isEmpty()
                               ? QString(17, QLatin1Char(' '))
                               : QStringLiteral("   ") + room(l.LateCheckoutRoom) + mark(l.LateCheckoutPaid);
      write(IntField(int(i + 1), 4) + QStringLiteral("  ") + room(l.Room) + mark(l.AC) + mark(l.Safe) + late +
                QStringLiteral("   ") + l.Note,
            TFontStyle::Regular);
    }
  }
  if (last >= 0) {
    rules();
    // As in the arrivals, but up to 26 ruled rows: 10 written lines give 25 - 9 = 16 empty ones.
    EmptyRows(layout, 80, y + lh, lh, W - 40, 25 - last % 25);
  }
  return layout;
}

bool PrintDepartures(bool Pdf, const QDate& Date, const QList<TDepartureLine>& Lines) {
  // The true or false and the font size given here and in PrintArrivals match those in the layout
  // functions and must stay equal to them.
  return PrintDrawn(Pdf, false, 12, [&](const TPrintMetrics& m) { return LayoutDepartures(m, Date, Lines); });
}
