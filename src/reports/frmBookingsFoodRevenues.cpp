/*
 * Shows one year's revenue as a row per board code, with board, accommodation and their sum, above
 * a row of totals. The fields are created once for all codes, and each change of the year reads
 * the sums anew, then fills and shows or hides these same fields. The first reading comes from
 * FormShow, not from the constructor.
 */
#include "reports/frmBookingsFoodRevenues.h"

#include "common/Board.h"
#include "common/NumberFormat.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetMenuEntries.h"
#include "platform/core/Clock.h"
#include "platform/ui/BusyCursor.h"
#include "reports/OpenMealReports.h"
#include "reports/ReportYear.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
QString Euros(Money m) { return FormatFloat(QStringLiteral("#,##0"), m); }
}  // namespace

TfrmBookingsFoodRevenues::TfrmBookingsFoodRevenues(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmBookingsFoodRevenues"));
  setWindowTitle(QStringLiteral("Έσοδα διατροφής"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  edYear = MakeSpinEdit(this, QStringLiteral("edYear"), 1990, 9999, Today().year());
  top->addWidget(MakeFieldLabel(this, QStringLiteral("Χρόνος"), edYear));
  top->addWidget(edYear);
  top->addStretch();
  layout->addLayout(top);

  auto* grid = new QGridLayout;
  const char* const heads[] = {"Διατροφή", "Διαμονή", "Σύνολο"};
  for (int c = 0; c < 3; ++c)
    grid->addWidget(MakeLabel(this, {}, QString::fromUtf8(heads[c]), true), 0, c + 1, Qt::AlignRight);
  TReadOnlyEditLook look;
  look.fixedWidth = 100;
  look.rightAligned = true;
  // Slot i of the arrays belongs to board code number i + 1 and to grid row i + 1, since row 0
  // holds the headings: slot 0 is code 1 in row 1. The code's text also ends the object names.
  for (int i = 0; i < FoodRevenueCodes; ++i) {
    const size_t k = size_t(i);
    const QString code = BoardCode(i + 1);
    lbFood[k] = MakeLabel(this, QStringLiteral("lbFood") + code, code, true);
    edFood[k] = MakeReadOnlyEdit(this, QStringLiteral("edFood") + code, look);
    edRoom[k] = MakeReadOnlyEdit(this, QStringLiteral("edRoom") + code, look);
    edTotal[k] = MakeReadOnlyEdit(this, QStringLiteral("edTotal") + code, look);
    grid->addWidget(lbFood[k], i + 1, 0);
    grid->addWidget(edFood[k], i + 1, 1);
    grid->addWidget(edRoom[k], i + 1, 2);
    grid->addWidget(edTotal[k], i + 1, 3);
  }
  edFoodTotal = MakeReadOnlyEdit(this, QStringLiteral("edFoodTotal"), look);
  edRoomTotal = MakeReadOnlyEdit(this, QStringLiteral("edRoomTotal"), look);
  edGrandTotal = MakeReadOnlyEdit(this, QStringLiteral("edGrandTotal"), look);
  grid->addWidget(MakeLabel(this, {}, QStringLiteral("ΣΥΝΟΛΟ"), true), FoodRevenueCodes + 1, 0);
  grid->addWidget(edFoodTotal, FoodRevenueCodes + 1, 1);
  grid->addWidget(edRoomTotal, FoodRevenueCodes + 1, 2);
  grid->addWidget(edGrandTotal, FoodRevenueCodes + 1, 3);
  layout->addLayout(grid);
  layout->addStretch();

  // Connected after the spin box has received its starting year, so building the form reads
  // nothing from the database.
  Connect(edYear, &QSpinBox::valueChanged, this, [this] { edYearChange(); });
}

void TfrmBookingsFoodRevenues::FormShow() {
  const QDate today = Today();
  const int year = DefaultReportYear(today);
  // An unchanged value gives no signal, so the sums are then run directly; otherwise setValue runs
  // them, and in both cases they run once.
  if (edYear->value() == year) edYearChange();
  else edYear->setValue(year);  // runs the sums
}

void TfrmBookingsFoodRevenues::edYearChange() {
  BusyCursor busy;
  const TFoodRevenues r = ReadFoodRevenues(db_, edYear->value());
  for (int i = 0; i < FoodRevenueCodes; ++i) {
    const size_t k = size_t(i);
    // The board amount alone decides whether a code's row appears; an accommodation amount does
    // not bring it up by itself.
    const bool shown = !r.Food[k].isZero();
    edFood[k]->setText(shown ? Euros(r.Food[k]) : QStringLiteral(" "));
    edRoom[k]->setText(shown ? Euros(r.Room[k]) : QStringLiteral(" "));
    // The two amounts are added as Money before formatting, not from the texts of the fields.
    edTotal[k]->setText(shown ? Euros(r.Food[k] + r.Room[k]) : QStringLiteral(" "));
    // The label goes with its three fields, so a code without board revenue leaves no empty row.
    // The casts give the list one common type.
    for (QWidget* w : {static_cast<QWidget*>(lbFood[k]), static_cast<QWidget*>(edFood[k]),
                       static_cast<QWidget*>(edRoom[k]), static_cast<QWidget*>(edTotal[k])})
      w->setVisible(shown);
  }
  // The totals are taken from the result, not summed from the visible rows, and they stay visible
  // when they are zero.
  edFoodTotal->setText(Euros(r.FoodTotal));
  edRoomTotal->setText(Euros(r.RoomTotal));
  edGrandTotal->setText(Euros(r.FoodTotal + r.RoomTotal));
}

void OpenBookingsFoodRevenues(QWidget* owner, DbConnection& db) { OpenModal<TfrmBookingsFoodRevenues>(owner, db); }
