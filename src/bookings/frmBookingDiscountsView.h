#pragma once
// "Εκπτώσεις προσφορών αναλυτικά": how the last pricing anywhere (the new booking or the costing
// dialog, whichever priced last) reached its result, read-only: the totals of the stay, and night
// by night the price and every reduction of the accommodation and of the board. It keeps nothing
// of its own: each showing reads the shared pricing result.

#include "kit/WidgetForm.h"

#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QWidget;

class TfrmBookingDiscountsView : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingDiscountsView(QWidget* parent = nullptr);

  // The width of each page (totals, accommodation, board), and after closing.
  static constexpr int PageWidths[3] = {450, 1240, 1010};
  static constexpr int ClosedWidth = 490;

  void pageDiscountsChange();

  QTabWidget* pageDiscounts;
  QWidget* tsTotals;
  QWidget* tsAccomodation;
  QWidget* tsBoard;

  // Totals page.
  QLineEdit *edPaxReduct, *edAccomNonRefund, *edAccomEarlyBook, *edAccomOpaque;
  QLineEdit *edAccomDiscDays[3], *edAccomDiscAmmount[3], *edAccomDiscName[3];
  QLineEdit *edBookingDays, *edAccomStartCharge, *edAccomFinalCharge, *edAccomDiff;
  QLineEdit *edFoodNonRefund, *edFoodEarlyBook, *edFoodOpaque;
  QLineEdit *edFoodDiscDays[3], *edFoodDiscAmmount[3], *edFoodDiscName[3];
  QLineEdit *edFoodStartCharge, *edFoodFinalCharge, *edFoodDiff;
  QLineEdit *edBookingStartCharge, *edBookingFinalCharge, *edBookingDiff;
  QLineEdit* edFoodOverlap;
  QCheckBox* cbFoodOverflow;

  // Accommodation page.
  QPlainTextEdit *memAccomDate, *memAccomRates, *memAccomPXRED, *memAccomEBK, *memAccomNREF, *memAccomOPQ;
  QPlainTextEdit *memAccomDisc1, *memAccomDisc2, *memAccomDisc3, *memAccomFinalRates;
  QLabel *lbAccomPXRD, *lbAccomEBK, *lbAccomNREF, *lbAccomOPQ, *lbAccomDisc1;
  QLineEdit *edAccomTotalDays, *edAccomTotalStartPrice, *edAccomTotalPXRED, *edAccomTotalEBK, *edAccomTotalNRF;
  QLineEdit *edAccomTotalOPQ, *edAccomTotalDisc1, *edAccomTotalDisc2, *edAccomTotalDisc3, *edAccomTotalFinalPrice;

  // Board page.
  QPlainTextEdit *memFoodDate, *memFoodRates, *memFoodEBK, *memFoodNREF, *memFoodOPQ;
  QPlainTextEdit *memFoodDisc1, *memFoodDisc2, *memFoodDisc3, *memFoodFinalRates;
  QLabel *lbFoodEBK, *lbFoodNREF, *lbFoodOPQ, *lbFoodDisc1;
  QLineEdit *edFoodTotalDays, *edFoodTotalStartPrice, *edFoodTotalEBK, *edFoodTotalNRF, *edFoodTotalOPQ;
  QLineEdit *edFoodTotalDisc1, *edFoodTotalDisc2, *edFoodTotalDisc3, *edFoodTotalFinalPrice;

protected:
  void FormShow() override;
  void FormClose() override;

private:
  QList<QLineEdit*> edits_;
  QList<QPlainTextEdit*> memos_;
};

// Shows the breakdown of the last pricing modally (the "Ανάλυση" buttons of the booking windows).
void ShowDiscountsBreakdown(QWidget* parent);
