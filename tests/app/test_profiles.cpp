// The connection-profile file: its byte layout, round trips and damaged files.
#include "data/ConnectionProfiles.h"
#include "common/Cipher.h"
#include "common/Installation.h"
#include "data/dmLumarin.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace {
const QByteArray kKey = "Ab3$efGh9k";

// Entries 0, 3 and 9 cover the first, a middle and the last record; the other seven stay at their
// defaults. Entry 3 holds the longest name and server that still survive a round trip, and entry 9
// has an empty password.
TConnectionProfiles sample() {
  TConnectionProfiles p;
  p[0] = {"Ξενοδοχείο Ακρογιάλι", "lumarin", "reception", "p@ss:wörd", "db.hotel.lan"};
  p[3] = {QString(38, QChar(0x03A9)), "b", "c", "d", QString(196, 'h')};  // 76 bytes of Greek
  p[9] = {"Δεύτερο", "lumarin2", "owner", "", "10.0.0.7"};
  return p;
}
}  // namespace

TEST(ConnectionProfiles, TenEmptyEntriesMakeTheDocumentedFile) {
  const QByteArray image = EncodeConnectionProfiles({}, kKey);
  // An ASSERT, because the loop below indexes the image by computed offsets. Ten records of 525
  // bytes make 5250: four fields of 1 + 80 bytes and one of 1 + 200.
  ASSERT_EQ(image.size(), 5250);
  // The same cipher call supplies the expected block, so this test pins where the bytes lie and
  // not what the cipher makes of them.
  const QByteArray emptyBlock = EncryptString("", kKey);
  for (int r = 0; r < 10; ++r)
    for (int offset : {0, 81, 162, 243, 324}) {
      // The server field of record 3, for example, starts at 3 * 525 + 324 = 1899.
      const int at = r * 525 + offset;
      EXPECT_EQ(uchar(image[at]), 8);
      EXPECT_EQ(image.mid(at + 1, 8), emptyBlock);
      const int capacity = offset == 324 ? 200 : 80;
      // After the length byte and the 8-byte block the rest of the field must be zero: 72 bytes in
      // a short field, 192 in the server.
      EXPECT_EQ(image.mid(at + 9, capacity - 8), QByteArray(capacity - 8, '\0'));
    }
}

TEST(ConnectionProfiles, RoundTripByteForByte) {
  const TConnectionProfiles p = sample();
  const QByteArray image = EncodeConnectionProfiles(p, kKey);
  EXPECT_EQ(image.size(), 5250);
  EXPECT_EQ(uchar(image[3 * 525]), 80);         // a 76-byte name fills its field
  // The cast to uchar matters here: where char is signed, a length byte of 200 would compare as
  // -56.
  EXPECT_EQ(uchar(image[3 * 525 + 324]), 200);  // a 196-byte server fills its field
  EXPECT_EQ(DecodeConnectionProfiles(image, kKey), p);
  // Encoding the decoded profiles again must give the same bytes, so loading and saving an
  // unchanged file leaves it unchanged.
  EXPECT_EQ(EncodeConnectionProfiles(DecodeConnectionProfiles(image, kKey), kKey), image);
}

TEST(ConnectionProfiles, TooLongTextsAreCutAtAWholeCharacter) {
  TConnectionProfiles p;
  p[0].ProfileName = QString(39, QChar(0x03A3));  // 78 bytes: one letter too many
  p[0].Server = QString(250, 's');
  const TConnectionProfiles back = DecodeConnectionProfiles(EncodeConnectionProfiles(p, kKey), kKey);
  // A name field has room for 76 bytes of text, so 38 two-byte letters remain of 39; the server
  // keeps 196 one-byte letters of 250.
  EXPECT_EQ(back[0].ProfileName, QString(38, QChar(0x03A3)));
  EXPECT_EQ(back[0].Server, QString(196, 's'));
}

