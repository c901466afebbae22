// Receipt and invoice of services: one drawn page per document.
#include "common/Printouts.h"

#include "common/Documents.h"
#include "common/NumberFormat.h"
#include "common/PrintDocumentParts.h"
#include "common/TextField.h"
#include "common/Board.h"
#include "common/Utf8.h"
#include "common/ParamsGeneral.h"

#include <stdexcept>

namespace {

// Pads to eight characters with two decimals, so that short and long amounts of a column end at
// the same place in fixed-pitch type.
QString amount(Money m) { return FormatAmount(QStringLiteral("%8.2f"), m); }

// Sums over the lines of the document. services takes rooms and board with their VAT and so equals
// roomsGross + boardGross; the stay tax is kept out of it.
struct TVoucherTotals {
  Money roomsNet, roomsVat, roomsGross, boardNet, boardVat, boardGross, services;
};

}  // namespace

// Number, day and month, the last two padded to two digits: number 345 of 5 July gives 345-05-07.
// A file name is appended to that and takes the place of the display_name that kind 1 would add.
QString VoucherJobTitle(const TVoucherLine& first, const QString& fileName) {
  QString title = QStringLiteral("%1-%2-%3")
                      .arg(first.number)
                      .arg(first.issue_date.day(), 2, 10, QLatin1Char('0'))
                      .arg(first.issue_date.month(), 2, 10, QLatin1Char('0'));
  if (!fileName.isEmpty()) title += QStringLiteral("-") + fileName;
  else if (first.kind == 1) title += QStringLiteral("-") + first.display_name;
  return title;
}

