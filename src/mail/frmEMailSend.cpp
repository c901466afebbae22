/*
 * Composes a mail and sends it to one recipient or to a whole address book on a separate thread, a
 * TMailRun. btnSendClick gathers the recipients and startRun copies the boxes into members, fills
 * the run and starts it. The run reports through signals: runSent counts and logs each result, and
 * runFinished frees the run, tells the outcome and emits sendFinished, which a waiting reject
 * needs. run_ is non-null exactly while a send is under way, and the handlers use it to tell a
 * busy window from an idle one.
 */
#include "mail/frmEMailSend.h"

#include "mail/EMailSend.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetLookupCombo.h"
#include "kit/WidgetTextEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/core/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {
// Shown in the recipient box during a bulk send; the addresses themselves come from the book, not
// from this text.
const QString AllOfTheBook = QStringLiteral("Όλος ο κατάλογος");

QStringList MemoLines(const QPlainTextEdit* memo) {
  const QString text = memo->toPlainText();
  // Splitting an empty text would give one empty line, so it is returned as no lines at all. Empty
  // lines inside a text are kept.
  return text.isEmpty() ? QStringList() : text.split(u'\n');
}
}  // namespace

TfrmEMailSend::TfrmEMailSend(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmEMailSend"));
  setWindowTitle(QStringLiteral("Αποστολή e-mail"));
  setMinimumSize(444, 650);

  auto* main = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  main->addLayout(grid);
  cbxEmailName = MakeComboBox(this, QStringLiteral("cbxEmailName"));
  PlaceUnderCaption(*grid, 0, 0, QStringLiteral("Αποστολή από email"), cbxEmailName, 2);

  // The place in rbBook is the book's number, as AddressBook() returns it and AddressBookEntries
  // takes it.
  QGroupBox* books = MakeRadioButtons(this, QStringLiteral("Κατάλογος"),
                                      {{&rbBook[0], QStringLiteral("rgbAddressBook0"), QStringLiteral("Προσωπικό")},
                                       {&rbBook[1], QStringLiteral("rgbAddressBook1"), QStringLiteral("T.O.")},
                                       {&rbBook[2], QStringLiteral("rgbAddressBook2"), QStringLiteral("VIP")},
                                       {&rbBook[3], QStringLiteral("rgbAddressBook3"), QStringLiteral("Πελατών")}});
  books->setObjectName(QStringLiteral("rgbAddressBook"));
  grid->addWidget(books, 2, 0);
  cbMultiSend = MakeCheckBox(this, QStringLiteral("cbMultiSend"), QStringLiteral("Μαζική αποστολή"));
  grid->addWidget(cbMultiSend, 2, 1, Qt::AlignBottom);

  dbcbxMails = MakeLookupCombo(this, QStringLiteral("dbcbxMails"));
  // A captioned box takes two grid rows, which is why the row numbers go up by two from here.
  lbRecepient = PlaceUnderCaption(*grid, 3, 0, QStringLiteral("Επιλογή παραλήπτη"), dbcbxMails, 2);
  lbRecepient->setObjectName(QStringLiteral("lbRecepient"));
  edRecepient = MakeTextEdit(this, QStringLiteral("edRecepient"), 0, 80);
  PlaceUnderCaption(*grid, 5, 0, QStringLiteral("Παραλήπτης"), edRecepient, 2);
  dbcbxSubjects = MakeLookupCombo(this, QStringLiteral("dbcbxSubjects"));
  PlaceUnderCaption(*grid, 7, 0, QStringLiteral("Επιλογή θέματος"), dbcbxSubjects, 2);
  edSubject = MakeTextEdit(this, QStringLiteral("edSubject"), 0, 80);
  PlaceUnderCaption(*grid, 9, 0, QStringLiteral("Θέμα"), edSubject, 2);
  dbcbxEmailTemplates = MakeLookupCombo(this, QStringLiteral("dbcbxEmailTemplates"));
  PlaceUnderCaption(*grid, 11, 0, QStringLiteral("Πρότυπα"), dbcbxEmailTemplates, 2);
  grid->setColumnStretch(0, 1);

  // Makes a caption with a clear button at its right; clear is a reference to the member pointer,
  // so the member is set for the Connect calls below.
  auto captionRow = [this, main](const QString& caption, QToolButton*& clear, const QString& clearName,
                                 const QString& hint) {
    auto* row = new QHBoxLayout;
    row->addWidget(MakeLabel(this, {}, caption));
    row->addStretch();
    clear = MakeToolButton(this, clearName, QStringLiteral("X"), hint);
    row->addWidget(clear);
    main->addLayout(row);
  };
  captionRow(QStringLiteral("Μύνημα"), txtMessageClear, QStringLiteral("txtMessageClear"),
             QStringLiteral("Καθαρισμός μηνύματος"));
  memMessage = MakeMemo(this, QStringLiteral("memMessage"), false, false);
  memMessage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The stretches 3 and 1 give the message about three times the height of the attachment list
  // when the window grows.
  main->addWidget(memMessage, 3);
  captionRow(QStringLiteral("Επισυνανπτόμενα αρχεία"), txtAttachmentsClear, QStringLiteral("txtAttachmentsClear"),
             QStringLiteral("Αφαίρεση του τελευταίου αρχείου"));
  memAttachments = MakeMemo(this, QStringLiteral("memAttachments"), false, false);
  main->addWidget(memAttachments, 1);

  // The progress of a send on a row of its own, so that its text is never cut by the buttons.
  auto* status = new QHBoxLayout;
  lbSendEmail = MakeLabel(this, QStringLiteral("lbSendEmail"), {});
  status->addWidget(lbSendEmail, 1);
  pbSend = new QProgressBar(this);
  pbSend->setObjectName(QStringLiteral("pbSend"));
  pbSend->setFixedWidth(200);
  pbSend->hide();
  status->addWidget(pbSend);
  main->addLayout(status);
  auto* bottom = new QHBoxLayout;
  btnFileAttach = MakeButton(this, QStringLiteral("btnFileAttach"), QStringLiteral("Επισύναψη"));
  bottom->addWidget(btnFileAttach);
  bottom->addStretch();
  btnStop = MakeButton(this, QStringLiteral("btnStop"), QStringLiteral("Διακοπή"));
  btnStop->hide();
  bottom->addWidget(btnStop);
  btnSend = MakeButton(this, QStringLiteral("btnSend"), QStringLiteral("Αποστολή"));
  bottom->addWidget(btnSend);
  main->addLayout(bottom);
  resize(560, 680);

  Connect(btnSend, &QPushButton::clicked, this, [this] { btnSendClick(); });
  Connect(btnStop, &QPushButton::clicked, this, [this] { btnStopClick(); });
  Connect(btnFileAttach, &QPushButton::clicked, this, [this] { btnFileAttachClick(); });
  Connect(txtMessageClear, &QToolButton::clicked, this, [this] { txtMessageClearClick(); });
  Connect(txtAttachmentsClear, &QToolButton::clicked, this, [this] { txtAttachmentsClearClick(); });
  for (QRadioButton* b : rbBook) Connect(b, &QRadioButton::clicked, this, [this] { rgbAddressBookClick(); });
  Connect(cbMultiSend, &QCheckBox::toggled, this, [this] { cbMultiSendChange(); });
  Connect(dbcbxMails, &QComboBox::activated, this, [this] { dbcbxMailsSelect(); });
  Connect(dbcbxSubjects, &QComboBox::activated, this, [this] { dbcbxSubjectsSelect(); });
  Connect(dbcbxEmailTemplates, &QComboBox::activated, this, [this] { dbcbxEmailTemplatesSelect(); });
}

