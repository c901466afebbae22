#include "plan/PlanCanvas.h"

#include "common/ColorCodes.h"
#include "common/Helpers.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {
constexpr TColor Black = 0x000000, White = 0xFFFFFF, Red = 0x0000FF, Blue = 0xFF0000, Maroon = 0x000080,
                 Silver = 0xC0C0C0, SkyBlue = 0xF0CAA6;

// The first n bytes of a text's UTF-8, without splitting a letter.
QString CutUtf8(const QString& text, int bytes) {
  if (bytes <= 0) return {};
  QString out;
  int used = 0;
  for (int i = 0; i < text.size(); ++i) {
    const int n = int(text.mid(i, 1).toUtf8().size());
    if (used + n > bytes) break;
    used += n;
    out += text[i];
  }
  return out;
}
}  // namespace

TPlanSize PlanSizeOf(int planSize) {
  switch (planSize) {
    case 2: return {55, 27, 1430, 840};
    case 3: return {77, 34, 1890, 1000};
    case 4: return {100, 50, 3890, 2000};
    default: return {52, 22, 1360, 714};
  }
}

int MaxPlanSizeFor(int screenHeight, bool normalDpi) {
  (void)normalDpi;  // every screen above 900 pixels gets size 3, at any resolution
  if (screenHeight <= 768) return 1;
  if (screenHeight <= 900) return 2;
  return 3;
}

TColor PlanStatusFill(int status) {
  switch (status) {
    case bsUnallocated: return PlanUnallocated;
    case bsCheckedIn: return PlanCheckedIn;
    case bsCheckedOut: return PlanCheckedOut;
    case bsUnconfirmed: return PlanUnconfirmed;
    case bsLateCheckout: return PlanLateCheckedOut;
    default: return PlanAllocated;
  }
}

TColor PlanBarFill(const TPlanBar& bar) {
  TColor c = PlanStatusFill(bar.booking_status);
  if (bar.booking_status == bsCheckedIn) {
    if (bar.break_date.isValid() && bar.break_done) c = PlanCheckedOut;
    else if (bar.SecondPart && !bar.break_done) c = PlanBreakBookings;
  }
  if (bar.broken() && !StatusGuestsArrived(bar.booking_status)) c = PlanBreakBookings;
  return c;
}

QString PlanBarPrefix(const TPlanBar& bar) {
  QString s;
  if (bar.booking_locked) s += QStringLiteral("# ");
  if (bar.broken()) s += QStringLiteral("* ");
  if (bar.UpgradeMark == 1) s += QStringLiteral("↑ ");
  else if (bar.UpgradeMark == -1) s += QStringLiteral("↓ ");
  return s;
}

QString PlanBarName(const TPlanBar& bar, bool showTourOperNames, bool showLeadNames) {
  if (showTourOperNames) return bar.display_name;
  return showLeadNames ? bar.lead_name : bar.name_1;
}

QString PlanBarText(const TPlanBar& bar, bool showTourOperNames, bool showLeadNames, bool* raised) {
  if (raised) *raised = true;
  if (bar.booking_status == bsLateCheckout) return bar.break_room_number;
  QString s = PlanBarPrefix(bar) + PlanBarName(bar, showTourOperNames, showLeadNames);
  if (bar.inf == 0) {
    if (raised) *raised = false;
    return s + QStringLiteral(" X ") + QString::number(bar.pax);
  }
  return s + QStringLiteral("  X ") + QString::number(bar.pax) + QStringLiteral("  x ") + QString::number(bar.inf);
}

void TPlanCanvas::SetData(const TPlanData* data) {
  data_ = data;
  ++generation_;
  barsOfRoom_.clear();
  if (!data_) return;
  for (int i = 0; i < int(data_->bars.size()); ++i) barsOfRoom_[data_->bars[size_t(i)].room_number].push_back(i);
}

void TPlanCanvas::SetMetrics(int columnWidth, int rowHeight) {
  W_ = columnWidth;
  H_ = rowHeight;
}

void TPlanCanvas::SetPlanSize(int planSize) {
  planSize_ = std::clamp(planSize, 1, 4);
  size_ = PlanSizeOf(planSize_);
}

