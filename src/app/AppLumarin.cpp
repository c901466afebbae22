#include "app/AppLumarin.h"

#include "platform/core/Clock.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetCloseWhenBlocked.h"

#include "app/AppDayView.h"
#include "app/AppForms.h"
#include "app/AppMainMenu.h"
#include "bookings/OpenRoomMoves.h"
#include "app/MenuReports.h"
#include "app/dlgAbout.h"
#include "bookings/AppMenuBookings.h"
#include "accounting/AppMenuAccounting.h"
#include "guests/AppMenuGuests.h"
#include "housekeeping/AppMenuGuestServices.h"
#include "housekeeping/AppMenuHousekeeping.h"
#include "common/Common.h"
#include "common/Documents.h"
#include "common/UserSettings.h"
#include "data/Backup.h"
#include "data/Caches.h"
#include "data/RecordIO.h"
#include "data/Restart.h"
#include "data/Series.h"
#include "data/SchemaUpgrade.h"
#include "data/Startup.h"
#include "data/dmLumarin.h"
#include "guests/frmGuestsBirthday.h"
#include "kit/WidgetMenuEntries.h"
#include "kit/WidgetOwnerCheck.h"
#include "kit/dlgPassword.h"
#include "mail/AppMenuMailBooks.h"
#include "mail/AppMenuMailSend.h"
#include "masterdata/AppMenuMasterData.h"
#include "plan/AppMenuPlan.h"
#include "reports/AppMenuReports.h"
#include "masterdata/frmToDoToday.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetModal.h"
#include "platform/ui/WidgetProgramEnd.h"
#include "platform/ui/WidgetScreenFit.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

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
    : TFormMainWindow(parent), qryTourOper(ProgramConnection(), QStringLiteral("SELECT * FROM touroper;")) {
  setObjectName(QStringLiteral("AppLumarin"));
  if (!AppLumarin) AppLumarin = this;
  ClearCacheLists();
  NormalDpi = screen() && qRound(screen()->logicalDotsPerInch()) == 96;
  UpdateCaption();
  setMinimumSize(800, 400);
  resize(MainWidth, MainHeight);
  // The program always closes: its close button also while a box stands over the main window.
  HearCloseWhenBlocked(this);

  DayView = new TAppDayView(this);
  DayView->SetConnection(&ProgramConnection());
  setCentralWidget(DayView);
  CreateMenu();
  EnableMenu(false);
  LoadDocumentPictures();
}

TAppLumarin::~TAppLumarin() {
  if (AppLumarin == this) AppLumarin = nullptr;
}

void TAppLumarin::UpdateCaption() { setWindowTitle(QStringLiteral("Lumarin : ") + ProfileName); }

void TAppLumarin::CreateMenu() {
  // The shell's own entries; the subsystems register theirs.
  auto own = [this](const char* item, void (TAppLumarin::*handler)()) {
    Entries.add(QString::fromLatin1(item), [this, handler](QWidget*) { (this->*handler)(); });
  };
  own("mnBreakingBookingsView", &TAppLumarin::mnBreakingBookingsViewClick);
  own("mnStatisticsBookingsPerHotel", &TAppLumarin::mnStatisticsBookingsPerHotelClick);
  own("mnLogisticsOvernightTaxIncomes", &TAppLumarin::mnLogisticsOvernightTaxIncomesClick);
  own("mnOpenEmailClient", &TAppLumarin::mnOpenEmailClientClick);
  own("mnBackup", &TAppLumarin::mnBackupClick);
  own("mnRestore", &TAppLumarin::mnRestoreClick);
  own("mnDeleteBackupFiles", &TAppLumarin::mnDeleteBackupFilesClick);
  own("mnOpenFolderBackupFiles", &TAppLumarin::mnOpenFolderBackupFilesClick);
  own("mnAbout", &TAppLumarin::mnAboutClick);
  RegisterMasterDataMenu(Entries);
  RegisterBookingsMenu(Entries);
  RegisterPlanMenu(Entries);
  RegisterGuestsMenu(Entries);
  RegisterAccountingMenu(Entries);
  RegisterHousekeepingMenu(Entries);
  RegisterGuestServicesMenu(Entries);
  RegisterReportsMenu(Entries);
  RegisterMailBooksMenu(Entries);
  RegisterMailSendMenu(Entries);
  Entries.addAfter(QStringLiteral("mnFileConnection"), [this] { UpdateCaption(); });

  QMenuBar* bar = menuBar();
  BuildMainMenu(*bar, Entries, this);
  auto action = [bar](const char* name) { return bar->findChild<QAction*>(QString::fromLatin1(name)); };
  auto menu = [bar](const char* name) { return bar->findChild<QMenu*>(QString::fromLatin1(name)); };
  mnQuick = menu("mnQuick");
  mnBreakingBookingsView = action("mnBreakingBookingsView");
  mnStatistics = menu("mnStatistics");
  mnStatisticsBookingsPerHotel = action("mnStatisticsBookingsPerHotel");
  mnLogistics = menu("mnLogistics");
  mnLogisticsOvernightTaxIncomes = action("mnLogisticsOvernightTaxIncomes");
  mnNotes = action("mnNotes");
  mnToDo = action("mnToDo");
  mnEMail = menu("mnEMail");
  mnOpenEmailClient = action("mnOpenEmailClient");
  mnBackup = action("mnBackup");
  mnFile = menu("mnFile");
  mnFileConnection = action("mnFileConnection");
  mnRestore = action("mnRestore");
  mnDeleteBackupFiles = action("mnDeleteBackupFiles");
  mnOpenFolderBackupFiles = action("mnOpenFolderBackupFiles");
  mnAbout = action("mnAbout");
}

