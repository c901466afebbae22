#pragma once
// "Αποστολή e-mail": one message (sender account, recipient, subject, text, attached files) sent
// once to the recipient text, or in bulk as one message to every address of an address book.
// The sends run on a thread of their own (TMailRun): the window keeps painting, shows the
// progress of a bulk run and can stop it. Every send, accepted or not, is logged in email_sent;
// a failed one with the error mark after its recipient. A close of the window while a send runs
// (its own, or the program's end) stops it only when she says so, and waits for its end: what
// went and what did not is told before the window goes.

#include "kit/WidgetForm.h"
#include "mail/EMailSend.h"
#include "platform/db/DbConnection.h"

#include <QPointer>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;
class TLookupCombo;
class TTextEdit;

class TfrmEMailSend : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmEMailSend(DbConnection& db, QWidget* parent = nullptr);
  ~TfrmEMailSend() override;

  // Set by the opener before showing: the recipient box's text, and lines that become the
  // message text (a booking sheet's text).
  QString Recipient;
  QStringList MessageLines;

  void btnSendClick();
  void btnStopClick();
  void btnFileAttachClick();
  void txtAttachmentsClearClick();
  void txtMessageClearClick();
  void rgbAddressBookClick();
  void cbMultiSendChange();
  void dbcbxMailsSelect();
  void dbcbxSubjectsSelect();
  void dbcbxEmailTemplatesSelect();

  // The chosen address book (0 .. 3).
  int AddressBook() const;
  void SetAddressBook(int book);
  // A send is under way.
  bool Sending() const { return run_ != nullptr; }
  // Every close of the window (its close button, Escape, the program's end) comes here.
  void reject() override;

  QComboBox* cbxEmailName;
  TTextEdit* edRecepient;
  TTextEdit* edSubject;
  QPlainTextEdit* memMessage;
  QPlainTextEdit* memAttachments;
  QPushButton* btnFileAttach;
  QToolButton* txtMessageClear;
  QToolButton* txtAttachmentsClear;
  QRadioButton* rbBook[4];
  QCheckBox* cbMultiSend;
  QLabel* lbRecepient;
  TLookupCombo* dbcbxMails;
  TLookupCombo* dbcbxSubjects;
  TLookupCombo* dbcbxEmailTemplates;
  QLabel* lbSendEmail;
  QProgressBar* pbSend;
  QPushButton* btnStop;
  QPushButton* btnSend;

signals:
  // A send (single or bulk) ended and its results are logged and shown.
  void sendFinished();

protected:
  void FormShow() override;
  void FormClose() override;

private:
  void startRun(const QStringList& recipients, bool bulk);
  void runSent(int index, bool accepted, const QString& error, bool composeError);
  void runFinished();
  void setIdle(bool idle);
  // What the send under way has done so far.
  QString runningText() const;
  void log(const QString& to);
  // Writes the results not yet logged.
  void logNow();

  DbConnection& db_;
  QPointer<TMailRun> run_;
  bool bulk_ = false;
  // What the running send logs: the texts as they were when it started.
  QString from_, subject_, body_;
  QStringList recipients_;
  int accepted_ = 0;
  int failed_ = 0;
  QString runError_;
  // The results that came since the log was last written.
  QList<TSentEmail> unlogged_;
};
