#pragma once
// "Προβολή Κράτησης": the read-only sheet of one booking (its data, costs and payments) and of
// the guests of its stay, with printing of the booking page.

#include "common/BookingRecord.h"
#include "kit/WidgetForm.h"

class DbConnection;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

class TfrmBookingView : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingView(DbConnection& db, QWidget* parent = nullptr);

  void SetData(const TBooking& booking, const QString& tourOperName, const QString& bookedRoomTypeName,
               const QString& roomTypeName);

  QToolButton* imgEMail;
  QToolButton* imgPrinter;
  QCheckBox* cbPDF;
  QPushButton* btPassports;
  QPushButton* btPassports1;
  QTabWidget* PageControl1;
  QWidget* tabBooking;
  QWidget* tabGuests;
  QPlainTextEdit* memBookingData;
  QPlainTextEdit* memGuestsData;

protected:
  void FormShow() override;

private:
  void imgPrinterClick();

  DbConnection& db_;
  TBooking booking_;
  QString tourOperName_, bookedRoomTypeName_, roomTypeName_;
};
