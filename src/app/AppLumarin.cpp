#include "app/AppLumarin.h"

#include "app/MenuReports.h"
#include "app/dlgAbout.h"

#include "app/AppDayView.h"
#include "app/AppForms.h"
#include "app/AppReminders.h"
#include "kit/WidgetOwnerCheck.h"
#include "data/Backup.h"
#include "data/Caches.h"
#include "data/RecordIO.h"
#include "data/Restart.h"
#include "data/Series.h"
#include "data/Startup.h"
#include "data/dmLumarin.h"
#include "common/Common.h"
#include "common/Documents.h"
#include "common/UserSettings.h"
#include "guests/frmGuestsBirthday.h"
#include "kit/dlgPassword.h"
#include "masterdata/frmDatabaseParams.h"
#include "masterdata/frmToDoToday.h"
#include "masterdata/frmToDoViewAll.h"
#include "data/Locks.h"
#include "masterdata/DlgBookingsPlanColors.h"
#include "masterdata/dlgFoodVAT.h"
#include "masterdata/dlgLumarinColors.h"
#include "masterdata/dlgParameters.h"
#include "masterdata/dlgParametersUser.h"
#include "masterdata/frmBarUsers.h"
#include "masterdata/frmBookingStatusColors.h"
#include "masterdata/frmFoodPrices.h"
#include "masterdata/frmNotes.h"
#include "masterdata/frmRates.h"
#include "masterdata/frmRatesSaizonCopy.h"
#include "masterdata/frmRatesSaizonDelete.h"
#include "masterdata/frmRatesSetDelete.h"
#include "masterdata/frmRatesSetName.h"
#include "masterdata/frmRatesSetNew.h"
#include "masterdata/frmRatesDiscount.h"
#include "masterdata/frmRatesShow.h"
#include "masterdata/frmRoomTypeModify.h"
#include "masterdata/frmRoomTypeNew.h"
#include "masterdata/frmRoomsModify.h"
#include "masterdata/frmRoomsNew.h"
#include "masterdata/frmSaizons.h"
#include "masterdata/frmTourOperModify.h"
#include "masterdata/frmTourOperNew.h"
#include "masterdata/frmTourOperSetOrder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetModal.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>

TAppLumarin* AppLumarin = nullptr;

namespace {
constexpr int MainWidth = 1600;
constexpr int MainHeight = 600;
constexpr int MinimumMainWidth = 1300;

TAppLumarin::THooks ProgramHooks() {
  return {RestartProgram, [](int code) { QCoreApplication::exit(code); }, RunExitBackup};
}
}  // namespace

TAppLumarin::THooks& TAppLumarin::Hooks() {
  static THooks hooks = ProgramHooks();
  return hooks;
}

void TAppLumarin::ResetHooks() { Hooks() = ProgramHooks(); }

TAppLumarin::TAppLumarin(QWidget* parent)
    : QMainWindow(parent), qryTourOper(dmLumarin->UniLumarin, QStringLiteral("SELECT * FROM touroper;")) {
  setObjectName(QStringLiteral("AppLumarin"));
  if (!AppLumarin) AppLumarin = this;
  ClearCacheLists();
  NormalDpi = screen() && qRound(screen()->logicalDotsPerInch()) == 96;
  UpdateCaption();
  setMinimumSize(800, 400);
  resize(MainWidth, MainHeight);

  DayView = new TAppDayView(this);
  DayView->SetConnection(&dmLumarin->UniLumarin);
  setCentralWidget(DayView);
  CreateMenu();
  EnableMenu(false);
  LoadDocumentPictures();
  // The rates view opens the discount sheet on the program's connection.
  RegisterRatesDiscountOpener(dmLumarin->UniLumarin);
}

TAppLumarin::~TAppLumarin() {
  if (AppLumarin == this) AppLumarin = nullptr;
}

void TAppLumarin::UpdateCaption() { setWindowTitle(QStringLiteral("Lumarin : ") + ProfileName); }

