/*
 * Turns the rows of an open bookings list into a one-sheet workbook and saves it. A header table
 * gives titles, widths and alignments; FillBookingsWorkbook writes the title row from it, then one
 * row per booking, then the sums. Some cells come from the booking record and others directly from
 * the list's current row, so the two must stand on the same booking while a row is written.
 * ExportBookings builds the whole workbook in memory before SaveExport is given a function that
 * writes it to a path.
 */
#include "plan/BookingsExport.h"

#include "plan/BookingsListReports.h"
#include "platform/ui/BusyCursor.h"
#include "common/ExportFile.h"
#include "platform/xls/XlsWriter.h"

#include <array>

namespace {
// Title and data are aligned separately because they can differ: the room column has its title on
// the left and its values centred.
struct THeader {
  const char* text;
  int width;
  TXlsAlign header;
  TXlsAlign data;
};
// The position in this table is the sheet column. FillBookingsWorkbook addresses columns 0 to 18
// by number, so inserting or moving an entry means changing those numbers and FirstAmountColumn as
// well.
const std::array<THeader, 19> Headers = {{
    {"ΑΡΙΘ. ΚΡΑΤΗΣΗΣ", 15, TXlsAlign::Centre, TXlsAlign::Centre},
    {"ΗΜΡ. ΚΡΑΤΗΣΗΣ", 15, TXlsAlign::Centre, TXlsAlign::Centre},
    {"ΠΡΑΚΤΟΡΑΣ", 25, TXlsAlign::Left, TXlsAlign::Left},
    {"ΔΤΡ", 5, TXlsAlign::Centre, TXlsAlign::Centre},
    {"ΤΥΠΟΣ ΔΩΜΑΤΙΟΥ", 25, TXlsAlign::Left, TXlsAlign::Left},
    {"ΔΩΜ", 6, TXlsAlign::Left, TXlsAlign::Centre},
    {"ΑΦΙΞΗ", 12, TXlsAlign::Centre, TXlsAlign::Centre},
    {"ΑΝΑΧΩΡΗΣΗ", 12, TXlsAlign::Centre, TXlsAlign::Centre},
    {"ΗΜΡ", 5, TXlsAlign::Centre, TXlsAlign::Centre},
    {"ΕΝΛ", 5, TXlsAlign::Centre, TXlsAlign::Centre},
    {"ΠΑΙΔ", 5, TXlsAlign::Centre, TXlsAlign::Centre},
    {"ΜΩΡ", 5, TXlsAlign::Centre, TXlsAlign::Centre},
    {"ΟΝΟΜΑ", 30, TXlsAlign::Left, TXlsAlign::Left},
    {"ΧΡΕΩΣΗ", 12, TXlsAlign::Right, TXlsAlign::Right},
    {"ΠΡΟΜΗΘ", 12, TXlsAlign::Right, TXlsAlign::Right},
    {"ΚΑΘΑΡΟ", 12, TXlsAlign::Right, TXlsAlign::Right},
    {"ΠΛΗΡ.ΠΡΟΜ", 12, TXlsAlign::Right, TXlsAlign::Right},
    {"ΠΕΡ. ΤΕΛΟΣ", 12, TXlsAlign::Right, TXlsAlign::Right},
    {"ΕΞΟΦΛΗΣΗ", 12, TXlsAlign::Right, TXlsAlign::Right},
}};
// Columns from here to the last one hold money and get a sum; a text column placed after it would
// be summed too.
constexpr int FirstAmountColumn = 13;

// Money counts in ten-thousandths here: 1234500 units give 123.45.
double Euro(Money m) { return double(m.units()) / 10000.0; }
}  // namespace

