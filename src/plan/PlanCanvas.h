#pragma once
// The plan as drawn: sizes, where each day, row and bar stands, which bars are drawn, their
// colours and texts, and the drawing itself onto any QPainter (the window's backing image, a
// test's image). Coordinates are pixels of the plan's canvas.
//
// The bars are chosen in two stages: the bars of the shown rooms on a room scroll or a reload
// (RefreshPlan), then those of the shown days on a day scroll (SelectVisibleBars), so a day
// step filters only the first list. The geometry caches (rows, day columns, bar rectangles) are
// rebuilt by the two and read by the hit tests; painting reads them and changes nothing.

#include "common/ParamsColors.h"
#include "plan/PlanData.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QHash>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

struct TPlanSize {
  int days = 52;   // DaysShown
  int rooms = 22;  // RoomsShown
  int width = 1360;
  int height = 714;
};
// Sizes 1 to 4.
TPlanSize PlanSizeOf(int planSize);
// The largest size a screen of that height offers. Size 4 is never offered: beyond size 3 the
// plan would not fit the rows and day columns a screen can show sensibly.
int MaxPlanSizeFor(int screenHeight, bool normalDpi);

// The fill of a bar by its status alone: the plan's bars and its workbook start from it.
TColor PlanStatusFill(int status);
// Fill colour code of a bar on the screen and the colour printout.
TColor PlanBarFill(const TPlanBar& bar);
// "# ", "* ", "↑ "/"↓ " before the name shown on the bar.
QString PlanBarPrefix(const TPlanBar& bar);
// The name a bar shows: tour operator, invoice name or first guest.
QString PlanBarName(const TPlanBar& bar, bool showTourOperNames, bool showLeadNames);
// The whole text of a bar on the screen (a late check-out bar: the room the guests left) and
// whether it stands two pixels higher (with children).
QString PlanBarText(const TPlanBar& bar, bool showTourOperNames, bool showLeadNames, bool* raised = nullptr);

struct TPlanRow {
  int room_type_id = 0;
  QString room_number;  // empty: no room in this row
  int textTop = 0;
  int top = 0, bottom = 0;
};
struct TPlanDayColumn {
  QDate date;
  int left = 0, right = 0;
};
struct TPlanBarRect {
  int booking_id = 0;
  int bar = -1;  // index into the plan's bars
  QRect rect;    // inclusive: left..right, top..bottom
};

// Who may be hit: FormMouseMove takes every bar, a press only bookings (id >= 0).
enum class TPlanHit { AnyBar, Booking };

// Everything a drawn plan depends on besides its first day and first room: two drawings with
// equal looks differ only by what the move of the days or rooms brings.
struct TPlanLook {
  const TPlanData* data = nullptr;
  int generation = 0;  // counts the SetData calls
  int planSize = 0;
  int columnWidth = 0, rowHeight = 0;
  QDate today;
  bool showTourOperNames = false, showLeadNames = false;
  bool operator==(const TPlanLook&) const = default;
};

// What is shown, for telling later what a move changed.
struct TPlanShown {
  QDate first;
  int firstRoom = 0;
  std::vector<TPlanBarRect> barRects;
};

// A move of the shown days or rooms on a drawn plan: the pixels of band move by offset (what
// leaves the band is dropped), then redraw is drawn afresh: the strip that came into view and
// whatever does not simply move with the rest (the days' header, the edge columns, every bar
// whose rectangle is not its old one moved).
struct TPlanMove {
  QRect band;
  QPoint offset;
  QRegion redraw;
};

class TPlanCanvas {
public:
  // ColumnWidth and RowHeight from the width and height of the digit "8" at the canvas font.
  static int ColumnWidthFor(int digitWidth) { return 2 * digitWidth + 10; }
  static int RowHeightFor(int digitHeight) { return digitHeight + 10; }

