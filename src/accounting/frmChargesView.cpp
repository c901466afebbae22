/*
 * Lists the charges of one room or of all rooms with their sum, and deletes a single charge or a
 * whole room's after a question. A change of room, a change of the check box and a deletion all
 * end in ApplyRoomFilter, which reruns qryCharges, reloads the model and the sum and goes to the
 * first row. The room box decides the filter, with index -1 meaning all rooms, and the check box
 * is kept in step with it under signal blockers. SetData has to come before the showing, because
 * FormShow reads the room it stored.
 */
#include "accounting/frmChargesView.h"

#include "accounting/Charges.h"
#include "accounting/OpenCharges.h"
#include "common/NumberFormat.h"
#include "common/SqlConstants.h"
#include "kit/WidgetControls.h"
#include "platform/db/DbTableModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"
#include "kit/WidgetNavigator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Used by the constructor and by resizeEvent, which must agree on the width.
constexpr int FixedWidth = 800;

// Amounts with two decimals and grouping; the day of a charge (the table keeps no time).
class TChargesModel : public DbTableModel {
public:
  using DbTableModel::DbTableModel;

protected:
  // The column numbers are positions in the list the constructor gives to setColumns: 3 is ammount
  // and 4 is charge_date. A change of order there has to be made here too.
  QVariant cellValue(int row, int column) const override {
    if (column == 3)
      return FormatFloat(QStringLiteral("#,##0.00"), Money::fromVariant(query().value(row, fieldColumn(column))));
    if (column == 4) return query().value(row, fieldColumn(column)).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return DbTableModel::cellValue(row, column);
  }
};
}  // namespace

TfrmChargesView::TfrmChargesView(DbConnection& db, QWidget* parent) : TFormDialog(parent), qryCharges(db), db_(db) {
  setObjectName(QStringLiteral("frmChargesView"));
  setWindowTitle(QStringLiteral("Προβολή χρεώσεων"));
  auto* main = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  QMenu* del = bar->addMenu(QStringLiteral("Διαγραφή"));
  mnChargesDeleteRecord = del->addAction(QStringLiteral("Χρέωσης"));
  mnChargesDeleteRecord->setObjectName(QStringLiteral("mnChargesDeleteRecord"));
  mnChargesDeleteRoom = del->addAction(QStringLiteral("Δωματίου"));
  mnChargesDeleteRoom->setObjectName(QStringLiteral("mnChargesDeleteRoom"));
  main->setMenuBar(bar);

  auto* top = new QHBoxLayout;
  top->addWidget(MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("Δωμάτιο")));
  dblcbRoomNumber = MakeComboBox(this, QStringLiteral("dblcbRoomNumber"));
  dblcbRoomNumber->setMinimumWidth(90);
  top->addWidget(dblcbRoomNumber);
  DBNavigator1 = new TNavigator(QStringLiteral("DBNavigator1"), true, this);
  top->addWidget(DBNavigator1);
  top->addWidget(MakeLabel(this, {}, QStringLiteral("Σύνολο")));
  edSummary = new QLineEdit(this);
  edSummary->setObjectName(QStringLiteral("edSummary"));
  edSummary->setReadOnly(true);
  edSummary->setAlignment(Qt::AlignRight);
  edSummary->setMaximumWidth(110);
  top->addWidget(edSummary);
  cbAllRooms = MakeCheckBox(this, QStringLiteral("cbAllRooms"), QStringLiteral("Όλα τα δωμάτια"));
  // Ticked before its signal is connected further down, so no query runs yet; the first load
  // belongs to FormShow.
  cbAllRooms->setChecked(true);
  top->addWidget(cbAllRooms);
  top->addStretch();
  main->addLayout(top);

  DBGrid1 = MakeGridView(this, QStringLiteral("DBGrid1"));
  model_ = new TChargesModel(qryCharges, this);
  model_->setColumns({{QStringLiteral("room_number"), QStringLiteral("Δωμάτιο"), Qt::AlignCenter},
                      {QStringLiteral("guest_name"), QStringLiteral("Όνομα πελάτη")},
                      {QStringLiteral("charge_name"), QStringLiteral("Αιτιολογία χρέωσης")},
                      {QStringLiteral("ammount"), QStringLiteral("Ποσό"), Qt::AlignRight | Qt::AlignVCenter},
                      {QStringLiteral("charge_date"), QStringLiteral("Ημερομηνία")},
                      {QStringLiteral("user_name"), QStringLiteral("Όνομα χρήστη")}});
  DBGrid1->setModel(model_);
  QFont bold = DBGrid1->horizontalHeader()->font();
  bold.setBold(true);
  DBGrid1->horizontalHeader()->setFont(bold);
  DBGrid1->setStyleSheet(QStringLiteral("QHeaderView::section { color: maroon; }"));
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  // No column narrower than its bold title.
  const int widths[] = {70, 190, 220, 80, 100};
  const QFontMetrics titles(bold);
  // Only the first five columns get a width, since the last one stretches. A title 90 pixels wide
  // in a column of 70 makes it 90 + 16 = 106.
  for (int c = 0; c < 5; ++c)
    DBGrid1->setColumnWidth(
        c, std::max(widths[c], titles.horizontalAdvance(model_->headerData(c, Qt::Horizontal).toString()) + 16));
  main->addWidget(DBGrid1);
  DBNavigator1->setView(DBGrid1, [this] { ApplyRoomFilter(); });
  setFixedWidth(FixedWidth);
  resize(FixedWidth, 460);

  Connect(cbAllRooms, &QCheckBox::toggled, this, [this] { cbAllRoomsChange(); });
  // The activated signal comes only from a choice by the user, while toggled also follows a
  // setChecked in code. That is why code that changes the check box blocks its signals.
  Connect(dblcbRoomNumber, &QComboBox::activated, this, [this] { dblcbRoomNumberSelect(); });
  Connect(mnChargesDeleteRecord, &QAction::triggered, this, [this] { mnChargesDeleteRecordClick(); });
  Connect(mnChargesDeleteRoom, &QAction::triggered, this, [this] { mnChargesDeleteRoomClick(); });
}