namespace {
// Modal: a new instance owned by the main window, shown modally and freed afterwards.
template <class TWindow>
void ShowNewModal(QWidget* owner) {
  TWindow w(dmLumarin->UniLumarin, owner);
  ShowModal(w);
}

// Locked: the owner check (unless the entry asks none), then the general lock for as long as
// the editor is open; afterwards every lock goes, as the general lock's release does.
void RunLocked(QWidget* owner, bool ownerCheck, const std::function<void()>& editor) {
  if (ownerCheck && !OwnerCheck(owner)) return;
  TRecordLocks locks(dmLumarin->UniLumarin, CurrentUserName);
  if (!locks.LockAll()) return;
  struct Release {
    TRecordLocks& locks;
    ~Release() {
      try {
        locks.UnlockAll();
      } catch (...) {
      }
    }
  } release{locks};
  editor();
}

template <class TWindow>
void ShowLocked(QWidget* owner, bool ownerCheck = true) {
  RunLocked(owner, ownerCheck, [owner] { ShowNewModal<TWindow>(owner); });
}

template <class TWindow>
void ShowOwnerModal(QWidget* owner) {
  if (OwnerCheck(owner)) ShowNewModal<TWindow>(owner);
}
}  // namespace

void TAppLumarin::CreateMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("mnLumarin"));
  auto item = [this](QAction* a, const char* name, void (TAppLumarin::*handler)()) {
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return a;
  };

  mnQuick = bar->addMenu(QStringLiteral("Γρήγορα"));
  mnQuick->setObjectName(QStringLiteral("mnQuick"));
  mnBreakingBookingsView = item(mnQuick->addAction(QStringLiteral("Προβολή σπασμένων κρατήσεων")),
                                "mnBreakingBookingsView", &TAppLumarin::mnBreakingBookingsViewClick);

  mnStatistics = bar->addMenu(QStringLiteral("Στατιστικά"));
  mnStatistics->setObjectName(QStringLiteral("mnStatistics"));
  mnStatisticsBookingsPerHotel =
      item(mnStatistics->addAction(QStringLiteral("Κρατήσεις ανά ξενοδοχείο")), "mnStatisticsBookingsPerHotel",
           &TAppLumarin::mnStatisticsBookingsPerHotelClick);
  mnLogistics = bar->addMenu(QStringLiteral("Λογιστικά"));
  mnLogistics->setObjectName(QStringLiteral("mnLogistics"));
  mnLogisticsOvernightTaxIncomes =
      item(mnLogistics->addAction(QStringLiteral("Έσοδα περιβαλλοντικού τέλους")), "mnLogisticsOvernightTaxIncomes",
           &TAppLumarin::mnLogisticsOvernightTaxIncomesClick);

  // Entries whose whole work is to open a window.
  auto entry = [this](QMenu* menu, const QString& caption, const char* name, std::function<void()> run) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, std::move(run));
    return a;
  };
  auto submenu = [](QMenu* menu, const QString& caption, const char* name) {
    QMenu* m = menu->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    return m;
  };

  mnNotes = bar->addAction(QStringLiteral("Σημειώσεις"));
  mnNotes->setObjectName(QStringLiteral("mnNotes"));
  connect(mnNotes, &QAction::triggered, this, [] {
    frmNotes->show();
    frmNotes->raise();
    frmNotes->activateWindow();
  });
  mnToDo = item(bar->addAction(QStringLiteral("Να κάνω")), "mnToDo", &TAppLumarin::mnToDoClick);
  mnEMail = bar->addMenu(QStringLiteral("Mails"));
  mnEMail->setObjectName(QStringLiteral("mnEMail"));
  mnOpenEmailClient = item(mnEMail->addAction(QStringLiteral("Πρόγραμμα email")), "mnOpenEmailClient",
                           &TAppLumarin::mnOpenEmailClientClick);
  mnBackup = item(bar->addAction(QStringLiteral("Α.Ασφαλείας")), "mnBackup", &TAppLumarin::mnBackupClick);

  mnFile = bar->addMenu(QStringLiteral("Αρχεία"));
  mnFile->setObjectName(QStringLiteral("mnFile"));
  mnFileConnection =
      item(mnFile->addAction(QStringLiteral("Σύνδεση")), "mnFileConnection", &TAppLumarin::mnFileConnectionClick);
  mnFile->addSeparator()->setObjectName(QStringLiteral("MenuItem2"));
  QMenu* rooms = submenu(mnFile, QStringLiteral("Δωμάτια"), "mnRoomsManage");
  QMenu* roomsData = submenu(rooms, QStringLiteral("Δωμάτια"), "mnRoomsData");
  entry(roomsData, QStringLiteral("Νέο"), "mnRoomsDataNew", [this] { ShowLocked<TfrmRoomsNew>(this); });
  entry(roomsData, QStringLiteral("Αλλαγή"), "mnRoomsDataModify", [this] { ShowLocked<TfrmRoomsModify>(this); });
  QMenu* roomTypes = submenu(rooms, QStringLiteral("Τύποι Δωματίων"), "mnRoomsTypes");
  entry(roomTypes, QStringLiteral("Νέος"), "mnRoomsTypesNew", [this] {
    ShowLocked<TfrmRoomTypeNew>(this);
    dmLumarin->LoadRoomTypes();
  });
  entry(roomTypes, QStringLiteral("Αλλαγή"), "mnRoomsTypesModify", [this] {
    ShowLocked<TfrmRoomTypeModify>(this);
    dmLumarin->LoadRoomTypes();
  });
  QMenu* tourOpers = submenu(mnFile, QStringLiteral("Πράκτορες"), "mnTourOperators");
  entry(tourOpers, QStringLiteral("Νέος"), "mnTourOperNew", [this] { ShowLocked<TfrmTourOperNew>(this); });
  entry(tourOpers, QStringLiteral("Αλλαγή"), "mnTourOperModify", [this] { ShowLocked<TfrmTourOperModify>(this); });
  entry(tourOpers, QStringLiteral("Ταξινόμιση πρακτόρων"), "mnTourOperSerOrder",
        [this] { ShowLocked<TfrmTourOperSetOrder>(this, false); });
  QMenu* rates = submenu(mnFile, QStringLiteral("Τιμές δωματίων"), "mnRoomRates");
  entry(rates, QStringLiteral("Προβολή τιμών"), "mnRoomRatesShow", [this] { ShowNewModal<TfrmRatesShow>(this); });
  entry(rates, QStringLiteral("Έκπτωση τιμών"), "mnRoomRatesDiscount",
        [this] { ShowNewModal<TfrmRatesDiscount>(this); });
  entry(rates, QStringLiteral("Αλλαγή τιμών"), "mnRoomRatesChange", [this] { ShowLocked<TfrmRates>(this); });
  entry(rates, QStringLiteral("Αντιγραφή σαιζόν"), "mnRoomRatesSaizonCopy",
        [this] { ShowOwnerModal<TfrmRatesSaizonCopy>(this); });
  entry(rates, QStringLiteral("Διαγραφή σαιζόν"), "mnRoomRatesSaizonDelete",
        [this] { ShowOwnerModal<TfrmRatesSaizonDelete>(this); });
  rates->addSeparator()->setObjectName(QStringLiteral("MenuItem3"));
  entry(rates, QStringLiteral("Νέο σετ τιμών"), "mnRoomRatesSetNew", [this] { ShowOwnerModal<TfrmRatesSetNew>(this); });
  entry(rates, QStringLiteral("Αλλαγή ονόματος"), "mnRoomRatesSetName",
        [this] { ShowOwnerModal<TfrmRatesSetName>(this); });
  entry(rates, QStringLiteral("Διαγραφή σετ τιμών"), "mnRoomRatesSetDelete",
        [this] { ShowOwnerModal<TfrmRatesSetDelete>(this); });
  entry(mnFile, QStringLiteral("Περίοδοι"), "mnSaizons", [this] { ShowLocked<TfrmSaizons>(this); });
  QMenu* food = submenu(mnFile, QStringLiteral("Διατροφή"), "mnFood");
  entry(food, QStringLiteral("Τιμές"), "mnFoodPrices", [this] { ShowLocked<TfrmFoodPrices>(this); });
  entry(food, QStringLiteral("Σπάσιμο τιμής χρέωσης"), "mnFoodSplit", [this] { ShowOwnerModal<TdlgFoodVAT>(this); });
  QMenu* params = submenu(mnFile, QStringLiteral("Παράμετροι"), "mnParameters");
  entry(params, QStringLiteral("Προγράμματος"), "mnParametersProgram",
        [this] { ShowOwnerModal<TdlgParameters>(this); });
  entry(params, QStringLiteral("Ρυθμίσεις χρήστη"), "mnParametersUser",
        [this] { ShowOwnerModal<TdlgParametersUser>(this); });
  entry(params, QStringLiteral("Χρήστες μπάρ"), "mnBarUsers", [this] { ShowOwnerModal<TfrmBarUsers>(this); });
  QMenu* colors = submenu(params, QStringLiteral("Χρώματα"), "MenuItem8");
  entry(colors, QStringLiteral("Lumarin"), "mnColorsLumarin", [this] { ShowNewModal<TdlgLumarinColors>(this); });
  entry(colors, QStringLiteral("Πλάνου"), "mnColorsPlan", [this] { ShowNewModal<TDlgBookingsPlanColors>(this); });
  entry(colors, QStringLiteral("Κατάστασης κρατήσεων"), "mnColorsBookingStatus",
        [this] { ShowNewModal<TfrmBookingStatusColors>(this); });
  mnFile->addSeparator()->setObjectName(QStringLiteral("MenuItem1"));
  mnRestore = item(mnFile->addAction(QStringLiteral("Επαναφορά βάσης δεδομένων")), "mnRestore",
                   &TAppLumarin::mnRestoreClick);
  mnDeleteBackupFiles = item(mnFile->addAction(QStringLiteral("Διαγραφή αρχείων ασφαλείας")), "mnDeleteBackupFiles",
                             &TAppLumarin::mnDeleteBackupFilesClick);
  mnOpenFolderBackupFiles =
      item(mnFile->addAction(QStringLiteral("Άνοιγμα φακέλου αρχείων ασφαλείας")), "mnOpenFolderBackupFiles",
           &TAppLumarin::mnOpenFolderBackupFilesClick);
  mnFile->addSeparator()->setObjectName(QStringLiteral("MenuItem7"));
  mnAbout = item(mnFile->addAction(QStringLiteral("Πληροφορίες προγράμματος...")), "mnAbout", &TAppLumarin::mnAboutClick);
}