  // The plan to show; call again after the data changed (a reload into the same object).
  void SetData(const TPlanData* data);
  const TPlanData* Data() const { return data_; }
  void SetMetrics(int columnWidth, int rowHeight);
  void SetPlanSize(int planSize);
  int PlanSize() const { return planSize_; }
  const TPlanSize& Size() const { return size_; }
  int ColumnWidth() const { return W_; }
  int RowHeight() const { return H_; }
  int DaysShown() const { return size_.days; }
  int RoomsShown() const { return size_.rooms; }
  void SetFirstDate(const QDate& date) { first_ = date; }
  QDate FirstDate() const { return first_; }
  void SetFirstRoom(int room) { firstRoom_ = room; }
  int FirstRoom() const { return firstRoom_; }
  int LastRoom() const { return lastRoom_; }
  int RoomCount() const { return data_ ? int(data_->rooms.size()) : 0; }
  void SetToday(const QDate& today) { today_ = today; }
  bool ShowTourOperNames = false;
  bool ShowLeadNames = true;

  // The shown rows and the bars of the shown rooms, then SelectVisibleBars.
  void RefreshPlan();
  // The bars of the shown rooms within the shown days, and their rectangles.
  void SelectVisibleBars();

  const std::vector<TPlanRow>& Rows() const { return rows_; }
  const std::vector<TPlanDayColumn>& DayColumns() const { return dayColumns_; }
  const std::vector<int>& RoomBars() const { return roomBars_; }
  const std::vector<int>& VisibleBars() const { return visibleBars_; }
  const std::vector<TPlanBarRect>& BarRects() const { return barRects_; }

  // Geometry.
  int DayAreaLeft() const { return 3 * W_ + 140; }
  int DayAreaRight() const { return (size_.days + 3) * W_ + 140; }
  int GridBottom() const { return size_.rooms * H_ + 130; }
  int DayX(int d) const { return (d + 3) * W_ + 140; }
  int RowTextTop(int r) const { return 135 + r * H_; }
  QRect RoomsArea() const;  // the wheel over it scrolls rooms
  QRect DatesArea() const;  // the wheel over it scrolls days (or rooms, by the setting)
  // Text top of the shown row of a room, -1 when it is not shown.
  int RoomRowTop(const QString& roomNumber) const;

  // Index into BarRects() of the first bar whose rectangle holds the point (edges included), -1.
  int HitTest(const QPoint& p, TPlanHit who) const;
  // The day column and the shown row under a point, nullptr where there is none.
  const TPlanDayColumn* DayColumnAt(const QPoint& p) const;
  const TPlanRow* RowAt(const QPoint& p) const;
  // The crosshair's lines through a point (for the strips to repaint).
  QRect CrossHorizontal(int y, int thickness) const;
  QRect CrossVertical(int x, int thickness) const;

  // Draws the whole plan, or only the parts of it within `only` when that is not empty: the
  // pixels there come out as a whole drawing would make them, and what lies wholly outside is
  // not drawn at all. font is the canvas font (size 8 is set on it).
  void Paint(QPainter& p, const QPalette& palette, const QFont& font, const QRegion& only = QRegion()) const;

  TPlanLook Look() const;
  TPlanShown Shown() const { return {first_, firstRoom_, barRects_}; }
  // The move from a plan drawn showing `before` to the one shown now, on a canvas of that size,
  // when only the first day or only the first room changed, by less than the days or rooms
  // shown; nullopt otherwise (the plan is then drawn whole).
  std::optional<TPlanMove> MoveSince(const TPlanShown& before, const QSize& canvas) const;

private:
  QColor Color(TColor code, const QPalette& palette) const;

  const TPlanData* data_ = nullptr;
  int generation_ = 0;
  // The right end of the texts of the left side (room labels, legend) drawn since the last whole
  // drawing: a long text runs into the day area, where a day move must then draw it again
  // rather than move it.
  mutable int labelsRight_ = 0;
  mutable int textHeight_ = 0;  // of the texts last drawn
  int W_ = 26, H_ = 24;
  int planSize_ = 1;
  TPlanSize size_;
  QDate first_;
  QDate today_;
  int firstRoom_ = 1;  // 1-based index into the rooms
  int lastRoom_ = 0;
  std::vector<TPlanRow> rows_;
  std::vector<TPlanDayColumn> dayColumns_;
  std::vector<int> roomBars_;
  std::vector<int> visibleBars_;
  std::vector<TPlanBarRect> barRects_;
  QHash<QString, int> rowOfRoom_;                // room number -> index into rows_
  QHash<QString, std::vector<int>> barsOfRoom_;  // room number -> its bars, in order
};