TfrmEMailSend::~TfrmEMailSend() {
  // The run is a child of this window and would be deleted with it, and a QThread must not be
  // destroyed while its thread still runs.
  if (run_) {
    run_->stop();
    run_->wait();
  }
}

int TfrmEMailSend::AddressBook() const {
  for (int i = 0; i < 4; ++i)
    if (rbBook[i]->isChecked()) return i;
  // With no button checked the first book is used.
  return 0;
}

void TfrmEMailSend::SetAddressBook(int book) {
  // Out-of-range books are pulled to the nearest one, so 7 selects book 3. setChecked does not
  // emit clicked, hence the direct call that follows.
  rbBook[std::clamp(book, 0, 3)]->setChecked(true);
  rgbAddressBookClick();
}

void TfrmEMailSend::FormShow() {
  lbSendEmail->clear();
  cbxEmailName->clear();
  // Captions are added in the order of EMailAccounts, so the combo's index is later used as the
  // index into that array; the default account comes first.
  for (int i = 0; i < EMailAccountCount; ++i) cbxEmailName->addItem(SmtpAccountCaption(EMailAccounts[i]));
  if (cbxEmailName->count() > 0) cbxEmailName->setCurrentIndex(0);
  dbcbxMails->setEntries(AddressBookEntries(db_, AddressBook()));
  dbcbxSubjects->setEntries(EmailSubjectEntries(db_));
  dbcbxEmailTemplates->setEntries(EmailTemplateEntries(db_));
  if (!MessageLines.isEmpty()) memMessage->setPlainText(MessageLines.join(u'\n'));
  // No address is preselected, so the recipient box changes only through a choice, typing or
  // Recipient below.
  dbcbxMails->setCurrentIndex(-1);
  if (!Recipient.isEmpty()) edRecepient->setText(Recipient);
}

