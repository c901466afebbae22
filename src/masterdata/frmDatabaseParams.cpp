#include "masterdata/frmDatabaseParams.h"

#include "platform/ui/ErrorGuard.h"

#include "data/ConnectionProfiles.h"
#include "common/Utf8.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetProgramEnd.h"

#include "kit/WidgetControls.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDatabaseParams::TfrmDatabaseParams(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmDatabaseParams"));
  setWindowTitle(QStringLiteral("Σύνδεση με ξενοδοχείο"));
  // The program ends for the new connection through every open window's close (typed notes are
  // stored, a row editor asks), on the connection they were typed on; a window kept open keeps
  // the program too. No backup on exit: the backup is of the connection in use, and the program
  // ends for another one.
  closeOthers = [this] { return CloseOtherWindows(parentWidget() ? parentWidget()->window() : nullptr); };
  terminate = [] { QApplication::exit(0); };
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  cbxHotels = MakeComboBox(this, QStringLiteral("cbxHotels"));
  cbxHotels->setMaxVisibleItems(10);
  form->addRow(QStringLiteral("Ξενοδοχείο"), cbxHotels);
  // Each field of a profile in its file keeps a fixed number of bytes, not of characters.
  auto profileEdit = [this](const char* name, int maxBytes) {
    TTextEdit* e = MakeTextEdit(this, QString::fromLatin1(name), 0);
    e->setMaxBytes(maxBytes);
    return e;
  };
  edHotel = profileEdit("edHotel", ProfileTextLimit);
  edDatabase = profileEdit("edDatabase", ProfileTextLimit);
  edUserName = profileEdit("edUserName", ProfileTextLimit);
  edPassword = profileEdit("edPassword", ProfileTextLimit);
  edPassword->setEchoMode(QLineEdit::Password);
  edServer = profileEdit("edServer", ProfileServerTextLimit);
  form->addRow(QStringLiteral("Ξενοδοχείο"), edHotel);
  form->addRow(QStringLiteral("Βάση Δεδομένων"), edDatabase);
  form->addRow(QStringLiteral("Όνομα Χρήστη"), edUserName);
  form->addRow(QStringLiteral("Κωδικός"), edPassword);
  form->addRow(QStringLiteral("Διακομιστής"), edServer);
  layout->addLayout(form);
  auto* buttons = new QHBoxLayout();
  btnConnect = MakeButton(this, QStringLiteral("btnConnect"), QStringLiteral("Σύνδεση"));
  btnConnect->setDefault(true);
  btnSaveDatabases = MakeButton(this, QStringLiteral("btnSaveDatabases"), QStringLiteral("Ενημέρωση"));
  btnDelete = MakeButton(this, QStringLiteral("btnDelete"), QStringLiteral("Διαγραφή"));
  buttons->addWidget(btnConnect);
  buttons->addWidget(btnSaveDatabases);
  buttons->addWidget(btnDelete);
  layout->addLayout(buttons);
  // A profile file that cannot be written (no installation key, a read-only folder) is reported
  // and the window stays open: the guard of every handler.
  Connect(cbxHotels, &QComboBox::activated, this, [this] { cbxHotelsCloseUp(); });
  Connect(btnConnect, &QPushButton::clicked, this, [this] { btnConnectClick(); });
  Connect(btnSaveDatabases, &QPushButton::clicked, this, [this] { btnSaveDatabasesClick(); });
  Connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
}

void TfrmDatabaseParams::FormShow() {
  cbxHotels->clear();
  for (const TConnectionProfile& p : ConnectionProfiles) cbxHotels->addItem(p.ProfileName);
  cbxHotels->setCurrentIndex(0);
  ShowConnection(0);
  cbxHotels->setFocus();
}

void TfrmDatabaseParams::ShowConnection(int index) {
  const TConnectionProfile& p = ConnectionProfiles[size_t(index)];
  edHotel->setText(p.ProfileName);
  edDatabase->setText(p.Database);
  edUserName->setText(p.UserName);
  edPassword->setText(p.Password);
  edServer->setText(p.Server);
}

void TfrmDatabaseParams::cbxHotelsCloseUp() { ShowConnection(std::max(0, cbxHotels->currentIndex())); }

void TfrmDatabaseParams::btnConnectClick() {
  const int index = std::max(0, cbxHotels->currentIndex());
  const TConnectionProfile chosen = ConnectionProfiles[size_t(index)];
  if (chosen.ProfileName.isEmpty()) return;
  // The profiles change only when the program really ends for the switch: a window she kept
  // open keeps the program on its connection, with the profile file as it was.
  if (!closeOthers()) return;
  const TConnectionProfiles before = ConnectionProfiles;
  ConnectionProfiles[size_t(index)] = ConnectionProfiles[0];
  ConnectionProfiles[0] = chosen;
  try {
    SaveConnectionProfiles();
  } catch (...) {
    ConnectionProfiles = before;
    throw;
  }
  ShowMessage(QStringLiteral("Νέα σύνδεση!\nΠαρακαλώ επανεκινήστε το πρόγραμμα"));
  terminate();
}

void TfrmDatabaseParams::btnSaveDatabasesClick() {
  TConnectionProfile p;
  // A text longer than its field could not be stored: it is cut at a whole character.
  p.ProfileName = CutToBytes(edHotel->text().trimmed(), ProfileTextLimit);
  p.Database = CutToBytes(edDatabase->text().trimmed(), ProfileTextLimit);
  p.UserName = CutToBytes(edUserName->text().trimmed(), ProfileTextLimit);
  // A password's blanks are part of it.
  p.Password = CutToBytes(edPassword->text(), ProfileTextLimit);
  p.Server = CutToBytes(edServer->text().trimmed(), ProfileServerTextLimit);
  if (p.ProfileName.isEmpty() || p.Server.isEmpty() || p.UserName.isEmpty() || p.Database.isEmpty()) {
    ShowMessage(QStringLiteral("Τα πεδία δέν πρέπει να είναι άδεια!"));
    edHotel->setFocus();
    return;
  }
  ConnectionProfiles[size_t(std::max(0, cbxHotels->currentIndex()))] = p;
  SaveConnectionProfiles();
  ShowMessage(QStringLiteral("Επιτυχής ενημέρωση!"));
  FormShow();
}

void TfrmDatabaseParams::btnDeleteClick() {
  const int index = std::max(0, cbxHotels->currentIndex());
  // Only Yes deletes: the question closed without an answer goes back.
  if (Dialogs().question(QStringLiteral("Θέλεις να διαγραφεί;"), {TMsgButton::Yes, TMsgButton::No},
                         ConnectionProfiles[size_t(index)].Database) != TMsgButton::Yes)
    return;
  ConnectionProfiles[size_t(index)] = TConnectionProfile{};
  SaveConnectionProfiles();
  ShowMessage(QStringLiteral("Επιτυχής διαγραφή!"));
  FormShow();
}
