/*
 * Builds the controls that offer dialogs share and moves their values to and from a TOffer. The
 * constructor only lays out and wires them; both lists stay empty until OpenLists, which a derived
 * dialog has to call before ShowShared, because it fills the room types a key is looked up in and
 * empties the dates. Day zero stands for an empty date in the edits and in the record alike. The
 * change signals also fire when code sets a value, so the order of the setters matters.
 */
#include "guests/frmOfferFields.h"

#include "guests/Offers.h"
#include "data/RecordTable.h"
#include "kit/WidgetControls.h"
#include "platform/core/Dates.h"
#include "platform/db/DbLookup.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/WidgetLookupCombo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

// An invalid date and one on or before day zero both come back as day zero, so callers need only
// the one test, IsDayZero.
QDate EditDate(const QDateEdit* e) {
  const QDate d = e->date();
  return d.isValid() && d > DayZero() ? d : DayZero();
}

namespace {
QDateEdit* OfferDateEdit(QWidget* parent, const QString& name) {
  return MakeDateEdit(parent, name, QStringLiteral("dd/MM/yyyy"), true);
}
}  // namespace

TfrmOfferFields::TfrmOfferFields(DbConnection& db, const QString& tourOperNameField, QWidget* parent)
    : TFormDialog(parent), db_(db), tourOperNameField_(tourOperNameField) {
  auto* layout = new QVBoxLayout(this);
  grid_ = new QGridLayout();
  layout->addLayout(grid_);

  edDiscName =
      MakeTextEdit(this, QStringLiteral("edDiscName"), OfferTable(), QStringLiteral("offer_name"), OfferNameMaxChars);
  cbActive = MakeCheckBox(this, QStringLiteral("cbActive"), QStringLiteral("Ενεργή"));
  cbActive->setChecked(true);
  cbFood = MakeCheckBox(this, QStringLiteral("cbFood"), QStringLiteral("Και διατροφή"));
  // The caption takes the row given and the control the row below it; a caption in row 0 therefore
  // puts the edit in row 1, level with the two check boxes.
  PlaceUnderCaption(*grid_, 0, 0, QStringLiteral("Όνομα έκπτωσης"), edDiscName, 3);
  grid_->addWidget(cbActive, 1, 3);
  grid_->addWidget(cbFood, 1, 4);

  dtpFromBooking = OfferDateEdit(this, QStringLiteral("dtpFromBooking"));
  dtpToBooking = OfferDateEdit(this, QStringLiteral("dtpToBooking"));
  txtBookingDatesReset = MakeToolButton(this, QStringLiteral("txtBookingDatesReset"), QStringLiteral("X"));
  PlaceUnderCaption(*grid_, 2, 0, QStringLiteral("Κράτηση από ημερ"), dtpFromBooking);
  PlaceUnderCaption(*grid_, 2, 1, QStringLiteral("Κράτηση έως ημερ"), dtpToBooking);
  grid_->addWidget(txtBookingDatesReset, 3, 2, Qt::AlignLeft);

  dtpFromArrival = OfferDateEdit(this, QStringLiteral("dtpFromArrival"));
  dtpToArrival = OfferDateEdit(this, QStringLiteral("dtpToArrival"));
  txtArrivalDatesReset = MakeToolButton(this, QStringLiteral("txtArrivalDatesReset"), QStringLiteral("X"));
  PlaceUnderCaption(*grid_, 4, 0, QStringLiteral("Διαμονή από ημερ"), dtpFromArrival);
  PlaceUnderCaption(*grid_, 4, 1, QStringLiteral("Διαμονή έως ημερ"), dtpToArrival);
  grid_->addWidget(txtArrivalDatesReset, 5, 2, Qt::AlignLeft);

  edLastMinuteDays = MakeSpinEdit(this, QStringLiteral("edLastMinuteDays"), 0, 999);
  edOverDays = MakeSpinEdit(this, QStringLiteral("edOverDays"), 0, 99);
  PlaceUnderCaption(*grid_, 2, 3, QStringLiteral("Ημέρες κράτησ/άφιξη"), edLastMinuteDays);
  PlaceUnderCaption(*grid_, 4, 3, QStringLiteral("Ελάχιστες ημέρες"), edOverDays);

  dblcbRoomType = MakeLookupCombo(this, QStringLiteral("dblcbRoomType"));
  dblcbRoomType->setMinimumContentsLength(20);
  txtAllRoomTypes = MakeToolButton(this, QStringLiteral("txtAllRoomTypes"), QStringLiteral("X"));
  PlaceUnderCaption(*grid_, 6, 0, QStringLiteral("Τύπος Δωματίου"), dblcbRoomType, 2);
  grid_->addWidget(txtAllRoomTypes, 7, 2, Qt::AlignLeft);

  // Created here but not put into the grid: the derived dialog picks the place, as the change
  // dialog does with row 12.
  dblcbTourOper = MakeLookupCombo(this, QStringLiteral("dblcbTourOper"));
  dblcbTourOper->setMinimumContentsLength(20);

  buttons_ = new QHBoxLayout();
  layout->addStretch();
  layout->addLayout(buttons_);
  // The stretch goes in first, so buttons added later by a derived dialog end up at the right
  // edge.
  buttons_->addStretch();

  Connect(txtBookingDatesReset, &QToolButton::clicked, this, [this] { txtBookingDatesResetClick(); });
  Connect(txtArrivalDatesReset, &QToolButton::clicked, this, [this] { txtArrivalDatesResetClick(); });
  // Index -1 leaves no room type chosen, which ReadShared then stores as its noRoomType value.
  Connect(txtAllRoomTypes, &QToolButton::clicked, this, [this] { dblcbRoomType->setCurrentIndex(-1); });
  // A booking window and last-minute days exclude each other.
  const auto bookingDateSet = [this] {
    // Emptying a date fires this too; once both dates are at day zero the test fails and the day
    // count is left alone.
    if (!IsDayZero(EditDate(dtpFromBooking)) || !IsDayZero(EditDate(dtpToBooking))) edLastMinuteDays->setValue(0);
  };
  Connect(dtpFromBooking, &QDateEdit::dateChanged, this, bookingDateSet);
  Connect(dtpToBooking, &QDateEdit::dateChanged, this, bookingDateSet);
  Connect(edLastMinuteDays, &QSpinBox::valueChanged, this, [this](int days) {
    // The 0 written when a booking date is entered also arrives here; without this test it would
    // empty the very date just entered.
    if (days > 0) txtBookingDatesResetClick();
  });
}

