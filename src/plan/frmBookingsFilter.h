#pragma once
// "Φίλτρο κρατήσεων": the criteria of a free search in the bookings list. Every showing starts
// from empty criteria; OK builds the condition (FilterCondition) with its bound values, and the
// texts the list keeps.

#include "plan/BookingsList.h"
#include "kit/WidgetForm.h"

#include <array>

class DbConnection;
class QCheckBox;
class QComboBox;
class QDateEdit;
class TLookupCombo;
class TTextEdit;

class TfrmBookingsFilter : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingsFilter(DbConnection& db, QWidget* parent = nullptr);

  // Read after OK.
  struct TData {
    TBookingsFilter Filter;
    TListCondition FilterWhere;
    QString FilterName;
    QString FilterTourOperName;
    QString FilterBookingNumber;
    // Booking from, to, arrival from, to, departure from, to: "dd/mm/yy" or empty.
    std::array<QString, 6> Dates;
  };
  const TData& GetData() const { return data_; }

  void btOKClick();

protected:
  void FormShow() override;

private:
  void SetAllStates(bool checked);

  DbConnection& db_;
  TData data_;
  QComboBox* cbxHotel;
  TLookupCombo* dblcbTourOper;
  TTextEdit* edName;
  TTextEdit* edReferenceNumber;
  std::array<QCheckBox*, 7> states_{};  // in the order of FilterStateCodes
  std::array<QDateEdit*, 6> dates_{};   // booking from/to, arrival from/to, departure from/to
};
