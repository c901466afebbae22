// The address books: the CSV reader as a table of lines and of refused files, the import into
// the book shown, and the window's new contact, cell change, move and delete.
#include "common/UserSettings.h"
#include "kit/WidgetNavigator.h"
#include "kit/WidgetRadioGroup.h"
#include "mail/EMailsBook.h"
#include "mail/dlgMoveToBook.h"
#include "mail/dlgNewContact.h"
#include "mail/frmEMailsBook.h"
#include "platform/ui/WidgetModal.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/Race.h"
#include "support/TypeKeys.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Keeps the reader's own order, so comparing with a list checks the sorting as well as the
// contents.
QStringList Entries(const TEMailsCsv& csv) {
  QStringList out;
  for (const TEMail& e : csv.entries) out << e.Name + u'|' + e.Email;
  return out;
}

// The name is taken from the third column and the address from the fifth. This line is not counted
// as a contact: in the test of lines left out, its "E-mail" does not appear among the wrong
// addresses.
const char* const Header = "Τίτλος,Όνομα,Πλήρες όνομα,Εταιρεία,E-mail,Τηλέφωνο\n";

TEST(EMailsCsv, LinesGiveNameAndAddress) {
  struct Case {
    const char* what;
    const char* lines;  // after the header
    QStringList expected;
  };
  const Case cases[] = {
      {"only the header", "", {}},
      {"the third and fifth fields", "κ,Νίκος,Νίκος Παπάς,ΑΕ,nikos@x.gr,210\n", {"Νίκος Παπάς|nikos@x.gr"}},
      {"the last field of a line counts like the others", "κ,Ν,Νίκος,ΑΕ,nikos@x.gr\nκ,Ν,Άννα\n", {"Νίκος|nikos@x.gr"}},
      {"an address that is none", "κ,Ν,Α,ΑΕ,not-an-email,\nκ,Ν,Β,ΑΕ,Β <b@x.gr>\n", {}},
      {"an empty name", "κ,Ν,,ΑΕ,nikos@x.gr,\n", {"|nikos@x.gr"}},
      {"blank addresses are no addresses", "κ,Ν,Α,ΑΕ,   ,\nκ,Ν,Β,ΑΕ,,\n", {}},
      {"blanks of an address are kept", "κ,Ν,Α,ΑΕ, a@x.gr,\n", {"Α| a@x.gr"}},
      {"quoted fields hold commas and doubled quotes",
       "\"κ\",\"Ν\",\"Παπάς, Γιώργος\",\"Η \"\"Εταιρεία\"\"\",\"g@x.gr\",\n",
       {"Παπάς, Γιώργος|g@x.gr"}},
      {"a quote inside a field is a character", "κ,Ν,O\"Neil,ΑΕ,o@x.gr,\n", {"O\"Neil|o@x.gr"}},
      {"an unclosed quote runs to the end of the line", "κ,Ν,\"Άκλειστο,ΑΕ,u@x.gr,\n", {}},
      {"the last line of one address stays",
       "κ,Ν,Πρώτος,ΑΕ,same@x.gr,\nκ,Ν,Άλλος,ΑΕ,other@x.gr,\nκ,Ν,Δεύτερος,ΑΕ,same@x.gr,\n",
       {"Άλλος|other@x.gr", "Δεύτερος|same@x.gr"}},
      {"sorted in byte order",
       "κ,Ν,β,ΑΕ,b@x.gr,\nκ,Ν,Ζ,ΑΕ,Z@x.gr,\nκ,Ν,α,ΑΕ,a@x.gr,\n",
       {"Ζ|Z@x.gr", "α|a@x.gr", "β|b@x.gr"}},
      {"CR LF line ends and no end of line at the end",
       "κ,Ν,Α,ΑΕ,a@x.gr,\r\nκ,Ν,Β,ΑΕ,b@x.gr,",
       {"Α|a@x.gr", "Β|b@x.gr"}},
  };
  for (const Case& c : cases) {
    const TEMailsCsv csv = ParseEMailsCsv(QByteArray(Header) + c.lines);
    EXPECT_EQ(csv.error, "") << c.what;
    EXPECT_EQ(Entries(csv), c.expected) << c.what;
  }
  EXPECT_EQ(ParseEMailsCsv("").entries.size(), 0);
  // An address longer than its column is no address (cut, it would be a wrong one).
  EXPECT_EQ(Entries(ParseEMailsCsv(QByteArray(Header) + "κ,Ν,Α,ΑΕ," + QByteArray(251, 'a') + "@x.gr,\n")),
            QStringList());
  // An empty field keeps its place and a comma inside quotes does not split, so this line gives
  // four fields. Dropping the empty one would shift the columns that the name and address are
  // taken from.
  EXPECT_EQ(SplitCsvLine("α,,\"β,γ\",δ"), QStringList({"α", "", "β,γ", "δ"}));
}

