/*
 * Builds the plan as a table of numbered rows and columns, then writes that table as a workbook.
 * BuildPlanSheet finds the span of nights, sorts and numbers the rooms and places the bars,
 * counting from 1 because row 0 holds the dates and column 0 the rooms. WritePlanWorkbook cuts the
 * one long run of columns into sheets.
 */
#include "plan/PlanExport.h"

#include "plan/PlanCanvas.h"
#include "platform/core/Dates.h"
#include "platform/xls/XlsWriter.h"

#include <algorithm>

// A broken stay takes the break colour over that of its status, except when checked in.
TColor PlanSheetFill(const TPlanBar& bar) {
  TColor c = PlanStatusFill(bar.booking_status);
  if (bar.broken() && bar.booking_status != bsCheckedIn) c = PlanBreakBookings;
  return c;
}

TPlanSheet BuildPlanSheet(const TPlanData& plan) {
  TPlanSheet sheet;
  for (const TPlanBar& b : plan.bars) {
    if (!sheet.minDate.isValid() || b.arrival < sheet.minDate) sheet.minDate = b.arrival;
    if (!sheet.maxDate.isValid() || b.departure > sheet.maxDate) sheet.maxDate = b.departure;
  }
  // The latest departure is a morning, not a night. Arrivals from 1 June and departures up to 8
  // June give a last night of 7 June and 7 columns.
  if (sheet.maxDate.isValid()) sheet.maxDate = sheet.maxDate.addDays(-1);
  sheet.columns = sheet.minDate.isValid() ? int(sheet.minDate.daysTo(sheet.maxDate)) + 1 : 0;

  for (const TPlanRoom& r : plan.rooms) sheet.rooms.push_back({0, r.room_number, r.short_name});
  // By room type in byte order; the rooms of one type keep their order.
  std::stable_sort(sheet.rooms.begin(), sheet.rooms.end(), [](const TPlanSheetRoom& a, const TPlanSheetRoom& b) {
    return a.short_name.toUtf8() < b.short_name.toUtf8();
  });
  // The unallocated rows, with their empty short name, equal the empty start value and stay blue;
  // the first named type switches to red.
  TColor font = 0xFF0000;
  QString previous;
  for (size_t i = 0; i < sheet.rooms.size(); ++i) {
    TPlanSheetRoom& r = sheet.rooms[i];
    if (r.short_name != previous) {
      previous = r.short_name;
      font = font == 0xFF0000 ? 0x0000FF : 0xFF0000;
    }
    r.row = int(i) + 1;
    r.font = font;
  }
  for (const TPlanBar& b : plan.bars) {
    const TPlanSheetRoom* room = nullptr;
    for (const TPlanSheetRoom& r : sheet.rooms)
      if (r.room_number == b.room_number) {
        room = &r;
        break;
      }
    if (!room) {
      sheet.missingRooms << QStringLiteral("%1  %2  %3").arg(b.room_number, DateToStr(b.arrival), b.name_1);
      continue;
    }
    TPlanSheetBar bar;
    bar.row = room->row;
    // Counted from the first night as column 1: with minDate 1 June, a stay from 3 to 6 June fills
    // columns 3 to 5. Arrival and departure both on 3 June give first 3 and last 2.
    bar.first = int(sheet.minDate.daysTo(b.arrival)) + 1;
    bar.last = int(sheet.minDate.daysTo(b.departure));
    bar.fill = PlanSheetFill(b);
    bar.text = PlanBarPrefix(b) + b.name_1;
    sheet.bars.push_back(bar);
  }
  return sheet;
}

namespace {
QColor Rgb(TColor code) { return QColor(int(code & 0xFF), int((code >> 8) & 0xFF), int((code >> 16) & 0xFF)); }
}  // namespace

bool WritePlanWorkbook(const TPlanSheet& sheet, const QString& path, QString* error) {
  TXlsWorkbook book;
  book.SetDefaultFont(QStringLiteral("Calibri"), 11);
  const QColor lightYellow(255, 255, 191), blue(0, 0, 255);
  // Rounds up: 300 nights need 2 sheets. An empty plan still gets one.
  const int sheets = std::max(1, (sheet.columns + PlanSheetNights - 1) / PlanSheetNights);
  std::vector<TXlsSheet*> pages;
  for (int s = 0; s < sheets; ++s) {
    TXlsSheet& page = book.AddSheet(s == 0 ? QStringLiteral("ΚΡΑΤΗΣΕΙΣ") : QStringLiteral("ΚΡΑΤΗΣΕΙΣ %1").arg(s + 1));
    // The pointers are used after further sheets are added, so the workbook must not move its
    // sheets.
    pages.push_back(&page);
    page.SetColumnWidth(0, 8);
    for (const TPlanSheetRoom& r : sheet.rooms)
      page.WriteText(r.row, 0, r.room_number.startsWith(u'U') ? QString() : r.room_number,
                     TXlsStyle().Bold().FontColor(Rgb(r.font)).Fill(lightYellow).Align(TXlsAlign::Centre));
  }
  // Column k (1 ...) of the whole picture is column (k - 1) % 255 + 1 of sheet (k - 1) / 255.
  auto place = [&](int k) -> std::pair<TXlsSheet*, int> {
    const int s = (k - 1) / PlanSheetNights;
    // Column 255 is the last of the first sheet and 256 is column 1 of the second. The test for k
    // < 1 is needed because division rounds 0 - 1 over 255 to sheet 0.
    if (k < 1 || s >= sheets) return {nullptr, 0};
    return {pages[size_t(s)], (k - 1) % PlanSheetNights + 1};
  };
  for (int k = 1; k <= sheet.columns; ++k) {
    auto [page, col] = place(k);
    page->SetColumnWidth(col, 6);
    page->WriteText(0, col, DateToStr(sheet.minDate.addDays(k - 1)).left(5),
                    TXlsStyle().Bold().FontColor(blue).Fill(lightYellow).Align(TXlsAlign::Centre));
  }
  for (const TPlanSheetBar& b : sheet.bars) {
    const TXlsStyle fill = TXlsStyle().Fill(Rgb(b.fill));
    for (int k = b.first; k <= b.last; ++k) {
      auto [page, col] = place(k);
      if (page) page->WriteBlank(b.row, col, fill);
    }
    // The text goes in after the blanks, over the first cell, and repeats the fill to keep its
    // colour. A stay of no night shows its text uncoloured.
    auto [page, col] = place(b.first);
    if (page) page->WriteText(b.row, col, b.text, b.first <= b.last ? fill : TXlsStyle());
  }
  return book.Save(path, error);
}

QString MissingRoomsMessage(const QStringList& lines) {
  return QStringLiteral("Κρατήσεις σε δωμάτια που δεν υπάρχουν πια (δεν εξάγονται):\n") + lines.join(u'\n');
}
