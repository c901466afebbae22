/*
 * Shows the cleaning history of one room as a two-column grid, a date and an action per row. Each
 * showing refills the room list with nothing chosen and leaves just the title row. Choosing a room
 * then reads its history and rebuilds the whole grid from it. The two free functions at the end
 * open this window modally and, apart from it, delete the history after a question.
 */
#include "housekeeping/frmArchive.h"

#include "common/ColorCodes.h"
#include "common/ParamsColors.h"
#include "housekeeping/OpenCleaningHistory.h"
#include "kit/TextGridModel.h"
#include "kit/WidgetControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

TfrmArchive::TfrmArchive(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmArchive"));
  setWindowTitle(QStringLiteral("Ιστορικό"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeLabel(this, {}, QStringLiteral("Δωμάτιο")));
  dblupRooms = MakeComboBox(this, QStringLiteral("dblupRooms"));
  dblupRooms->setMaxVisibleItems(20);
  layout->addWidget(dblupRooms);
  layout->addWidget(MakeLabel(this, {}, QStringLiteral("Ιστορικό καθαρισμάτων")));
  model = new TTextGridModel(this);
  strgrdDates = MakeTextGridView(this, QStringLiteral("strgrdDates"), model, 22);
  strgrdDates->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  strgrdDates->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(strgrdDates, 1);
  resize(260, 520);
  // activated comes from a choice by the user, so refilling the list in FormShow reads no history.
  Connect(dblupRooms, &QComboBox::activated, this, [this] { dblupRoomsSelect(); });
}

void TfrmArchive::FormShow() {
  dblupRooms->clear();
  dblupRooms->addItems(ReadRoomNumbers(db_));
  // Filling an empty combo box selects its first item; -1 undoes that, so no room looks chosen
  // while the grid is still empty.
  dblupRooms->setCurrentIndex(-1);
  ShowHistory({});
}

void TfrmArchive::dblupRoomsSelect() {
  if (dblupRooms->currentIndex() < 0) return;
  const TCleaningHistory history = ReadCleaningHistory(db_, dblupRooms->currentText());
  // A cut history is still shown after the message, with the days that were read.
  if (history.cut) ShowMessage(HistoryTooLongMessage);
  ShowHistory(history);
}

void TfrmArchive::ShowHistory(const TCleaningHistory& history) {
  const QPalette& p = palette();
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  TGridCells cells;
  cells << TGridRow{TGridCell{}, TGridCell{QStringLiteral("Ενέργεια"), Qt::AlignCenter, true,
                                           ColorFromCode(CleanRoomsColor, p), ColorFromCode(CleanRoomsBackgr, p)}};
  // Lines before the first recorded day stay empty; there are none, as the history starts there.
  for (std::size_t i = 0; i < history.actions.size(); ++i) {
    // The row index is the day offset from the first day: with a first day of 30/04, row i = 2 is
    // 02/05.
    const QDate day = history.first.addDays(qint64(i));
    TGridCell date{HistoryDayText(day), right, true, ColorFromCode(CleanDatesColor, p),
                   ColorFromCode(CleanDatesBackgr, p)};
    TGridCell action{HistoryActionText(history.actions[i]), Qt::AlignCenter};
    const TCleaningCellLook look = CleaningCellLook(HistoryCell(history.actions[i]));
    // Plain entries keep the default look; arrivals and departures turn bold on a shared
    // background and differ in text colour alone.
    if (look != TCleaningCellLook::Entry) {
      action.bold = true;
      action.color = ColorFromCode(look == TCleaningCellLook::Arrival ? CleanArrivalColor : CleanDepartureColor, p);
      action.background = ColorFromCode(ArrDepartBackgr, p);
    }
    cells << TGridRow{date, action};
  }
  model->setCells(cells);
  // The widths come after setCells, as a header can size only columns its model already has.
  strgrdDates->setColumnWidth(0, 100);
  strgrdDates->setColumnWidth(1, 100);
}

void ShowCleaningHistory(QWidget* owner, DbConnection& db) {
  TfrmArchive w(db, owner);
  ShowModal(w);
}

void AskDeleteCleaningHistory(DbConnection& db) {
  // Any answer other than Yes leaves the history untouched.
  if (Dialogs().question(DeleteHistoryQuestion, {TMsgButton::Yes, TMsgButton::No}, DeleteHistoryCaption) ==
      TMsgButton::Yes)
    DeleteCleaningHistory(db);
}