// Blanks around an address are accepted but not within it. A dot may not begin, end or double in
// either part, and a part of the domain may not begin or end with a hyphen. Greek letters and a
// domain without a dot pass; a name with the address in angle brackets does not.
TEST(EMailsCsv, WhatIsAnAddress) {
  for (const char* address : {"a@x.gr", "first.last+tag@mail-1.example.com", "o'neil@x.ie", " a@x.gr ",
                              "γιώργος@παράδειγμα.ελ", "root@localhost"})
    EXPECT_TRUE(IsEmailAddress(QString::fromUtf8(address))) << address;
  for (const char* address :
       {"not-an-email", "",          "a@",       "@x.gr",         "a@@x.gr",  "a@b@x.gr",  "a b@x.gr",
        "a@x gr",       "a..b@x.gr", ".a@x.gr",  "a.@x.gr",       "a@x..gr",  "a@.x.gr",   "a@x.gr.",
        "a@-x.gr",      "a@x-.gr",   "<a@x.gr>", "Άννα <a@x.gr>", "a@x_y.gr", "\"a\"@x.gr"})
    EXPECT_FALSE(IsEmailAddress(QString::fromUtf8(address))) << address;
}

// The reader counts every line it leaves out, by reason, for the import's message.
TEST(EMailsCsv, LinesLeftOutAreCountedByReason) {
  // Β has an empty address and Γ stops before the fifth field, which makes two without an address;
  // δ@ and not-an-email make two wrong ones. Ζ repeats the address of Α and replaces it, so one
  // entry remains and one line counts as repeated.
  const TEMailsCsv csv = ParseEMailsCsv(QByteArray(Header) +
                                        "κ,Ν,Α,ΑΕ,a@x.gr,\n"
                                        "\n  \r\n"  // blank lines are no lines of contacts
                                        "κ,Ν,Β,ΑΕ,,\n"
                                        "κ,Ν,Γ\n"
                                        "κ,Ν,Δ,ΑΕ,δ@,\n"
                                        "κ,Ν,Ε,ΑΕ,not-an-email\n"
                                        "κ,Ν,Ζ,ΑΕ,a@x.gr,\n");
  EXPECT_EQ(Entries(csv), QStringList({"Ζ|a@x.gr"}));
  EXPECT_EQ(csv.withoutAddress, 2);
  EXPECT_EQ(csv.notAnAddress, 2);
  // The first wrong address is kept, not the last, because the import's message quotes it as its
  // example.
  EXPECT_EQ(csv.firstNotAnAddress, QStringLiteral("δ@"));
  EXPECT_EQ(csv.repeated, 1);
  EXPECT_EQ(csv.beyondLimit, 0);
}

TEST(EMailsCsv, DamagedOrOversizedFilesAreRefusedWithAMessage) {
  struct Case {
    const char* what;
    QByteArray bytes;
    const char* says;
  };
  QByteArray big = QByteArray(Header);
  // The filler alone is as long as the limit, so the header in front of it takes the file just
  // past it.
  big += QByteArray(MaxImportFileBytes, 'x');
  const Case cases[] = {
      {"a NUL byte", QByteArray(Header) + "κ,Ν,Α,ΑΕ,a@x.gr,\n" + QByteArray(3, '\0'), "κειμένου"},
      {"not UTF-8 (Windows Greek)", QByteArray(Header) + "k,n,\xcd\xdf\xea\xef\xf2,c,n@x.gr,\n", "UTF-8"},
      {"larger than the limit", big, "μεγάλο"},
  };
  for (const Case& c : cases) {
    const TEMailsCsv csv = ParseEMailsCsv(c.bytes);
    EXPECT_TRUE(csv.error.startsWith(MsgImportProblem)) << c.what;
    EXPECT_TRUE(csv.error.contains(QString::fromUtf8(c.says))) << c.what << ": " << csv.error.toStdString();
    // A refused file yields nothing at all: the NUL case has a good line before the damaged bytes,
    // and that contact must not come through either.
    EXPECT_TRUE(csv.entries.isEmpty()) << c.what;
  }
}