void TPlanCanvas::RefreshPlan() {
  const int R = size_.rooms;
  const int count = RoomCount();
  if (firstRoom_ < 1) firstRoom_ = 1;
  lastRoom_ = std::min(firstRoom_ + R - 1, count);
  rows_.assign(size_t(R), TPlanRow{});
  rowOfRoom_.clear();
  for (int k = 0; k < R; ++k) {
    TPlanRow& row = rows_[size_t(k)];
    row.textTop = RowTextTop(k);
    row.top = k == 0 ? 130 : 130 + k * H_ + 1;
    row.bottom = 130 + (k + 1) * H_ - 1;
    const int roomIndex = firstRoom_ + k;  // 1-based
    if (roomIndex > lastRoom_) continue;
    const TPlanRoom& room = data_->rooms[size_t(roomIndex - 1)];
    row.room_type_id = room.room_type_id;
    row.room_number = room.room_number;
    if (!rowOfRoom_.contains(room.room_number)) rowOfRoom_.insert(room.room_number, k);
  }
  // The bars of the shown rooms, in the order of the plan's bars.
  roomBars_.clear();
  for (auto it = rowOfRoom_.constBegin(); it != rowOfRoom_.constEnd(); ++it) {
    const auto bars = barsOfRoom_.constFind(it.key());
    if (bars != barsOfRoom_.constEnd()) roomBars_.insert(roomBars_.end(), bars->begin(), bars->end());
  }
  std::sort(roomBars_.begin(), roomBars_.end());
  SelectVisibleBars();
}

void TPlanCanvas::SelectVisibleBars() {
  const int D = size_.days;
  const QDate last = first_.addDays(D);
  visibleBars_.clear();
  barRects_.clear();
  dayColumns_.assign(size_t(D), TPlanDayColumn{});
  for (int k = 0; k < D; ++k) dayColumns_[size_t(k)] = {first_.addDays(k), (k + 3) * W_ + 141, (k + 4) * W_ + 139};
  if (!data_) return;
  for (int i : roomBars_) {
    const TPlanBar& b = data_->bars[size_t(i)];
    if (b.arrival > last || b.departure < first_) continue;
    visibleBars_.push_back(i);
    const QDate from = std::max(b.arrival, first_);
    const int c1 = int(first_.daysTo(from));
    const int c2 = int(std::min<qint64>(first_.daysTo(b.departure), D));
    const int T = RoomRowTop(b.room_number);
    const int x1 = (c1 + 3) * W_ + 140, x2 = (c2 + 3) * W_ + 140;
    barRects_.push_back({b.booking_id, i, QRect(QPoint(x1, T - 1), QPoint(x2, T + H_ - 8))});
  }
}

QRect TPlanCanvas::RoomsArea() const { return QRect(QPoint(55, 130), QPoint(3 * W_ + 140, GridBottom())); }
QRect TPlanCanvas::DatesArea() const {
  return QRect(QPoint(3 * W_ + 140, 115 - H_), QPoint(DayAreaRight(), GridBottom()));
}

int TPlanCanvas::RoomRowTop(const QString& roomNumber) const {
  const auto it = rowOfRoom_.constFind(roomNumber);
  return it == rowOfRoom_.constEnd() ? -1 : rows_[size_t(*it)].textTop;
}

int TPlanCanvas::HitTest(const QPoint& p, TPlanHit who) const {
  for (int i = 0; i < int(barRects_.size()); ++i) {
    const TPlanBarRect& r = barRects_[size_t(i)];
    if (who == TPlanHit::Booking && r.booking_id < 0) continue;
    if (who == TPlanHit::AnyBar && r.booking_id == -1) continue;
    if (r.rect.contains(p)) return i;
  }
  return -1;
}

const TPlanDayColumn* TPlanCanvas::DayColumnAt(const QPoint& p) const {
  for (const TPlanDayColumn& c : dayColumns_)
    if (p.x() >= c.left && p.x() <= c.right) return &c;
  return nullptr;
}

const TPlanRow* TPlanCanvas::RowAt(const QPoint& p) const {
  for (const TPlanRow& r : rows_)
    if (p.y() >= r.top && p.y() <= r.bottom) return &r;
  return nullptr;
}

QRect TPlanCanvas::CrossHorizontal(int y, int thickness) const {
  return QRect(QPoint(55 - thickness, y - thickness), QPoint(DayAreaRight() + thickness, y + thickness));
}
QRect TPlanCanvas::CrossVertical(int x, int thickness) const {
  return QRect(QPoint(x - thickness, 90 - thickness), QPoint(x + thickness, size_.height - 10 + thickness));
}

