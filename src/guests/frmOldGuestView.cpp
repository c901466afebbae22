/*
 * Shows one former stay as a read-only card with a stay line and five person rows. SetData only
 * stores the stay; FormShow puts it into the edits, so SetData and ViewBooking have to be set
 * before the card is shown. The copy and passport buttons work from the stored stay, not from the
 * text on screen, and the booking button hands over to the caller's ViewBooking.
 */
#include "guests/frmOldGuestView.h"

#include "common/Helpers.h"
#include "common/UserSettings.h"
#include "guests/OldGuests.h"
#include "guests/OpenPassports.h"
#include "kit/WidgetControls.h"
#include "platform/core/Dates.h"
#include "platform/ui/ErrorGuard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A day zero date means no date here and shows as an empty edit.
QString ShortDate(const QDate& d) { return IsDayZero(d) ? QString() : DateToStr(d); }
}  // namespace

TfrmOldGuestView::TfrmOldGuestView(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmOldGuestView"));
  setWindowTitle(QStringLiteral("Προβολή παλιών πελατών"));
  auto* layout = new QVBoxLayout(this);
  auto* stay = new QGridLayout;
  edRoomNum = MakeReadOnlyEdit(this, QStringLiteral("edRoomNum"));
  edTouroper = MakeReadOnlyEdit(this, QStringLiteral("edTouroper"));
  edArrival = MakeReadOnlyEdit(this, QStringLiteral("edArrival"));
  edDeparture = MakeReadOnlyEdit(this, QStringLiteral("edDeparture"));
  edDays = MakeReadOnlyEdit(this, QStringLiteral("edDays"));
  PlaceUnderCaption(*stay, 0, 0, QStringLiteral("Δωμάτιο"), edRoomNum);
  PlaceUnderCaption(*stay, 0, 1, QStringLiteral("Πράκτορας"), edTouroper);
  PlaceUnderCaption(*stay, 0, 2, QStringLiteral("Άφιξη"), edArrival);
  PlaceUnderCaption(*stay, 0, 3, QStringLiteral("Αναχώρηση"), edDeparture);
  PlaceUnderCaption(*stay, 0, 4, QStringLiteral("Ημέρες"), edDays);
  stay->setColumnStretch(1, 1);
  layout->addLayout(stay);

  auto* persons = new QGridLayout;
  persons->addWidget(new QLabel(QStringLiteral("Όνομα"), this), 0, 0);
  persons->addWidget(new QLabel(QStringLiteral("Ημ. Γέννησσης"), this), 0, 1);
  persons->addWidget(new QLabel(QStringLiteral("Διαβατήριο"), this), 0, 2);
  persons->addWidget(new QLabel(QStringLiteral("Εθνικότητα"), this), 0, 3);
  // The array index starts at 0, the object names at 1: i = 0 makes edName1 and its neighbours and
  // puts them in grid row 1, below the captions in row 0.
  for (int i = 0; i < 5; ++i) {
    edName[i] = MakeReadOnlyEdit(this, QStringLiteral("edName%1").arg(i + 1));
    edName[i]->setMinimumWidth(280);
    edBirthday[i] = MakeReadOnlyEdit(this, QStringLiteral("edBirthday%1").arg(i + 1));
    edPassport[i] = MakeReadOnlyEdit(this, QStringLiteral("edPassport%1").arg(i + 1));
    edNationality[i] = MakeReadOnlyEdit(this, QStringLiteral("edNationality%1").arg(i + 1));
    edNationality[i]->setMinimumWidth(170);
    persons->addWidget(edName[i], i + 1, 0);
    persons->addWidget(edBirthday[i], i + 1, 1);
    persons->addWidget(edPassport[i], i + 1, 2);
    persons->addWidget(edNationality[i], i + 1, 3);
  }
  persons->setColumnStretch(0, 1);
  layout->addLayout(persons);

  auto* buttons = new QHBoxLayout;
  btCopy = AddButton(*buttons, this, QStringLiteral("btCopy"), QStringLiteral("Αντιγραφή στοιχείων"));
  btPassports = AddButton(*buttons, this, QStringLiteral("btPassports"), QStringLiteral("Προβολή  Διαβατηρίων"));
  btBooking = AddButton(*buttons, this, QStringLiteral("btBooking"), QStringLiteral("Προβολή Κράτηση"));
  layout->addLayout(buttons);
  Connect(btCopy, &QPushButton::clicked, this, [this] { btCopyClick(); });
  Connect(btPassports, &QPushButton::clicked, this, [this] { btPassportsClick(); });
  Connect(btBooking, &QPushButton::clicked, this, [this] {
    // Tested again at the click, because calling an empty std::function throws.
    if (ViewBooking) ViewBooking();
  });
}

// Copies both values, so the card does not depend on the caller's objects. The edits change only
// at the next FormShow.
void TfrmOldGuestView::SetData(const TOldGuest& oldGuest, const QString& tourOperName) {
  oldGuest_ = oldGuest;
  tourOperName_ = tourOperName;
}

void TfrmOldGuestView::FormShow() {
  // Evaluated at each showing, so a ViewBooking set after that does not enable the button until
  // the card is shown again.
  btBooking->setEnabled(bool(ViewBooking));
  edRoomNum->setText(oldGuest_.room_number);
  edTouroper->setText(tourOperName_);
  edArrival->setText(ShortDate(oldGuest_.arrival));
  edDeparture->setText(ShortDate(oldGuest_.departure));
  // Counts the nights, not both end days: arrival on 1 August and departure on 4 August give 3.
  // QDate::daysTo returns 0 when either date is invalid.
  edDays->setText(QString::number(oldGuest_.arrival.daysTo(oldGuest_.departure)));
  // Turns the stay's record into an indexed list of persons, whose entry i belongs to row i of the
  // edits.
  const TGuestEntries persons = GuestEntriesOf(oldGuest_);
  for (int i = 0; i < 5; ++i) {
    edName[i]->setText(persons[i].name);
    edBirthday[i]->setText(ShortDate(persons[i].birthday));
    edPassport[i]->setText(persons[i].passport);
    edNationality[i]->setText(persons[i].nationality);
  }
}

// Replaces whatever was copied before with the persons of the stored stay.
void TfrmOldGuestView::btCopyClick() { CopiedGuests = GuestEntriesOf(oldGuest_); }

void TfrmOldGuestView::btPassportsClick() {
  // The arrival date decides the folder and the day under PassportsFolder; the room number then
  // tells the viewer whose pictures to show.
  const TPassportsPath path = PassportsPath(oldGuest_.arrival, PassportsFolder);
  OpenPassportsViewer(this, path.Folder, path.Day, oldGuest_.room_number);
}
