#pragma once
// The controls that the new and the change dialogs of a tour-operator offer share, with the
// moves between them and a TOffer, and the rule that a booking window and last-minute days are
// never both set.

#include "common/RateRecords.h"
#include "platform/db/DbConnection.h"
#include "kit/WidgetForm.h"

class QCheckBox;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QSpinBox;
class QToolButton;
class TLookupCombo;
class TTextEdit;

class TfrmOfferFields : public TFormDialog {
  Q_OBJECT
public:
  TTextEdit* edDiscName;
  QCheckBox* cbActive;
  QCheckBox* cbFood;
  QDateEdit* dtpFromBooking;
  QDateEdit* dtpToBooking;
  QToolButton* txtBookingDatesReset;
  QDateEdit* dtpFromArrival;
  QDateEdit* dtpToArrival;
  QToolButton* txtArrivalDatesReset;
  TLookupCombo* dblcbRoomType;
  QToolButton* txtAllRoomTypes;
  QSpinBox* edOverDays;
  QSpinBox* edLastMinuteDays;
  TLookupCombo* dblcbTourOper;

  // Empties both stay dates' edits, or both booking dates'.
  void txtArrivalDatesResetClick();
  void txtBookingDatesResetClick();

protected:
  // tourOperNameField: the operator column the list shows (display_name or name).
  TfrmOfferFields(DbConnection& db, const QString& tourOperNameField, QWidget* parent);

  // Fills the room-type and operator lists and empties the four dates.
  void OpenLists();
  // The shared columns from the controls into o: the name trimmed, an empty date as day zero,
  // the chosen room type (noRoomType when none).
  void ReadShared(TOffer& o, int noRoomType) const;
  // The shared columns of o into the controls.
  void ShowShared(const TOffer& o);
  void SetStayDates(const QDate& from, const QDate& to);

  DbConnection& db_;
  QGridLayout* grid_;  // rows 0..7 hold the shared controls; a dialog adds below
  QHBoxLayout* buttons_;

private:
  QString tourOperNameField_;
};

// A date edit's date, day zero when it is empty.
QDate EditDate(const QDateEdit* e);
