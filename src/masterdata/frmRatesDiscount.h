#pragma once
// "Εκπτώσεις τιμών": what-if prices of one rate set and year for a tour operator, after the
// percentages typed into the window; prints them as "Rates Discount". Stores nothing, takes no lock.

#include "masterdata/RatesDiscount.h"

#include "kit/WidgetForm.h"

class DbConnection;
class QCheckBox;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class QToolButton;
class TPrinterButton;
class TLookupCombo;

class TfrmRatesDiscount : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmRatesDiscount(DbConnection& db, QWidget* parent = nullptr);

  // Room types from the cache, season titles and boxes, the current year and the first set.
  void FormShow() override;
  // Reads the percentages and fills the sheet for the chosen set and year (every change).
  void dblcbRatesSetNamesSelect();
  void cbEarlyBookingChange();
  void cbDiscountsChange();
  void txtEarlyBookingClick();
  void txtDiscountsClick();
  void txtMainDiscountsClick();
  // Prints the "Rates Discount" sheet (PDF when cbPDF is checked); nothing without rates.
  void imgPrinterClick();

  TLookupCombo* dblcbRatesSetNames;
  QSpinBox* edYear;
  OneBased<QSpinBox*, MaxSeasons> edEarlyBooking{};
  OneBased<QSpinBox*, MaxSeasons> edDiscount{};
  QSpinBox* edNonRef;
  QSpinBox* edOpaque;
  QSpinBox* edCommission;
  QCheckBox* cbCumulative;
  QCheckBox* cbEarlyBooking;
  QCheckBox* cbDiscounts;
  QToolButton* txtEarlyBooking;
  QToolButton* txtDiscounts;
  QToolButton* txtMainDiscounts;
  QLineEdit* edRemarks;
  QCheckBox* cbPDF;
  TPrinterButton* imgPrinter;
  // Row 0 holds the titles and column 0 the room types: cell(c, r) is grdRates->item(r, c).
  QTableWidget* grdRates;

private:
  // The percentages as the boxes hold them; a group whose check box is off counts as 0.
  void readDiscounts();
  void setCell(int column, int row, const QString& text);
  DbConnection& db_;
  TRatesDiscounts discounts_;  // as read by the last recompute or printout
  bool EarlyBookingEnabled = true;
  bool DiscountsEnabled = true;
};

// Makes the rates view's "Εκπτώσεις" button open this sheet on db, owned by the view.
void RegisterRatesDiscountOpener(DbConnection& db);
