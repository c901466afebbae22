/*
 * Compares the bookings of two seasons: fields ending in A belong to the newer one, those ending
 * in B to the older. edSaizonChange runs after a change of season or of the kind of date, and
 * proposes a date window for each season, which the user may then adjust. btCalcClick checks the
 * input, reads both seasons with the same kind of date and puts the finished texts into the result
 * fields. ClearResults runs before new figures are sought and when the input changes in a way that
 * outdates them, so old numbers do not stand beside new settings.
 */
#include "reports/frmStatCompareBookingsDate.h"

#include "kit/WidgetControls.h"
#include "kit/WidgetFocus.h"
#include "kit/WidgetMenuEntries.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/CompareBookings.h"
#include "reports/OpenStatCompareBookingsDate.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Gives all twelve result fields one look; only the three difference fields pass a hint, the
// others get an empty tooltip.
QLineEdit* ResultEdit(QWidget* parent, const QString& name, const QString& hint = {}) {
  QLineEdit* e = MakeReadOnlyEdit(parent, name, TReadOnlyEditLook{.fixedWidth = 110, .rightAligned = true});
  e->setToolTip(hint);
  return e;
}
}  // namespace

TfrmStatCompareBookingsDate::TfrmStatCompareBookingsDate(DbConnection& db, QWidget* parent)
    : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmStatCompareBookingsDate"));
  setWindowTitle(QStringLiteral("Σύγκριση κρατήσεων"));
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Top panel: the two seasons, each with its window, the kind of date and the start button.
  auto* top = new QHBoxLayout();
  // Builds one season's group. The pointers are taken by reference so that the controls created
  // here end up in the form's own members.
  const auto season = [this](const QString& caption, QSpinBox*& spin, const QString& spinName, QDateEdit*& from,
                             const QString& fromName, QDateEdit*& to, const QString& toName) {
    auto* box = new QGroupBox(caption, this);
    auto* grid = new QGridLayout(box);
    // The upper limit and the value hold only until FormShow sets them from today's year; the
    // lower limit of 1990 stays.
    spin = MakeSpinEdit(box, spinName, 1990, 9999, 1990);
    SetFieldCaption(spin, caption);  // the group's title names its year
    grid->addWidget(spin, 0, 0, 1, 2);
    from = MakeDateEdit(box, fromName, QStringLiteral("dd/MM/yyyy"));
    to = MakeDateEdit(box, toName, QStringLiteral("dd/MM/yyyy"));
    PlaceUnderCaption(*grid, 1, 0, QStringLiteral("Από"), from);
    PlaceUnderCaption(*grid, 1, 1, QStringLiteral("Έως"), to);
    return box;
  };
  top->addWidget(season(QStringLiteral("Παλιές κρατήσεις"), edSaizonB, QStringLiteral("edSaizonB"), dtpFromBookingB,
                        QStringLiteral("dtpFromBookingB"), dtpToBookingB, QStringLiteral("dtpToBookingB")));
  top->addWidget(season(QStringLiteral("Νέες κρατήσεις"), edSaizonA, QStringLiteral("edSaizonA"), dtpFromBookingA,
                        QStringLiteral("dtpFromBookingA"), dtpToBookingA, QStringLiteral("dtpToBookingA")));
  // The helper fills rbArrival and rbBookingDate through their addresses, so neither may be used
  // before this call.
  rbgBookedArrival = MakeRadioButtons(this, QStringLiteral("Ημερομηνία"),
                                      {{&rbArrival, QStringLiteral("rbArrival"), QStringLiteral("Άφιξης")},
                                       {&rbBookingDate, QStringLiteral("rbBookingDate"), QStringLiteral("Κράτησης")}});
  rbgBookedArrival->setObjectName(QStringLiteral("rbgBookedArrival"));
  top->addWidget(rbgBookedArrival);
  btCalc = MakeButton(this, QStringLiteral("btCalc"), QStringLiteral("Εναρξη"));
  btCalc->setDefault(true);
  top->addWidget(btCalc, 0, Qt::AlignBottom);
  layout->addLayout(top);

  // The results: one row per figure; older year, newer year, difference, change in percent.
  auto* grid = new QGridLayout();
  lbOldBookings = MakeLabel(this, QStringLiteral("lbOldBookings"), {}, true);
  lbNewBookings = MakeLabel(this, QStringLiteral("lbNewBookings"), {}, true);
  QLabel* lbChange = MakeLabel(this, {}, QStringLiteral("Διαφορά"), true);
  for (QLabel* l : {lbOldBookings, lbNewBookings, lbChange}) l->setAlignment(Qt::AlignCenter);
  grid->addWidget(lbOldBookings, 0, 1);
  grid->addWidget(lbNewBookings, 0, 2);
  // Spans columns 3 to 5: the difference, the change in percent and the percent sign.
  grid->addWidget(lbChange, 0, 3, 1, 3);
  edBookingsB = ResultEdit(this, QStringLiteral("edBookingsB"));
  edSumDaysB = ResultEdit(this, QStringLiteral("edSumDaysB"));
  edSumMoneyB = ResultEdit(this, QStringLiteral("edSumMoneyB"));
  edBookingsA = ResultEdit(this, QStringLiteral("edBookingsA"));
  edSumDaysA = ResultEdit(this, QStringLiteral("edSumDaysA"));
  edSumMoneyA = ResultEdit(this, QStringLiteral("edSumMoneyA"));
  edBookingsChange = ResultEdit(this, QStringLiteral("edBookingsChange"), QStringLiteral("Κρατήσεων"));
  edSumDaysChange = ResultEdit(this, QStringLiteral("edSumDaysChange"), QStringLiteral("Ημερών"));
  edSumMoneChange = ResultEdit(this, QStringLiteral("edSumMoneChange"), QStringLiteral("Χρημάτων"));
  edBookingsChangePerCent = ResultEdit(this, QStringLiteral("edBookingsChangePerCent"));
  edSumDaysChangePerCent = ResultEdit(this, QStringLiteral("edSumDaysChangePerCent"));
  edSumMoneyChangePerCent = ResultEdit(this, QStringLiteral("edSumMoneyChangePerCent"));
  const QString captions[] = {QStringLiteral("Κρατήσεις"), QStringLiteral("Σύνολο ημερών"),
                              QStringLiteral("Σύνολο χρημάτων")};
  // The order matters: each row matches the caption of the same index, and its columns match the
  // headings, with the older season first. Swapping two entries would show a figure under the
  // wrong year.
  QLineEdit* const rows[3][4] = {{edBookingsB, edBookingsA, edBookingsChange, edBookingsChangePerCent},
                                 {edSumDaysB, edSumDaysA, edSumDaysChange, edSumDaysChangePerCent},
                                 {edSumMoneyB, edSumMoneyA, edSumMoneChange, edSumMoneyChangePerCent}};
  // Row 0 holds the headings and column 0 the captions, so everything moves by one: rows[2][3],
  // the change of the money in percent, goes to row 3, column 4, with its percent sign in column
  // 5.
  for (int r = 0; r < 3; ++r) {
    grid->addWidget(MakeLabel(this, {}, captions[r]), r + 1, 0);
    for (int c = 0; c < 4; ++c) grid->addWidget(rows[r][c], r + 1, c + 1);
    grid->addWidget(MakeLabel(this, {}, QStringLiteral("%")), r + 1, 5);
  }
  layout->addLayout(grid);

  Connect(edSaizonA, &QSpinBox::valueChanged, this, [this] { edSaizonChange(); });
  Connect(edSaizonB, &QSpinBox::valueChanged, this, [this] { edSaizonChange(); });
  // Uses clicked rather than toggled, because switching from one button to the other toggles both
  // and would run the handler twice.
  Connect(rbArrival, &QRadioButton::clicked, this, [this] { edSaizonChange(); });
  Connect(rbBookingDate, &QRadioButton::clicked, this, [this] { edSaizonChange(); });
  // A new "to" date makes the shown figures stale; a new "from" date keeps them.
  Connect(dtpToBookingA, &QDateEdit::dateChanged, this, [this] { ClearResults(); });
  Connect(dtpToBookingB, &QDateEdit::dateChanged, this, [this] { ClearResults(); });
  Connect(btCalc, &QPushButton::clicked, this, [this] { btCalcClick(); });
}