TEST(EMailsCsv, AtMostTenThousandLinesAreRead) {
  QByteArray bytes = Header;
  for (int i = 0; i < 12000; ++i)
    bytes += QStringLiteral("κ,Ν,Όνομα %1,ΑΕ,a%1@x.gr,\n").arg(i, 5, 10, QChar('0')).toUtf8();
  const TEMailsCsv csv = ParseEMailsCsv(bytes);
  ASSERT_EQ(csv.entries.size(), MaxImportEntries);
  EXPECT_EQ(csv.entries.last().Email, "a09999@x.gr");
  EXPECT_EQ(csv.beyondLimit, 2000);
}

// Gives each test two contacts in the tour operators' book and one in the personal book, with
// Ελένη as the current user. The tests work the window through its widgets, answer its dialogs
// through ScriptedDialogs or a modal handler, and read the table back with book().
class AddressBooks : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    savedUser_ = CurrentUserName;
    CurrentUserName = "Ελένη";
    // The order of these rows matters: CellsTypedInPlace resets the two tour operator contacts by
    // email_id 1 and 3, and the personal one stands between them.
    exec(
        "INSERT INTO emails ( book, name, email, note ) VALUES "
        "( 1, 'Ταξίδια Α', 'in@book.gr', 'σημ.' ), ( 0, 'Φίλος', 'friend@x.gr', '' ), "
        "( 1, 'Ταξίδια Β', 'b@to.gr', '' )");
  }
  void TearDown() override {
    // The handlers set by the tests capture their local variables by reference, so none may
    // outlive its test.
    SetModalHandler({});
    CurrentUserName = savedUser_;
    DbTest::TearDown();
  }
  QStringList book(int b) {
    return QueryRows(*db, QStringLiteral("SELECT name, email, note FROM emails WHERE book = %1 ORDER BY email").arg(b));
  }
  // The item's index is the book's number. activated is emitted by hand because Qt does not send
  // it for a change made in code.
  static void ShowBook(TfrmEMailsBook& w, int b) {
    w.cbxAddressBook->setCurrentIndex(b);
    emit w.cbxAddressBook->activated(b);
  }
  ScriptedDialogs& dialogs() { return ScriptedDialogs::instance(); }
  QString savedUser_;
};

