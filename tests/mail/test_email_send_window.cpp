// "Αποστολή e-mail" driven offscreen against a real SMTP server: single and bulk sends, the log
// rows they leave, a refused address, a stopped run, and the small handlers of the window.
#include "mail/EMailSend.h"
#include "mail/OpenEMailSend.h"
#include "mail/frmEMailSend.h"
#include "support/ScriptedDialogs.h"
#include "support/SmtpTestServer.h"
#include "support/ScreenUser.h"
#include "support/TestDb.h"
#include "support/TestProxy.h"

#include "kit/WidgetLookupCombo.h"
#include "kit/WidgetTextEdit.h"
#include "platform/ui/WidgetModal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTemporaryDir>
#include <functional>

namespace {

// Runs the event loop until done() holds or the time is up; false then.
bool WaitFor(const std::function<bool()>& done, int ms = 60000) {
  // The clock starts before the first check, and done() is asked before the time. A condition that
  // already holds returns true without running an event, and one that comes true in the last pass
  // counts even if that pass went beyond ms.
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    // The send advances through events on this same thread, so waiting has to keep the loop
    // turning. The 20 ms bounds a pass, so that done() and the clock are looked at again even
    // while events keep coming.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// The accounts are globals the window reads, not something passed to it, so the fixture empties
// the list before and after each test. An account left by one test would otherwise change what the
// next window offers.
class EMailSendWindow : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ScriptedDialogs::instance().reset();
    EMailAccountCount = 0;
  }
  void TearDown() override {
    EMailAccountCount = 0;
    DbTest::TearDown();
  }
  // The one account, pointing at the test server.
  void useServer(const TSmtpTestServer& server, const TSmtpTestServer::Options& options) {
    // Only slot 0 is filled, and the count set below is what makes it exist. The port goes in as
    // text. The sixth value is the opposite of startTls, so that the account and the server agree
    // on how the connection begins.
    EMailAccounts[0] = {
        QStringLiteral("Ξενοδοχείο"),   options.user,      options.password, QStringLiteral("127.0.0.1"),
        QString::number(server.port()), !options.startTls, server.caFile()};
    EMailAccountCount = 1;
  }
  // An empty string is stored as a row with an empty address, not left out; the bulk test relies
  // on this for its blank entry.
  void addBook(int book, const QStringList& emails) {
    for (const QString& e : emails)
      exec(QStringLiteral("INSERT INTO emails (book, name, email) VALUES (%1, 'x', '%2')").arg(book).arg(e));
  }
  // Presses "Αποστολή" and waits until the send has ended and is logged.
  static void sendAndWait(TfrmEMailSend& w) {
    int finished = 0;
    // Connected before the click, so the end of the send cannot be missed. The handler writes to a
    // local of this function, which is why it is disconnected before returning; the checks are
    // EXPECT, not ASSERT, so that a timeout still gets that far.
    auto c = QObject::connect(&w, &TfrmEMailSend::sendFinished, [&] { ++finished; });
    w.btnSend->click();
    // This needs a send that is still under way when click() returns. A click that ends at once,
    // as with no account or an empty book, must be tested without this helper.
    EXPECT_TRUE(w.Sending());  // the window goes on while the server is talked to
    EXPECT_FALSE(w.btnSend->isEnabled());
    EXPECT_TRUE(WaitFor([&] { return finished > 0; }));
    QObject::disconnect(c);
  }
  QStringList logged() {
    // A row comes back as one string with its columns joined by "|". Ordering by the id gives the
    // order in which the messages were logged.
    return QueryRows(*db, "SELECT from_email, to_email, subject FROM email_sent ORDER BY sent_email_id");
  }
  QStringList& messages() { return ScriptedDialogs::instance().messages; }
};

