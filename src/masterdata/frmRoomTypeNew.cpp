#include "masterdata/frmRoomTypeNew.h"

#include "platform/ui/ErrorGuard.h"

#include "data/Locks.h"
#include "data/RecordIO.h"
#include "masterdata/RoomTypes.h"
#include "masterdata/WidgetRoomTypeFields.h"
#include "masterdata/dlgRoomTypesColors.h"
#include "kit/WidgetControls.h"
#include "platform/ui/Dialogs.h"

#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmRoomTypeNew::TfrmRoomTypeNew(DbConnection& db, QWidget* parent)
    : TFormDialog(parent), qryRoomType(db, RoomTypesEditSql) {
  setObjectName(QStringLiteral("frmRoomTypeNew"));
  setWindowTitle(QStringLiteral("Νέος τυπος δωματίων"));
  auto* layout = new QVBoxLayout(this);
  Fields = new TRoomTypeFields(QStringLiteral("Αριθμός Δωματίων"), this);
  layout->addWidget(Fields);
  btInsert = MakeButton(this, QStringLiteral("btInsert"), QStringLiteral("Εισαγωγή"));
  layout->addWidget(btInsert, 0, Qt::AlignRight);
  Connect(btInsert, &QPushButton::clicked, this, [this] { btInsertClick(); });
  Legend = new TdlgRoomTypesColors(this);
}

void TfrmRoomTypeNew::FormShow() {
  try {
    qryRoomType.open();
  } catch (const DbError& e) {
    ShowMessage(e.text());
  }
  Fields->ChangeColor();
  ShowLegendBeside(*Legend, *this);
  Fields->edNumOfRooms->setFocus();
}

void TfrmRoomTypeNew::btInsertClick() {
  TRoomType type = Fields->Read();
  int row = 0;
  try {
    // A type whose store was told in doubt is that row once it is known to be there: what she
    // typed since goes into it.
    row = inDoubt_.Row(qryRoomType.connection(), ShowMessage);
    if (row) type.room_type_id = row;
    WriteUnderLock(qryRoomType.connection(), {TRecordLock::General()},
                   [&] { WriteRoomType(qryRoomType, row ? 1 : 0, type); });
  } catch (const DbError& e) {
    inDoubt_.Keep(e, row ? row : int(qryRoomType.lastInsertId()));
    ShowMessage(e.text());
    return;
  }
  inDoubt_.Forget();
  ShowMessage(QStringLiteral("Η εγγραφή καταχωρήθηκε!"));
  // Ready for the next type: every field back to its default but the worth.
  TRoomType next = DefaultRoomType();
  next.rank = Fields->edRank->value();
  Fields->Show(next);
}

void TfrmRoomTypeNew::FormClose() {
  qryRoomType.close();
  Legend->hide();
}