void TAppLumarin::EnableMenu(bool startedUp) {
  EnableMainMenu(*menuBar(), Entries, startedUp);
  // Without a completed start-up the day has nothing to show and no connection to show it with.
  DayView->setEnabled(startedUp);
}

void TAppLumarin::EndProgram(int code) {
  ending_ = true;
  Hooks().endProgram(code);
}

// ---- showing -------------------------------------------------------------------------------

void TAppLumarin::FormShow() {
  resize(MainWidth, MainHeight);
  const bool first = ShowCount == 0;
  // Opens centred on the desktop, its title bar at the desktop's top edge, with the focus on
  // "Σήμερα"; shown again, at the top edge where it stands.
  PlaceAtTopOfScreen(this, first);
  // Every close of the window system's window passes the main window's filter first.
  if (windowHandle()) windowHandle()->installEventFilter(this);
  if (first) StartUp();
  if (ending_ || !startedUp_) return;
  if (first)
    if (auto* today = DayView->findChild<QWidget*>(QStringLiteral("btToday"))) today->setFocus(Qt::OtherFocusReason);
  DayView->RefreshGrids();
  DayView->RefreshDay();
  ShowRoomMoves(dmLumarin->qryBreakBookings, true, this);
  if (BirthdayRemind && DueToday(BirthdayNoViewDate)) ShowBirthdays(ProgramConnection(), this);
  if (DueToday(ToDoNoViewDate)) ShowToDoReminders(ProgramConnection(), true, this);
}

