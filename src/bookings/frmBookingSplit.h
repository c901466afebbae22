#pragma once
// "Διπλασιασμός κράτησης": inserts a split (mode 1) or a duplicate (mode 2) of a booking, in a
// free room of a chosen type or unallocated. The statuses that refuse a copy are checked before
// the dialog is made (OpenBookingSplit): the message is shown and the dialog never opens.

#include "bookings/BookingSplit.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbStoreInDoubt.h"
#include "kit/WidgetForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TLookupCombo;

class TfrmBookingSplit : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingSplit(DbConnection& db, QWidget* parent = nullptr);
  void SetData(const TBooking& booking, bool secondPart, int mode);
  // The key of the inserted booking; 0 until "ΟΚ" inserted one.
  int InsertedId() const { return insertedId_; }

  void dblcbRoomTypeSelect();
  void cbUnallocatedChange();
  void btnOKClick();

  QLineEdit* edBookingNumber;
  QLineEdit* edGuestName;
  QLabel* lbRoomNumber;
  TLookupCombo* dblcbRoomType;
  QComboBox* cbxRoomNumber;
  QLabel* lbRoom2;
  QCheckBox* cbUnallocated;
  QPushButton* btnOK;

protected:
  // Every way out settles a store in doubt first (kit/WidgetDoubtWayOut.h).
  void done(int result) override;
  void FormShow() override;

private:
  DbConnection& db_;
  TStoreInDoubt doubt_;  // a copy told in doubt, settled before the next OK inserts one
  TBooking booking_;
  bool secondPart_ = false;
  int mode_ = smSplit;
  TSplitParts parts_;
  int insertedId_ = 0;
};