TEST(ConnectionProfiles, ShortDamagedOrMissingFilesReadAsEmptyEntries) {
  const QByteArray image = EncodeConnectionProfiles(sample(), kKey);
  // A file cut inside record 1: record 0 survives, the rest are empty.
  TConnectionProfiles cut = DecodeConnectionProfiles(image.left(600), kKey);
  // 600 bytes are the 525 of record 0 and 75 of record 1, which is less than that record's first
  // field of 81.
  EXPECT_EQ(cut[0], sample()[0]);
  EXPECT_EQ(cut[9], TConnectionProfile{});
  // Another key: lengths decipher to nonsense, which never crashes.
  EXPECT_NO_THROW(DecodeConnectionProfiles(image, "otherkey12"));
  EXPECT_EQ(DecodeConnectionProfiles(QByteArray(), kKey), TConnectionProfiles{});

  QTemporaryDir dir;
  // Loading and saving take only a path: the key comes from the global Installation and the
  // entries from the global ConnectionProfiles, so the key is set before either call.
  Installation.profileKey = kKey;
  LoadConnectionProfiles(dir.filePath("missing.ini"));
  EXPECT_EQ(ConnectionProfiles, TConnectionProfiles{});
  ConnectionProfiles = sample();
  SaveConnectionProfiles(dir.filePath("Lumarin.ini"));
  // Emptied so that the entries compared below can only have come from the file.
  ConnectionProfiles = {};
  LoadConnectionProfiles(dir.filePath("Lumarin.ini"));
  EXPECT_EQ(ConnectionProfiles, sample());
  EXPECT_EQ(QFile(dir.filePath("Lumarin.ini")).size(), 5250);
}

namespace {
// Writes the text as the installation file of dir, replacing what an earlier call left there, and
// returns its path. The QFile closes as the function returns, so a reader finds the whole text.
QString writeInstallFile(const QTemporaryDir& dir, const QByteArray& text) {
  const QString file = dir.filePath("Lumarin.install");
  QFile f(file);
  // EXPECT and not ASSERT: a fatal assertion needs a function that returns void.
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text);
  return file;
}
}  // namespace