// Until the start-up completed only the connection window can work.
void TAppLumarin::EnableMenu(bool startedUp) {
  for (QAction* a : {mnQuick->menuAction(), mnStatistics->menuAction(), mnLogistics->menuAction(), mnNotes, mnToDo,
                     mnEMail->menuAction(), mnBackup, mnRestore, mnDeleteBackupFiles, mnOpenFolderBackupFiles})
    a->setEnabled(startedUp);
  // Every entry of "Αρχεία" but the connection needs the database.
  for (QAction* a : mnFile->actions())
    if (a != mnFileConnection && a != mnAbout && !a->isSeparator()) a->setEnabled(startedUp);
}

void TAppLumarin::EndProgram(int code) {
  ending_ = true;
  Hooks().endProgram(code);
}

// ---- showing -------------------------------------------------------------------------------

void TAppLumarin::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TAppLumarin::FormShow() {
  resize(MainWidth, MainHeight);
  move(x(), 0);
  if (ShowCount == 0) StartUp();
  if (ending_ || !startedUp_) return;
  DayView->RefreshGrids();
  DayView->RefreshDay();
  ShowRoomMoves(dmLumarin->qryBreakBookings, true, this);
  if (BirthdayRemind && DueToday(BirthdayNoViewDate)) ShowBirthdays(dmLumarin->UniLumarin, this);
  if (DueToday(ToDoNoViewDate)) ShowToDoReminders(dmLumarin->UniLumarin, true, this);
}

