// Overnight stay-tax receipt: one drawn page.
#include "common/Printouts.h"

#include "common/Documents.h"
#include "common/NumberFormat.h"
#include "common/PrintDocumentParts.h"

// A given file name replaces the whole title. Otherwise day and month are cut by position from the
// DateToStr text, so the title depends on that format: with a date starting 05/07, overnight
// number 12 and a ΤΠΥ voucher 345 it becomes 12-05-07-T345.
QString OvernightJobTitle(const TOvernightVoucher& v, const QString& fileName) {
  if (!fileName.isEmpty()) return fileName;
  const QString d = DateToStr(v.issue_date);
  const QString letter = v.voucher_name == QStringLiteral("ΤΠΥ") ? QStringLiteral("T") : QStringLiteral("A");
  return QStringLiteral("%1-%2-%3-%4%5")
      .arg(v.overnight_number)
      .arg(d.left(2), d.mid(3, 2), letter)
      .arg(v.voucher_number);
}

// T is the running y of the page. Each block advances it before the next one draws, so an added
// line pushes down what follows, except the foot, which keeps its own rows counted from the page's
// end.
TPrintLayout LayoutOvernightTaxVoucher(const TPrintMetrics& m, const TOvernightVoucher& v, const QString& FileName) {
  const THotelData hotel = HotelDataOf(v.hotel_id);
  TPrintLayout layout(OvernightJobTitle(v, FileName), false, 8);
  const TDocumentGrid g(m, LogoPicture);
  const int LH = g.LH, R = g.R;
  const auto& C = g.C;
  const QString d = DateToStr(v.issue_date);

  layout.picture(50, 100, LogoPicture);
  const int Y = DrawLetterhead(layout, hotel, g.HX, LH);
  layout.line(C[0], Y + 10, R, Y + 10);
  int T = Y + 20;

  T += 2 * LH;
  layout.text(C[1], T, QStringLiteral("ΑΠΟΔΕΙΞΗ ΕΙΣΠΡΑΞΗΣ ΦΟΡΟΥ ΔΙΑΜΟΝΗΣ"), TFontStyle::Bold);
  T += 3 * LH;
  layout.text(C[1], T,
              QStringLiteral("Αριθμός παραστατικού : ") + v.overnight_series + QString::number(v.overnight_number));
  T += 2 * LH;
  layout.text(C[1], T, QStringLiteral("Ημερομηνία έκδοσης   : ") + d);
  T += 2 * LH;
  layout.text(C[1], T,
              QStringLiteral("Σχετικό φορολογικό παραστατικό : ") + v.voucher_name + QStringLiteral("  ") +
                  v.voucher_series + QString::number(v.voucher_number));
  T += 2 * LH;
  layout.line(C[0], T + LH / 2, R, T + LH / 2);
  T += 2 * LH;

  layout.text(C[1], T, QStringLiteral("Αριθμός Κράτησης : ") + v.booking_number);
  layout.text(C[3], T, QStringLiteral("Ονομα Πελάτη : ") + v.guest_name);
  T += 2 * LH;
  layout.text(C[1], T, QStringLiteral("Αφιξη            : ") + DateToStr(v.arrival));
  layout.text(C[3], T, QStringLiteral("Αναχώρηση    : ") + DateToStr(v.departure));
  T += 2 * LH;
  layout.line(C[0], T, R, T);
  T += 2 * LH;

  // The calculation, from the three printed factors.
  const int nights = int(v.arrival.daysTo(v.departure));
  // Nights are the days between the two dates: 3 nights for 2 rooms at 1.50 give 9.00, and arrival
  // and departure on the same day give a total of zero.
  const Money total = v.tax_per_night * v.num_of_rooms * nights;
  layout.rect(C[1], T, C[3], T + 12 * LH);
  layout.line(C[2] - 40, T, C[2] - 40, T + 12 * LH);
  T += LH;
  const std::pair<QString, QString> rows[] = {
      {QStringLiteral("Φόρος / Ημέρα"), FormatAmount(QStringLiteral("%6.2f"), v.tax_per_night)},
      {QStringLiteral("Ημέρες"), IntField(nights, 6)},
      {QStringLiteral("Δωμάτια"), IntField(v.num_of_rooms, 6)},
      {QStringLiteral("Ημέρες x Δωμάτια"), IntField(v.num_of_rooms * nights, 6)}};
  for (const auto& [label, value] : rows) {
    layout.text(C[1] + 40, T, label);
    layout.text(C[2], T, value);
    T += 2 * LH;
  }
  layout.line(C[1], T, C[3], T);
  T += LH;
  layout.text(C[1] + 40, T, QStringLiteral("Σύνολο"), TFontStyle::Bold);
  layout.text(C[2], T, FormatAmount(QStringLiteral("%6.2f"), total), TFontStyle::Bold);

  DrawDocumentFoot(layout, g, 20, total, QStringLiteral("Μετρητά"), hotel);
  return layout;
}

bool PrintOvernightTaxVoucher(bool Pdf, const TOvernightVoucher& Voucher, const QString& FileName) {
  const TOvernightVoucher voucher = Voucher;  // a copy, as for PrintVoucher
  // The layout is built only when PrintDrawn supplies the metrics, so it reads the copy and not
  // the caller's record.
  return PrintDrawn(Pdf, false, 8,
                    [&](const TPrintMetrics& m) { return LayoutOvernightTaxVoucher(m, voucher, FileName); });
}
