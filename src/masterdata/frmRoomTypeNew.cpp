/*
 * Enters new room types one after another through a query that stays open while the window does.
 * Each click builds a record from the fields and sends it through StoreNewOnce, which works with
 * inDoubt_ to remember a store whose outcome is unknown. That same state is consulted in done, so
 * the window cannot close past it unnoticed.
 */
#include "masterdata/frmRoomTypeNew.h"

#include "data/RecordTable.h"
#include "kit/WidgetDoubtWayOut.h"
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
  // A type whose store was told in doubt is that row once it is known to be there: what she
  // typed since goes into it.
  bool over = false;
  try {
    over = StoreNewOnce(
        qryRoomType, inDoubt_, QStringLiteral("room_types"), QStringLiteral("room_type_id"),
        [&](int mode, int row) {
          // A nonzero mode names a row that already exists. Its id goes into the record, so the
          // write updates that row and adds no second one.
          if (mode) type.room_type_id = row;
          WriteUnderLock(qryRoomType.connection(), {TRecordLock::General()},
                         [&] { WriteRoomType(qryRoomType, mode, type); });
        },
        ShowMessage);
  } catch (const DbError& e) {
    ShowMessage(e.text());
    // Leaves before the fields are reset, so the typed values remain for another try.
    return;
  }
  if (!over) ShowMessage(QStringLiteral("Η εγγραφή καταχωρήθηκε!"));
  // Ready for the next type: every field back to its default but the worth.
  TRoomType next = DefaultRoomType();
  // The rank is carried over: after a type entered with rank 3, the next one starts with rank 3
  // and defaults elsewhere.
  next.rank = Fields->edRank->value();
  Fields->Show(next);
}

void TfrmRoomTypeNew::FormClose() {
  qryRoomType.close();
  Legend->hide();
}

void TfrmRoomTypeNew::done(int result) {
  // An empty result keeps the window open. Otherwise the window closes with the code DoubtWayOut
  // returned, which need not be the one passed in.
  if (const auto out = DoubtWayOut(qryRoomType.connection(), inDoubt_, result)) TFormDialog::done(*out);
}