TEST_F(AddressBooks, ImportAddsToTheBookShownWhatItDoesNotHold) {
  QTemporaryDir dir;
  const QString file = dir.filePath("επαφές.csv");
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(Header) +
            "κ,Ν,Παλιό όνομα,ΑΕ,new@to.gr,\n"
            "κ,Ν,Ήδη εδώ,ΑΕ,in@book.gr,\n"
            "κ,Ν,Από τον προσωπικό,ΑΕ,friend@x.gr,\n"
            "κ,Ν,Χωρίς διεύθυνση,ΑΕ,,\n"
            "κ,Ν,Νέο όνομα,ΑΕ,new@to.gr,\n"
            "κ,Ν,Λάθος,ΑΕ,not-an-email,\n"
            "κ,Ν,Τελευταίο πεδίο,ΑΕ,last@to.gr");
  }
  TfrmEMailsBook w(*db);
  w.show();
  ShowBook(w, abTourOperators);
  EXPECT_EQ(w.lbRecords->text(), "2");
  dialogs().files.enqueue(file);
  w.mnImportEMails->trigger();
  EXPECT_EQ(dialogs().messages,
            QStringList({"Προστέθηκαν 3 επαφές.\n"
                         "Παραλείφθηκαν 4 γραμμές:\n"
                         "- 1 χωρίς διεύθυνση email\n"
                         "- 1 με λάθος διεύθυνση email (π.χ. «not-an-email»)\n"
                         "- 1 με διεύθυνση που υπάρχει ήδη στον κατάλογο\n"
                         "- 1 με διεύθυνση που επαναλαμβάνεται πιο κάτω στο αρχείο (μένει η τελευταία)"}));
  EXPECT_EQ(book(abTourOperators),
            QStringList({"Ταξίδια Β|b@to.gr|", "Από τον προσωπικό|friend@x.gr|", "Ταξίδια Α|in@book.gr|σημ.",
                         "Τελευταίο πεδίο|last@to.gr|", "Νέο όνομα|new@to.gr|"}));
  EXPECT_EQ(w.lbRecords->text(), "5");
  EXPECT_EQ(book(abPersonal), QStringList({"Φίλος|friend@x.gr|"}));

  // The same file again adds nothing, and says so; a cancelled choice and a file that cannot be
  // read add nothing either.
  dialogs().messages.clear();
  // Now the four addresses that the reader keeps are all in the book. With the line without an
  // address, the wrong one and the repeated one they make the seven left out.
  dialogs().files.enqueue(file);
  w.mnImportEMails->trigger();
  ASSERT_EQ(dialogs().messages.size(), 1);
  EXPECT_TRUE(dialogs().messages[0].startsWith("Δεν προστέθηκε καμία επαφή.\nΠαραλείφθηκαν 7 γραμμές:"))
      << dialogs().messages[0].toStdString();
  dialogs().messages.clear();
  // An empty name stands for a cancelled choice and must bring no message, so the single message
  // expected below belongs to the missing file.
  dialogs().files.enqueue("");
  w.mnImportEMails->trigger();
  dialogs().files.enqueue(dir.filePath("λείπει.csv"));
  w.mnImportEMails->trigger();
  EXPECT_EQ(dialogs().messages, QStringList({MsgImportProblem}));
  EXPECT_EQ(book(abTourOperators).size(), 5);
}

TEST_F(AddressBooks, ANewContactNeedsAnAddressNotStandingInAnyBook) {
  TfrmEMailsBook w(*db);
  w.show();
  ShowBook(w, abVip);
  QStringList shownBook;
  // The handler plays the user while the window waits for its dialog, and the result it returns is
  // what the dialog ended with. The cast to a reference throws if a different dialog is opened.
  SetModalHandler([&](QDialog& d) {
    auto& c = dynamic_cast<TdlgNewContact&>(d);
    c.show();
    shownBook << c.lbCatalog->text();
    c.edName->setText("  Κυρία Σμιθ ");
    c.btOK->click();  // no address
    c.edEmail->setText("friend@x.gr");
    c.btOK->click();  // stands in the personal book
    // Two refusals have passed by now, and the dialog must still be open with its text, so that
    // the third OK can succeed after only the address is corrected.
    EXPECT_FALSE(c.result() == QDialog::Accepted);
    EXPECT_EQ(c.edName->text(), "  Κυρία Σμιθ ");  // nothing typed is lost
    c.edEmail->setText(" smith@vip.com ");
    c.edNote->setText("σουίτα");
    c.btOK->click();
    return c.result();
  });
  w.mnNewEmail->trigger();
  EXPECT_EQ(shownBook, QStringList({"VIP"}));
  EXPECT_EQ(dialogs().messages, QStringList({MsgAddressMissing, MsgAddressExists}));
  // Name and address are stored without the blanks typed around them.
  EXPECT_EQ(book(abVip), QStringList({"Κυρία Σμιθ|smith@vip.com|σουίτα"}));
  EXPECT_EQ(w.lbRecords->text(), "1");
}

