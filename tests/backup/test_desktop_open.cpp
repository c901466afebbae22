// Opening a folder or a file with the desktop's own program, through the screen's dialogs as the
// program uses them, with the real xdg-open: a desktop that cannot open it says so in Greek with
// the path, one that can says nothing. The same tests run once more on a real X screen (Xvfb,
// tests/CMakeLists.txt), where Qt itself would have handed the location to xdg-open and heard
// only that it started.
#include "data/Backup.h"
#include "platform/ui/WidgetScreenDialogs.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The screen's dialogs with their opening of locations as it is; the boxes are only noted.
class ScreenNotingBoxes : public TScreenDialogs {
public:
  QStringList said;
  void message(const QString& text, TMsgKind) override { said << text; }

private:
  ScopedDialogs installed_{*this};
};

// Sets an environment variable for a scope (xdg-open reads them when it starts).
class ScopedEnv {
public:
  ScopedEnv(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name)) {
    old_ = qgetenv(name);
    qputenv(name, value);
  }
  ~ScopedEnv() {
    if (had_) qputenv(name_, old_);
    else qunsetenv(name_);
  }

private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

// Waits, with a deadline, until every xdg-open the dialogs started has ended and been heard.
// xdg-open is a shell script that starts a few dozen programs before it answers: on a machine
// whose processors are all busy that took over 30 s. The wait ends as soon as it has ended, so
// a quiet run is not slowed by the longer deadline.
bool OpenersEnded() {
  QDeadlineTimer deadline(120000);
  while (!deadline.hasExpired()) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (qApp->findChildren<QProcess*>(QStringLiteral("DesktopOpener")).isEmpty()) return true;
  }
  return false;
}

TEST(DesktopOpen, ALocationTheDesktopCannotOpenIsSaidWithItsPath) {
  if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
    GTEST_SKIP() << "xdg-open (Debian's xdg-utils) is not installed";
  QTemporaryDir folder, noHandlers;
  ASSERT_TRUE(folder.isValid() && noHandlers.isValid());
  const QString file = folder.filePath(QStringLiteral("Κρατήσεις.xls"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // A desktop without a file manager or any program for the file: no desktop files, no web
  // browser. xdg-open then answers "no method available" (exit 3); with a browser that opens
  // anything (true), it answers 0.
  const ScopedEnv dataDirs("XDG_DATA_DIRS", noHandlers.path().toUtf8());
  const ScopedEnv dataHome("XDG_DATA_HOME", noHandlers.path().toUtf8());
  const ScopedEnv configHome("XDG_CONFIG_HOME", noHandlers.path().toUtf8());
  const ScopedEnv desktop("XDG_CURRENT_DESKTOP", "");
  const struct {
    const char* what;
    QByteArray browser;
    std::function<void()> open;
    QString said;  // empty: nothing
  } cases[] = {
      {"the backup folder, nothing opens it", "lumarin-no-browser",
       [&] {
         OpenBackupFolders({folder.path(), {}, 1, false});
       },
       QDir::toNativeSeparators(folder.path())},
      {"an exported file, nothing opens it", "lumarin-no-browser", [&] { Dialogs().openLocation(file); },
       QDir::toNativeSeparators(file)},
      {"the backup folder, opened",
       "true",
       [&] {
         OpenBackupFolders({folder.path(), {}, 1, false});
       },
       {}},
  };
  for (const auto& c : cases) {
    const ScopedEnv browser("BROWSER", c.browser);
    ScreenNotingBoxes screen;
    c.open();
    ASSERT_TRUE(OpenersEnded()) << c.what;
    if (c.said.isEmpty()) {
      EXPECT_TRUE(screen.said.isEmpty()) << c.what << ": " << screen.said.join('|').toStdString();
      continue;
    }
    ASSERT_EQ(screen.said.size(), 1) << c.what << ": " << screen.said.join('|').toStdString();
    EXPECT_TRUE(screen.said[0].startsWith(QStringLiteral("Δεν ήταν δυνατό να ανοίξει:\n") + c.said + u'\n'))
        << c.what << ": " << screen.said[0].toStdString();
  }
}

}  // namespace