void TfrmOfferFields::txtBookingDatesResetClick() {
  dtpFromBooking->setDate(DayZero());
  dtpToBooking->setDate(DayZero());
}

void TfrmOfferFields::txtArrivalDatesResetClick() { SetStayDates(DayZero(), DayZero()); }

// One way in for the reset button, for showing an offer and for the whole-year stay that the
// change dialog proposes.
void TfrmOfferFields::SetStayDates(const QDate& from, const QDate& to) {
  dtpFromArrival->setDate(from);
  dtpToArrival->setDate(to);
}

// Only enabled operators are listed, so the key of a disabled one has no entry to select.
// tourOperNameField_ must be a column of touroper, since it both sorts the rows and names the text
// shown. The dates are emptied at the end, but the name, check boxes and day counts keep what they
// held.
void TfrmOfferFields::OpenLists() {
  dblcbRoomType->setEntries(ReadLookup(db_, QStringLiteral("SELECT * FROM room_types ORDER BY rank, room_type_name;"),
                                       QStringLiteral("room_type_id"), QStringLiteral("room_type_name")));
  dblcbTourOper->setEntries(
      ReadLookup(db_,
                 QStringLiteral("SELECT * FROM touroper WHERE enabled = 1 ORDER BY display_order, ") +
                     tourOperNameField_ + QStringLiteral(";"),
                 QStringLiteral("touroper_id"), tourOperNameField_));
  txtBookingDatesResetClick();
  txtArrivalDatesResetClick();
}

// Writes the shared columns only and checks nothing. The operator, its type and the discount are
// left as they are in o, so the caller has to set them or start from a filled record.
void TfrmOfferFields::ReadShared(TOffer& o, int noRoomType) const {
  o.offer_active = cbActive->isChecked();
  o.disc_incl_food = cbFood->isChecked();
  o.offer_name = edDiscName->text().trimmed();
  o.from_booking_date = EditDate(dtpFromBooking);
  o.to_booking_date = EditDate(dtpToBooking);
  o.stay_from_date = EditDate(dtpFromArrival);
  o.stay_to_date = EditDate(dtpToArrival);
  o.over_days = edOverDays->value();
  o.last_minute_days = edLastMinuteDays->value();
  o.room_type_id = dblcbRoomType->keyValue().value_or(noRoomType);
}

void TfrmOfferFields::ShowShared(const TOffer& o) {
  cbActive->setChecked(o.offer_active);
  cbFood->setChecked(o.disc_incl_food);
  edDiscName->setText(o.offer_name);
  // The day counts first: a booking date shown afterwards must not be emptied by them.
  edOverDays->setValue(o.over_days);
  // If an offer holds both 7 last-minute days and a booking start, the start set below puts the
  // days back to 0, so the date is what stays on view.
  edLastMinuteDays->setValue(o.last_minute_days);
  dtpFromBooking->setDate(o.from_booking_date);
  dtpToBooking->setDate(o.to_booking_date);
  SetStayDates(o.stay_from_date, o.stay_to_date);
  // Ids start at 1 here; anything lower means no type. The -1 that the change dialog saves for an
  // empty choice thus comes back as an empty combo.
  if (o.room_type_id > 0) dblcbRoomType->setKeyValue(o.room_type_id);
  else dblcbRoomType->setCurrentIndex(-1);
}
