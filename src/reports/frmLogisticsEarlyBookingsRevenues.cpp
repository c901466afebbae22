/*
 * Shows booking sums and deposits in read-only fields, either for the operator chosen in the combo
 * box or for all operators together. FormShow loads the operators, selects the first and runs the
 * same handler as a choice by the user. The two modes exclude each other on screen: choosing an
 * operator empties the grand total, and the sum button takes the choice out of the combo box.
 * Nothing is cached, so each choice and each click reads the database again.
 */
#include "reports/frmLogisticsEarlyBookingsRevenues.h"

#include "common/NumberFormat.h"
#include "common/ParamsGeneral.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetLookupCombo.h"
#include "kit/WidgetMenuEntries.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/EarlyBookingDeposits.h"
#include "reports/OpenRevenueReports.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QString Amount(Money m) { return FormatFloat(QStringLiteral("#,##0.00"), m); }
}  // namespace

TfrmLogisticsEarlyBookingsRevenues::TfrmLogisticsEarlyBookingsRevenues(DbConnection& db, QWidget* parent)
    : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmLogisticsEarlyBookingsRevenues"));
  setWindowTitle(QStringLiteral("Προκαταβολές Early Bookings"));
  auto* grid = new QGridLayout(this);
  dblcbTourOper = MakeLookupCombo(this, QStringLiteral("dblcbTourOper"));
  dblcbTourOper->setMaxVisibleItems(20);
  dblcbTourOper->setMinimumWidth(220);
  const TReadOnlyEditLook look{.fixedWidth = 120, .rightAligned = true};
  edBookingsAmmount = MakeReadOnlyEdit(this, QStringLiteral("edBookingsAmmount"), look);
  edEarlyBookingsPercentage = MakeReadOnlyEdit(this, QStringLiteral("edEarlyBookingsPercentage"), look);
  edEarlyBookingsAmmount = MakeReadOnlyEdit(this, QStringLiteral("edEarlyBookingsAmmount"), look);
  edTotal = MakeReadOnlyEdit(this, QStringLiteral("edTotal"), look);
  btSum = MakeButton(this, QStringLiteral("btSum"), QStringLiteral("Σύνολο"));
  // As the default button it also answers the Enter key.
  btSum->setDefault(true);
  PlaceUnderCaption(*grid, 0, 0, QStringLiteral("Πράκτορας"), dblcbTourOper);
  PlaceUnderCaption(*grid, 0, 1, QStringLiteral("Κρατήσεις €"), edBookingsAmmount);
  PlaceUnderCaption(*grid, 0, 2, QStringLiteral("Προκατ. %"), edEarlyBookingsPercentage);
  PlaceUnderCaption(*grid, 0, 3, QStringLiteral("Προκαταβολή €"), edEarlyBookingsAmmount);
  PlaceUnderCaption(*grid, 2, 3, QStringLiteral("Σύνολο προκαταβ. €"), edTotal);
  grid->addWidget(btSum, 3, 0, Qt::AlignLeft);
  // Ties the window to the size its layout asks for, so the user cannot resize it.
  grid->setSizeConstraint(QLayout::SetFixedSize);

  // The activated signal comes only from a choice by the user, not from code that moves the index.
  // That is why FormShow has to call the handler itself.
  Connect(dblcbTourOper, &QComboBox::activated, this, [this] { dblcbTourOperSelect(); });
  Connect(btSum, &QPushButton::clicked, this, [this] { btSumClick(); });
}

void TfrmLogisticsEarlyBookingsRevenues::FormShow() {
  dblcbTourOper->setEntries(ReadEarlyBookingOperators(db_));
  dblcbTourOper->selectFirst();
  dblcbTourOperSelect();
}

void TfrmLogisticsEarlyBookingsRevenues::dblcbTourOperSelect() {
  const std::optional<int> key = dblcbTourOper->keyValue();
  // Emptied before the key is tested, so a total from btSumClick never stands beside a single
  // operator or an empty choice.
  edTotal->clear();
  if (!key) {
    // No classic operator to choose: nothing to show.
    edEarlyBookingsPercentage->clear();
    edBookingsAmmount->clear();
    edEarlyBookingsAmmount->clear();
    return;
  }
  BusyCursor busy;
  const int percent = ReadEarlyBookingPercent(db_, *key);
  edEarlyBookingsPercentage->setText(QString::number(percent));
  // The deposit is worked out from this same net sum and the percentage above, so the three fields
  // agree with each other.
  const Money net = ReadEarlyBookingSums(db_, *key, EarlyBooking).Net();
  edBookingsAmmount->setText(Amount(net));
  edEarlyBookingsAmmount->setText(Amount(EarlyBookingDeposit(net, percent)));
}

void TfrmLogisticsEarlyBookingsRevenues::btSumClick() {
  BusyCursor busy;
  // Index -1 means no operator is chosen. The change does not emit activated, so
  // dblcbTourOperSelect does not run and empty the fields filled below.
  dblcbTourOper->setCurrentIndex(-1);
  edEarlyBookingsPercentage->clear();
  edEarlyBookingsAmmount->clear();
  // The percentage is read per operator, so no single one belongs to the sum; its field and the
  // single deposit stay empty, and the deposits arrive already added up.
  const TEarlyBookingTotal total = ReadEarlyBookingTotal(db_, EarlyBooking);
  edTotal->setText(Amount(total.Deposits));
  edBookingsAmmount->setText(Amount(total.Net));
}

void OpenLogisticsEarlyBookingsRevenues(QWidget* owner, DbConnection& db) {
  OpenModal<TfrmLogisticsEarlyBookingsRevenues>(owner, db);
}