TEST_F(EMailSendWindow, SingleSendToTwoAddressesIsLoggedOnceAsSent) {
  TSmtpTestServer::Options options;
  options.startTls = true;  // an account's "TLS": STARTTLS on the submission port
  TSmtpTestServer server(options);
  useServer(server, options);
  QTemporaryDir dir;
  QFile file(dir.filePath("πρόγραμμα.txt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("ημερήσιο πρόγραμμα");
  file.close();

  TfrmEMailSend w(*db);
  w.show();
  EXPECT_EQ(w.cbxEmailName->currentText(), QStringLiteral("Ξενοδοχείο <hotel@example.test>"));
  w.edRecepient->setText(QStringLiteral("a@x.test, b@x.test"));
  w.edSubject->setText(QStringLiteral("Καλώς ήρθατε"));
  // A line holding only a dot is what ends the message data in SMTP, so a body with one in the
  // middle is a hard case. The log is expected to hold the whole text, its line feeds turned into
  // CR LF.
  w.memMessage->setPlainText(QStringLiteral("Γραμμή 1\n.\nΓραμμή 3"));
  // Blank lines of the attachments box are no files.
  w.memAttachments->setPlainText(QStringLiteral("\n") + file.fileName() + QStringLiteral("\n  \n"));
  sendAndWait(w);

  EXPECT_EQ(messages(), QStringList{QStringLiteral("Το email στάλθηκε!")});
  // Two recipients make one message: one delivery with two envelope addresses, and one log row
  // with both addresses as they were typed. Two parts, the text and the file, show that the blank
  // attachment lines added nothing.
  ASSERT_EQ(server.messageCount(), 1);
  EXPECT_EQ(server.envelope(1)["to"].toArray().size(), 2);
  const QJsonArray parts = server.readBack(1)["parts"].toArray();
  ASSERT_EQ(parts.size(), 2);
  EXPECT_EQ(parts[1]["filename"].toString(), QStringLiteral("πρόγραμμα.txt"));
  EXPECT_EQ(logged(), QStringList{QStringLiteral("Ξενοδοχείο <hotel@example.test>|a@x.test, b@x.test|Καλώς ήρθατε")});
  EXPECT_EQ(QueryRows(*db, "SELECT body FROM email_sent"), QStringList{QStringLiteral("Γραμμή 1\r\n.\r\nΓραμμή 3")});
  EXPECT_TRUE(w.lbSendEmail->text().isEmpty());
  EXPECT_TRUE(w.btnSend->isEnabled());
}

TEST_F(EMailSendWindow, AFailedSingleSendIsLoggedWithTheErrorMark) {
  TSmtpTestServer::Options options;
  options.refuse = {QStringLiteral("bad@")};
  TSmtpTestServer server(options);
  useServer(server, options);
  TfrmEMailSend w(*db);
  w.show();
  struct Case {
    QString to;
    QString attachment;
    QString message;  // the start of the message shown
  } cases[] = {
      {QStringLiteral("bad@x.test"), {}, QStringLiteral("Το email δεν στάλθηκε!")},
      {QStringLiteral("ok@x.test"), QStringLiteral("/nonexistent/τιμολόγιο.pdf"), QStringLiteral("EXCEPTION : ")},
  };
  for (const Case& c : cases) {
    messages().clear();
    // Emptied for each case, because the check below compares the whole table with a single row.
    exec("DELETE FROM email_sent");
    w.edRecepient->setText(c.to);
    w.memAttachments->setPlainText(c.attachment);
    sendAndWait(w);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(c.message)) << messages()[0].toStdString();
    // The text of an error reaches the screen, so it must not carry the account's password along.
    EXPECT_FALSE(messages()[0].contains(options.password));
    // A failed send still leaves its row, with the mark added straight after the address; the mark
    // is the only thing in this column that tells it from a sent one.
    EXPECT_EQ(QueryRows(*db, "SELECT to_email FROM email_sent"), QStringList{c.to + SentErrorMark});
  }
  EXPECT_EQ(server.messageCount(), 0);
}

TEST_F(EMailSendWindow, BulkRunGoesPastARefusedAndAnEmptyAddress) {
  TSmtpTestServer::Options options;
  options.refuse = {QStringLiteral("guest5@")};
  TSmtpTestServer server(options);
  useServer(server, options);
  QStringList book;
  // Ten entries with the third blank leave nine addresses. The server refuses guest5, so eight are
  // delivered and one fails.
  for (int i = 1; i <= 10; ++i) book << (i == 3 ? QString() : QStringLiteral("guest%1@x.test").arg(i));
  addBook(2, book);
  // An address in another book, which must not appear in the log of a run over book 2.
  addBook(1, {QStringLiteral("other@x.test")});

  TfrmEMailSend w(*db);
  w.show();
  w.SetAddressBook(2);
  w.cbMultiSend->setChecked(true);
  EXPECT_EQ(w.edRecepient->text(), QStringLiteral("Όλος ο κατάλογος"));
  EXPECT_FALSE(w.dbcbxMails->isEnabled());
  w.edSubject->setText(QStringLiteral("Προσφορά"));
  w.memMessage->setPlainText(QStringLiteral("κείμενο"));
  sendAndWait(w);

  EXPECT_EQ(server.messageCount(), 8);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Σταλθέντα μυνήματα : 8\nΑπέτυχαν : 1")))
      << messages()[0].toStdString();
  const QStringList rows = QueryRows(*db, "SELECT to_email FROM email_sent ORDER BY sent_email_id");
  // The blank entry leaves no row, so the indexes shift after guest2: rows[2] is guest4, rows[3]
  // the refused guest5 with its mark, and rows[8] guest10. The run went on after the refusal.
  ASSERT_EQ(rows.size(), 9);
  EXPECT_EQ(rows[0], QStringLiteral("guest1@x.test"));
  EXPECT_EQ(rows[2], QStringLiteral("guest4@x.test"));
  EXPECT_EQ(rows[3], QStringLiteral("guest5@x.test") + SentErrorMark);
  EXPECT_EQ(rows[8], QStringLiteral("guest10@x.test"));
  EXPECT_FALSE(QueryRows(*db, "SELECT to_email FROM email_sent").contains(QStringLiteral("other@x.test")));
  // The bar counts the nine addresses to try, without the blank entry.
  EXPECT_EQ(w.pbSend->maximum(), 9);
  EXPECT_TRUE(w.pbSend->isHidden());

  // Unticking empties the recipient and the subject again.
  w.cbMultiSend->setChecked(false);
  EXPECT_TRUE(w.edRecepient->text().isEmpty());
  EXPECT_TRUE(w.edSubject->text().isEmpty());
  EXPECT_TRUE(w.dbcbxMails->isEnabled());
}

TEST_F(EMailSendWindow, AStoppedBulkRunLogsWhatItSentAndNothingMore) {
  TSmtpTestServer::Options options;
  TSmtpTestServer server(options);
  useServer(server, options);
  QStringList book;
  // Sixty addresses leave plenty of the run to go when Stop is pressed after the first few. No
  // book is chosen below, as the window opens on book 0.
  for (int i = 1; i <= 60; ++i) book << QStringLiteral("g%1@x.test").arg(i);
  addBook(0, book);
  TfrmEMailSend w(*db);
  w.show();
  w.cbMultiSend->setChecked(true);
  bool finished = false;
  QObject::connect(&w, &TfrmEMailSend::sendFinished, [&] { finished = true; });
  w.btnSend->click();
  ASSERT_TRUE(w.btnStop->isVisible());
  // Waiting for progress makes sure that the run is truly in the middle of its work, so the stop
  // is tested and not a start called off.
  ASSERT_TRUE(WaitFor([&] { return w.pbSend->value() >= 2; }));
  EXPECT_TRUE(w.lbSendEmail->text().startsWith(QStringLiteral("Αποστολή μυνήματος : ")));
  w.grab().save(QDir::temp().filePath("frmEMailSend-bulk.png"));
  w.btnStop->click();
  ASSERT_TRUE(WaitFor([&] { return finished; }));

  // How many went out before the stop depends on timing, so no fixed number is expected. The
  // server's own count is the measure: the log rows and the number told to the user must both
  // equal it.
  const int sent = server.messageCount();
  EXPECT_LT(sent, 60);
  EXPECT_EQ(QueryRows(*db, "SELECT to_email FROM email_sent").size(), sent);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Σταλθέντα μυνήματα : %1").arg(sent)));
  EXPECT_TRUE(messages()[0].contains(QStringLiteral("διακόπηκε")));
}

// While a bulk send runs, a box comes up over its window: the desk's own notice about the link, or
// a question, from a part of the program that goes on meanwhile. The send's window is the active
// window then, so the box stands on it. The send ends under the box: its outcome is told at once,
// over it, every message logged by then; the box stays until she answers it and gives her answer,
// and the window stays, ready for the next send.
TEST_F(EMailSendWindow, ABoxOverTheSendsWindowOutlivesTheSendsEndAndTheOutcomeIsTold) {
  TSmtpTestServer::Options options;
  TSmtpTestServer server(options);
  TestProxy slow(server.port(), 120);
  // Slower replies keep the five-message send going long enough for the box to come up while it
  // still runs.
  slow.delayReplies(20);
  QStringList book;
  for (int i = 1; i <= 5; ++i) book << QStringLiteral("g%1@x.test").arg(i);
  addBook(0, book);
  const QString notice =
      QStringLiteral("Ο διακομιστής της βάσης δεδομένων δεν απαντά (καμία απάντηση σε 15 δευτερόλεπτα).");
  const QString asked = QStringLiteral("Να ανοίξει ξανά η λίστα;");
  for (const bool question : {false, true}) {
    SCOPED_TRACE(question ? "a question over it" : "a message over it");
    exec("DELETE FROM email_sent");
    // The server serves both rounds and its count keeps growing, so each round is measured from
    // here.
    const int before = server.messageCount();
    useServer(server, options);
    // Replaces the port useServer has just set, so that the send goes through the slow proxy.
    EMailAccounts[0].port = QString::number(slow.port());
    ScreenWithoutDesktop screen;
    TfrmEMailSend w(*db);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &w; }, 5000));
    w.cbMultiSend->setChecked(true);

    bool boxAsked = false, boxReturned = false, overTheWindow = false;
    TMsgButton answer = TMsgButton::None;
    QStringList told;
    int loggedWhenTold = -1;
    QPointer<QMessageBox> standing;
    QTimer she;
    QObject::connect(&she, &QTimer::timeout, [&] {
      // The first tick that finds the send running brings up the box. The call blocks until the
      // box is answered, so it is put off to a single shot: this handler returns, and the timer
      // goes on ticking inside the box's own event loop.
      if (!boxAsked && w.Sending()) {
        boxAsked = true;
        QTimer::singleShot(0, [&] {
          if (question) answer = screen.TScreenDialogs::question(asked, {TMsgButton::Yes, TMsgButton::No}, {});
          else screen.TScreenDialogs::message(notice, TMsgKind::Warning);
          boxReturned = true;
        });
        return;
      }
      // The active modal widget is the topmost box. While the outcome stands over the first box it
      // is the one found here, so the outcome is answered first and the first box is seen again
      // afterwards.
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      if (box->text() == (question ? asked : notice)) {
        standing = box;
        overTheWindow = box->parentWidget() == &w;
        // Leaving the box unanswered until then is the point of the test: it must still be
        // standing when the send has ended and the outcome has been told.
        if (w.Sending() || told.isEmpty()) return;  // answered once the send is over and told
        QAbstractButton* b = box->button(question ? QMessageBox::No : QMessageBox::Ok);
        QTimer::singleShot(0, b, [b] { b->click(); });
        return;
      }
      // A box may be seen on more than one tick but is noted once. The rows are counted at first
      // sight, so a count of 5 shows that logging was finished before the outcome was told.
      if (told.isEmpty() || told.last() != box->text()) {
        told << box->text();
        loggedWhenTold = int(logged().size());
      }
      // The click waits until this handler has returned, and with the box as context it is dropped
      // if the box is gone by then.
      QTimer::singleShot(0, box, [box] { box->buttons().constFirst()->click(); });
    });
    she.start(50);
    w.btnSend->click();
    ASSERT_TRUE(WaitFor([&] { return boxReturned; }));
    she.stop();

    EXPECT_TRUE(overTheWindow) << "the box did not stand on the send's window";
    // The answer started as None, so No can only have come from the box itself, after the send
    // under it had ended.
    if (question) EXPECT_EQ(answer, TMsgButton::No);
    EXPECT_EQ(server.messageCount() - before, 5);
    EXPECT_EQ(told, QStringList{QStringLiteral("Σταλθέντα μυνήματα : 5")});
    EXPECT_EQ(loggedWhenTold, 5);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.btnSend->isEnabled());
  }
}

