#include "app/AppStartCheck.h"

#include "app/AppLumarin.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Help.h"
#include "platform/ui/WidgetModal.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <QTimer>

#include <cstdlib>

namespace {
constexpr int MainWindowDeadlineMs = 60'000;

// Ends at once: whatever is on screen or half done stays as it is, nothing else runs (no
// restart, no backup), and the caller sees a failure.
[[noreturn]] void fail(const QString& what) {
  QTextStream(stderr) << QStringLiteral("Lumarin: ο έλεγχος εκκίνησης απέτυχε: ") << what << Qt::endl;
  std::_Exit(3);
}

class TFailingDialogs : public TDialogs {
public:
  void message(const QString& text, TMsgKind) override { fail(QStringLiteral("μήνυμα «%1»").arg(text)); }
  TMsgButton question(const QString& text, const QList<TMsgButton>&, const QString&) override {
    fail(QStringLiteral("ερώτηση «%1»").arg(text));
  }
  bool input(const QString& caption, const QString& prompt, QString&) override {
    fail(QStringLiteral("εισαγωγή «%1: %2»").arg(caption, prompt));
  }
  QString openFileName(const QString& caption, const QString&, const QString&) override {
    fail(QStringLiteral("επιλογή αρχείου «%1»").arg(caption));
  }
  QString saveFileName(const QString& caption, const QString&, const QString&) override {
    fail(QStringLiteral("αποθήκευση αρχείου «%1»").arg(caption));
  }
  QString directory(const QString& caption, const QString&) override {
    fail(QStringLiteral("επιλογή φακέλου «%1»").arg(caption));
  }
  void openLocation(const QString& location) override { fail(QStringLiteral("άνοιγμα «%1»").arg(location)); }
  void showHelp(const QString& file) override { fail(QStringLiteral("βοήθεια «%1»").arg(file)); }
  bool runAndWait(const QString& program, const QStringList&) override {
    fail(QStringLiteral("εκτέλεση «%1»").arg(program));
  }
};
}  // namespace

bool StartCheckRequested() { return !qEnvironmentVariableIsEmpty("LUMARIN_START_CHECK"); }

void BeginStartCheck() {
  static TFailingDialogs dialogs;
  SetDialogs(&dialogs);
  SetModalHandler([](QDialog& dialog) -> int {
    // After the start-up, the reminders that fall due (room moves, to-do notes) are windows of
    // a normal start: closed as a user would close them. Before it, a window means the start
    // is waiting for a person (the login) and cannot complete by itself.
    if (AppLumarin && AppLumarin->StartedUp()) {
      QTextStream(stdout) << QStringLiteral("Lumarin: κλείνει το παράθυρο «%1».").arg(dialog.windowTitle()) << Qt::endl;
      return QDialog::Rejected;
    }
    fail(QStringLiteral("παράθυρο «%1»").arg(dialog.windowTitle()));
  });
  QTimer::singleShot(MainWindowDeadlineMs,
                     [] { fail(QStringLiteral("το κύριο παράθυρο δεν εμφανίστηκε σε ένα λεπτό")); });
}

void EndStartCheck(const TAppLumarin& main) {
  if (!main.isVisible() || !main.StartedUp() || main.Ending())
    fail(QStringLiteral("το κύριο παράθυρο δεν ολοκλήρωσε την εκκίνηση"));
  bool help = false;
  for (const QString& folder : HelpFolders()) help = help || QDir(folder).exists();
  if (!help)
    fail(QStringLiteral("δεν βρέθηκαν οι σελίδες βοήθειας σε κανέναν από τους φακέλους %1")
             .arg(HelpFolders().join(QStringLiteral(", "))));
  QTextStream(stdout) << QStringLiteral("Lumarin: το κύριο παράθυρο «%1» εμφανίστηκε.").arg(main.windowTitle())
                      << Qt::endl;
  QCoreApplication::exit(0);
}