TPlanLook TPlanCanvas::Look() const {
  return {data_, generation_, planSize_, W_, H_, today_, ShowTourOperNames, ShowLeadNames};
}

std::optional<TPlanMove> TPlanCanvas::MoveSince(const TPlanShown& before, const QSize& canvas) const {
  if (!data_ || RoomCount() == 0 || firstRoom_ == 0 || before.firstRoom == 0) return std::nullopt;
  if (!before.first.isValid() || !first_.isValid()) return std::nullopt;
  const int days = int(before.first.daysTo(first_));
  const int rooms = firstRoom_ - before.firstRoom;
  if ((days == 0) == (rooms == 0)) return std::nullopt;  // nothing moved, or both did
  if (std::abs(days) >= size_.days || std::abs(rooms) >= size_.rooms) return std::nullopt;
  // Below the grid the canvas is bare.
  const int D = size_.days, R = size_.rooms, bottom = std::min(canvas.height() - 1, GridBottom());
  TPlanMove move;
  if (days != 0) {
    // The days' columns move sideways, header included. Drawn afresh: the row of the month
    // labels (each is cut to the room left before the right edge, and its red mark stands a
    // pixel left of its column), the first column (its line is never red), the last one (the
    // closed rooms' bands end a pixel before the edge) and the strip that came into view.
    // Above the header the canvas is bare (the window's controls stand there, and a region
    // drawn under them would have them painted again too).
    const int top = std::min(130 - 2 * H_ - 10, 115 - H_);
    move.band = QRect(QPoint(DayAreaLeft(), top), QPoint(DayAreaRight(), bottom));
    move.offset = QPoint(-days * W_, 0);
    const int months = std::max({130 - H_ - 11, 130 - 2 * H_ + 10, 130 - 2 * H_ - 10 + textHeight_});
    move.redraw = QRegion(QRect(QPoint(DayX(-1), top), QPoint(DayAreaRight(), months)));
    move.redraw += days > 0 ? QRect(QPoint(DayX(D - days), top), QPoint(DayAreaRight(), bottom))
                            : QRect(QPoint(DayAreaLeft(), top), QPoint(DayX(-days), bottom));
    move.redraw += QRect(QPoint(DayX(0), top), QPoint(DayX(1), bottom));
    move.redraw += QRect(QPoint(DayX(D - 1), top), QPoint(DayAreaRight(), bottom));
    if (labelsRight_ >= DayAreaLeft()) {
      // Where texts of the left side ran in, and where the move carried those pixels.
      const QRect labels(QPoint(DayAreaLeft(), top), QPoint(labelsRight_, bottom));
      move.redraw += labels;
      move.redraw += labels.translated(move.offset) & move.band;
    }
  } else {
    // The rows move up or down across the whole width; each row's label, band and bars stay
    // within its row.
    move.band = QRect(QPoint(0, 130), QPoint(canvas.width() - 1, GridBottom()));
    move.offset = QPoint(0, -rooms * H_);
    move.redraw = rooms > 0
                      ? QRegion(QRect(QPoint(0, 130 + (R - rooms) * H_), QPoint(canvas.width() - 1, GridBottom())))
                      : QRegion(QRect(QPoint(0, 130), QPoint(canvas.width() - 1, 130 - rooms * H_)));
  }
  // A bar drawn where its old rectangle moved to is drawn right; any other is drawn again, and
  // what an old bar leaves behind is drawn over.
  QHash<int, QRect> moved;
  moved.reserve(qsizetype(before.barRects.size()));
  for (const TPlanBarRect& r : before.barRects) moved.insert(r.bar, r.rect.translated(move.offset));
  for (const TPlanBarRect& r : barRects_) {
    const auto old = moved.constFind(r.bar);
    if (old != moved.constEnd() && *old == r.rect) {
      moved.erase(old);
      continue;
    }
    move.redraw += r.rect;
  }
  for (const QRect& gone : std::as_const(moved))
    if (gone.intersects(move.band)) move.redraw += gone & move.band;
  return move;
}

QColor TPlanCanvas::Color(TColor code, const QPalette& palette) const {
  const QColor c = ColorFromCode(code, palette);
  return c.isValid() ? c : palette.color(QPalette::Window);
}

