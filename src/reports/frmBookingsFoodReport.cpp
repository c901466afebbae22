/*
 * Shows one year's meals in two grids, per month and per day, both filled from a single reading of
 * the year. A change of the year runs edYearChange, which reads the counts again and rebuilds both
 * grids. The room lists for today and tomorrow read the database on their own and do not depend on
 * the chosen year. FormShow has to make sure that the first count runs, because the constructor
 * only builds the controls.
 */
#include "reports/frmBookingsFoodReport.h"

#include "common/Helpers.h"
#include "guests/OpenTextLines.h"
#include "housekeeping/OpenBookingsFoodNew.h"
#include "kit/TextGridModel.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetMenuEntries.h"
#include "platform/core/Clock.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"
#include "reports/OpenMealReports.h"
#include "reports/ReportYear.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QColor Maroon(128, 0, 0);
const Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;

// Zero becomes an empty text, so days and months without a meal show blank cells.
QString CountText(int n) { return n == 0 ? QString() : QString::number(n); }

TGridCell Title(const QString& text) { return TGridCell{text, Qt::AlignCenter, true, Maroon, {}}; }

}  // namespace

TfrmBookingsFoodReport::TfrmBookingsFoodReport(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmBookingsFoodReport"));
  setWindowTitle(QStringLiteral("Αναφορά διατροφής"));
  resize(420, 600);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  edYear = MakeSpinEdit(this, QStringLiteral("edYear"), 1990, 9999, Today().year());
  edYear->setToolTip(QStringLiteral("Χρόνος αναφοράς"));
  btBoardView = MakeButton(this, QStringLiteral("btBoardView"), QStringLiteral("Έξτρα άτομα"));
  btHBToday = MakeButton(this, QStringLiteral("btHBToday"), QStringLiteral("Άτομα σήμερα"));
  btHBTomorrow = MakeButton(this, QStringLiteral("btHBTomorrow"), QStringLiteral("Άτομα αύριο"));
  top->addWidget(MakeFieldLabel(this, QStringLiteral("Χρόνος"), edYear));
  top->addWidget(edYear);
  top->addStretch();
  top->addWidget(btBoardView);
  top->addWidget(btHBToday);
  top->addWidget(btHBTomorrow);
  layout->addLayout(top);

  pageBoard = new QTabWidget(this);
  pageBoard->setObjectName(QStringLiteral("pageBoard"));
  QFont courier(QStringLiteral("Courier New"));
  courier.setStyleHint(QFont::TypeWriter);
  // Builds one tab and hands its model and grid back through the reference parameters. The model
  // is owned by the form, while the grid is a child of the page.
  auto makePage = [&](const QString& name, const QString& caption, const QString& gridName, TTextGridModel*& model,
                      QTableView*& grid) {
    auto* page = new QWidget(pageBoard);
    page->setObjectName(name);
    auto* l = new QVBoxLayout(page);
    model = new TTextGridModel(this);
    model->setFont(courier);
    grid = MakeTextGridView(page, gridName, model, 20);
    grid->setFont(courier);
    l->addWidget(grid);
    pageBoard->addTab(page, caption);
    return page;
  };
  tabMealsPerDay = makePage(QStringLiteral("tabMealsPerDay"), QStringLiteral("Γεύματα ανά ημέρα"),
                            QStringLiteral("grdMealsPerDay"), mealsPerDay, grdMealsPerDay);
  tabMealsPerMonth = makePage(QStringLiteral("tabMealsPerMonth"), QStringLiteral("Γεύματα ανά μήνα"),
                              QStringLiteral("grdMealsPerMonth"), mealsPerMonth, grdMealsPerMonth);
  layout->addWidget(pageBoard, 1);

  // The signals are connected only after both tabs exist: adding the first tab already changes the
  // current page, and pageBoardChange compares with tabMealsPerDay, which is not assigned until
  // makePage returns.
  Connect(edYear, &QSpinBox::valueChanged, this, [this] { edYearChange(); });
  Connect(pageBoard, &QTabWidget::currentChanged, this, [this] { pageBoardChange(); });
  Connect(btBoardView, &QPushButton::clicked, this, [this] { btBoardViewClick(); });
  Connect(btHBToday, &QPushButton::clicked, this, [this] { btPrintBoardRoomstTodayClick(1); });
  Connect(btHBTomorrow, &QPushButton::clicked, this, [this] { btPrintBoardRoomstTodayClick(2); });
}

void TfrmBookingsFoodReport::FormShow() {
  BusyCursor busy;
  const QDate today = Today();
  const int year = DefaultReportYear(today);
  pageBoard->setCurrentWidget(tabMealsPerDay);
  // Called directly because setCurrentWidget gives no signal when the day page is already the
  // current one.
  pageBoardChange();
  // The spin box signals only a real change of value, so a year it already holds must be counted
  // by a direct call.
  if (edYear->value() == year) edYearChange();
  else edYear->setValue(year);  // runs the count
}