void TfrmStatCompareBookingsDate::FormShow() {
  const int y = Today.year();
  {
    // Without the blockers each step below could run edSaizonChange while only one of the seasons
    // is set. They end with the inner block, so later changes by the user are noticed again.
    const QSignalBlocker blockA(edSaizonA), blockB(edSaizonB);
    // In 2024 the newer season may go up to 2025 and starts at 2024; the older may go up to 2024
    // and starts at 2023.
    edSaizonA->setMaximum(y + 1);
    edSaizonB->setMaximum(y);
    edSaizonA->setValue(y);
    edSaizonB->setValue(y - 1);
  }
  // Called once by hand, since the blocked signals did not do it; it fills the dates and headings
  // for both seasons.
  edSaizonChange();
}

void TfrmStatCompareBookingsDate::edSaizonChange() {
  ClearResults();
  SeasonA = edSaizonA->value();
  SeasonB = edSaizonB->value();
  // The proposed windows depend on both seasons, the kind of date and today, so a change of any
  // one input sets all four dates anew and replaces dates entered by hand.
  const TCompareWindows w = DefaultCompareWindows(SeasonA, SeasonB, rbBookingDate->isChecked(), Today);
  dtpFromBookingA->setDate(w.FromA);
  dtpToBookingA->setDate(w.ToA);
  dtpFromBookingB->setDate(w.FromB);
  dtpToBookingB->setDate(w.ToB);
  // The headings carry the years themselves, so they change together with the seasons and not only
  // at the next calculation.
  lbNewBookings->setText(QString::number(SeasonA));
  lbOldBookings->setText(QString::number(SeasonB));
}