TEST_F(EMailSendWindow, NothingIsSentWithoutAnAccountOrFromAnEmptyBook) {
  TfrmEMailSend w(*db);
  w.show();
  w.edRecepient->setText(QStringLiteral("a@x.test"));
  w.btnSend->click();
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].contains(QStringLiteral("λογαριασμός SMTP")));
  EXPECT_FALSE(w.Sending());

  // An account, but an empty book: no connection at all (the port is closed).
  EMailAccounts[0] = {
      QStringLiteral("a"), QStringLiteral("a@x.test"), {}, QStringLiteral("127.0.0.1"), QStringLiteral("1"), true, {}};
  EMailAccountCount = 1;
  TfrmEMailSend bulk(*db);
  bulk.show();
  bulk.cbMultiSend->setChecked(true);
  messages().clear();
  bulk.btnSend->click();
  // No events are run after the click, so the outcome of an empty run is told before click()
  // returns.
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Σταλθέντα μυνήματα : 0")});
  EXPECT_FALSE(bulk.Sending());
  EXPECT_TRUE(logged().isEmpty());
}

TEST_F(EMailSendWindow, PickListsFillTheBoxesAndTemplatesAppend) {
  exec("INSERT INTO email_subjects (subject) VALUES ('Επιβεβαίωση')");
  exec("INSERT INTO email_templates (header, body) VALUES ('Α', 'Πρώτο κείμενο'), ('Β', 'Δεύτερο κείμενο')");
  addBook(0, {QStringLiteral("p@x.test")});
  addBook(3, {QStringLiteral("c1@x.test"), QStringLiteral("c2@x.test")});
  TfrmEMailSend w(*db);
  w.show();
  ASSERT_EQ(w.dbcbxMails->count(), 1);
  w.edRecepient->setText(QStringLiteral("typed@x.test"));
  w.SetAddressBook(3);
  // Changing the book also empties a recipient typed by hand, so an address does not stay on from
  // the earlier choice.
  EXPECT_TRUE(w.edRecepient->text().isEmpty());
  ASSERT_EQ(w.dbcbxMails->count(), 2);
  w.dbcbxMails->setCurrentIndex(1);
  // Setting the index from code is not a user's choice and does not raise the combo's activated
  // signal, so the handler is called directly.
  w.dbcbxMailsSelect();
  EXPECT_EQ(w.edRecepient->text(), QStringLiteral("c2@x.test"));

  w.dbcbxSubjects->setCurrentIndex(0);
  w.dbcbxSubjectsSelect();
  EXPECT_EQ(w.edSubject->text(), QStringLiteral("Επιβεβαίωση"));
  // The list goes back to no selection once its subject has been copied to the box.
  EXPECT_EQ(w.dbcbxSubjects->currentIndex(), -1);

  w.memMessage->setPlainText(QStringLiteral("Αρχή"));
  // Each template is added on a new line below what is there, so picking one never loses text
  // already written.
  for (int i : {0, 1}) {
    w.dbcbxEmailTemplates->setCurrentIndex(i);
    w.dbcbxEmailTemplatesSelect();
  }
  EXPECT_EQ(w.memMessage->toPlainText(), QStringLiteral("Αρχή\nΠρώτο κείμενο\nΔεύτερο κείμενο"));

  ScriptedDialogs::instance().files.enqueue(QStringLiteral("/tmp/a.pdf"));
  ScriptedDialogs::instance().files.enqueue(QStringLiteral("/tmp/b.pdf"));
  w.btnFileAttach->click();
  w.btnFileAttach->click();
  w.txtAttachmentsClear->click();
  // Two files were attached and one press of the clear button took off only the last. The
  // message's clear button, pressed next, empties its whole box.
  EXPECT_EQ(w.memAttachments->toPlainText(), QStringLiteral("/tmp/a.pdf"));
  w.txtMessageClear->click();
  EXPECT_TRUE(w.memMessage->toPlainText().isEmpty());
  w.resize(300, 300);
  // A resize to 300 by 300 is held at the window's minimum size.
  EXPECT_GE(w.width(), 444);
  EXPECT_GE(w.height(), 650);
  w.resize(560, 680);
  w.grab().save(QDir::temp().filePath("frmEMailSend.png"));
}

