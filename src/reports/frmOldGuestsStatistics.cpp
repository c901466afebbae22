/*
 * Takes a year, a hotel and a number of beds, counts the former guests' stays and appends the
 * report as text to a memo that can be saved. The beds figure is a proposal: ShowBeds counts it
 * again whenever the hotel or the official tick changes, and the user may overtype it before
 * calculating. Official mirrors the tick box and has to be set before ShowBeds, which passes it
 * on. The form is kept between showings, so FormShow refreshes some controls and leaves the memo
 * and the chosen hotel alone.
 */
#include "reports/frmOldGuestsStatistics.h"

#include "common/ParamsHotel.h"
#include "data/Caches.h"
#include "data/RecordIO.h"
#include "data/Startup.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetMenuEntries.h"
#include "platform/core/Clock.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"
#include "reports/OldGuestsStatistics.h"
#include "reports/OpenOldGuestsStatistics.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmOldGuestsStatistics::TfrmOldGuestsStatistics(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmOldGuestsStatistics"));
  setWindowTitle(QStringLiteral("Στατιστικά"));
  resize(640, 640);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* menu = new QMenuBar(this);
  QMenu* mnStatistics = menu->addMenu(QStringLiteral("Αναφορά"));
  mnStatistics->setObjectName(QStringLiteral("mnStatistics"));
  mnFileNewReport = AddMenuAction(mnStatistics, QStringLiteral("mnFileNewReport"), QStringLiteral("Νέα Αναφορά"), this,
                                  [this] { mnFileNewReportClick(); });
  mnFileSaveReport = AddMenuAction(mnStatistics, QStringLiteral("mnFileSaveReport"), QStringLiteral("Σώσιμο Αναφοράς"),
                                   this, [this] { mnFileSaveReportClick(); });
  layout->setMenuBar(menu);

  auto* grid = new QGridLayout;
  grid->setContentsMargins(8, 8, 8, 4);
  spnYear = MakeSpinEdit(this, QStringLiteral("spnYear"), 1990, 2100, Today().year());
  cbxHotelName = MakeComboBox(this, QStringLiteral("cbxHotelName"));
  cbxHotelName->setMinimumWidth(220);
  edBeds = MakeSpinEdit(this, QStringLiteral("edBeds"), 1, 1000, 1);
  chkOfficial = MakeCheckBox(this, QStringLiteral("chkOfficial"), QStringLiteral("ΕΛΣΤΑΤ"));
  // Ticked before its signal is connected further down; otherwise the beds would be counted while
  // the hotel list is still empty.
  chkOfficial->setChecked(true);
  btnCalc = MakeButton(this, QStringLiteral("btnCalc"), QStringLiteral("Υπολογισμός"));
  PlaceUnderCaption(*grid, 0, 0, QStringLiteral("Χρόνος"), spnYear);
  PlaceUnderCaption(*grid, 0, 1, QStringLiteral("Ξενοδοχείο"), cbxHotelName);
  PlaceUnderCaption(*grid, 0, 2, QStringLiteral("Κρεββάτια"), edBeds);
  grid->addWidget(chkOfficial, 1, 3);
  grid->addWidget(btnCalc, 1, 4);
  grid->setColumnStretch(5, 1);
  layout->addLayout(grid);
  memStatistics = MakeMemo(this, QStringLiteral("memStatistics"), true);
  layout->addWidget(memStatistics, 1);

  Connect(btnCalc, &QPushButton::clicked, this, [this] { btnCalcClick(); });
  Connect(cbxHotelName, &QComboBox::activated, this, [this] { cbxHotelNameSelect(); });
  Connect(chkOfficial, &QCheckBox::toggled, this, [this] { chkOfficialChange(); });
}

void TfrmOldGuestsStatistics::ShowBeds() {
  DbQuery qryRooms(db_, RoomsListSql);
  // Index 0, 1 or 2 becomes hotel number 1, 2 or 3, where 3 stands for both hotels. The beds box
  // holds 1 to 1000, so a count of 0 appears as 1.
  edBeds->setValue(CountBeds(qryRooms, cbxHotelName->currentIndex() + 1, Official));
}