bool TAppLumarin::StartUp() {
  ShowCount = 1;
  DbConnection& db = ProgramConnection();
  if (!db.isOpen()) {
    ShowMessage(
        QStringLiteral("Δεν υπάρχει σύνδεση με τη βάση δεδομένων. Επιλέξτε σύνδεση από το μενού "
                       "«Αρχεία» → «Σύνδεση» και ξεκινήστε ξανά το πρόγραμμα."));
    return false;
  }
  try {
    // Before anything reads the database: it is brought to this program's schema, or the start
    // ends here (a newer database, an upgrade refused; the message says why).
    if (!UpgradeSchemaAtStart(db)) return false;
    ReadStartupSettings(db, dmLumarin->qryEMailSMTP);
    DayView->ApplyColors();
    if (ColorsNeverStored()) {
      ResetColorsToDefaults();
      WriteColors(db);
      ShowMessage(ColorResetMessage());
      ending_ = true;
      Hooks().restart();
    }
    if (!Login()) return false;
    FormResize();
    dmLumarin->LoadCountries();
    dmLumarin->LoadRoomTypes();
    LoadOffers(dmLumarin->qryOffers);
    qryTourOper.open();
    DayView->OpenQueries();
    endedLocks_ = ReleaseUserLocks(db, CurrentUserName);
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

void TAppLumarin::FormActivate() {
  if (startedUp_ && !ending_) DayView->RefreshGrids();
}

bool TAppLumarin::CloseRoundRuns() const { return closing_ || ProgramEnding(); }

void TAppLumarin::closeEvent(QCloseEvent* event) {
  // A close asked for again while the windows close (a question of theirs stands, a save or the
  // backup on exit waits), or while a change of connection closes them: the first one goes on.
  if (CloseRoundRuns()) {
    event->ignore();
    return;
  }
  // The menu's backup and restore are part of the end: the close waits for them, as the backup on
  // exit is waited for, and the end follows once they are over (what failed told by then).
  if (job_ != TMenuJob::None) {
    job_ = TMenuJob::EndAsked;
    event->ignore();
    return;
  }
  if (!ending_) {
    const QScopedValueRollback<bool> during(closing_, true);
    if (!CloseOtherWindows(this)) {
      event->ignore();
      return;
    }
    // While the main window still stands, so that the backup's window stands over it. Without a
    // completed start-up the workstation's settings were never read.
    if (startedUp_ && BackupOnExit) Hooks().exitBackup();
  }
  TFormMainWindow::closeEvent(event);
  if (event->isAccepted() && !ending_) EndProgram(0);
}

bool TAppLumarin::eventFilter(QObject* watched, QEvent* event) {
  // Qt takes a close of a window that is inside its own close for done, without asking the
  // window again: the window system's window would go and the program end under the round's
  // question, save or backup. Such a close is refused here, before Qt sees it.
  if (event->type() == QEvent::Close && watched == windowHandle() && CloseRoundRuns()) {
    event->ignore();
    return true;
  }
  return TFormMainWindow::eventFilter(watched, event);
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

void TAppLumarin::FormClose() {
  FreeDocumentPictures();
  ClearCacheLists();
  DayView->CloseQueries();
  qryTourOper.close();
}

// ---- menu ----------------------------------------------------------------------------------

void TAppLumarin::mnBreakingBookingsViewClick() { ShowRoomMoves(dmLumarin->qryBreakBookings, false, this); }

void TAppLumarin::RunMenuJob(const std::function<void()>& job) {
  job_ = TMenuJob::Runs;
  const auto over = qScopeGuard([this] { job_ = TMenuJob::None; });
  job();
  if (job_ != TMenuJob::EndAsked || ending_) return;
  job_ = TMenuJob::None;
  close();
}

void TAppLumarin::mnBackupClick() {
  RunMenuJob([] { RunBackup(); });
}

void TAppLumarin::mnRestoreClick() {
  if (!OwnerCheck(this)) return;
  TRestoreHooks hooks;
  hooks.restart = [this] {
    ending_ = true;
    Hooks().restart();
  };
  RunMenuJob([&hooks] { RunRestore(hooks); });
}

void TAppLumarin::mnDeleteBackupFilesClick() {
  if (OwnerCheck(this)) DeleteBackupFiles(UserBackupSettings());
}

void TAppLumarin::mnOpenFolderBackupFilesClick() { OpenBackupFolders(UserBackupSettings()); }

void TAppLumarin::mnStatisticsBookingsPerHotelClick() {
  ShowMessage(BookingsPerHotelReport(ProgramConnection(), DayView->ShownDate().year()));
}

void TAppLumarin::mnLogisticsOvernightTaxIncomesClick() {
  ShowMessage(OvernightTaxIncomesReport(ProgramConnection(), Today().year()));
}

void TAppLumarin::mnOpenEmailClientClick() {
  // With no program set the entry would do nothing at all: the user is told where to set one.
  if (EmailClient.isEmpty()) {
    ShowMessage(
        QStringLiteral("Δεν έχει οριστεί πρόγραμμα email.\nΟρίζεται στα Αρχεία > Παράμετροι > "
                       "Ρυθμίσεις χρήστη (Πρόγραμμα email)."));
    return;
  }
  if (!Dialogs().runAndWait(EmailClient, {}))
    ShowMessage(QStringLiteral("Το πρόγραμμα email «%1» δεν ξεκίνησε.").arg(EmailClient));
}

void TAppLumarin::mnAboutClick() {
  TdlgAbout w(this);
  ShowModal(w);
}

void TAppLumarin::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F12 && event->modifiers().testFlag(Qt::AltModifier) && startedUp_) {
    if (const TMenuHandler* open = Entries.find(QStringLiteral("mnLateCheckout"))) {
      RunShowingErrors([this, open] { (*open)(this); });
      return;
    }
  }
  TFormMainWindow::keyPressEvent(event);
}
