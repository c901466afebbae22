#pragma once
// "MyData": the net values of a booking's price lines for typing into the tax e-books by
// hand, each with a button that copies it. Nothing is stored and no outside service is asked.

#include "accounting/TaxBooksValues.h"
#include "kit/WidgetForm.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TMoneyEdit;

class TfrmLogisticsMyData : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmLogisticsMyData(QWidget* parent = nullptr);

  void SetData(const TTaxBooksInput& input);
  void btCalcClick();
  void CalcNetPrices();
  void edGrossPriceChange(int line);
  void btCopyClick(int line);
  void btCopyBookingDataClick();

  std::array<QLineEdit*, TaxBooksLines> edBoard{}, edRooms{}, edNetPrice{};
  std::array<TMoneyEdit*, TaxBooksLines> edGrossPrice{};
  std::array<QPushButton*, TaxBooksLines> btCopy{};
  QLineEdit* edRoomsTotal;
  QLineEdit* edGrossTotal;
  QLineEdit* edNetTotal;
  QPushButton* btCalc;
  QLabel* lbDays;
  QLabel* lbNote;
  QPlainTextEdit* memBookingData;
  QPushButton* btCopyBookingData;

protected:
  void FormShow() override;

private:
  bool LineUsed(int line) const { return line == 0 || input_.RoomCounts[size_t(line)] > 0; }

  TTaxBooksInput input_;
};