void TfrmEMailSend::reject() {
  // A send under way ends only as she says: the window's close, its own or the program's end's,
  // asks; «Όχι», or the question closed, leaves the window and the send going.
  const QString ask = QStringLiteral("\n\nΝα διακοπεί; Με «Όχι» η αποστολή συνεχίζεται και το παράθυρο μένει ανοιχτό.");
  // No second question is asked when a stop was already requested.
  if (run_ && !run_->stopRequested() && !AskYesNo(runningText() + ask)) return;
  // Tested again, because the run may have ended while the question was open.
  if (run_) {
    // Its end is awaited with the window standing (a message whose last byte left runs to the
    // server's reply): what went and what did not is logged and told before the window goes.
    btnStopClick();
    // A local event loop keeps the window working, so the run's queued signals still arrive;
    // runFinished emits sendFinished as its last act, which ends the wait.
    QEventLoop over;
    Connect(this, &TfrmEMailSend::sendFinished, &over, [&over] { over.quit(); });
    over.exec();
  }
  // A close that came again meanwhile closed the window already.
  if (isVisible()) TFormDialog::reject();
}

QString TfrmEMailSend::runningText() const {
  if (!bulk_) return QStringLiteral("Η αποστολή του email συνεχίζεται.");
  return QStringLiteral("Η αποστολή συνεχίζεται: στάλθηκαν %1 από τα %2 μηνύματα.")
      .arg(accepted_)
      .arg(recipients_.size());
}

void TfrmEMailSend::FormClose() {
  // A run still going when the window is hidden by other means than its close is stopped; what
  // it sent before the stop is still logged.
  if (run_) {
    run_->stop();
    run_->wait();
    // The run's results are queued for this thread, and wait() does not deliver them. They are
    // handled here, so that runSent adds them to the log before logNow saves it.
    QCoreApplication::sendPostedEvents(this);
  }
  logNow();
}

void TfrmEMailSend::rgbAddressBookClick() {
  // In a bulk send the box holds the whole-book text, which stays right when another book is
  // chosen.
  if (!cbMultiSend->isChecked()) edRecepient->clear();
  dbcbxMails->setEntries(AddressBookEntries(db_, AddressBook()));
  dbcbxMails->setCurrentIndex(-1);
}

// Each switch of the mode also drops the subject, and the recipient is replaced by the whole-book
// text or emptied, so neither is carried from one mode to the other.
void TfrmEMailSend::cbMultiSendChange() {
  const bool bulk = cbMultiSend->isChecked();
  dbcbxMails->setCurrentIndex(-1);
  lbRecepient->setEnabled(!bulk);
  dbcbxMails->setEnabled(!bulk);
  edSubject->clear();
  if (bulk) edRecepient->setText(AllOfTheBook);
  else edRecepient->clear();
}

void TfrmEMailSend::dbcbxMailsSelect() {
  if (const auto id = dbcbxMails->keyValue()) edRecepient->setText(dbcbxMails->currentText());
}

void TfrmEMailSend::dbcbxSubjectsSelect() {
  if (dbcbxSubjects->keyValue()) edSubject->setText(dbcbxSubjects->currentText());
  // The combo is only a picker: the text is copied into the box, where it can be edited, and the
  // combo goes back to empty.
  dbcbxSubjects->setCurrentIndex(-1);
}

void TfrmEMailSend::dbcbxEmailTemplatesSelect() {
  // Appended below what is already written, so several templates can be put together and nothing
  // typed is lost.
  if (const auto id = dbcbxEmailTemplates->keyValue()) memMessage->appendPlainText(EmailTemplateBody(db_, *id));
  dbcbxEmailTemplates->setCurrentIndex(-1);
}