// Two desks adding one new address at the same instant to an empty address book, round after
// round: it is stored once; the desk that comes second is told it is there already (after its
// deadlock with the first, run again) or, when it met the other desk every time it ran, to try
// again; no message carries the server's English.
TEST_F(AddressBooks, TwoDesksAddingOneAddressStoreItOnceAndSpeakGreek) {
  constexpr int Rounds = 40;
  // Both desks run this same function. It returns the message for the user, empty when the contact
  // was stored, and the round's number gives both the same new address.
  const TStation add = [](DbConnection& c, int round) {
    TEMailContact contact;
    contact.name = QStringLiteral("Πράκτορας %1").arg(round);
    contact.email = QStringLiteral("desk%1@to.gr").arg(round);
    return AddContact(c, abTourOperators, contact);
  };
  QStringList stored;  // per round: how many rows hold its address
  auto storedOf = [&](int round) {
    stored << QueryRows(*db, QStringLiteral("SELECT COUNT(*) FROM emails WHERE email = 'desk%1@to.gr'").arg(round));
  };
  // The last function prepares a round before the desks start. It must count the previous round's
  // rows before TRUNCATE removes them, and round 0 has no previous one.
  const TRaceResult r = Race(settings(), Rounds, add, add, [&](int round) {
    if (round > 0) storedOf(round - 1);
    exec("TRUNCATE TABLE emails");  // no row, not even one deleted, stands in the way of two inserts
  });
  // No preparation follows the last round, so its rows are counted here. Without this the list
  // would be one short.
  storedOf(Rounds - 1);
  ASSERT_EQ(r.first.size(), Rounds);
  ASSERT_EQ(r.second.size(), Rounds);
  const QRegularExpression latin("[A-Za-z]{3,}");
  for (int round = 0; round < Rounds; ++round) {
    const QString& a = r.first[round];
    const QString& b = r.second[round];
    const auto lost = [](const QString& m) { return m == MsgAddressExists || m.endsWith("Δοκιμάστε ξανά."); };
    // Exactly one desk must succeed. Two empty messages fail because an empty one is not among the
    // losing answers, and two losing answers fail because neither is empty.
    EXPECT_TRUE((a.isEmpty() && lost(b)) || (b.isEmpty() && lost(a)))
        << "round " << round << ": " << a.toStdString() << " / " << b.toStdString();
    EXPECT_FALSE(latin.match(a + b).hasMatch())
        << "round " << round << ": " << a.toStdString() << " / " << b.toStdString();
    // value() gives an empty string for a round that was not counted, so a gap shows as a failed
    // comparison rather than a read past the end.
    EXPECT_EQ(stored.value(round), "1") << "round " << round;
  }
}

TEST_F(AddressBooks, CellChangesGoUnderTheContactsLock) {
  TfrmEMailsBook w(*db);
  w.show();
  ShowBook(w, abTourOperators);  // sorted by name: Ταξίδια Α, Ταξίδια Β
  QAbstractItemModel* m = w.dbgrEMails->model();
  EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
  w.mnChange->trigger();
  ASSERT_TRUE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
  // Another workstation changed the note meanwhile; the name change keeps it.
  exec("UPDATE emails SET note = 'άλλος σταθμός' WHERE email = 'in@book.gr'");
  // The window still holds the old note. Writing the whole row from it would undo the other
  // workstation's change, so only the changed column may be written.
  EXPECT_TRUE(m->setData(m->index(0, 0), "Ταξίδια Άλφα"));
  EXPECT_FALSE(m->setData(m->index(0, 1), "  "));  // an address cannot be emptied
  EXPECT_EQ(dialogs().messages, QStringList({MsgAddressMissing}));
  // Puts a lock of another user on the second contact, found by its address so that the test needs
  // no fixed email_id.
  exec(
      "INSERT INTO lock_status ( user_name, table_name, record_id, room_number ) "
      "SELECT 'Νίκος', 'emails', email_id, '' FROM emails WHERE email = 'b@to.gr'");
  EXPECT_FALSE(m->setData(m->index(1, 2), "νέα σημείωση"));
  EXPECT_EQ(dialogs().messages.last(), "Αυτή η εγγραφή είναι υπό επεξεργασία από τον χρήστη Νίκος.");
  EXPECT_EQ(book(abTourOperators), QStringList({"Ταξίδια Β|b@to.gr|", "Ταξίδια Άλφα|in@book.gr|άλλος σταθμός"}));
  // Only the other user's lock is left: the name change and the refused ones must leave none of
  // their own behind, and must not remove his.
  EXPECT_EQ(QueryRows(*db, "SELECT user_name FROM lock_status"), QStringList({"Νίκος"}));
  w.DBNavigator1->run(TNavigator::Next);
  EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);  // moving ends the edit mode
}

