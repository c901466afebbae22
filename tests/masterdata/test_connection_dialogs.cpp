// The connection window keeps the ten profiles in the file; the password dialog trims.
#include "data/ConnectionProfiles.h"
#include "common/Installation.h"
#include "kit/dlgPassword.h"
#include "masterdata/frmDatabaseParams.h"
#include "support/ScriptedDialogs.h"
#include "kit/WidgetTextEdit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Drives the connection window through its widgets and checks what reaches the profile file, then
// checks the password dialog on its own. For each window test the fixture enters a temporary
// directory, fills slots 0 and 3 and saves them, so a test starts from a known file. Clicks run
// against scripted dialogs, which supply queued answers and record the messages, and
// fileContents() then reads the file back. The profiles, the installation data, the dialog script
// and the current directory are shared by the whole process, so these tests cannot run side by
// side in one process.
class ConnectionWindow : public ::testing::Test {
protected:
  void SetUp() override {
    ScriptedDialogs::instance().reset();
    previous_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    // Set before the save below, because saving is refused when there is no installation key.
    Installation.profileKey = "Kx9#mnbvcq";
    ConnectionProfiles = {};
    ConnectionProfiles[0] = {"A", "db_a", "user_a", "pw_a", "host-a"};
    ConnectionProfiles[3] = {"B", "db_b", "user_b", "pw_b", "host-b"};
    SaveConnectionProfiles();
  }
  void TearDown() override {
    // Leaves the temporary directory before dir_ is destroyed, as some platforms cannot remove a
    // current directory.
    QDir::setCurrent(previous_);
    ConnectionProfiles = {};
  }
  // What the next start reads.
  TConnectionProfiles fileContents() {
    // Loading overwrites the global profiles, so they are set aside and put back; a test can then
    // compare memory with the file.
    const TConnectionProfiles kept = ConnectionProfiles;
    LoadConnectionProfiles();
    const TConnectionProfiles read = ConnectionProfiles;
    ConnectionProfiles = kept;
    return read;
  }
  QTemporaryDir dir_;
  QString previous_;
};

// «Σύνδεση» swaps the chosen profile into slot 0 and ends the program once every other window
// closed; a window kept open (typed work she went back to) keeps the program, and the profiles
// and their file stay as they were.
TEST_F(ConnectionWindow, ConnectSwapsTheChosenProfileIntoSlotZeroAndEndsOnlyWhenTheWindowsClose) {
  // The refused close runs first because it changes nothing: the second pass still finds A in slot
  // 0 and B in slot 3. In the other order the swap would already be in the file.
  for (const bool windowsClose : {false, true}) {
    SCOPED_TRACE(windowsClose ? "the windows close" : "a window stays");
    ScriptedDialogs::instance().reset();
    TfrmDatabaseParams w;
    w.show();
    bool ended = false;
    w.closeOthers = [&] { return windowsClose; };
    w.terminate = [&] { ended = true; };
    EXPECT_EQ(w.cbxHotels->count(), 10);
    w.cbxHotels->setCurrentIndex(3);
    // No list is popped up here that could close, so its handler is called directly to fill the
    // fields.
    w.cbxHotelsCloseUp();
    EXPECT_EQ(w.edServer->text(), "host-b");
    w.btnConnect->click();
    EXPECT_EQ(ended, windowsClose);
    EXPECT_EQ(ScriptedDialogs::instance().messages,
              windowsClose ? QStringList({"Νέα σύνδεση!\nΠαρακαλώ επανεκινήστε το πρόγραμμα"}) : QStringList());
    const TConnectionProfiles f = fileContents();
    EXPECT_EQ(f[0].ProfileName, windowsClose ? "B" : "A");
    EXPECT_EQ(f[3].ProfileName, windowsClose ? "A" : "B");
    // The password is checked besides the name to show that the record moves whole: after the swap
    // slot 3 holds A with pw_a.
    EXPECT_EQ(f[3].Password, windowsClose ? "pw_a" : "pw_b");
    EXPECT_EQ(ConnectionProfiles, f);
  }
}

TEST_F(ConnectionWindow, ConnectingToAnEmptyEntryDoesNothing) {
  TfrmDatabaseParams w;
  w.show();
  bool ended = false;
  w.terminate = [&] { ended = true; };
  // SetUp fills only slots 0 and 3, so entry 5 is empty.
  w.cbxHotels->setCurrentIndex(5);
  w.btnConnect->click();
  EXPECT_FALSE(ended);
  EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty());
}

