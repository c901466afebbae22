// The files that hold the installation's keys and the database passwords are owner-only at the
// moment their name appears, not only afterwards: whoever opens a file in that moment keeps
// reading it after a later chmod. The set-up tool writes them in a process of its own, into
// which a library is preloaded that reads each new name's mode before the call that made the
// name returns (tests/support/programs/NameWatch.cpp), so no moment goes unseen and nothing
// waits.
#include "common/Installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <iostream>

namespace {

// The names that appeared in folder while the set-up tool ran with args, each with its mode at
// that moment ("Lumarin.install 600").
QStringList NamesAppearing(const QString& folder, const QStringList& args) {
  QTemporaryDir logDir;
  const QString log = logDir.filePath("names.log");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LD_PRELOAD", LUMARIN_NAME_WATCH_LIBRARY);
  env.insert("LUMARIN_NAME_WATCH_DIR", folder);
  env.insert("LUMARIN_NAME_WATCH_LOG", log);
  env.insert("LUMARIN_DB_PASSWORD", QStringLiteral("κωδικός-βάσης"));
  // Under the sanitizers the preloaded library comes before their runtime, which is harmless.
  env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + QStringLiteral(":verify_asan_link_order=0"));
  QProcess setup;
  setup.setProcessEnvironment(env);
  setup.start(LUMARIN_SETUP_PROGRAM, args);
  EXPECT_TRUE(setup.waitForFinished(60000));
  EXPECT_EQ(setup.exitCode(), 0) << setup.readAllStandardError().toStdString();
  QFile f(log);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// A default ACL "u::rwx,g::r-x,o::r-x" on folder: files created there with mode 0666 come out
// 0644 whatever the umask. False where the file system keeps no ACLs.
bool GiveOthersReadByDefault(const QString& folder) {
  struct Entry {
    quint16 tag, perm;
    quint32 id;
  };
  struct {
    quint32 version = 2;
    Entry entries[3] = {{0x01, 7, ~0u}, {0x04, 5, ~0u}, {0x20, 5, ~0u}};  // owner, group, others
  } acl;
  return ::setxattr(QFile::encodeName(folder).constData(), "system.posix_acl_default", &acl, sizeof acl, 0) == 0;
}

}  // namespace

TEST(KeyFiles, AreOwnerOnlyFromTheMomentTheirNameAppears) {
  // The usual mask of a desktop session lets others read new files; the child inherits it.
  const mode_t before = ::umask(022);
  for (const bool acl : {false, true}) {
    QTemporaryDir dir;
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    if (acl && !GiveOthersReadByDefault(folder)) {
      std::cout << "A default ACL cannot be set on " << folder.toStdString() << "; that case is not run.\n";
      continue;
    }
    const QStringList profile = {"profile",   "--dir",      folder,    "--name", "Κεντρικός", "--host",
                                 "127.0.0.1", "--database", "lumarin", "--user", "reception"};
    const struct {
      const char* what;
      QStringList args;
      QString file;
    } steps[] = {
        {"new installation keys", {"install", "--dir", folder}, "Lumarin.install"},
        {"installation keys written again", {"install", "--dir", folder, "--port", "3307"}, "Lumarin.install"},
        {"new connection profiles", profile, "Lumarin.ini"},
        {"connection profiles written again", profile, "Lumarin.ini"},
    };
    for (const auto& s : steps) {
      SCOPED_TRACE(std::string(s.what) + (acl ? ", folder with a default ACL" : ""));
      const QString path = QDir(folder).filePath(s.file);
      // A file left readable by an older version is replaced by an owner-only one.
      if (QFile::exists(path)) ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
      const QStringList seen = NamesAppearing(folder, s.args);
      // The file's own name was seen to appear (straight, or by renaming another file onto it).
      EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const QString& l) { return l.startsWith(s.file + ' '); }))
          << seen.join(", ").toStdString();
      for (const QString& line : seen)
        EXPECT_EQ(line.section(u' ', -1).toUInt(nullptr, 8) & 077, 0u) << line.toStdString();
      struct stat st {};
      ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
  }
  ::umask(before);
}

TEST(KeyFiles, TheInstallationFileWrittenAgainKeepsWhatElseItHolds) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Lumarin.install");
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Keys]\nProfileKey=old\nPasswordKey=7\nSmtpKey=old\n\n[Local]\nNote=σημείωση\n");
  }
  TInstallation keys;
  keys.profileKey = "Ab3#efGh9k";
  keys.passwordKey = 44;
  keys.smtpKey = "smtpsecret";
  keys.databasePort = 3307;
  WriteInstallation(keys, file);
  const TInstallation read = ReadInstallation(file);
  EXPECT_EQ(read.problem, "");
  EXPECT_EQ(read.profileKey, keys.profileKey);
  EXPECT_EQ(read.passwordKey, 44);
  EXPECT_EQ(read.smtpKey, keys.smtpKey);
  EXPECT_EQ(read.databasePort, 3307);
  EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("Local/Note").toString(), QStringLiteral("σημείωση"));
}