void TfrmChargesView::SetData(const QString& roomNumber) { roomNumber_ = roomNumber; }

// Offers only rooms whose name_1 holds text; the length test drops empty and null names alike.
void TfrmChargesView::FormShow() {
  DbQuery rooms(db_, QStringLiteral("SELECT room_number FROM rooms WHERE LENGTH( rooms.name_1 ) > 0 ORDER BY ") +
                         SqlRoomOrder + QStringLiteral(";"));
  rooms.open();
  {
    const QSignalBlocker block(dblcbRoomNumber);
    dblcbRoomNumber->clear();
    for (rooms.first(); !rooms.eof(); rooms.next())
      dblcbRoomNumber->addItem(rooms.asText(QStringLiteral("room_number")));
    // Adding the first item to an empty combo box makes it current, so the choice is taken back
    // here. Otherwise the window would open filtered on the first room.
    dblcbRoomNumber->setCurrentIndex(-1);
    if (!roomNumber_.isEmpty()) {
      // An unblocked untick would run cbAllRoomsChange, which picks the first room and runs a
      // query before the wanted room is set.
      const QSignalBlocker blockAll(cbAllRooms);
      cbAllRooms->setChecked(false);
      dblcbRoomNumber->setCurrentIndex(dblcbRoomNumber->findText(roomNumber_));
    }
  }
  ApplyRoomFilter();
}

void TfrmChargesView::FormClose() {
  // The model reads from this query, so it is reloaded after the close to drop the rows it was
  // showing.
  qryCharges.close();
  model_->reload();
}

void TfrmChargesView::resizeEvent(QResizeEvent* e) {
  TFormDialog::resizeEvent(e);
  // The inner resize brings one more resize event, which finds the width right and ends there.
  if (width() != FixedWidth) resize(FixedWidth, height());
}