TEST_F(ConnectionWindow, SaveNeedsTheFieldsAndStoresTrimmedTexts) {
  TfrmDatabaseParams w;
  w.show();
  w.cbxHotels->setCurrentIndex(7);
  w.cbxHotelsCloseUp();
  w.edHotel->setText("  Νέο  ");
  w.edDatabase->setText("db_c");
  // The one field left empty, so it alone accounts for the refusal.
  w.edUserName->setText("");
  w.edServer->setText("host-c");
  w.btnSaveDatabases->click();
  EXPECT_EQ(ScriptedDialogs::instance().messages.last(), "Τα πεδία δέν πρέπει να είναι άδεια!");
  EXPECT_EQ(fileContents()[7], TConnectionProfile{});

  // Entry and fields are all set again, so this attempt does not depend on what the refusal left
  // in the window.
  w.cbxHotels->setCurrentIndex(7);
  w.edHotel->setText("  Νέο  ");
  w.edDatabase->setText("db_c");
  w.edUserName->setText("user_c");
  w.edPassword->setText("");  // an empty password is allowed
  w.edServer->setText("host-c");
  w.btnSaveDatabases->click();
  EXPECT_EQ(ScriptedDialogs::instance().messages.last(), "Επιτυχής ενημέρωση!");
  EXPECT_EQ(fileContents()[7], (TConnectionProfile{"Νέο", "db_c", "user_c", "", "host-c"}));
  EXPECT_EQ(w.cbxHotels->currentIndex(), 0);  // the window shows entry 0 again
  EXPECT_EQ(w.cbxHotels->itemText(7), "Νέο");
}

// Only «Ναι» deletes: «Όχι», and the question closed without an answer, go back.
TEST_F(ConnectionWindow, DeleteGoesOnOnlyWithYes) {
  TfrmDatabaseParams w;
  w.show();
  for (TMsgButton back : {TMsgButton::No, TMsgButton::Cancel}) {
    w.cbxHotels->setCurrentIndex(3);
    // Queued before the click, since the question is asked and answered while click() runs.
    ScriptedDialogs::instance().answers.enqueue(back);
    w.btnDelete->click();
    EXPECT_EQ(fileContents()[3].ProfileName, "B");
    // The question is titled with the database name, db_b, not the profile name B.
    EXPECT_EQ(ScriptedDialogs::instance().titles.last(), "db_b");
  }

  w.cbxHotels->setCurrentIndex(3);
  ScriptedDialogs::instance().answers.enqueue(TMsgButton::Yes);
  w.btnDelete->click();
  EXPECT_EQ(fileContents()[3], TConnectionProfile{});
  EXPECT_EQ(ScriptedDialogs::instance().messages.last(), "Επιτυχής διαγραφή!");
  EXPECT_EQ(w.edHotel->text(), "A");
}

TEST_F(ConnectionWindow, APasswordKeepsItsBlanksAndTheFileItsOwnerOnly) {
  // SetUp has already written the file; removing it makes the save create a new one, whose
  // permissions are checked below.
  QFile::remove(ProfileFileName());
  TfrmDatabaseParams w;
  w.show();
  w.cbxHotels->setCurrentIndex(3);
  w.cbxHotelsCloseUp();
  w.edPassword->setText("  two words ");
  w.btnSaveDatabases->click();
  EXPECT_EQ(ScriptedDialogs::instance().messages.last(), "Επιτυχής ενημέρωση!");
  EXPECT_EQ(fileContents()[3].Password, "  two words ");
  // A new file holds database passwords: nobody but its owner may read it.
  EXPECT_EQ(QFile::permissions(ProfileFileName()) &
                (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
            QFileDevice::Permissions());
}

TEST_F(ConnectionWindow, WithoutAnInstallationKeyNothingIsSavedAndTheReasonIsSaid) {
  // Raw bytes are kept, so even a rewrite holding the same profiles would show if its bytes
  // differed.
  const QByteArray before = [] {
    QFile f(ProfileFileName());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  Installation = ReadInstallation(dir_.filePath("Lumarin.install"));  // there is none
  TfrmDatabaseParams w;
  w.cbxHotels->setCurrentIndex(3);
  w.cbxHotelsCloseUp();
  w.edPassword->setText("new secret");
  w.btnSaveDatabases->click();
  const QString m = ScriptedDialogs::instance().messages.last();
  EXPECT_TRUE(m.startsWith("Τα προφίλ σύνδεσης δεν αποθηκεύτηκαν")) << m.toStdString();
  EXPECT_TRUE(m.contains("Lumarin.install")) << m.toStdString();
  QFile f(ProfileFileName());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
  // The global outlives the test, so it is left empty for the next one.
  Installation = {};
}

TEST(PasswordDialog, ReturnsTheTypedTextTrimmedAndTakesTenCharacters) {
  TdlgPassword d;
  EXPECT_EQ(d.edPassword->echoMode(), QLineEdit::Password);
  EXPECT_EQ(d.edPassword->maxLength(), 10);
  QString out;
  d.edPassword->setText("   ");
  d.GetData(out);
  EXPECT_EQ(out, "");
  // Seven letters and two blanks make nine characters, within the limit of ten, so only the
  // trimming shortens the text.
  d.edPassword->setText(" Μυστικό ");
  d.GetData(out);
  EXPECT_EQ(out, "Μυστικό");
}