// Rounds and sums the figures first, then draws. The upper blocks flow down from the letterhead
// through y, while the table's lower edge, the stay-tax block, the VAT analysis and the totals sit
// on rows counted from the page's end through Row.
TPrintLayout LayoutVoucher(const TPrintMetrics& m, const TVoucherDocument& Document, bool WithStayTax,
                           const QString& FileName) {
  const int count = Document.VoucherLineCount;
  // Checked before anything reads lines[1] or loops up to count: the array holds MaxVoucherLines
  // entries, and an empty document has no first line to take the heading from.
  if (count < 1 || count > MaxVoucherLines)
    throw std::out_of_range("Το παραστατικό πρέπει να έχει από 1 έως 20 γραμμές.");
  const TTourOper& customer = Document.VoucherTourOper;
  // Every figure printed is a line's amount in cents or a sum of those, also for a line stored
  // with four decimals, so the totals add up to the lines as printed.
  OneBased<TVoucherLine, MaxVoucherLines> lines = Document.VoucherLines;
  // Rounds in the local copy, so the caller's document keeps its stored decimals.
  for (int i = 1; i <= count; ++i) lines[i] = LineInCents(lines[i]);
  // The rates the document was issued with, also when the parameters changed since.
  const TDocumentVatRates rates = DocumentVatRates(Document);
  const TOvernightVoucher& overnight = Document.OvernightVoucher;
  // The first line speaks for the whole document: hotel, kind, number, dates, board and guest come
  // from it, while the table rows take room, type, persons and amounts from their own line.
  const TVoucherLine& first = lines[1];
  const THotelData hotel = HotelDataOf(first.hotel_id);
  const int kind = first.kind;

  TPrintLayout layout(VoucherJobTitle(first, FileName), false, 8);
  const TDocumentGrid g(m, LogoPicture);
  const int LH = g.LH, CW = g.CW, R = g.R;
  const auto& C = g.C;
  const int k = kind == 1 ? 5 : -2;
  const auto Row = [&](int n) { return (g.Rows - n + k) * LH; };

  TVoucherTotals t;
  for (int i = 1; i <= count; ++i) {
    const TVoucherLine& l = lines[i];
    t.roomsNet += l.rooms_net;
    t.roomsVat += l.rooms_vat;
    t.roomsGross += l.rooms_net + l.rooms_vat;
    t.boardNet += l.food_net;
    t.boardVat += l.food_vat;
    t.boardGross += l.food_net + l.food_vat;
    t.services += l.rooms_net + l.rooms_vat + l.food_net + l.food_vat;
  }
  const int days = int(first.arrival.daysTo(first.departure));
  const bool stayTaxBlock = WithStayTax && lines[count].kind == 0;
  // Zero without the block, so the stay-tax row of a receipt prints 0.00 and the grand total
  // equals the services. With the block, 1.50 for 2 rooms and 3 days gives 9.00.
  const Money stayTax = stayTaxBlock ? overnight.tax_per_night * overnight.num_of_rooms * days : Money();

  // Logo, title, number and date, letterhead.
  layout.picture(100, 100, LogoPicture);
  layout.text(C[7] - 30, 50,
              kind != 0 ? QStringLiteral("ΤΙΜΟΛΟΓΙΟ ΠΑΡΟΧΗΣ ΥΠΗΡΕΣΙΩΝ") : QStringLiteral("ΑΠΟΔΕΙΞΗ ΠΑΡΟΧΗΣ ΥΠΗΡΕΣΙΩΝ"),
              TFontStyle::BoldUnderline);
  layout.text(C[7] - 30, 50 + 2 * LH,
              QStringLiteral("ΑΡΙΘΜΟΣ ΠΑΡΑΣΤ/ΚΟΥ: ") + first.series + QString::number(first.number), TFontStyle::Bold);
  layout.text(C[7] - 30, 50 + 4 * LH, QStringLiteral("ΗΜΕΡΟΜ. ΕΚΔΟΣΗΣ   : ") + DateToStr(first.issue_date),
              TFontStyle::Bold);
  const int Y = DrawLetterhead(layout, hotel, g.HX, LH);
  layout.line(C[0], Y + 10, R, Y + 10);
  layout.line(C[7] - 50, 20, C[7] - 50, Y + 10);

  // Customer of an invoice.
  int y = Y + 20;
  if (kind == 1) {
    const auto add = [&](const QString& text) {
      layout.text(C[1], y, text);
      y += LH;
    };
    y += LH;
    add(QStringLiteral("Επωνυμία  : ") + customer.name);
    add(QStringLiteral("Διεύθυνση : ") + customer.address_1);
    if (!customer.address_2.isEmpty()) add(QStringLiteral("          : ") + customer.address_2);
    add(QStringLiteral("Χώρα      : ") + customer.country);
    add(QStringLiteral("ΔΟΥ - ΑΦΜ : ") + customer.doy + QStringLiteral(" - ") + customer.afm);
    add(QStringLiteral("Επάγγελμα : ") + customer.profession);
    layout.line(C[0], y + LH / 2, R, y + LH / 2);
    // Evens out the optional address line: five lines plus 2 x LH, or six lines plus LH, both put
    // the booking block at Y + 20 + 8 x LH.
    y += customer.address_2.isEmpty() ? 2 * LH : LH;
  } else {
    y = Y + 20 + LH;
  }

  // Booking.
  if (kind == 0) {
    layout.text(C[1], y, QStringLiteral("Πράκτορας        : ") + first.touroper_name);
    y += LH;
  }
  layout.text(C[1], y, QStringLiteral("Αρ. Δωματίων     : ") + QString::number(count));
  layout.text(C[3], y, QStringLiteral("Διατροφή     : ") + BoardLongName(first.food));
  y += LH;
  layout.text(C[1], y, QStringLiteral("Αριθμός Κράτησης : ") + first.booking_number);
  layout.text(C[3], y, QStringLiteral("Ονομα Πελάτη : ") + first.guest_name);
  y += LH;
  layout.text(C[1], y, QStringLiteral("Αφιξη            : ") + DateToStr(first.arrival));
  layout.text(C[3], y, QStringLiteral("Αναχώρηση    : ") + DateToStr(first.departure));
  layout.text(C[7], y, QStringLiteral("Ημέρες : ") + QString::number(days));
  y += 2 * LH;

  // Table of the rooms.
  const int T = y;
  layout.line(C[0], T, R, T);
  // The frame runs down to Row(24) whatever the number of rooms, so the blocks below do not shift
  // with count.
  for (int x : C) layout.line(x, T, x, Row(24));
  layout.line(R, T, R, Row(24));
  layout.line(C[0], Row(24), R, Row(24));
  y = T + LH;
  const QString headings[10] = {QStringLiteral(" Αρ.Δωμ"),
                                QStringLiteral("Τύπος Δωματίου"),
                                QStringLiteral("  Ατομα"),
                                QStringLiteral(" Διαμονή"),
                                QStringLiteral("Διατροφή"),
                                QStringLiteral("Αξία Δμν"),
                                QStringLiteral(" Φπα %1%").arg(VatRateText(rates.rooms)),
                                QStringLiteral("Αξία Δτρ"),
                                QStringLiteral(" Φπα %1%").arg(VatRateText(rates.food)),
                                QStringLiteral("  Σύνολο")};
  for (int i = 0; i < 10; ++i) layout.text(C[i] + 20, y, headings[i], TFontStyle::Bold);
  y += 2 * LH;
  layout.line(C[0], y, R, y);
  y += LH;
  // A room type longer than its column is cut to the column: written whole it would run over
  // the persons and the amounts of the row.
  const int typeChars = (C[2] - C[1] - 20) / m.textWidth(QStringLiteral("Π"));
  for (int i = 1; i <= count; ++i) {
    const TVoucherLine& l = lines[i];
    layout.text(C[0] + 10, y, FixedField(l.room_number, 4, TWidthUnit::Characters, TAlign::Right));
    layout.text(C[1] + 10, y, UTF8Part(l.room_type, 1, typeChars));
    layout.text(C[2] + 10, y, IntField(l.pax, 4));
    layout.text(C[3] + 10, y, amount(l.rooms_net + l.rooms_vat));
    layout.text(C[4] + 10, y, amount(l.food_net + l.food_vat));
    layout.text(C[5] + 10, y, amount(l.rooms_net));
    layout.text(C[6] + 10, y, amount(l.rooms_vat));
    layout.text(C[7] + 10, y, amount(l.food_net));
    layout.text(C[8] + 10, y, amount(l.food_vat));
    layout.text(C[9] + 20, y, amount(l.rooms_net + l.rooms_vat + l.food_net + l.food_vat));
    y += 2 * LH;
  }

  // Stay-tax receipt inside a receipt.
  if (stayTaxBlock) {
    // The block spans 11 lines, Row(20) to Row(9): two heading lines above the rule at Row(17),
    // then number, tax per day, days x rooms and total, two lines apart. Its right edge C[4] stays
    // clear of a receipt's VAT analysis, which starts at C[5].
    layout.rect(C[1], Row(20), C[4], Row(9));
    layout.line(C[1], Row(17), C[4], Row(17));
    layout.line(C[2], Row(17), C[2], Row(9));
    const int lx = C[1] + 40, vx = C[2] + 40;
    int ty = Row(19) - LH / 2;
    layout.text(lx, ty, QStringLiteral("ΑΠΟΔΕΙΞΗ ΕΙΣΠΡΑΞΗΣ ΤΕΛΟΥΣ ΔΙΑΜΟΝΗΣ-ΑΡΘΡΟ 53/Ν4389/16"), TFontStyle::Bold);
    ty += LH;
    layout.text(lx, ty, QStringLiteral("( Οι τιμές δεν υπόκεινται σε Φ.Π.Α. )"), TFontStyle::Bold);
    ty += 2 * LH;
    layout.text(lx, ty, QStringLiteral("Αριθμός παραστατικού"), TFontStyle::Bold);
    // The number is padded to nine, so with a one-letter series the text is ten characters wide
    // like the values below it.
    layout.text(vx, ty, overnight.overnight_series + IntField(overnight.overnight_number, 9), TFontStyle::Bold);
    ty += 2 * LH;
    layout.text(lx, ty, QStringLiteral("Τέλος / Ημέρα"));
    layout.text(vx, ty, FormatAmount(QStringLiteral("%10.2f"), overnight.tax_per_night));
    ty += 2 * LH;
    layout.text(lx, ty, QStringLiteral("Ημέρες x Δωμάτια"));
    layout.text(vx, ty, IntField(overnight.num_of_rooms * days, 10));
    ty += 2 * LH;
    layout.text(lx, ty, QStringLiteral("Σύνολο"), TFontStyle::Bold);
    layout.text(vx, ty, FormatAmount(QStringLiteral("%10.2f"), stayTax), TFontStyle::Bold);
  }

  // VAT analysis.
  const int VX = kind == 0 ? C[5] : C[2];
  for (int n : {23, 21, 19, 16}) layout.line(VX, Row(n), VX + 4 * CW, Row(n));
  layout.line(VX, Row(23), VX, Row(16));
  layout.line(VX + 4 * CW, Row(23), VX + 4 * CW, Row(16));
  for (int c = 1; c <= 3; ++c) layout.line(VX + c * CW, Row(21), VX + c * CW, Row(16));
  int vy = Row(22) - LH / 2;
  layout.text(VX + CW + 20, vy, QStringLiteral("Α Ν Α Λ Υ Σ Η  Φ.Π.Α."), TFontStyle::Bold);
  vy += 2 * LH;
  const QString vatHeads[4] = {QStringLiteral("   ΦΠΑ %"), QStringLiteral("    Αξία"), QStringLiteral("     ΦΠΑ"),
                               QStringLiteral("  ΣΥΝΟΛΟ")};
  for (int c = 0; c < 4; ++c) layout.text(VX + c * CW + 20, vy, vatHeads[c], TFontStyle::Bold);
  vy += 2 * LH;
  const auto rate = [](int tenths) { return VatRateText(tenths).rightJustified(8); };
  const QString roomsRow[4] = {rate(rates.rooms), amount(t.roomsNet), amount(t.roomsVat), amount(t.roomsGross)};
  for (int c = 0; c < 4; ++c) layout.text(VX + c * CW + 20, vy, roomsRow[c]);
  vy += LH;
  const QString boardRow[4] = {rate(rates.food), amount(t.boardNet), amount(t.boardVat), amount(t.boardGross)};
  for (int c = 0; c < 4; ++c) layout.text(VX + c * CW + 20, vy, boardRow[c]);

  // Totals.
  const Money net = t.roomsNet + t.boardNet;
  const Money vat = t.roomsVat + t.boardVat;
  if (kind == 0) {
    const int B = Row(15), left = C[5], right = C[5] + 4 * CW, vx = C[5] + 3 * CW + 20;
    // Offsets in lines from B: the heading lies between 0 and 2, four rows between 2 and 7, the
    // grand total between 7 and 9. The bottom, 9 lines below Row(15), falls one line above the
    // foot's rule at Foot(7).
    for (int dy : {0, 2, 7, 9}) layout.line(left, B + dy * LH, right, B + dy * LH);
    layout.line(left, B, left, B + 9 * LH);
    layout.line(right, B, right, B + 9 * LH);
    layout.line(C[5] + 3 * CW, B + 2 * LH, C[5] + 3 * CW, B + 9 * LH);
    int ty = B + LH / 2;
    layout.text(C[5] + CW, ty, QStringLiteral("Σ Υ Ν Ο Λ Α"), TFontStyle::Bold);
    ty += 2 * LH;
    const std::pair<QString, Money> rows[] = {{QStringLiteral("ΚΑΘΑΡΗ ΑΞΙΑ"), net},
                                              {QStringLiteral("Φ.Π.Α."), vat},
                                              {QStringLiteral("ΣΥΝΟΛΟ"), t.services},
                                              {QStringLiteral("ΤΕΛΟΣ ΔΙΑΜΟΝΗΣ"), stayTax}};
    for (const auto& [label, value] : rows) {
      layout.text(left + 20, ty, label);
      layout.text(vx, ty, amount(value));
      ty += LH;
    }
    ty += LH;
    layout.text(left + 20, ty, QStringLiteral("ΓΕΝΙΚΟ ΣΥΝΟΛΟ"), TFontStyle::Bold);
    // Services of 113.00 and a stay tax of 9.00 print 122.00 here, while the amount in words at
    // the foot spells 113.00.
    layout.text(vx, ty, amount(t.services + stayTax), TFontStyle::Bold);
  } else if (kind == 1) {
    const int B = Row(23), left = C[7], right = C[7] + 3 * CW, vx = C[7] + 2 * CW + 20;
    // The box stands level with the VAT analysis, from Row(23) seven lines down to Row(16). The
    // stay tax has no row here and is not added to the total.
    for (int dy : {0, 2, 5, 7}) layout.line(left, B + dy * LH, right, B + dy * LH);
    layout.line(left, B, left, B + 7 * LH);
    layout.line(right, B, right, B + 7 * LH);
    layout.line(C[7] + 2 * CW, B + 2 * LH, C[7] + 2 * CW, B + 7 * LH);
    int ty = B + LH / 2;
    layout.text(C[7] + CW, ty, QStringLiteral("Σ Υ Ν Ο Λ Α"), TFontStyle::Bold);
    ty += 2 * LH;
    layout.text(left + 20, ty, QStringLiteral("ΚΑΘΑΡΗ ΑΞΙΑ"));
    layout.text(vx, ty, amount(net));
    ty += LH;
    layout.text(left + 20, ty, QStringLiteral("Φ.Π.Α."));
    layout.text(vx, ty, amount(vat));
    ty += 2 * LH;
    layout.text(left + 20, ty, QStringLiteral("ΓΕΝΙΚΟ ΣΥΝΟΛΟ"), TFontStyle::Bold);
    layout.text(vx, ty, amount(t.services), TFontStyle::Bold);
  }

  // Foot: the amount in words spells the services alone, never the stay tax.
  const QString payment = kind == 0 ? QStringLiteral("Μετρητά") : kind == 1 ? QStringLiteral("Επί Πιστώση") : QString();
  DrawDocumentFoot(layout, g, C[0], t.services, payment, hotel);
  return layout;
}

bool PrintVoucher(bool Pdf, const TVoucherDocument& Document, bool WithStayTax, const QString& FileName) {
  // A copy: choosing the printer runs the event loop, and the window that filled the document
  // may change it meanwhile.
  const TVoucherDocument document = Document;
  // PrintDrawn calls back with the printer's metrics, and the layout then reads the copy.
  return PrintDrawn(Pdf, false, 8,
                    [&](const TPrintMetrics& m) { return LayoutVoucher(m, document, WithStayTax, FileName); });
}