// The grid's cells typed into in place: a key starts the edit, Enter stores it, Esc leaves the
// contact as it was, and an address typed empty is refused with its message.
TEST_F(AddressBooks, CellsTypedInPlace) {
  struct Case {
    const char* what;
    int row, column;
    const char* keys;
    QStringList book;  // the book's rows afterwards (by address)
    QStringList messages;
  };
  const Case cases[] = {
      {"a name", 0, 0, "Ταξίδια Άλφα{Enter}", {"Ταξίδια Β|b@to.gr|", "Ταξίδια Άλφα|in@book.gr|σημ."}, {}},
      {"a note left with Esc", 1, 2, "νέα{Esc}", {"Ταξίδια Β|b@to.gr|", "Ταξίδια Α|in@book.gr|σημ."}, {}},
      {"an address typed over",
       1,
       1,
       "{F2}{Ctrl+A}b2@to.gr{Enter}",
       {"Ταξίδια Β|b2@to.gr|", "Ταξίδια Α|in@book.gr|σημ."},
       {}},
      {"an address emptied",
       1,
       1,
       "{F2}{Ctrl+A}{Backspace}{Enter}",
       {"Ταξίδια Β|b@to.gr|", "Ταξίδια Α|in@book.gr|σημ."},
       {MsgAddressMissing}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases change the same two contacts, so both are set back first. The personal contact,
    // email_id 2, is not touched by them.
    exec(
        "UPDATE emails SET name = 'Ταξίδια Α', email = 'in@book.gr', note = 'σημ.' WHERE email_id = 1;"
        "UPDATE emails SET name = 'Ταξίδια Β', email = 'b@to.gr', note = '' WHERE email_id = 3");
    dialogs().reset();
    // A new window for each case reads the rows just reset and starts outside the edit mode, which
    // the previous case had turned on.
    TfrmEMailsBook w(*db);
    w.show();
    ShowBook(w, abTourOperators);  // sorted by name: Ταξίδια Α, Ταξίδια Β
    QTableView* grid = w.dbgrEMails;
    grid->setCurrentIndex(grid->model()->index(c.row, c.column));
    // Cells are not editable until Change is chosen, so this has to come before the keys.
    w.mnChange->trigger();
    EnterByTab(grid);
    TypeKeys(grid, QString::fromUtf8(c.keys));
    // Joined into one std::string, which the test library prints as readable text when the
    // comparison fails.
    EXPECT_EQ(book(abTourOperators).join(u',').toStdString(), c.book.join(u',').toStdString());
    EXPECT_EQ(dialogs().messages.join(u',').toStdString(), c.messages.join(u',').toStdString());
  }
}

TEST_F(AddressBooks, MoveAndDelete) {
  TfrmEMailsBook w(*db);
  w.show();
  ShowBook(w, abTourOperators);
  int offered = -1;
  SetModalHandler([&](QDialog& d) {
    auto& m = dynamic_cast<TdlgMoveToBook&>(d);
    m.show();
    // Read before another book is chosen, to show that the dialog opens on the book the contact is
    // in now.
    offered = m.rgbAddressBook->itemIndex();
    m.rgbAddressBook->setItemIndex(abCustomers);
    m.Button1->click();
    return m.result();
  });
  w.mnMoveToBook->trigger();  // Ταξίδια Α
  EXPECT_EQ(offered, abTourOperators);
  EXPECT_EQ(book(abCustomers), QStringList({"Ταξίδια Α|in@book.gr|σημ."}));
  EXPECT_EQ(w.lbRecords->text(), "1");

  // The navigator's button is reached by its object name, so renaming the navigator breaks this
  // lookup; the assertion then stops the test before the null pointer is used.
  auto* del = w.findChild<QToolButton*>("DBNavigator1Delete");
  ASSERT_NE(del, nullptr);
  del->click();  // answered No
  EXPECT_EQ(book(abTourOperators).size(), 1);
  // Without a queued answer the question counts as No, which is why the first click left the row.
  // This Yes serves the second click, which deletes Ταξίδια Β, the one contact left after the
  // move.
  dialogs().answers.enqueue(TMsgButton::Yes);
  del->click();
  EXPECT_EQ(book(abTourOperators), QStringList());
  EXPECT_EQ(w.lbRecords->text(), "0");
}

}  // namespace