void TfrmEMailSend::btnFileAttachClick() {
  const QString file = Dialogs().openFileName(QStringLiteral("Επισυναπτόμενο αρχείο"), QStringLiteral("."),
                                              QStringLiteral("Όλα τα αρχεία (*)"));
  // One absolute path a line; txtAttachmentsClearClick relies on this to remove one file at a
  // time.
  if (!file.isEmpty()) memAttachments->appendPlainText(QFileInfo(file).absoluteFilePath());
}

void TfrmEMailSend::txtAttachmentsClearClick() {
  QStringList lines = MemoLines(memAttachments);
  if (lines.isEmpty()) return;
  // Only the last file goes: three lines become two, and a click on an empty list does nothing.
  lines.removeLast();
  memAttachments->setPlainText(lines.join(u'\n'));
}

void TfrmEMailSend::txtMessageClearClick() {
  if (!memMessage->toPlainText().isEmpty()) memMessage->clear();
}

void TfrmEMailSend::btnSendClick() {
  if (run_) return;
  const int account = cbxEmailName->currentIndex();
  // The index is -1 when the combo is empty; the upper bound guards against accounts removed since
  // FormShow filled it.
  if (account < 0 || account >= EMailAccountCount) {
    ShowMessage(
        QStringLiteral("Δεν υπάρχει λογαριασμός SMTP για την αποστολή. Ορίστε πρώτα έναν "
                       "λογαριασμό στις ρυθμίσεις SMTP. Δεν στάλθηκε τίποτα."));
    return;
  }
  if (!cbMultiSend->isChecked()) {
    startRun({edRecepient->text()}, false);
    return;
  }
  // The book as it stands now; addresses left empty are passed by.
  QStringList addresses;
  // The name of a lookup entry is the address itself here; blanks around it are cut off before it
  // is sent and logged.
  for (const TLookupEntry& e : AddressBookEntries(db_, AddressBook()))
    if (!e.name.trimmed().isEmpty()) addresses << e.name.trimmed();
  if (addresses.isEmpty()) {
    ShowMessage(QStringLiteral("Σταλθέντα μυνήματα : 0"));
    return;
  }
  startRun(addresses, true);
}

// Keeps sender, recipients, subject and body in members, because the log rows written as results
// arrive need them. The counts and the error start again from nothing, so runFinished reports this
// run alone.
void TfrmEMailSend::startRun(const QStringList& recipients, bool bulk) {
  bulk_ = bulk;
  recipients_ = recipients;
  from_ = cbxEmailName->currentText();
  subject_ = edSubject->text();
  const QStringList body = MemoLines(memMessage);
  // The log gets the body as one text with CRLF line ends, while the run gets the separate lines.
  body_ = body.join(QStringLiteral("\r\n"));
  accepted_ = failed_ = 0;
  runError_.clear();

  auto* run = new TMailRun;
  run->setParent(this);
  run->Account = EMailAccounts[cbxEmailName->currentIndex()];
  run->From = from_;
  run->Recipients = recipients;
  run->Subject = subject_;
  run->Body = body;
  run->Attachments = AttachmentNames(MemoLines(memAttachments));
  // index counts from 0: for index 2 of 10 the label says 3 of 10 and the bar stands at 2, the
  // messages already dealt with.
  Connect(run, &TMailRun::sending, this, [this](int index, int total) {
    if (!bulk_) {
      lbSendEmail->setText(QStringLiteral("Το email αποστέλλεται..."));
      return;
    }
    lbSendEmail->setText(QStringLiteral("Αποστολή μυνήματος : %1 από %2...").arg(index + 1).arg(total));
    pbSend->setRange(0, total);
    pbSend->setValue(index);
  });
  Connect(run, &TMailRun::sent, this, &TfrmEMailSend::runSent);
  Connect(run, &QThread::finished, this, [this] { runFinished(); });
  // Set before the thread starts, so that the handlers, the stop button and a close find the run.
  run_ = run;
  setIdle(false);
  if (!bulk_) lbSendEmail->setText(QStringLiteral("Το email αποστέλλεται..."));
  run->start();
}

void TfrmEMailSend::log(const QString& to) {
  // A long run of results that come at once (a mail server that fails every message at once) is
  // logged in one statement per turn of the event loop, so the window and its close answer
  // between them.
  unlogged_ << TSentEmail{Now(), from_, to, subject_, body_};
  // Only the first row of a batch sets the timer; rows that follow before it fires join the same
  // save.
  if (unlogged_.size() == 1) QTimer::singleShot(0, this, [this] { RunShowingErrors([this] { logNow(); }); });
}

