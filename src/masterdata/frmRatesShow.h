#pragma once
// "Προβολή τιμών": the prices of one rate set and year, one row per room type and one column per
// season, read only; prints them as "Room Rates". Changes nothing and takes no lock.

#include "kit/WidgetForm.h"
#include <functional>

class DbConnection;
class QCheckBox;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QToolButton;
class TPrinterButton;
class TLookupCombo;

class TfrmRatesShow : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmRatesShow(DbConnection& db, QWidget* parent = nullptr);

  // Opens the rates discount sheet owned by the given window. The discount sheet sets it;
  // until then the "Εκπτώσεις" button stays disabled.
  static std::function<void(QWidget* owner)>& DiscountsOpener();

  // Room types from the cache, season titles, the current year and the first set.
  void FormShow() override;
  // Fills the price cells for the chosen set and year (every change of either).
  void dblcbRatesSetNamesSelect();
  // Prints the "Room Rates" list of the chosen set and year (PDF when cbPDF is checked).
  void imgPrinterClick();
  void btDiscountsClick();

  TLookupCombo* dblcbRatesSetNames;
  QSpinBox* edYear;
  QPushButton* btDiscounts;
  QCheckBox* cbPDF;
  TPrinterButton* imgPrinter;
  // Row 0 holds the titles and column 0 the room types, as cell (column, row) of a string grid:
  // cell(c, r) is grdRates->item(r, c).
  QTableWidget* grdRates;

private:
  void setCell(int column, int row, const QString& text);
  DbConnection& db_;
};
