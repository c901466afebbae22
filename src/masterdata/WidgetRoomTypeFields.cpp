/*
 * Builds the controls shared by the room-type editors and keeps the colour sample in step with
 * them. A change of the code or of either colour runs ChangeColor, which hands all three to the
 * sample. Focus leaving either text edit passes through the event filter to edRoomTypeExit, which
 * refuses an empty description. Read and Show move a whole TRoomType out of and into the controls.
 */
#include "masterdata/WidgetRoomTypeFields.h"

#include "platform/ui/ErrorGuard.h"

#include "data/Series.h"
#include "masterdata/RoomTypes.h"
#include "masterdata/WidgetRoomTypeSample.h"
#include "platform/ui/Dialogs.h"
#include "kit/WidgetColorButton.h"
#include "data/RecordTable.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetFocus.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>

TRoomTypeFields::TRoomTypeFields(const QString& roomsCaption, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlRoomType"));
  const TRoomType defaults = DefaultRoomType();
  edRoomType = MakeTextEdit(this, QStringLiteral("edRoomType"), RoomTypeTable(), QStringLiteral("room_type_name"), 40);
  edRoomShort = MakeTextEdit(this, QStringLiteral("edRoomShort"), RoomTypeTable(), QStringLiteral("short_name"), 6);
  edRank = MakeSpinEdit(this, QStringLiteral("edRank"), 1, 99, defaults.rank);
  edNumOfRooms = MakeSpinEdit(this, QStringLiteral("edNumOfRooms"), 0, 100, defaults.num_of_rooms);
  edPax = MakeSpinEdit(this, QStringLiteral("edPax"), 0, 100, defaults.pax);
  edInf = MakeSpinEdit(this, QStringLiteral("edInf"), 0, 100, defaults.inf);
  cbDoubleAC = MakeCheckBox(this, QStringLiteral("cbDoubleAC"), QStringLiteral("Διπλό AC"));
  cbtnBackground = new TColorButton(this);
  cbtnBackground->setObjectName(QStringLiteral("cbtnBackground"));
  cbtnFont = new TColorButton(this);
  cbtnFont->setObjectName(QStringLiteral("cbtnFont"));
  pbSample = new TRoomTypeSample(this);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  auto place = [&](int row, int column, const QString& caption, QWidget* control, int span = 1) {
    PlaceUnderCaption(*grid, row, column, caption, control, span);
  };
  place(0, 0, QStringLiteral("Περιγραφή"), edRoomType, 3);
  place(0, 3, QStringLiteral("Κωδικός"), edRoomShort);
  place(2, 0, QStringLiteral("Αξία"), edRank);
  place(2, 1, roomsCaption, edNumOfRooms);
  place(2, 2, QStringLiteral("Άτομα Ενήλικες"), edPax);
  place(2, 3, QStringLiteral("Άτομα Παιδιά"), edInf);
  place(4, 0, QStringLiteral("Φόντο"), cbtnBackground);
  place(4, 1, QStringLiteral("Αριθμός"), cbtnFont);
  grid->addWidget(cbDoubleAC, 5, 2);
  grid->addWidget(pbSample, 6, 0, 1, 4);

  // The starting colours are set before the signals are connected, so they trigger no redraw; the
  // single ChangeColor at the end of the constructor draws the first sample.
  cbtnBackground->setColorCode(RoomTypeDefaultBackground);
  cbtnFont->setColorCode(RoomTypeDefaultFont);
  Connect(cbtnBackground, &TColorButton::colorCodeChanged, this, [this] { ChangeColor(); });
  Connect(cbtnFont, &TColorButton::colorCodeChanged, this, [this] { ChangeColor(); });
  Connect(edRoomShort, &QLineEdit::textChanged, this, [this] { ChangeColor(); });
  edRoomType->installEventFilter(this);
  edRoomShort->installEventFilter(this);
  ChangeColor();
}

// Starts from a fresh TRoomType, not from the one last given to Show. A field without a control
// here, such as the id, is therefore not carried over from the edited row and has to come from the
// caller.
TRoomType TRoomTypeFields::Read() const {
  TRoomType t;
  t.rank = edRank->value();
  t.double_ac = cbDoubleAC->isChecked();
  t.room_type_name = edRoomType->text();
  t.short_name = edRoomShort->text();
  t.pax = edPax->value();
  t.inf = edInf->value();
  t.num_of_rooms = edNumOfRooms->value();
  t.color_font = int(cbtnFont->colorCode());
  t.color_background = int(cbtnBackground->colorCode());
  return t;
}

void TRoomTypeFields::Show(const TRoomType& t) {
  edRank->setValue(t.rank);
  cbDoubleAC->setChecked(t.double_ac);
  edRoomType->setText(t.room_type_name);
  edRoomShort->setText(t.short_name);
  edPax->setValue(t.pax);
  edInf->setValue(t.inf);
  edNumOfRooms->setValue(t.num_of_rooms);
  cbtnFont->setColorCode(TColor(t.color_font));
  cbtnBackground->setColorCode(TColor(t.color_background));
  // The setters above can redraw the sample midway, for instance with the new code on the old
  // colours, and setText signals nothing when the text is unchanged. This last call makes the
  // sample match all three values in either case.
  ChangeColor();
}

void TRoomTypeFields::ChangeColor() {
  pbSample->setSample(edRoomShort->text(), cbtnFont->colorCode(), cbtnBackground->colorCode());
}

// Leaving the code edit also checks the description, and the focus goes to the description in both
// cases.
void TRoomTypeFields::edRoomTypeExit() {
  if (!RoomTypeNameMissing(edRoomType->text())) return;
  ShowMessage(QStringLiteral("Δέν πρέπει να είναι κενό!"));
  // This runs while the focus is still on its way to another control, which would take it back
  // from a direct setFocus. The zero timer waits for the event loop, and with edRoomType as its
  // context it is dropped if the edit is destroyed first. OtherFocusReason marks the move as the
  // program's own, so that it does not start the check again.
  QTimer::singleShot(0, edRoomType, [e = edRoomType] { e->setFocus(Qt::OtherFocusReason); });
}

bool TRoomTypeFields::eventFilter(QObject* watched, QEvent* event) {
  // Leaving a text edit for another control of the window by the user's own move; a message box
  // or another window taking the focus, or the focus put back after a refusal, is no exit.
  if (event->type() == QEvent::FocusOut && (watched == edRoomType || watched == edRoomShort) && IsUserFocusMove(event))
    edRoomTypeExit();
  // The base class returns false, so the edit still handles its own focus event after the check.
  return QWidget::eventFilter(watched, event);
}
