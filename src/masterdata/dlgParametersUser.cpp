/*
 * Edits the settings of one workstation: document, export and backup folders, printers, plan
 * scrolling, user name and email program. FormShow fills the controls from the globals and
 * remembers the user name in force. OK rereads the controls into a TUserSettingsForm and passes
 * it, with that remembered name and the ini file's name, to SaveUserSettingsForm. An event filter
 * adds two reactions to focus moves: leaving the user name checks it, and entering the email field
 * opens a file chooser.
 */
#include "masterdata/dlgParametersUser.h"

#include "platform/ui/ErrorGuard.h"

#include "kit/WidgetControls.h"
#include "common/UserSettings.h"
#include "platform/db/DbError.h"
#include "platform/print/PrintFrame.h"
#include "platform/ui/Dialogs.h"
#include "kit/WidgetFocus.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// An empty iniFileName selects the usual file from UserSettingsFileName; a caller that passes a
// name has the settings saved under that one.
TdlgParametersUser::TdlgParametersUser(DbConnection& db, QWidget* parent, const QString& iniFileName)
    : TFormDialog(parent), db_(db), iniFileName_(iniFileName.isEmpty() ? UserSettingsFileName() : iniFileName) {
  setObjectName(QStringLiteral("dlgParametersUser"));
  setWindowTitle(QStringLiteral("Παράμετροι χρήστη"));

  // A folder picker: the folder's edit and a button that opens the folder chooser.
  auto folder = [this](QFormLayout* form, const QString& name, const QString& caption) {
    QLineEdit* edit = MakeTextEdit(this, name, 0);
    edit->setMinimumWidth(300);
    QToolButton* pick = MakeToolButton(this, name + QStringLiteral("Pick"), QStringLiteral("..."));
    pick->setAutoRaise(false);
    // Captured by value, because the helper's locals are gone when the button is clicked. The edit
    // itself lives on as a child of the dialog.
    Connect(pick, &QToolButton::clicked, this, [edit, caption] {
      // The chooser starts from the folder now in the edit. Some captions end in a blank, which is
      // trimmed for the chooser's title. An empty answer leaves the edit as it was.
      const QString chosen = Dialogs().directory(caption.trimmed(), edit->text());
      if (!chosen.isEmpty()) edit->setText(chosen);
    });
    auto* row = new QHBoxLayout();
    row->addWidget(edit);
    row->addWidget(pick);
    form->addRow(caption, row);
    return edit;
  };

  auto* documents = new QGroupBox(this);
  auto* dv = new QVBoxLayout(documents);
  dv->addWidget(MakeHeading(this, QStringLiteral("Παραστατικά"), QColor(0x80, 0, 0)));
  auto* df = new QFormLayout();
  dv->addLayout(df);
  dirEdHotel1Receipts = folder(df, QStringLiteral("dirEdHotel1Receipts"), QStringLiteral("Αποδείξεις Ξενοδοχείο 1 "));
  dirEdHotel2Receipts1 = folder(df, QStringLiteral("dirEdHotel2Receipts1"), QStringLiteral("Αποδείξεις Ξενοδοχείο 2"));
  dirEdHotel1Invoices = folder(df, QStringLiteral("dirEdHotel1Invoices"), QStringLiteral("Τιμολόγια Ξενοδοχείο 1 "));
  dirEdHotel2Invoices = folder(df, QStringLiteral("dirEdHotel2Invoices"), QStringLiteral("Τιμολόγια Ξενοδοχείο 2"));
  dirEdHotel1OvernightTax =
      folder(df, QStringLiteral("dirEdHotel1OvernightTax"), QStringLiteral("Φόρος διαμονής Ξενοδοχείο 1 "));
  dirEdHotel2OvernightTax =
      folder(df, QStringLiteral("dirEdHotel2OvernightTax"), QStringLiteral("Φόρος διαμονής Ξενοδοχείο 2"));

  auto* exports = new QGroupBox(this);
  auto* ef = new QFormLayout(exports);
  dirEdBookings = folder(ef, QStringLiteral("dirEdBookings"), QStringLiteral("Διαδρομή φακέλου εξαγωγής κρατήσεων"));
  dirEdPlan = folder(ef, QStringLiteral("dirEdPlan"), QStringLiteral("Διαδρομή φακέλου εξαγωγής πλάνου"));
  dirPassportFolder = folder(ef, QStringLiteral("dirPassportFolder"), QStringLiteral("Διαδρομή φακέλου διαβατηρίων"));
  // Both printer lists start empty; FillPrinters gives them their entries when the dialog is
  // shown.
  cbxPrinter = MakeComboBox(this, QStringLiteral("cbxPrinter"));
  cbxPrinterPdf = MakeComboBox(this, QStringLiteral("cbxPrinterPdf"));
  ef->addRow(QStringLiteral("Εκτυπωτής"), cbxPrinter);
  ef->addRow(QStringLiteral("Εκτυπωτής PDF"), cbxPrinterPdf);

  auto* backup = new QGroupBox(this);
  auto* bv = new QVBoxLayout(backup);
  bv->addWidget(MakeHeading(this, QStringLiteral("Αντίγραφα ασφαλείας"), QColor(0x80, 0, 0)));
  auto* bf = new QFormLayout();
  bv->addLayout(bf);
  dirBackupFolder1 = folder(bf, QStringLiteral("dirBackupFolder1"), QStringLiteral("Φάκελλος αντιγράφων ασφαλείας 1"));
  dirBackupFolder2 = folder(bf, QStringLiteral("dirBackupFolder2"), QStringLiteral("Φάκελλος αντιγράφων ασφαλείας 2"));
  cbBackupOnExit = MakeCheckBox(this, QStringLiteral("cbBackupOnExit"),
                                QStringLiteral("Αντίγραφα ασφαλείας κατά την έξοδο του προγράμματος"));
  bf->addRow(cbBackupOnExit);
  edBackupDepth = MakeSpinEdit(this, QStringLiteral("edBackupDepth"), 1, 4, 1);
  bf->addRow(QStringLiteral("Βάθος ιστορικού"), edBackupDepth);
  bv->addStretch();

  auto* other = new QGroupBox(this);
  auto* of = new QFormLayout(other);
  // The addresses of the two members are passed so that MakeRadioButtons can set them. FormShow
  // and formFromControls rely on both pointers.
  QGroupBox* rbgPlanScroll =
      MakeRadioButtons(this, QStringLiteral("Κύλιση πλάνου"),
                       {{&rbPlanScrollDays, QStringLiteral("rbPlanScrollDays"), QStringLiteral("Ημέρες")},
                        {&rbPlanScrollRooms, QStringLiteral("rbPlanScrollRooms"), QStringLiteral("Δωμάτια")}});
  rbgPlanScroll->setObjectName(QStringLiteral("rbgPlanScroll"));
  of->addRow(rbgPlanScroll);
  cbAutoLogin = MakeCheckBox(this, QStringLiteral("cbAutoLogin"), QStringLiteral("Αυτόματη είσοδος"));
  of->addRow(cbAutoLogin);
  edUserName = MakeTextEdit(this, QStringLiteral("edUserName"), 0, UserNameMaxChars);
  edUserName->installEventFilter(this);
  of->addRow(QStringLiteral("Όνομα χρήστη"), edUserName);
  cbBirthdatReminder = MakeCheckBox(this, QStringLiteral("cbBirthdatReminder"), QStringLiteral("Υπενθύμηση γενεθλίων"));
  of->addRow(cbBirthdatReminder);
  edEmailClient = MakeTextEdit(this, QStringLiteral("edEmailClient"), 0);
  // The path cannot be typed. It changes only through the file chooser, which eventFilter opens
  // when the user moves the focus into the field.
  edEmailClient->setReadOnly(true);
  edEmailClient->installEventFilter(this);
  of->addRow(QStringLiteral("Πρόγραμμα email"), edEmailClient);

  btOk = MakeButton(this, QStringLiteral("btOk"), QStringLiteral("Αποθήκευση Αλλαγών"));
  btOk->setDefault(true);
  Connect(btOk, &QPushButton::clicked, this, [this] { btOkClick(); });

  auto* grid = new QGridLayout(this);
  grid->addWidget(documents, 0, 0);
  grid->addWidget(exports, 1, 0);
  grid->addWidget(backup, 0, 1);
  grid->addWidget(other, 1, 1);
  grid->addWidget(btOk, 2, 1, Qt::AlignRight);
}