bool TAppLumarin::StartUp() {
  ShowCount = 1;
  DbConnection& db = dmLumarin->UniLumarin;
  if (!db.isOpen()) {
    ShowMessage(QStringLiteral("Δεν υπάρχει σύνδεση με τη βάση δεδομένων. Επιλέξτε σύνδεση από το μενού "
                               "«Αρχεία» → «Σύνδεση» και ξεκινήστε ξανά το πρόγραμμα."));
    return false;
  }
  try {
    ReadStartupSettings(db, dmLumarin->qryEMailSMTP);
    DayView->ApplyColors();
    if (ColorsNeverStored()) {
      ResetColorsToDefaults();
      WriteColors(db);
      ShowMessage(ColorResetMessage());
      ending_ = true;
      Hooks().restart();
    }
    OverbookTourOper = OverbookTourOperFromData();
    if (!Login()) return false;
    FormResize();
    dmLumarin->LoadCountries();
    dmLumarin->LoadRoomTypes();
    LoadOffers(dmLumarin->qryOffers);
    qryTourOper.open();
    DayView->OpenQueries();
    ReleaseUserLocks(db, CurrentUserName);
  } catch (const std::exception& e) {
    ShowMessage(QStringLiteral("Η εκκίνηση του προγράμματος δεν ολοκληρώθηκε:\n") + QString::fromUtf8(e.what()));
    return false;
  }
  startedUp_ = true;
  EnableMenu(true);
  return true;
}