TEST(InstallationFile, KeysThatCannotBeReadAreNamedAndNeverUsed) {
  QTemporaryDir dir;
  const QByteArray good = "[Keys]\nProfileKey=Ab3efGh9k#\nPasswordKey=44\nSmtpKey=smtpsecret\n[Database]\nPort=3307\n";
  const TInstallation read = ReadInstallation(writeInstallFile(dir, good));
  EXPECT_TRUE(read.problem.isEmpty()) << read.problem.toStdString();
  EXPECT_EQ(read.profileKey, "Ab3efGh9k#");
  EXPECT_EQ(read.passwordKey, 44);
  EXPECT_EQ(read.smtpKey, "smtpsecret");
  EXPECT_EQ(read.databasePort, 3307);

  // Each case spoils one key of the good text. QByteArray::replace changes the array it is called
  // on, hence the copy of good in every row.
  const struct {
    const char* what;
    QByteArray text;
    const char* named;  // the key the message names
  } cases[] = {
      {"a password key beyond a byte", QByteArray(good).replace("PasswordKey=44", "PasswordKey=300"), "PasswordKey"},
      {"a password key that is no number", QByteArray(good).replace("PasswordKey=44", "PasswordKey=4x"), "PasswordKey"},
      {"no password key", QByteArray(good).replace("PasswordKey=44\n", ""), "PasswordKey"},
      {"a profile key read as a list", QByteArray(good).replace("Ab3efGh9k#", "Ab3,fGh9k#"), "ProfileKey"},
      {"an empty profile key", QByteArray(good).replace("Ab3efGh9k#", ""), "ProfileKey"},
      {"no smtp key", QByteArray(good).replace("SmtpKey=smtpsecret\n", ""), "SmtpKey"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TInstallation s = ReadInstallation(writeInstallFile(dir, c.text));
    EXPECT_TRUE(s.problem.contains(c.named)) << s.problem.toStdString();
    EXPECT_TRUE(s.problem.contains("Lumarin.install")) << s.problem.toStdString();
  }
  // 300 is not read as 44 (300 - 256): the key stays unset.
  EXPECT_EQ(ReadInstallation(writeInstallFile(dir, cases[0].text)).passwordKey, 0);

  // The last case left its file behind; without this the path would not be a missing file.
  QFile::remove(dir.filePath("Lumarin.install"));
  const TInstallation none = ReadInstallation(dir.filePath("Lumarin.install"));
  EXPECT_TRUE(none.profileKey.isEmpty());
  EXPECT_TRUE(none.problem.startsWith("Δεν βρέθηκε το αρχείο εγκατάστασης")) << none.problem.toStdString();
}

TEST(InstallationFile, StartUpTellsWhyInsteadOfAMissingServer) {
  ScriptedDialogs::instance().reset();
  QTemporaryDir dir;
  // A password key of 300 is beyond a byte, so reading sets a problem, which the start-up is
  // expected to show in place of a complaint about the server.
  Installation = ReadInstallation(writeInstallFile(dir, "[Keys]\nProfileKey=Ab3efGh9k#\nPasswordKey=300\nSmtpKey=s\n"));
  ConnectionProfiles = {};
  {
    TdmLumarin dm;
    dm.DataModuleCreate();
    EXPECT_FALSE(dm.UniLumarin.isOpen());
  }
  // An ASSERT, since the next line takes the first message.
  ASSERT_EQ(ScriptedDialogs::instance().messages.size(), 1);
  const QString m = ScriptedDialogs::instance().messages[0];
  EXPECT_TRUE(m.contains("PasswordKey")) << m.toStdString();
  EXPECT_FALSE(m.contains("διακομιστής")) << m.toStdString();
  // The globals outlive this test, so the unusable keys are taken back.
  Installation = {};
}

TEST(InstallationFile, SetupIntoAFolderThatCannotBeWrittenFails) {
  QTemporaryDir dir;
  QFile plain(dir.filePath("plain"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  QStringList folders = {dir.filePath("plain/work")};  // no folder can be made under a file
  const QString readOnly = dir.filePath("read-only");
  ASSERT_TRUE(QDir().mkpath(readOnly));
  QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  // Permission bits do not bind an administrator, so under such an account only the folder beneath
  // a plain file is tried.
  if (!QFileInfo(readOnly).isWritable()) folders << readOnly;  // (the system's administrator writes anyway)
  for (const QString& folder : folders) {
    SCOPED_TRACE(folder.toStdString());
    QProcess setup;
    setup.start(LUMARIN_SETUP_PROGRAM, {"install", "--dir", folder});
    // The exit code and the error text count only once the process has finished; a program that
    // could not be started fails here too.
    ASSERT_TRUE(setup.waitForFinished(60000));
    EXPECT_NE(setup.exitCode(), 0);
    const QString said = QString::fromUtf8(setup.readAllStandardError());
    EXPECT_TRUE(said.contains("Δεν γράφεται το αρχείο εγκατάστασης")) << said.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath("Lumarin.install")));
  }
  QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

namespace {
// Records the mode of every file created in a folder, looked at as soon as it appears.
class CreationWatch {
public:
  // The descriptor and the watch are set up before the thread starts, so the loop reads them
  // without a lock, and a file created once the constructor has returned is already queued as an
  // event.
  explicit CreationWatch(const QString& folder) : folder_(folder.toStdString()) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // IN_MOVED_TO catches a file renamed into place, which raises no IN_CREATE under its final
    // name.
    watching_ = fd_ >= 0 && inotify_add_watch(fd_, folder_.c_str(), IN_CREATE | IN_MOVED_TO) >= 0;
    thread_ = std::thread([this] { loop(); });
  }
  ~CreationWatch() {
    stop_ = true;
    // Joined before the descriptor is closed, as the loop may still be polling it.
    thread_.join();
    ::close(fd_);
  }
  bool watching() const { return watching_; }
  // Waits until the file of that name has been looked at under its name: every file created
  // before it (a temporary file renamed to it) has been looked at too.
  bool waitForFileSeen(const QString& name, int milliseconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The wait gives up the mutex while it sleeps, so the loop can add names; it returns false if
    // the name has not come by the deadline.
    return seenChanged_.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return seen_.contains(name); });
  }
  // Files that others could read at some moment, with the mode seen.
  QStringList readableByOthers() {
    std::lock_guard<std::mutex> lock(mutex_);
    return readable_;
  }

private:
  void loop() {
    // Aligned because the raw bytes are read in place as inotify_event.
    alignas(inotify_event) char buffer[4096];
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The 20 ms limit lets the loop notice stop_ when no event comes, which keeps the
      // destructor's join short.
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      // One read can bring several events; a failed read gives -1 and the loop is skipped.
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        struct stat st {};
        // A temporary file may be gone already (renamed): its final name comes as its own event.
        if (e->len > 0 && ::stat((folder_ + '/' + e->name).c_str(), &st) == 0) {
          std::lock_guard<std::mutex> lock(mutex_);
          // The name and its mode are noted under one lock, so whoever waited for the name also
          // finds the verdict on it.
          seen_ << QString::fromUtf8(e->name);
          // Any bit for group or others counts: 0644 & 077 is 044 and is noted as 644, while 0600
          // gives 0.
          if (st.st_mode & 077)
            readable_ << QStringLiteral("%1 %2").arg(QString::fromUtf8(e->name)).arg(st.st_mode & 0777, 0, 8);
          seenChanged_.notify_all();
        }
        // Events vary in length: len counts the name with its padding, which follows the fixed
        // part.
        at += ssize_t(sizeof(inotify_event) + e->len);
      }
    }
  }
  std::string folder_;
  int fd_ = -1;
  bool watching_ = false;
  // Atomic because the destructor sets it without the mutex while the loop reads it.
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable seenChanged_;
  QStringList seen_;
  QStringList readable_;
  std::thread thread_;
};
}  // namespace