void TPlanCanvas::Paint(QPainter& p, const QPalette& palette, const QFont& canvasFont, const QRegion& only) const {
  const int W = W_, H = H_, D = size_.days, R = size_.rooms;
  const QColor background = palette.color(QPalette::Window);
  const QColor windowColor = palette.color(QPalette::Base);
  const bool whole = only.isEmpty();
  // Whether a part drawn within r may touch the pixels asked for.
  auto shows = [&](const QRect& r) { return whole || only.intersects(r); };
  if (!whole) p.setClipRegion(only);
  else labelsRight_ = 0;
  p.fillRect(p.window(), background);
  if (!data_ || RoomCount() == 0 || firstRoom_ == 0) return;
  QFont font = canvasFont;
  font.setPointSize(8);
  font.setBold(false);
  p.setFont(font);
  const QFontMetrics fm(font);
  textHeight_ = fm.height();
  const int ascent = fm.ascent();
  auto text = [&](int x, int y, const QString& s) { p.drawText(x, y + ascent, s); };
  auto textOn = [&](int x, int y, const QString& s, const QColor& fg, const QColor& bg) {
    p.fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), bg);
    p.setPen(fg);
    text(x, y, s);
  };
  auto line = [&](int x1, int y1, int x2, int y2, const QColor& c) {
    p.setPen(QPen(c, 1));
    p.drawLine(x1, y1, x2, y2);
  };
  const QColor black = Color(Black, palette), white = Color(White, palette), red = Color(Red, palette),
               blue = Color(Blue, palette), maroon = Color(Maroon, palette), silver = Color(Silver, palette),
               sky = Color(SkyBlue, palette);
  const int bottom = GridBottom();

  // Header: day numbers, month labels, day letters; today's stripe.
  for (int d = 0; d < D; ++d) {
    const QDate date = first_.addDays(d);
    const int x = (d + 4) * W + 123;
    const QString number = QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
    if (date.day() == 1) {
      const QString label = CutUtf8(
          MonthNames[size_t(date.month() - 1)] + QStringLiteral("  ") + QString::number(date.year()), 4 * (D - d));
      textOn(x, 130 - 2 * H - 10, label, white, maroon);
      line(x - 5, 130 - 2 * H - 10, x - 5, 130 - 2 * H + 10, red);
    }
    // The day's texts stay well within a column on either side of its own.
    if (!shows(QRect(QPoint(DayX(d - 1), 130 - H - 10), QPoint(DayX(d + 2), 130 - H + 5 + fm.height()))) &&
        !(date == today_ && shows(QRect(QPoint(x + 3, 130 - H), QPoint(x + 8, R * H + 129)))))
      continue;
    QColor fg = black, bg = windowColor;
    if (date == today_) {
      p.fillRect(QRect(QPoint(x + 3, 130 - H), QPoint(x + 8, R * H + 129)), sky);
      fg = white;
      bg = maroon;
    } else {
      const int dow = date.dayOfWeek();
      if (dow == 6 || dow == 7) fg = red;
    }
    textOn(x, 130 - H - 10, PlanDayLetters[size_t(date.dayOfWeek() % 7)], fg, bg);
    textOn(x, 130 - H + 5, number, fg, bg);
  }
  // Lines wholly outside the asked region are left out: clipping a line costs more than asking.
  auto lineIn = [&](int x1, int y1, int x2, int y2, const QColor& c) {
    if (shows(QRect(QPoint(x1, y1), QPoint(x2, y2)))) line(x1, y1, x2, y2, c);
  };
  lineIn(55, 130, 55, bottom, silver);
  for (int d = 0; d <= D; ++d) {
    const QDate date = first_.addDays(d);
    const int x = DayX(d);
    lineIn(x, 115 - H, x, bottom, d >= 1 && date.day() == 1 ? red : silver);
  }
  lineIn(DayAreaLeft(), 115 - H, DayAreaRight(), 115 - H, silver);
  for (int r = 0; r <= R; ++r) lineIn(55, 130 + r * H, DayAreaRight(), 130 + r * H, silver);

  QFont bold = font;
  bold.setBold(true);
  p.setFont(bold);
  if (shows(QRect(QPoint(0, 0), QPoint(DayAreaLeft(), 129)))) {
    // The titles of the label columns end before the day area: a font wider than the one the
    // plan was drawn for would otherwise cover the first day's header.
    const QString titles = QStringLiteral("  ΔΩΜ   ΤΥΠ     ΘΕΑ ΟΡ ΚΡΕ");
    const int room = DayAreaLeft() - 2 - 60, wide = QFontMetrics(bold).horizontalAdvance(titles);
    p.save();
    p.translate(60, 0);
    if (wide > room) p.scale(double(room) / wide, 1.0);
    textOn(0, 110 - QFontMetrics(bold).ascent() + ascent, titles, red, windowColor);
    p.restore();
  }
  p.setFont(font);

  // Room labels, the band of a closed room.
  for (int r = 0; r < R && firstRoom_ + r <= RoomCount(); ++r) {
    const TPlanRoom& room = data_->rooms[size_t(firstRoom_ + r - 1)];
    const int y = RowTextTop(r);
    // The label's texts start at its top and may run to the right past it, never past the row.
    const int rowTop = 130 + r * H, rowBottom = 130 + (r + 1) * H;
    if (!shows(QRect(QPoint(0, rowTop), QPoint(std::max(labelsRight_, DayAreaRight()), rowBottom)))) continue;
    const bool labelShown =
        shows(QRect(QPoint(0, rowTop), QPoint(std::max(labelsRight_, DayAreaLeft() - 1), rowBottom)));
    auto labelText = [&](int x, int y, const QString& s) {
      text(x, y, s);
      labelsRight_ = std::max(labelsRight_, x + fm.horizontalAdvance(s) + 2);
    };
    if (room.room_number.startsWith(u'U')) {
      if (!labelShown) continue;
      p.setPen(blue);
      labelText(65, y, room.room_number);
      continue;
    }
    if (!room.available)
      p.fillRect(QRect(QPoint(DayAreaLeft(), y + 2), QPoint(DayAreaRight() - 1, y + H - 11)),
                 Color(PlanUnavailable, palette));
    if (!labelShown) continue;
    const QRect label(QPoint(57, y - 3), QPoint(5 * W + 94, y + H - 7));
    p.fillRect(label, Color(TColor(room.color_background), palette));
    p.setPen(QPen(silver, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(label.adjusted(0, 0, -1, -1));
    p.setPen(Color(TColor(room.color_font), palette));
    labelText(65, y + 1, QStringLiteral("%1").arg(room.room_number, 8));
    labelText(111, y + 1, room.short_name);
    labelText(2 * W + 105, y + 1, room.room_view_1 + room.room_view_2);
    labelText(3 * W + 98, y + 1, room.floor + QStringLiteral("   %1/%2").arg(room.single_beds).arg(room.double_beds));
  }

  // Bars.
  for (size_t i = 0; i < visibleBars_.size(); ++i) {
    const TPlanBar& bar = data_->bars[size_t(visibleBars_[i])];
    const QRect& rect = barRects_[i].rect;
    if (!shows(rect)) continue;  // fill, frame, colour line and text all stay within it
    const int T = rect.top() + 1, x1 = rect.left(), x2 = rect.right();
    const QColor fill = Color(PlanBarFill(bar), palette);
    if (x2 > x1) {
      p.fillRect(QRect(QPoint(x1, T - 1), QPoint(x2 - 1, T + H - 9)), fill);
      p.setPen(QPen(black, 1));
      p.drawRect(QRect(QPoint(x1, T - 1), QPoint(x2 - 1, T + H - 9)).adjusted(0, 0, -1, -1));
      p.setPen(QPen(Color(TColor(bar.plan_color), palette), 4, Qt::SolidLine, Qt::FlatCap));
      if (x2 - 2 > x1 + 2) p.drawLine(x1 + 2, T + 1, x2 - 2, T + 1);
    }
    bool raised = false;
    const QString s = PlanBarText(bar, ShowTourOperNames, ShowLeadNames, &raised);
    p.save();
    p.setClipRect(QRect(QPoint(x1, T), QPoint(x2 - 1, T + H - 10)), Qt::IntersectClip);
    p.setPen(TextColorOn(fill));  // a bar filled black (or any dark colour) carries white text
    text(x1 + 2, raised ? T + 1 : T + 3, s);
    p.restore();
  }
  p.setPen(black);
  const QString legend = QStringLiteral("#Κλειδωμένη   *Σπασμένη");
  text(50, 92, legend);
  if (whole) labelsRight_ = std::max(labelsRight_, 50 + fm.horizontalAdvance(legend) + 2);
}
