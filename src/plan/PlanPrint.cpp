/*
 * Lays the plan out on printed pages and sends it to the printer. Column and row sizes come from
 * the measured text, and the paper decides how many days fit across. LayoutPlanPrint goes through
 * the rooms once, drawing the day header and grid whenever a page is due and then the room's row
 * with its bars. Days beyond the page width are not carried to another page.
 */
#include "plan/PlanPrint.h"

#include "common/ColorCodes.h"
#include "common/Helpers.h"
#include "plan/PlanCanvas.h"
#include "platform/ui/Dialogs.h"

#include <QPalette>
#include <cmath>

namespace {
const QColor Red(255, 0, 0), Blue(0, 0, 255), Maroon(128, 0, 0), White(255, 255, 255), Black(0, 0, 0),
    Silver(192, 192, 192);

// Cuts by UTF-8 size, never inside a character: a Greek letter takes two bytes, so 8 bytes hold
// four of them.
QString CutUtf8(const QString& text, int bytes) {
  QString out;
  int used = 0;
  for (const QChar c : text) {
    const int n = int(QString(c).toUtf8().size());
    if (used + n > bytes) break;
    used += n;
    out += c;
  }
  return out;
}

// A code that yields no valid colour is printed white.
QColor Paint(TColor code) {
  const QColor c = ColorFromCode(code, QPalette());
  return c.isValid() ? c : White;
}
}  // namespace

// CW and RH are a day column and a row, cw and rh a tenth of each for margins. Six columns of the
// width are kept from the days: paper 3300 wide with CW 100 gives N = 27. The lower limits keep at
// least one day and four rows.
TPlanPrintMeasures PlanPrintMeasures(const TPrintMetrics& m) {
  TPlanPrintMeasures r;
  r.CW = int(std::lround(1.4 * std::abs(m.textWidth(QStringLiteral("WW")))));
  r.RH = int(std::lround(1.4 * std::abs(m.textHeight())));
  r.cw = r.CW / 10;
  r.rh = r.RH / 10;
  r.PW = m.paperWidth();
  r.PH = m.paperHeight();
  r.N = std::max(1, r.PW / r.CW - 6);
  r.M = std::max(4, r.PH / (r.RH + r.rh));
  r.L = 4 * r.CW + 100;
  return r;
}