// The list is emptied before the save begins, so a batch is not handed over twice, even if the
// save throws. The timer may find the list already emptied by runFinished or FormClose and then
// passes on an empty one.
void TfrmEMailSend::logNow() { SaveSentEmails(db_, std::exchange(unlogged_, {})); }

void TfrmEMailSend::runSent(int index, bool accepted, const QString& error, bool composeError) {
  const QString to = recipients_.value(index);
  if (accepted) {
    ++accepted_;
    if (bulk_) pbSend->setValue(index + 1);
  } else {
    ++failed_;
    // The first error is kept, but a compose error replaces it. Server error A, then compose error
    // B, then server error C leaves B with its prefix, which runFinished looks for.
    if (composeError) runError_ = QStringLiteral("EXCEPTION : ") + error;
    else if (runError_.isEmpty()) runError_ = error;
  }
  // A failed message is logged too, its recipient marked with SentErrorMark.
  log(accepted ? to : to + SentErrorMark);
}

void TfrmEMailSend::runFinished() {
  if (!run_) return;
  // Read before run_ is cleared, as the outcome below depends on it.
  const bool stopped = run_->stopRequested();
  // Freed later and not at once, since this runs on the run's own signal.
  run_->deleteLater();
  run_ = nullptr;
  setIdle(true);
  // Everything logged before she is told; a log that fails is told, and so is the outcome.
  RunShowingErrors([this] { logNow(); });
  lbSendEmail->clear();
  QString text;
  if (!bulk_) {
    // The order matters: an accepted mail counts as sent even if a stop came too late, then a
    // compose error is shown as it is, and a stop is named only when nothing failed.
    if (accepted_ > 0) text = QStringLiteral("Το email στάλθηκε!");
    else if (runError_.startsWith(QStringLiteral("EXCEPTION : "))) text = runError_;
    else if (stopped && failed_ == 0) text = QStringLiteral("Η αποστολή διακόπηκε. Το email δεν στάλθηκε!");
    else text = QStringLiteral("Το email δεν στάλθηκε!\n") + runError_;
  } else {
    text = QStringLiteral("Σταλθέντα μυνήματα : %1").arg(accepted_);
    if (failed_ > 0)
      text +=
          QStringLiteral("\nΑπέτυχαν : %1 (σημειώθηκαν στα απεσταλμένα με «ΣΦΑΛΜΑ»)\n%2").arg(failed_).arg(runError_);
    // A message cut off by the stop did not go: the client abandons a session only before its
    // message's last byte left. A stop that came after the last one stopped nothing.
    const qsizetype left = recipients_.size() - accepted_ - failed_;
    // Of 10 recipients with 6 accepted and 1 failed, 3 are left; these have no row in the log,
    // because runSent was never called for them.
    if (stopped && left > 0)
      text += QStringLiteral("\nΗ αποστολή διακόπηκε: τα υπόλοιπα %1 από τα %2 μηνύματα δεν στάλθηκαν.")
                  .arg(left)
                  .arg(recipients_.size());
  }
  ShowMessage(text);
  // Comes after the message is closed and run_ is null, so a reject waiting on it closes the
  // window only once the outcome was seen.
  emit sendFinished();
}

// Only asks the run to stop; run_ stays set until runFinished, so a new send cannot start in
// between.
void TfrmEMailSend::btnStopClick() {
  if (run_) {
    run_->stop();
    lbSendEmail->setText(QStringLiteral("Διακοπή αποστολής..."));
  }
}

// Locks the inputs while a run goes on and frees them after it. bulk_ must be set before the call,
// as startRun does.
void TfrmEMailSend::setIdle(bool idle) {
  for (QWidget* w : std::initializer_list<QWidget*>{cbxEmailName, edRecepient, edSubject, memMessage, memAttachments,
                                                    btnFileAttach, txtMessageClear, txtAttachmentsClear, cbMultiSend,
                                                    dbcbxSubjects, dbcbxEmailTemplates, btnSend})
    w->setEnabled(idle);
  for (QRadioButton* b : rbBook) b->setEnabled(idle);
  // The address picker stays off after a bulk send, in keeping with cbMultiSendChange.
  dbcbxMails->setEnabled(idle && !cbMultiSend->isChecked());
  lbRecepient->setEnabled(idle && !cbMultiSend->isChecked());
  // A single send shows neither the stop button nor the bar; it can still be stopped by closing
  // the window.
  btnStop->setVisible(!idle && bulk_);
  pbSend->setVisible(!idle && bulk_);
}