// The room box wins over the check box: with the box ticked and room 12 picked, the tick is
// removed and only the charges of 12 are read. An empty room text stands for all rooms, in the
// list and in the sum.
void TfrmChargesView::ApplyRoomFilter() {
  const QString room = dblcbRoomNumber->currentIndex() >= 0 ? dblcbRoomNumber->currentText() : QString();
  if (!room.isEmpty() && cbAllRooms->isChecked()) {
    // Without the blocker the untick would reach cbAllRoomsChange, which sets the room box to its
    // first entry and loses the user's pick.
    const QSignalBlocker block(cbAllRooms);
    cbAllRooms->setChecked(false);
  }
  qryCharges.close();
  // The room parameter is set only when a room is chosen, so the one from the previous run is
  // removed first.
  qryCharges.clearParams();
  qryCharges.setSql(ChargesListSql(!room.isEmpty()));
  if (!room.isEmpty()) qryCharges.setText(QStringLiteral("room_number"), room);
  qryCharges.open();
  model_->reload();
  edSummary->setText([&] {
    const auto total = ChargesTotal(db_, room);
    // When there is no total the field stays empty instead of showing 0.00.
    return total ? FormatFloat(QStringLiteral("0.00"), *total) : QString();
  }());
  TNavigator::SelectRow(DBGrid1, 0);
}

void TfrmChargesView::cbAllRoomsChange() {
  {
    const QSignalBlocker block(dblcbRoomNumber);
    // Ticking clears the room; unticking goes to the first room, or to none when the list is
    // empty.
    dblcbRoomNumber->setCurrentIndex(cbAllRooms->isChecked() || dblcbRoomNumber->count() == 0 ? -1 : 0);
  }
  ApplyRoomFilter();
}

void TfrmChargesView::dblcbRoomNumberSelect() { ApplyRoomFilter(); }

// Gives -1 when no row is current or when the index lies outside the query's records, and both
// deletions then stop without a question.
int TfrmChargesView::currentRow() const {
  const int row = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1;
  return row >= 0 && row < qryCharges.recordCount() ? row : -1;
}

void TfrmChargesView::mnChargesDeleteRecordClick() {
  const int row = currentRow();
  if (row < 0) return;
  // Moves the query to the grid's row, because the fields below are read from the query's own
  // position.
  qryCharges.seek(row);
  const Money amount = qryCharges.asMoney(QStringLiteral("ammount"));
  if (Dialogs().question(QStringLiteral("Το ποσό : ") + FormatFloat(QStringLiteral("0.00"), amount) +
                             QStringLiteral("€ θα διαγραφή.\n\rΘέλετε να συνεχίσω;"),
                         {TMsgButton::Yes, TMsgButton::No}, QStringLiteral("Διαγραφή χρέωσης")) != TMsgButton::Yes)
    return;
  DeleteCharge(db_, int(qryCharges.asInt(QStringLiteral("charge_id"))));
  ApplyRoomFilter();
}

void TfrmChargesView::mnChargesDeleteRoomClick() {
  const int row = currentRow();
  if (row < 0) return;
  qryCharges.seek(row);
  // The room comes from the selected row and not from the room box, so this also works while all
  // rooms are listed.
  const QString room = qryCharges.asText(QStringLiteral("room_number"));
  if (Dialogs().question(
          QStringLiteral("Οι χρεώσεις του δωματίου ") + room + QStringLiteral(" θα διαγραφούν.\n\rΘέλετε να συνεχίσω;"),
          {TMsgButton::Yes, TMsgButton::No}, QStringLiteral("Διαγραφή χρεώσεων")) != TMsgButton::Yes)
    return;
  DeleteRoomCharges(db_, room);
  ApplyRoomFilter();
}

// The window lives on the stack, so it and its query are gone once ShowModal returns.
void OpenChargesView(QWidget* owner, DbConnection& db, const QString& roomNumber) {
  TfrmChargesView w(db, owner);
  w.SetData(roomNumber);
  ShowModal(w);
}
