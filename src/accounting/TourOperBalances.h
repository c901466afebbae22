#pragma once
// What the tour operators owe the hotels in one year, in two kinds:
//
// - operators that settle by bank transfer (invoices_send <> 0): the year's invoices of both
//   hotels, the payments booked for the season (table payments), the bookings of the year not
//   yet invoiced, and the remainders; amounts may be shown without the operator's commission;
// - operators whose guests pay by card (invoices_send = 0): the year's bookings, what was paid on
//   them, the commissions and the remainder.
//
// Every sum is read exactly as Money; the grids and the printout are made here from the values,
// so the windows only show them.

#include "common/DocumentRecords.h"
#include "kit/TextGridModel.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbStoreInDoubt.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct TTourOperBalance {
  QString DisplayName;
  int TourOperId = 0;
  int Commission = 0;  // whole percent
  bool CommissionDetached = false;
  Money InvoicesTotal;
  Money BookingsTotal;
  Money PaymentsTotal;

  bool operator==(const TTourOperBalance&) const = default;
};

struct TOnlineTourOperBalance {
  QString DisplayName;
  int TourOperId = 0;
  Money GrossTotal;
  Money PaymentsTotal;
  Money CommissionTotal;
  Money CommissionToPayTotal;
  Money OvernightTaxTotal;

  bool operator==(const TOnlineTourOperBalance&) const = default;
};

// The five figures of one row of the bank-transfer balances: invoices, payments, invoices less
// payments, bookings, invoices plus bookings less payments.
struct TBalanceFigures {
  Money Invoices, Payments, InvoicesRemain, Bookings, Remain;
};
TBalanceFigures BalanceFigures(const TTourOperBalance& b);

// The five figures of one row of the card balances: bookings, payments less the stay tax,
// the remainder, the commission and the commission to pay.
struct TOnlineBalanceFigures {
  Money Bookings, Payments, Remain, Commission, CommissionToPay;
};
TOnlineBalanceFigures OnlineBalanceFigures(const TOnlineTourOperBalance& b);

// amount x percent / 100 to four decimals, halves to the even last digit.
Money CommissionShare(Money amount, int percent);

// The enabled operators that settle by bank transfer with the year's sums, commission included;
// in the order of the operators' display order, then name.
QList<TTourOperBalance> ReadTourOperBalances(DbConnection& db, int year);
// Lowers the invoices and bookings of every operator whose commission is not shown apart by
// its commission share; detached operators keep their figures.
void RemoveCommissions(QList<TTourOperBalance>& balances);

// The enabled operators whose guests pay by card with the year's sums of their bookings.
QList<TOnlineTourOperBalance> ReadOnlineTourOperBalances(DbConnection& db, int year);

// The grids: a title row, one row per operator, a blank row and the totals row "ΣΥΝΟΛΑ"; the
// amounts in "%4.2f", right-aligned. Column 0 holds the names (the title "Πράκτορες").
TGridCells TourOperBalanceCells(const QList<TTourOperBalance>& balances);
TGridCells OnlineTourOperBalanceCells(const QList<TOnlineTourOperBalance>& balances);
// The grids before any computation: the titles only.
TGridCells TourOperBalanceTitles();
TGridCells OnlineTourOperBalanceTitles();

// The printout of the bank-transfer balances: header, rule, a line per operator (its name cut to
// 20 characters), a blank line and the totals.
QStringList TourOperBalanceLines(const QList<TTourOperBalance>& balances);

// Payments of an operator for a season (table payments).
enum TPaymentTypeCode { ptCashCode = 0, ptCardCode = 1, ptBankTransferCode = 2 };
// "Μετρητά ", "Πιστωτική ", "Έμβασμα "; empty for any other code.
QString PaymentTypeText(int paymentType);
// The list of the payments window: the operator's payments of the season, newest first.
QString TourOperPaymentsSql();
// Stores a payment once (InsertOnce): true when it went over an earlier insert told in doubt and
// found stored since (told hears what was found). An amount of 0 is not stored (nothing).
std::optional<bool> InsertTourOperPayment(DbConnection& db, const TTourOperPayment& payment, TStoreInDoubt& doubt,
                                          const std::function<void(const QString&)>& told);
void DeleteTourOperPayment(DbConnection& db, int paymentId);