TPrintLayout LayoutPlanPrint(const TPrintMetrics& metrics, const TPlanData& plan, const QDate& F,
                             const TPlanPrintOptions& o) {
  TPrintLayout layout(QStringLiteral("Plan"), true, 8);
  const TPlanPrintMeasures me = PlanPrintMeasures(metrics);
  const int CW = me.CW, RH = me.RH, cw = me.cw, rh = me.rh, N = me.N, M = me.M, L = me.L;
  const int right = L + N * CW + 2 * cw;
  const int roomCount = int(plan.rooms.size());
  const TFontStyle emphasis = o.color ? TFontStyle::Regular : TFontStyle::Bold;
  // Starts true so that the first room draws the header; a plan without rooms draws nothing.
  bool pageDue = true;
  int Y = 100;
  QColor labelColor = Red;
  QString previousType;
  for (int r = 1; r <= roomCount; ++r) {
    const TPlanRoom& room = plan.rooms[size_t(r - 1)];
    if (pageDue) {
      pageDue = false;
      Y = 100;
      for (int k = 1; k <= 3; ++k) layout.line(100, Y + k * RH, right, Y + k * RH);
      for (int d = 0; d < N; ++d) {
        const QDate date = F.addDays(d);
        const int x = L + d * CW;
        if (date.day() == 1) {
          // Allows four bytes for each column left on the page: with N = 27 and the month starting
          // at d = 25, 8 bytes remain.
          const QString label = CutUtf8(
              MonthNames[size_t(date.month() - 1)] + QStringLiteral("  ") + QString::number(date.year()), 4 * (N - d));
          if (o.color) {
            layout.text(x + 4 * cw, Y + rh, label, TFontStyle::Regular, {White, Maroon, 0, {}});
            layout.line(x + cw, 100, x + cw, RH + 100, Red);
          } else {
            layout.text(x + 4 * cw, Y + rh, label, TFontStyle::Bold);
            layout.line(x + cw, 100, x + cw, RH + 100);
          }
        }
        // Qt counts Monday as 1, so 6 and 7 are the weekend. The remainder by 7 below turns Sunday
        // into index 0 of the letters.
        const bool weekend = date.dayOfWeek() >= 6;
        const TFontStyle style = weekend && !o.color ? TFontStyle::Bold : TFontStyle::Regular;
        const TTextLook look{weekend && o.color ? Red : QColor(), {}, 0, {}};
        layout.text(x + 2 * cw, Y + RH + rh, PlanDayLetters[size_t(date.dayOfWeek() % 7)], style, look);
        layout.text(x + 2 * cw, Y + 2 * RH + rh, QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')), style,
                    look);
      }
      // The bottom of the vertical lines: a full page when enough rooms remain, otherwise just the
      // rows left. With 10 rooms and r = 1 that is 9 + 4 = 13 rows, three of them for the header.
      const int B = roomCount - r >= M - 3 ? (RH + rh) * (M - 1) + 100 : (roomCount - r + 4) * (RH + rh) + 100;
      layout.line(100, RH + 100, 100, B);
      for (int d = 0; d <= N; ++d) {
        // A month starting at the first column gets no red line here, as d = 0 is left out.
        const bool monthStart = d >= 1 && F.addDays(d).day() == 1;
        if (o.color && monthStart) layout.line((d + 5) * CW, RH + 100, (d + 5) * CW, B, Red);
        else layout.line((d + 5) * CW, RH + 100, (d + 5) * CW, B);
      }
      Y += 3 * RH;
    }
    // The colour and previous type outlive a page change, so a room type continued on the next
    // page keeps its colour.
    if (r > 1 && room.short_name != previousType) labelColor = labelColor == Red ? Blue : Red;
    previousType = room.short_name;
    const TTextLook labelLook{o.color ? labelColor : QColor(), {}, 0, {}};
    layout.text(105, Y + 2 * rh, QStringLiteral(" %1").arg(room.room_number, -6), emphasis, labelLook);
    layout.text(2 * CW + 115, Y + 2 * rh, room.short_name, emphasis, labelLook);
    layout.line(100, Y + RH + rh, right, Y + RH + rh);
    if (o.withBookings) {
      // The day after the last column, used as the end when clipping. With F 1 June and N = 27 it
      // is 28 June; a stay from 30 May to 4 June is drawn from L over three columns.
      const QDate last = F.addDays(N);
      for (const TPlanBar& bar : plan.bars) {
        if (bar.room_number != room.room_number || bar.arrival > last || bar.departure <= F) continue;
        const QDate a = std::max(bar.arrival, F), e = std::min(bar.departure, last);
        const int X1 = L + int(F.daysTo(a)) * CW, X2 = L + int(F.daysTo(e)) * CW;
        // The fill starts 2 * cw inside its first column, which leaves a gap after a stay that
        // ends the same day.
        layout.fill(X1 + 2 * cw, Y + 2 * rh, X2, Y + RH - rh, o.color ? Paint(PlanBarFill(bar)) : Silver);
        const QString name = o.showTourOperNames ? bar.display_name : bar.name_1;
        layout.text(X1 + 2 * cw, Y + 3 * rh, PlanBarPrefix(bar) + name, TFontStyle::Regular,
                    {Black, {}, 6, QRect(QPoint(X1 + 2 * cw, Y + rh), QPoint(X2 - cw, Y + RH - rh))});
      }
    }
    Y += RH + rh;
    // A page is begun only for a room that follows: the last room never leaves an empty page.
    if (Y >= me.PH - 2 * RH && r < roomCount) {
      layout.newPage();
      // The header itself waits for the next room, where Y is also reset to the top.
      pageDue = true;
    }
  }
  return layout;
}

// A printer must be selected before its metrics are asked for. The arguments true and 8 match
// those given to the layout, so that text is measured as it will be printed.
bool PrintPlan(const TPlanData& plan, const QDate& firstDate, const TPlanPrintOptions& options) {
  TPrinterObject& printer = TPrinterObject::instance();
  if (!printer.ensureSelection()) {
    ShowMessage(QStringLiteral("Δέν υπάρχει εκτυπωτής εγκαταστημένος!"));
    return false;
  }
  return printer.print(LayoutPlanPrint(printer.metrics(true, 8), plan, firstDate, options));
}