void TfrmBookingsFoodReport::edYearChange() {
  BusyCursor busy;
  const QDate today = Today();
  year_ = ReadMealYear(db_, edYear->value());
  // Cleared before the early return, so that a year without data does not keep the row of the
  // previous one.
  TodayRow = -1;
  if (year_.NoData) {
    mealsPerDay->setCells({});
    mealsPerMonth->setCells({});
    return;
  }
  const QColor blue(Qt::blue), red(Qt::red), yellow(Qt::yellow);

  TGridCells month;
  month << TGridRow{TGridCell{}, Title(QStringLiteral("ΠΡΩΙ")), Title(QStringLiteral("ΒΡΑΔΥ")),
                    Title(QStringLiteral("ΜΕΣΗΜΕΡΙ"))};
  // Makes one row of the month grid. The cells follow the order of the titles: breakfast, dinner,
  // lunch.
  auto countRow = [&](const QString& label, const TMealCounts& c, const QColor& labelColor, bool boldCounts,
                      const QColor& countColor) {
    return TGridRow{TGridCell{label, Qt::AlignLeft | Qt::AlignVCenter, true, labelColor, {}},
                    TGridCell{CountText(c.Breakfast), Right, boldCounts, countColor, {}},
                    TGridCell{CountText(c.Dinner), Right, boldCounts, countColor, {}},
                    TGridCell{CountText(c.Lunch), Right, boldCounts, countColor, {}}};
  };
  month << countRow(QStringLiteral("ΣΥΝΟΛΑ"), year_.Totals, red, true, red);
  // The loop goes by month number, so it relies on both days lying in the same year. The arrays
  // start at 0: May, month 5, is read at index 4.
  for (int m = year_.FirstDay.month(); m <= year_.LastDay.month(); ++m)
    month << countRow(MonthNames[size_t(m - 1)], year_.MonthMeals[size_t(m - 1)], blue, false, {});
  mealsPerMonth->setCells(month);
  grdMealsPerMonth->setColumnWidth(0, 100);
  for (int c = 1; c <= 3; ++c) grdMealsPerMonth->setColumnWidth(c, 80);

  TGridCells days;
  days << TGridRow{Title(QStringLiteral("ΗΜΕΡΟΜΗΝΙΑ")), Title(QStringLiteral("ΠΡΩΙ")), Title(QStringLiteral("ΒΡΑΔΥ")),
                   Title(QStringLiteral("ΜΕΣΗΜΕΡΙ"))};
  for (QDate d = year_.FirstDay; d <= year_.LastDay; d = d.addDays(1)) {
    const TMealCounts c = year_.day(d);
    const bool isToday = d == today;
    // Taken before the row is appended, so the size is the index the row will get. Row 0 holds the
    // titles: if the first day is 1 May, 3 May gets row 3.
    if (isToday) TodayRow = int(days.size());
    const QColor text = isToday ? red : QColor();
    const QColor back = isToday ? yellow : QColor();
    // Qt numbers the days from 1 for Monday to 7 for Sunday, while DayNames starts at 0.
    const QString label = DayNames[size_t(d.dayOfWeek() - 1)] + u' ' + d.toString(QStringLiteral("dd/MM/yy"));
    days << TGridRow{TGridCell{label, Qt::AlignLeft | Qt::AlignVCenter, true, isToday ? red : blue, back},
                     TGridCell{CountText(c.Breakfast), Right, isToday, text, back},
                     TGridCell{CountText(c.Dinner), Right, isToday, text, back},
                     TGridCell{CountText(c.Lunch), Right, isToday, text, back}};
  }
  mealsPerDay->setCells(days);
  grdMealsPerDay->setColumnWidth(0, 120);
  for (int c = 1; c <= 3; ++c) grdMealsPerDay->setColumnWidth(c, 80);
  // Today's row is at least 1 because of the titles; -1 means that today is outside the days
  // shown, and the grid is then not scrolled.
  if (TodayRow > 0) {
    grdMealsPerDay->setCurrentIndex(mealsPerDay->index(TodayRow, 0));
    grdMealsPerDay->scrollTo(mealsPerDay->index(TodayRow, 0));
  }
}

// The two room-list buttons belong to the day page and are hidden on the month page.
void TfrmBookingsFoodReport::pageBoardChange() {
  const bool days = pageBoard->currentWidget() == tabMealsPerDay;
  btHBToday->setVisible(days);
  btHBTomorrow->setVisible(days);
}

void TfrmBookingsFoodReport::btBoardViewClick() {
  // The counts are read again only when the board window reports true.
  if (OpenBoardView(this, db_)) edYearChange();
}

void TfrmBookingsFoodReport::btPrintBoardRoomstTodayClick(int tag) {
  // Tag 2 moves one calendar day on, so on 31 December it asks for 1 January of the next year; any
  // other tag means today.
  const QDate day = Today().addDays(tag == 2 ? 1 : 0);
  const QList<TBoardRoom> rooms = ReadBoardRoomsOfDay(db_, day);
  // With nobody to serve, a message replaces the list window.
  if (rooms.isEmpty()) {
    ShowMessage(NoBoardPersonsMessage);
    return;
  }
  ShowTextLines(QStringLiteral("HALFBOARD"), 880, QStringLiteral("Δωμάτια ημιδιατροφης"), BoardListLines(day, rooms),
                this);
}

void OpenBookingsFoodReport(QWidget* owner, DbConnection& db) { OpenModal<TfrmBookingsFoodReport>(owner, db); }