void FillBookingsWorkbook(TXlsWorkbook& book, DbQuery& list) {
  book.SetDefaultFont(QStringLiteral("Calibri"), 11);
  TXlsSheet& s = book.AddSheet(QStringLiteral("ΚΡΑΤΗΣΕΙΣ"));
  for (int c = 0; c < int(Headers.size()); ++c) {
    s.SetColumnWidth(c, Headers[c].width);
    s.WriteText(0, c, QString::fromUtf8(Headers[c].text),
                TXlsStyle().Bold().Fill(QColor(255, 255, 0)).Align(Headers[c].header));
  }
  // The cell styles of each column, made once rather than per cell.
  std::array<TXlsStyle, Headers.size()> styles, amounts;
  for (std::size_t c = 0; c < Headers.size(); ++c) {
    styles[c] = TXlsStyle().Align(Headers[c].data);
    amounts[c] = TXlsStyle().Align(Headers[c].data).Format(QStringLiteral("0.00"));
  }
  // The explicit reference return type matters: without it the lambda would copy a style for each
  // cell.
  auto style = [&styles](int c) -> const TXlsStyle& { return styles[c]; };
  // An empty text leaves its cell empty.
  auto text = [&s, &style](int row, int c, const QString& value) {
    if (!value.isEmpty()) s.WriteText(row, c, value, style(c));
  };
  auto amount = [&amounts](int c) -> const TXlsStyle& { return amounts[c]; };
  int row = 1;
  // The tour operator and room type names are read from list itself, which works because the
  // callback runs while the list stands on the booking in b.
  ForEachBooking(list, [&](const TBooking& b) {
    text(row, 0, b.booking_number);
    s.WriteDate(row, 1, b.booking_date, style(1));
    text(row, 2, list.asText(QStringLiteral("touroper_name")));
    text(row, 3, b.food);
    text(row, 4, list.asText(QStringLiteral("room_type_name")));
    text(row, 5, b.room_number);
    s.WriteDate(row, 6, b.arrival, style(6));
    s.WriteDate(row, 7, b.departure, style(7));
    // The number of nights: from 1 June to 8 June gives 7.
    s.WriteNumber(row, 8, b.arrival.daysTo(b.departure), style(8));
    s.WriteNumber(row, 9, b.pax, style(9));
    if (b.inf != 0) s.WriteNumber(row, 10, b.inf, style(10));
    if (b.baby != 0) s.WriteNumber(row, 11, b.baby, style(11));
    text(row, 12, b.name_1);
    s.WriteNumber(row, 13, Euro(b.booking_total), amount(13));
    if (b.commission != Money()) s.WriteNumber(row, 14, Euro(b.commission), amount(14));
    // The commission is taken off only when some of it is still to be paid. With a net of 500 and
    // a commission of 50, a positive commission_to_pay gives 450, and a zero one leaves 500.
    Money net = b.NetAfterCommission;
    if (b.commission_to_pay > Money()) net -= b.commission;
    s.WriteNumber(row, 15, Euro(net), amount(15));
    if (b.commission_to_pay != Money()) s.WriteNumber(row, 16, Euro(b.commission_to_pay), amount(16));
    s.WriteNumber(row, 17, Euro(b.overnight_tax), amount(17));
    // Payments are shown without the overnight tax: 100 + 200 + 0 less a tax of 20 gives 280. When
    // nothing has been paid the tax is not subtracted, so the cell shows 0 and not -20.
    Money paid = b.deposit + b.payoff_1 + b.payoff_2;
    if (paid > Money()) paid -= b.overnight_tax;
    s.WriteNumber(row, 18, Euro(paid), amount(18));
    ++row;
  });
  // One row left empty, then the sums of the amount columns over the data rows (sheet rows 2 to
  // the last; with no rows, 2 to 1).
  const int totals = row + 1;
  // After three bookings in rows 1 to 3, row is 4, the sums go to row 5 and they cover rows 1 to
  // 3.
  for (int c = FirstAmountColumn; c < int(Headers.size()); ++c)
    s.WriteSum(totals, c, 1, row - 1, TXlsStyle().Bold().Align(Headers[c].data).Format(QStringLiteral("0.00")));
}

QString ExportBookings(DbQuery& list, const QString& bookingsFolder) {
  BusyCursor busy;
  TXlsWorkbook book;
  FillBookingsWorkbook(book, list);
  // The busy cursor ends before SaveExport, which may put a dialog in front of the user.
  busy.end();
  return SaveExport({.folder = bookingsFolder,
                     .name = QStringLiteral("Κρατήσεις"),
                     .openCaption = QStringLiteral("Εξαγωγή κρατήσεων")},
                    [&](const QString& path) { return book.Save(path); });
}