TEST(InstallationFile, FilesWithKeysOrPasswordsAreNeverReadableByOthers) {
  // The usual mask of a desktop session lets others read new files.
  const mode_t before = ::umask(022);
  QTemporaryDir dir;
  TInstallation keys;
  keys.profileKey = kKey;
  keys.passwordKey = 44;
  keys.smtpKey = "smtpsecret";
  const struct {
    const char* what;
    QString file;
    std::function<void()> write;
  } cases[] = {
      {"installation keys", dir.filePath("Lumarin.install"),
       [&] { WriteInstallation(keys, dir.filePath("Lumarin.install")); }},
      {"connection profiles", dir.filePath("Lumarin.ini"),
       [&] {
         Installation.profileKey = kKey;
         ConnectionProfiles = sample();
         SaveConnectionProfiles(dir.filePath("Lumarin.ini"));
       }},
      {"installation keys written by lumarin_setup", dir.filePath("setup/Lumarin.install"),
       [&] {
         // The child process inherits the umask of 022 set above, so it has to restrict its file
         // itself.
         QProcess setup;
         setup.start(LUMARIN_SETUP_PROGRAM, {"install", "--dir", dir.filePath("setup")});
         // A failed ASSERT leaves only this lambda; the checks after the write still run.
         ASSERT_TRUE(setup.waitForFinished(60000));
         EXPECT_EQ(setup.exitCode(), 0) << setup.readAllStandardError().toStdString();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The order matters: the first pass creates the file that the second one opens up to others
    // and writes again.
    for (const bool existing : {false, true}) {
      // An existing file left readable by an older version is replaced by an owner-only one.
      if (existing)
        QFile::setPermissions(
            c.file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
      // Declared outside the block so that the watch and its thread are gone before the result is
      // checked.
      QStringList seen;
      {
        // The folder exists before the watch starts: a watch on a folder not yet there sees nothing.
        QDir().mkpath(QFileInfo(c.file).absolutePath());
        CreationWatch watch(QFileInfo(c.file).absolutePath());
        ASSERT_TRUE(watch.watching());
        c.write();
        // The check below means something only once the watch has seen the write.
        EXPECT_TRUE(watch.waitForFileSeen(QFileInfo(c.file).fileName(), 30000))
            << "the watch never saw the file written, existing: " << existing;
        seen = watch.readableByOthers();
      }
      // This covers the moments during the write; the stat below covers the file as it was left.
      EXPECT_TRUE(seen.isEmpty()) << seen.join(", ").toStdString();
      struct stat st {};
      ASSERT_EQ(::stat(QFile::encodeName(c.file).constData(), &st), 0);
      // The mask drops the file type: 0100600 & 0777 is 0600.
      EXPECT_EQ(st.st_mode & 0777, 0600u) << "existing: " << existing;
    }
  }
  ::umask(before);
  Installation = {};
  ConnectionProfiles = {};
}
