#pragma once
// What the settings dialogs edit, as plain values: the program parameters ("Παράμετροι"), the
// workstation's User.ini settings ("Παράμετροι χρήστη") and the colour parameters. A dialog
// fills its controls from a form read from the globals, and on OK hands the form back here:
// the checks and the conversion into the globals live in this file, the windows only move
// values between controls and forms. The globals change only on OK; the writers then store
// the keys that changed.

#include "platform/core/Money.h"
#include "common/ParamsBoard.h"
#include "common/ParamsColors.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Program parameters
// ---------------------------------------------------------------------------------------------
inline constexpr int PasswordMaxChars = 10;  // what the password edits take
inline constexpr int PasswordMinChars = 4;   // a shorter password is refused
inline constexpr int PasswordCheckChars = 40;
inline constexpr int HotelTitleLines = 6;   // header lines of a hotel's documents
inline constexpr int FooterLineChars = 40;  // the footer's first stored line

struct TParametersForm {
  bool askUserPassword = false;
  QString userPassword;
  bool askSuperUserPassword = false;
  QString superUserPassword;
  QString foodHB1, foodHB2, foodFB1, foodFB2;
  int vatRooms = 0;
  int vatFood = 0;
  Money overnightTax1, overnightTax2, acStd, acApt, safe, personReduction;
  QDate earlyBooking;
  int decimalDigits = 0;
  int roundMode = 0;
  OneBased<QString, FoodSetCount> foodSetNames;
  int defaultFoodSet = 1;
  int compareYear = 0;
  bool menuAC = false;
  bool lateCheckOutFullDay = false;
  int dummyRooms = 0;
  OneBased<QString, HotelTitleLines> titles1, titles2;
  QString footer1, footer2;  // lines 7 and 8 of each hotel, joined
  // The keys chosen in the three lists; nothing chosen keeps the stored id.
  std::optional<int> lateCheckOutRatesId, hotel1TourOperId, hotel2TourOperId;
};

// The form as the dialog shows it: each password's first 10 characters, each footer as its
// two lines joined without a separator.
TParametersForm ParametersFormFromGlobals();
// Sets the globals from the form: texts trimmed and cut to their byte widths, a footer split
// into its first 40 characters and the rest. Does not store anything.
void ApplyParametersForm(const TParametersForm& form);

// Leaving a password edit: own is the edit's text (trimmed and kept to 40 bytes here), other
// the other password edit's text as it stands. Passwords are compared only when set; with both
// empty the edit may be left.
enum class TPasswordExit { Ok, SameAsOther, TooShort };
TPasswordExit CheckPasswordExit(const QString& own, const QString& other);
inline const QString SamePasswordsMessage = QStringLiteral("Οι κωδικοί χρήστη και ιδιοκτήτη δεν πρέπει να είνα ίδιοι!");
inline const QString PasswordLengthMessage = QStringLiteral("Ο κωδικός πρέπει να έχει από 4 έως 10 χαρακτήρες!");

// The passwords as OK would store them. A password that is asked at start-up must be set, any
// password that is set needs at least 4 bytes, and the two set passwords must differ: an
// asked but empty password would let nobody into the program. Returns the message to show
// (empty when the form may be stored) and which password to put the focus on (1 user,
// 2 owner).
QString CheckPasswordsForSave(const TParametersForm& form, int& focusPassword);

// The enabled tour operators ("SELECT * FROM touroper WHERE enabled = 1 ORDER BY
// display_order") and the rate sets ("SELECT DISTINCT rates_set_name, rates_set_id FROM
// rates;") as the dialog's lists show them.
struct TListChoice {
  int id = 0;
  QString name;
};
std::vector<TListChoice> HotelTourOperChoices(DbConnection& db);
std::vector<TListChoice> RateSetChoices(DbConnection& db);

// ---------------------------------------------------------------------------------------------
// Workstation settings (User.ini)
// ---------------------------------------------------------------------------------------------
inline constexpr int UserNameMaxChars = 20;

struct TUserSettingsForm {
  QString hotel1Receipts, hotel2Receipts, hotel1Invoices, hotel2Invoices;
  QString hotel1Overnight, hotel2Overnight;
  QString bookingsFolder, planFolder, passportsFolder;
  QString printer, pdfPrinter;  // empty when the list has no selection
  QString backupFolder1, backupFolder2;
  bool backupOnExit = false;
  int backupDepth = 1;
  bool planScrollRooms = false;
  bool loginAuto = false;
  QString userName;
  bool birthdayRemind = false;
  QString emailClient;
};

TUserSettingsForm UserSettingsFormFromGlobals();
inline const QString EmptyUserNameMessage = QStringLiteral("Το όνομα χρήστη δεν πρέπει να είναι κενό!");
// True when the user name, trimmed, is not empty.
bool UserNameAcceptable(const QString& userName);
// Sets the globals from the form (user name trimmed, kept to 80 bytes), writes User.ini and,
// when the user name changed from keptUserName, first hands this workstation's lock rows to the
// new name: the file is written once that is committed (and when it cannot be, the rows are
// handed back). Returns the number of lock rows renamed. On failure the globals, the file and
// the lock rows are left as they were (a rename whose commit's outcome is unknown,
// DbError::inDoubt, is handed back by the connection once the link is back) and the error goes
// on.
int SaveUserSettingsForm(DbConnection& db, const TUserSettingsForm& form, const QString& keptUserName,
                         const QString& iniFileName);
// "UPDATE lock_status SET user_name = :user_name WHERE user_name = :old_user_name" with the
// holder names as lock rows keep them, for the rows of this workstation's session only
// (RenameLockRows): another desk of the old name keeps its locks, also while its session looks
// ended. No statement when the names are the same.
int RenameLockHolder(DbConnection& db, const QString& oldUserName, const QString& newUserName);

// ---------------------------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------------------------
// One colour button or grid check box of a colour dialog and the global it edits.
struct TColorSetting {
  const char* control;
  const char* caption;
  TColor* color;
};
struct TGridSetting {
  const char* control;
  const char* caption;
  bool* flag;
};

// The plan's colours ("Χρώματα πλάνου") and the booking states' colours ("Χρώματα κατάστασης"),
// in the order the dialogs show them.
const std::vector<TColorSetting>& PlanColorSettings();
const std::vector<TColorSetting>& StatusColorSettings();
// The colours and grid switches of "Χρώματα Lumarin".
const std::vector<TColorSetting>& LumarinColorSettings();
const std::vector<TGridSetting>& LumarinGridSettings();
// The eleven colours of the housekeeping grid, its export and the history ("Χρώματα").
const std::vector<TColorSetting>& CleaningColorSettings();
// "Αρχικά": every colour of the table back to its default at once, in memory only.
void ResetColorSettings(const std::vector<TColorSetting>& settings);
inline const QString ColorsNextStartMessage =
    QStringLiteral("Οι αλλαγές χρωμάτων θα γίνουν στην επόμενη εκκίνηση του προγράμματος!");