void TfrmOldGuestsStatistics::FormShow() {
  if (IsOwner) {
    chkOfficial->setChecked(true);
    chkOfficial->hide();
  }
  // Ticking a box that is already ticked emits no signal, so the member is brought in line here
  // instead of relying on chkOfficialChange.
  Official = chkOfficial->isChecked();
  spnYear->setValue(Today().year());
  // Filled at the first showing only; later showings would otherwise add the three names again and
  // lose the chosen hotel.
  if (cbxHotelName->count() == 0) {
    cbxHotelName->addItems({Hotel1Data[1], Hotel2Data[1], QStringLiteral("Και τα δύο ξενοδοχεία")});
    cbxHotelName->setCurrentIndex(0);
  }
  // Has to follow the filling of the list, since it takes the hotel number from the current index.
  ShowBeds();
  btnCalc->setFocus();
}

void TfrmOldGuestsStatistics::cbxHotelNameSelect() {
  // Both hotels together make no return: the authority takes one establishment at a time.
  if (cbxHotelName->currentIndex() == 2) {
    // Taking the tick away also runs chkOfficialChange, which updates Official. The box stays
    // unticked when a single hotel is chosen again; it only becomes available.
    chkOfficial->setChecked(false);
    chkOfficial->setEnabled(false);
  } else {
    chkOfficial->setEnabled(true);
  }
  // Still needed after the branch: if the tick did not change, no signal has counted the beds for
  // the new hotel.
  ShowBeds();
}

void TfrmOldGuestsStatistics::chkOfficialChange() {
  Official = chkOfficial->isChecked();
  ShowBeds();
}

void TfrmOldGuestsStatistics::btnCalcClick() {
  TStatisticsRequest request;
  request.Year = spnYear->value();
  request.Hotel = cbxHotelName->currentIndex() + 1;
  // Read before ShowBeds can overwrite the box. With 80 typed and 95 counted, the box turns to 95
  // for a moment, the report uses 80, and 80 is put back at the end of the branch.
  request.Beds = edBeds->value();
  request.Official = chkOfficial->isChecked();
  if (request.Official) {
    ShowBeds();  // RoomBeds of the chosen hotel, as the beds figure was counted
    // RoomBeds is filled from index 1 and ends at the first empty room number or at MaxRoomBeds.
    // If a room number occurs twice, its first entry counts.
    for (int i = 1; i <= MaxRoomBeds && !RoomBeds[i].RoomNumber.isEmpty(); ++i)
      if (!request.OfficialBeds.contains(RoomBeds[i].RoomNumber))
        request.OfficialBeds.insert(RoomBeds[i].RoomNumber, RoomBeds[i].Beds);
    edBeds->setValue(request.Beds);
  }
  const TOldGuestStatistics stats = CountOldGuests(ReadOldGuestStays(db_, request.Year), request);
  for (const QString& line : StatisticsReportLines(stats, request.Beds)) memStatistics->appendPlainText(line);
  // The return is built from the same counted figures as the report above it, so the two cannot
  // disagree.
  if (chkOfficial->isChecked())
    for (const QString& line : StatisticsReturnLines(stats, ReadNations(db_))) memStatistics->appendPlainText(line);
  // The report is already in the memo at this point; the message only names the rooms concerned
  // and holds nothing back.
  if (!stats.UnreadableRooms.isEmpty())
    ShowMessage(QStringLiteral("Δωμάτια με αριθμό που δεν είναι ακέραιος (μετρήθηκαν στο ξενοδοχείο της "
                               "εγγραφής τους): ") +
                stats.UnreadableRooms.join(QStringLiteral(", ")));
}

void TfrmOldGuestsStatistics::mnFileNewReportClick() { memStatistics->clear(); }

QStringList TfrmOldGuestsStatistics::Lines() const {
  const QString text = memStatistics->toPlainText();
  // Splitting an empty text would give a list with one empty line, so an empty memo is answered
  // with an empty list.
  return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void TfrmOldGuestsStatistics::mnFileSaveReportClick() {
  const QString folder = SaveFolder.isEmpty() ? QDir::currentPath() : SaveFolder;
  // The name is made from the hotel and year selected at the time of saving, while the memo may
  // hold several calculations.
  const QString path = StatisticsFilePath(folder, cbxHotelName->currentText(), spnYear->value());
  SaveStatisticsLines(Lines(), path);
  ShowMessage(QStringLiteral("ΟΚ! Αρχείο: ") + path);
}

void ShowOldGuestsStatistics(DbConnection& db, QWidget* owner) { ShowModal(Kept<TfrmOldGuestsStatistics>(owner, db)); }
