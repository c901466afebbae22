#pragma once
// "Προβολή ομάδας": a group's bookings as a text sheet, one block per room and the totals, which
// can be printed.

#include "kit/WidgetForm.h"

class DbConnection;
class QPlainTextEdit;
class QToolButton;

class TfrmBookingViewGroup : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingViewGroup(DbConnection& db, QWidget* parent = nullptr);

  // The flag is passed by every caller as false and changes nothing.
  void SetData(const QString& tourOperName, const QString& bookingNumber, bool unused = false);

  QToolButton* imgEMail;
  QToolButton* imgPrinter;
  QPlainTextEdit* memData;

protected:
  void FormShow() override;

private:
  DbConnection& db_;
  QString tourOperName_, bookingNumber_;
};