void TfrmStatCompareBookingsDate::ClearResults() {
  for (QLineEdit* e :
       {edBookingsB, edSumDaysB, edSumMoneyB, edBookingsA, edSumDaysA, edSumMoneyA, edBookingsChange, edSumDaysChange,
        edSumMoneChange, edBookingsChangePerCent, edSumDaysChangePerCent, edSumMoneyChangePerCent})
    e->clear();
}

void TfrmStatCompareBookingsDate::btCalcClick() {
  // Comes before the checks, so a refused calculation leaves the fields empty and not filled with
  // the previous result.
  ClearResults();
  // The older season has to lie strictly before the newer one: 2023 against 2024 passes, 2024
  // against 2024 is refused.
  if (edSaizonB->value() >= edSaizonA->value() || dtpFromBookingA->text().trimmed().isEmpty() ||
      dtpToBookingA->text().trimmed().isEmpty()) {
    ShowMessage(QStringLiteral("Άκυρες ημερομηνίες!"));
    return;
  }
  // Read once and used for both seasons, so arrivals are never compared with booking dates.
  const bool byBookingDate = rbBookingDate->isChecked();
  const TSeasonBookings a =
      ReadSeasonBookings(db_, byBookingDate, edSaizonA->value(), dtpFromBookingA->date(), dtpToBookingA->date());
  const TSeasonBookings b =
      ReadSeasonBookings(db_, byBookingDate, edSaizonB->value(), dtpFromBookingB->date(), dtpToBookingB->date());
  // Refused only when both seasons are empty. If just one has bookings the comparison goes on, so
  // CompareTexts also has to deal with a count of 0 on either side, including the older one that a
  // percentage would be based on.
  if (a.Count == 0 && b.Count == 0) {
    ShowMessage(QStringLiteral("Ημερομηνίες χωρίς αποτελέσματα!"));
    return;
  }
  // The newer season goes first. Differences and percentages arrive as finished texts, so nothing
  // is calculated or formatted in this form.
  const TCompareTexts t = CompareTexts(a, b);
  edBookingsA->setText(t.BookingsA);
  edSumDaysA->setText(t.DaysA);
  edSumMoneyA->setText(t.MoneyA);
  edBookingsB->setText(t.BookingsB);
  edSumDaysB->setText(t.DaysB);
  edSumMoneyB->setText(t.MoneyB);
  edBookingsChange->setText(t.BookingsChange);
  edSumDaysChange->setText(t.DaysChange);
  edSumMoneChange->setText(t.MoneyChange);
  edBookingsChangePerCent->setText(t.BookingsPerCent);
  edSumDaysChangePerCent->setText(t.DaysPerCent);
  edSumMoneyChangePerCent->setText(t.MoneyPerCent);
}

void OpenStatCompareBookingsDate(QWidget* owner, DbConnection& db) {
  OpenModal<TfrmStatCompareBookingsDate>(owner, db);
}