bool TAppLumarin::Login() {
  IsOwner = false;
  if (!LoginNeeded()) return true;
  QString typed;
  {
    TdlgPassword dlg(this);
    if (ShowModal(dlg) != QDialog::Accepted) {
      EndProgram(0);
      return false;
    }
    dlg.GetData(typed);
  }
  const TLoginVerdict verdict = CheckLogin(typed);
  if (verdict == TLoginVerdict::Invalid) {
    ShowMessage(QStringLiteral("Άκυρος κωδικός!"));
    EndProgram(0);
    return false;
  }
  IsOwner = verdict == TLoginVerdict::Owner;
  return true;
}

void TAppLumarin::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TAppLumarin::FormActivate() {
  if (startedUp_ && !ending_) DayView->RefreshGrids();
}

void TAppLumarin::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

void TAppLumarin::FormResize() {
  if (width() < MinimumMainWidth) resize(MinimumMainWidth, height());
  const int hundreds = width() / 100;
  DayView->SetHalfWidths(hundreds * 57, hundreds * 43);
}

void TAppLumarin::closeEvent(QCloseEvent* event) {
  FormClose();
  QMainWindow::closeEvent(event);
}

void TAppLumarin::FormClose() {
  FreeDocumentPictures();
  ClearCacheLists();
  DayView->CloseQueries();
  qryTourOper.close();
  // Without a completed start-up the workstation's settings were never read.
  if (startedUp_ && BackupOnExit) Hooks().exitBackup();
}

// ---- menu ----------------------------------------------------------------------------------

void TAppLumarin::mnBreakingBookingsViewClick() { ShowRoomMoves(dmLumarin->qryBreakBookings, false, this); }

void TAppLumarin::mnToDoClick() {
  TfrmToDoViewAll w(dmLumarin->UniLumarin, this);
  ShowModal(w);
}

void TAppLumarin::mnBackupClick() { RunBackup(); }

void TAppLumarin::mnFileConnectionClick() {
  {
    TfrmDatabaseParams w(this);
    ShowModal(w);
  }
  UpdateCaption();
}

void TAppLumarin::mnRestoreClick() {
  if (OwnerCheck(this)) RunRestore();
}

void TAppLumarin::mnDeleteBackupFilesClick() {
  if (OwnerCheck(this)) DeleteBackupFiles(UserBackupSettings());
}

void TAppLumarin::mnOpenFolderBackupFilesClick() { OpenBackupFolders(UserBackupSettings()); }

void TAppLumarin::mnStatisticsBookingsPerHotelClick() {
  ShowMessage(BookingsPerHotelReport(dmLumarin->UniLumarin, DayView->ShownDate().year()));
}

void TAppLumarin::mnLogisticsOvernightTaxIncomesClick() {
  ShowMessage(OvernightTaxIncomesReport(dmLumarin->UniLumarin, QDate::currentDate().year()));
}

void TAppLumarin::mnOpenEmailClientClick() {
  if (EmailClient.isEmpty()) return;
  if (!Dialogs().runAndWait(EmailClient, {}))
    ShowMessage(QStringLiteral("Το πρόγραμμα email «%1» δεν ξεκίνησε.").arg(EmailClient));
}

void TAppLumarin::mnAboutClick() {
  TdlgAbout w(this);
  ShowModal(w);
}