TEST_F(EMailSendWindow, OpenersPresetRecipientOrText) {
  // The bookings list's entry: the booking's address read afresh, whole up to the column's 80
  // characters.
  const QString longGreek = QString(73, QChar(u'α')) + QStringLiteral("@x.test");  // 80 characters, 153 bytes
  exec(QStringLiteral("INSERT INTO bookings (booking_id, email) VALUES (7, 'guest@x.test'), (8, '%1')").arg(longGreek));
  // The column's limit is in characters, not bytes: 73 Greek letters and the 7 of "@x.test" make
  // exactly 80, and all must come back.
  EXPECT_EQ(ReadBookingEmail(*db, 8), longGreek);
  EXPECT_TRUE(ReadBookingEmail(*db, 99).isEmpty());

  QString recipient, text;
  // The handler stands in for running the dialog. It copies the two texts out, to be checked once
  // the opener has returned, and ends the dialog as rejected, so nothing is sent.
  SetModalHandler([&](QDialog& d) {
    auto& w = dynamic_cast<TfrmEMailSend&>(d);
    w.show();
    recipient = w.edRecepient->text();
    text = w.memMessage->toPlainText();
    return int(QDialog::Rejected);
  });
  OpenEMailSendToBooking(nullptr, *db, 7);
  EXPECT_EQ(recipient, QStringLiteral("guest@x.test"));
  EXPECT_TRUE(text.isEmpty());
  // The lines handed over become the message text, joined by line breaks, and the empty recipient
  // leaves its box empty.
  OpenEMailSend(nullptr, *db, {}, {QStringLiteral("Κράτηση 12"), QStringLiteral("Άφιξη 01/07")});
  EXPECT_TRUE(recipient.isEmpty());
  EXPECT_EQ(text, QStringLiteral("Κράτηση 12\nΆφιξη 01/07"));
}

}  // namespace
