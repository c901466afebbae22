#pragma once
// The main window: the day view of arrivals and departures under the main menu. Closing it
// ends the program, through the close of every other window that stands.
//
// Its first showing runs the program's start-up work (settings, colours, login, caches, the
// user's stale locks); every showing refreshes the day and shows the reminders that fall due.
// The start-up counts as done only when it completed: until then (no connection, a database
// error half-way) the menu offers only the connection window, and the window's close box ends
// the program without a backup.

#include "kit/WidgetMenuEntries.h"
#include "platform/db/DbQuery.h"
#include "kit/WidgetForm.h"

#include <functional>
#include <memory>

class QAction;
class QMenu;
class TAppDayView;
class TEndedLocksSweep;

class TAppLumarin : public TFormMainWindow {
  Q_OBJECT
public:
  // How the program ends or restarts, and the backup on exit; tests replace them so that no
  // process starts and no event loop ends.
  struct THooks {
    std::function<void()> restart;        // a new instance, this one leaves its loop
    std::function<void(int)> endProgram;  // ends at once with the exit code, no close handler
    std::function<void()> exitBackup;     // the backup of the close handler
  };
  static THooks& Hooks();
  // Back to the program's own hooks.
  static void ResetHooks();

  explicit TAppLumarin(QWidget* parent = nullptr);
  ~TAppLumarin() override;

  // "Lumarin : " and the profile in use.
  void UpdateCaption();

  void FormShow() override;
  void FormActivate() override;
  void FormResize();
  void FormClose() override;

  // The start-up completed (settings read, login passed, caches loaded).
  bool StartedUp() const { return startedUp_; }
  // The program was asked to end or restart during the start-up.
  bool Ending() const { return ending_; }

  void mnBreakingBookingsViewClick();
  void mnBackupClick();
  void mnRestoreClick();
  void mnDeleteBackupFilesClick();
  void mnStatisticsBookingsPerHotelClick();
  void mnLogisticsOvernightTaxIncomesClick();
  void mnOpenEmailClientClick();
  void mnAboutClick();
  void mnOpenFolderBackupFilesClick();

  TAppDayView* DayView;
  // The handlers of the main menu, by item name.
  TMenuEntries Entries;
  DbQuery qryTourOper;

  QMenu* mnQuick;
  QAction* mnBreakingBookingsView;
  QAction* mnToDo;
  QAction* mnBackup;
  QMenu* mnFile;
  QAction* mnFileConnection;
  QAction* mnRestore;
  QAction* mnDeleteBackupFiles;
  QMenu* mnStatistics;
  QAction* mnStatisticsBookingsPerHotel;
  QMenu* mnLogistics;
  QAction* mnLogisticsOvernightTaxIncomes;
  QMenu* mnEMail;
  QAction* mnNotes;
  QAction* mnOpenEmailClient;
  QAction* mnAbout;
  QAction* mnOpenFolderBackupFiles;

protected:
  void resizeEvent(QResizeEvent* event) override;
  // A close ends the program through every other open window's own close, topmost first; when
  // one of them stays open, the program stays too. Then the backup on exit, and the end. A close
  // while the menu's backup or restore runs waits for it to be over.
  void closeEvent(QCloseEvent* event) override;
  // Refuses a close of the window system's window while a round of the program's end runs.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Alt+F12 (other modifiers allowed) opens the late check-outs, as the menu's entry does.
  void keyPressEvent(QKeyEvent* event) override;

private:
  void CreateMenu();
  // The start-up block of the first showing; false when it did not complete.
  bool StartUp();
  // False when the program ends here (Cancel or a wrong password).
  bool Login();
  void EnableMenu(bool startedUp);
  void EndProgram(int code);
  // The program's end is under way: the main window's own round (the other windows' close, the
  // backup on exit) or a change of connection closing the windows.
  bool CloseRoundRuns() const;

  int ShowCount = 0;
  bool startedUp_ = false;
  bool ending_ = false;
  // The other windows are being closed for the program's end.
  bool closing_ = false;
  // The menu's backup or restore: none running, one running, or one running with the window's
  // close asked for meanwhile, which the program's end follows once it is over.
  enum class TMenuJob { None, Runs, EndAsked };
  TMenuJob job_ = TMenuJob::None;
  // Runs the menu's backup or restore as part of the program's end; a restore that got through
  // restarts the program (ending_), and no end follows it.
  void RunMenuJob(const std::function<void()>& job);
  // The removal of the rows the user's earlier programs left: it goes on while the window is used.
  std::unique_ptr<TEndedLocksSweep> endedLocks_;
};

extern TAppLumarin* AppLumarin;