// Fills both lists with the same printers and selects in each the one stored for it. Clearing
// first lets the method run again without doubling the entries.
void TdlgParametersUser::FillPrinters(const QStringList& printers) {
  for (auto [list, stored] : {std::pair{cbxPrinter, PrinterName}, std::pair{cbxPrinterPdf, PdfPrinterName}}) {
    list->clear();
    list->addItems(printers);
    // indexOf gives -1 for a stored printer that is not among the choices, and the list then shows
    // no selection. With printers A and B and a stored C, formFromControls returns an empty name
    // for that list.
    list->setCurrentIndex(printers.indexOf(stored));
  }
}

void TdlgParametersUser::FormShow() {
  // The stored printers are taken straight from the globals PrinterName and PdfPrinterName, which
  // is why the form below is not used for them.
  FillPrinters(PrinterChoices());
  const TUserSettingsForm f = UserSettingsFormFromGlobals();
  dirEdHotel1Receipts->setText(f.hotel1Receipts);
  dirEdHotel2Receipts1->setText(f.hotel2Receipts);
  dirEdHotel1Invoices->setText(f.hotel1Invoices);
  dirEdHotel2Invoices->setText(f.hotel2Invoices);
  dirEdHotel1OvernightTax->setText(f.hotel1Overnight);
  dirEdHotel2OvernightTax->setText(f.hotel2Overnight);
  dirEdBookings->setText(f.bookingsFolder);
  dirEdPlan->setText(f.planFolder);
  dirPassportFolder->setText(f.passportsFolder);
  dirBackupFolder1->setText(f.backupFolder1);
  dirBackupFolder2->setText(f.backupFolder2);
  cbBackupOnExit->setChecked(f.backupOnExit);
  edBackupDepth->setValue(f.backupDepth);
  (f.planScrollRooms ? rbPlanScrollRooms : rbPlanScrollDays)->setChecked(true);
  cbAutoLogin->setChecked(f.loginAuto);
  // A longer stored name (User.ini edited by hand) is shown whole: saving must not rename the
  // workstation's user behind the user's back.
  edUserName->setMaxLength(std::max(UserNameMaxChars, int(f.userName.size())));
  edUserName->setText(f.userName);
  cbBirthdatReminder->setChecked(f.birthdayRemind);
  edEmailClient->setText(f.emailClient);
  // The name in force before any editing. btOkClick passes it to SaveUserSettingsForm along with
  // the form, which carries the new one.
  keptUserName_ = CurrentUserName;
}

// The counterpart of FormShow: a setting added to one has to be added to the other, or OK would
// save the form's initial value for it.
TUserSettingsForm TdlgParametersUser::formFromControls() const {
  TUserSettingsForm f;
  f.hotel1Receipts = dirEdHotel1Receipts->text();
  f.hotel2Receipts = dirEdHotel2Receipts1->text();
  f.hotel1Invoices = dirEdHotel1Invoices->text();
  f.hotel2Invoices = dirEdHotel2Invoices->text();
  f.hotel1Overnight = dirEdHotel1OvernightTax->text();
  f.hotel2Overnight = dirEdHotel2OvernightTax->text();
  f.bookingsFolder = dirEdBookings->text();
  f.planFolder = dirEdPlan->text();
  f.passportsFolder = dirPassportFolder->text();
  f.printer = cbxPrinter->currentIndex() < 0 ? QString() : cbxPrinter->currentText();
  f.pdfPrinter = cbxPrinterPdf->currentIndex() < 0 ? QString() : cbxPrinterPdf->currentText();
  f.backupFolder1 = dirBackupFolder1->text();
  f.backupFolder2 = dirBackupFolder2->text();
  f.backupOnExit = cbBackupOnExit->isChecked();
  f.backupDepth = edBackupDepth->value();
  // One button is enough to read, since the two exclude each other: not rooms means days.
  f.planScrollRooms = rbPlanScrollRooms->isChecked();
  f.loginAuto = cbAutoLogin->isChecked();
  f.userName = edUserName->text();
  f.birthdayRemind = cbBirthdatReminder->isChecked();
  f.emailClient = edEmailClient->text();
  return f;
}

// Refuses an unacceptable name without a message and returns the focus to the edit. The zero timer
// delays that until the current focus move has ended; setting it at once would be undone by the
// move still in progress.
bool TdlgParametersUser::edUserNameExit() {
  if (UserNameAcceptable(edUserName->text())) return true;
  QTimer::singleShot(0, edUserName, [this] { edUserName->setFocus(Qt::OtherFocusReason); });
  return false;
}

void TdlgParametersUser::edEmailClientEnter() {
  // The program may be a Windows program or one without an extension (Linux).
  const QString chosen = Dialogs().openFileName(QStringLiteral("Εύρεση προγράμματος email"), edEmailClient->text(),
                                                QStringLiteral("Executable files (*.exe);;Όλα τα αρχεία (*)"));
  // An empty answer from the chooser keeps the program already entered.
  if (!chosen.isEmpty()) edEmailClient->setText(chosen);
}

void TdlgParametersUser::btOkClick() {
  const TUserSettingsForm f = formFromControls();
  // An empty name would leave this workstation's lock rows without a holder.
  if (!UserNameAcceptable(f.userName)) {
    ShowMessage(EmptyUserNameMessage);
    edUserName->setFocus();
    return;
  }
  try {
    // On an exception the dialog stays open with what was typed, and keptUserName_ is unchanged,
    // so a second try passes the same earlier name.
    SaveUserSettingsForm(db_, f, keptUserName_, iniFileName_);
  } catch (const std::exception& e) {
    ShowMessage(DbFailureText(QStringLiteral("Οι ρυθμίσεις δεν αποθηκεύτηκαν:\n"), e));
    return;
  }
  // Taken from the global again after the save, so that the remembered name matches the one now in
  // force.
  keptUserName_ = CurrentUserName;
  accept();
}

bool TdlgParametersUser::eventFilter(QObject* watched, QEvent* event) {
  // Only the user's own moves count: the focus coming back from the file chooser or going back
  // after a refusal opens or checks nothing.
  if (watched == edUserName && event->type() == QEvent::FocusOut && IsUserFocusMove(event)) edUserNameExit();
  // The chooser runs to its end inside this call, before the edit itself receives the focus event.
  if (watched == edEmailClient && event->type() == QEvent::FocusIn && IsUserFocusMove(event)) edEmailClientEnter();
  return TFormDialog::eventFilter(watched, event);
}
