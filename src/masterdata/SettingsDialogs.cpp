/*
 * Carries the settings between the global variables and the forms the dialogs edit, with the
 * checks and lists those dialogs need. Program parameters are read into a form, checked and
 * applied to the globals. Workstation settings also go to a settings file, and a changed user name
 * must move the lock rows in the database with it, so SaveUserSettingsForm keeps globals, file and
 * rows in step and undoes what it can on failure. The colour and grid tables point straight at the
 * globals, so a change through them takes effect there at once.
 */
#include "masterdata/SettingsDialogs.h"

#include "data/Locks.h"
#include "data/Startup.h"
#include "common/UserSettings.h"
#include "common/Utf8.h"
#include "common/ParamsGeneral.h"
#include "common/ParamsHotel.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

#include <limits>

// ---------------------------------------------------------------------------------------------
// Program parameters
// ---------------------------------------------------------------------------------------------
TParametersForm ParametersFormFromGlobals() {
  // A copy of the globals: editing the form changes nothing until ApplyParametersForm puts it
  // back. A new parameter has to be added in both functions.
  TParametersForm f;
  f.askUserPassword = UserPasswordEnabled;
  f.userPassword = UTF8Left(UserPassword, PasswordMaxChars);
  f.askSuperUserPassword = SuperUserPasswordEnabled;
  f.superUserPassword = UTF8Left(SuperUserPassword, PasswordMaxChars);
  f.foodHB1 = FoodHB1;
  f.foodHB2 = FoodHB2;
  f.foodFB1 = FoodFB1;
  f.foodFB2 = FoodFB2;
  f.vatRooms = VATRooms;
  f.vatFood = VATFood;
  f.overnightTax1 = OvernightTax1;
  f.overnightTax2 = OvernightTax2;
  f.acStd = ACStd;
  f.acApt = ACApt;
  f.safe = Safe;
  f.personReduction = PersonReduction;
  f.earlyBooking = EarlyBooking;
  f.decimalDigits = DecimalDigits;
  f.roundMode = RoundMode;
  f.foodSetNames = FoodSetNames;
  f.defaultFoodSet = DefaultFoodSet;
  f.compareYear = CompareBookingsYear;
  f.menuAC = MenuAC;
  f.lateCheckOutFullDay = LateCheckOutFullDay;
  f.dummyRooms = DummyRooms;
  for (int n = 1; n <= HotelTitleLines; ++n) {
    f.titles1[n] = Hotel1Data[n];
    f.titles2[n] = Hotel2Data[n];
  }
  f.footer1 = Hotel1Data[7] + Hotel1Data[8];
  f.footer2 = Hotel2Data[7] + Hotel2Data[8];
  f.lateCheckOutRatesId = LateCheckOutRatesId;
  f.hotel1TourOperId = Hotel1TourOperId;
  f.hotel2TourOperId = Hotel2TourOperId;
  return f;
}

namespace {
void SplitFooter(const QString& footer, OneBased<QString, HotelDataLines>& data) {
  data[7] = CutToChars(UTF8Left(footer, FooterLineChars), HotelDataMaxChars);
  data[8] = CutToChars(UTF8Part(footer, FooterLineChars + 1, std::numeric_limits<int>::max()), HotelDataMaxChars);
}
}  // namespace

// Changes the globals only; storing them is a separate step. Passwords are trimmed just as
// CheckPasswordsForSave trims them, so what was checked is what is kept.
void ApplyParametersForm(const TParametersForm& f) {
  UserPasswordEnabled = f.askUserPassword;
  UserPassword = f.userPassword.trimmed();
  SuperUserPasswordEnabled = f.askSuperUserPassword;
  SuperUserPassword = f.superUserPassword.trimmed();
  FoodHB1 = f.foodHB1.trimmed();
  FoodHB2 = f.foodHB2.trimmed();
  FoodFB1 = f.foodFB1.trimmed();
  FoodFB2 = f.foodFB2.trimmed();
  VATRooms = f.vatRooms;
  VATFood = f.vatFood;
  OvernightTax1 = f.overnightTax1;
  OvernightTax2 = f.overnightTax2;
  ACStd = f.acStd;
  ACApt = f.acApt;
  Safe = f.safe;
  PersonReduction = f.personReduction;
  EarlyBooking = f.earlyBooking;
  DecimalDigits = f.decimalDigits;
  RoundMode = f.roundMode;
  // The names are trimmed before they are cut, so leading spaces do not use up room that the name
  // needs.
  for (int n = 1; n <= FoodSetCount; ++n)
    FoodSetNames[n] = CutToChars(f.foodSetNames[n].trimmed(), FoodSetNameMaxChars);
  DefaultFoodSet = f.defaultFoodSet;
  CompareBookingsYear = f.compareYear;
  MenuAC = f.menuAC;
  LateCheckOutFullDay = f.lateCheckOutFullDay;
  DummyRooms = f.dummyRooms;
  for (int n = 1; n <= HotelTitleLines; ++n) {
    // Titles are cut but not trimmed, unlike the names above, so spaces typed to indent a line
    // stay.
    Hotel1Data[n] = CutToChars(f.titles1[n], HotelDataMaxChars);
    Hotel2Data[n] = CutToChars(f.titles2[n], HotelDataMaxChars);
  }
  SplitFooter(f.footer1, Hotel1Data);
  SplitFooter(f.footer2, Hotel2Data);
  // These three are optional in the form: one without a value leaves the global as it was instead
  // of clearing it.
  if (f.lateCheckOutRatesId) LateCheckOutRatesId = *f.lateCheckOutRatesId;
  if (f.hotel1TourOperId) Hotel1TourOperId = *f.hotel1TourOperId;
  if (f.hotel2TourOperId) Hotel2TourOperId = *f.hotel2TourOperId;
}

// Checks one password against the other as the user leaves its field. Equality is tested before
// length, so two equal short passwords are reported as the same, not as too short. An empty
// password beside a filled one goes on to the length test.
TPasswordExit CheckPasswordExit(const QString& own, const QString& other) {
  const QString mine = CutToChars(own.trimmed(), PasswordCheckChars);
  // Two empty passwords are no passwords at all (a new installation): nothing to compare and
  // nothing to hold the user in the field for; OK refuses a password that is asked but empty.
  if (mine.isEmpty() && other.trimmed().isEmpty()) return TPasswordExit::Ok;
  if (mine == other) return TPasswordExit::SameAsOther;
  if (CharCount(mine) < PasswordMinChars) return TPasswordExit::TooShort;
  return TPasswordExit::Ok;
}

// Returns the message for the first fault, or an empty text. focusPassword tells the caller which
// field to go to: 1 for the user password, 2 for the super user's, 0 when there is no fault.
QString CheckPasswordsForSave(const TParametersForm& form, int& focusPassword) {
  const QString user = form.userPassword.trimmed();
  const QString owner = form.superUserPassword.trimmed();
  const struct {
    // A reference to the local user or owner, both of which outlive the array.
    const QString& text;
    bool asked;
    int focus;
  } passwords[] = {{user, form.askUserPassword, 1}, {owner, form.askSuperUserPassword, 2}};
  for (const auto& p : passwords) {
    // A password that is asked for must be long enough even when empty, and one that is typed must
    // be so even when it is not asked for. Only an empty password that is not asked for skips the
    // length test.
    if ((p.asked || !p.text.isEmpty()) && CharCount(p.text) < PasswordMinChars) {
      focusPassword = p.focus;
      return PasswordLengthMessage;
    }
  }
  // Two empty passwords are equal too, but that is allowed when neither is asked for, so the test
  // needs a text.
  if (!user.isEmpty() && user == owner) {
    focusPassword = 1;
    return SamePasswordsMessage;
  }
  focusPassword = 0;
  return {};
}

namespace {
// Reads any query into id and name pairs, kept in the order the query gives. The query has to
// return both named columns.
std::vector<TListChoice> Choices(DbConnection& db, const QString& sql, const QString& idField,
                                 const QString& nameField) {
  DbQuery q(db, sql);
  q.open();
  std::vector<TListChoice> out;
  for (; !q.eof(); q.next()) out.push_back({int(q.asInt(idField)), q.asText(nameField)});
  return out;
}
}  // namespace

std::vector<TListChoice> HotelTourOperChoices(DbConnection& db) {
  return Choices(db, QStringLiteral("SELECT * FROM touroper WHERE enabled = 1 ORDER BY display_order"),
                 QStringLiteral("touroper_id"), QStringLiteral("display_name"));
}

// The rates table holds a row per room type, so a set appears in it many times; DISTINCT reduces
// these to one. It works on name and id together, so one id stored under two names would give two
// choices.
std::vector<TListChoice> RateSetChoices(DbConnection& db) {
  return Choices(db, QStringLiteral("SELECT DISTINCT rates_set_name, rates_set_id FROM rates;"),
                 QStringLiteral("rates_set_id"), QStringLiteral("rates_set_name"));
}

// ---------------------------------------------------------------------------------------------
// Workstation settings
// ---------------------------------------------------------------------------------------------
TUserSettingsForm UserSettingsFormFromGlobals() {
  // Serves both to fill the dialog and as the snapshot SaveUserSettingsForm returns to on failure.
  // A setting added here must be added in SetUserSettingsGlobals too, or the way back would miss
  // it.
  TUserSettingsForm f;
  f.hotel1Receipts = Hotel1ReceiptsFolder;
  f.hotel2Receipts = Hotel2ReceiptsFolder;
  f.hotel1Invoices = Hotel1InvoicesFolder;
  f.hotel2Invoices = Hotel2InvoicesFolder;
  f.hotel1Overnight = Hotel1OvernightFolder;
  f.hotel2Overnight = Hotel2OvernightFolder;
  f.bookingsFolder = BookingsFolder;
  f.planFolder = PlanFolder;
  f.passportsFolder = PassportsFolder;
  f.printer = PrinterName;
  f.pdfPrinter = PdfPrinterName;
  f.backupFolder1 = BackupFolder1;
  f.backupFolder2 = BackupFolder2;
  f.backupOnExit = BackupOnExit;
  f.backupDepth = BackupDepth;
  f.planScrollRooms = PlanScrollRooms;
  f.loginAuto = LoginAuto;
  f.userName = CurrentUserName;
  f.birthdayRemind = BirthdayRemind;
  f.emailClient = EmailClient;
  return f;
}

// A name of spaces alone is refused, since saving trims it and would leave nothing.
bool UserNameAcceptable(const QString& userName) { return !userName.trimmed().isEmpty(); }

// Compares the holder names built from the user names, not the user names themselves: when both
// give the same holder there is nothing to move and the database is not touched. It opens no
// transaction, so the callers here wrap it in one.
int RenameLockHolder(DbConnection& db, const QString& oldUserName, const QString& newUserName) {
  const QString oldHolder = LockHolderName(oldUserName);
  const QString newHolder = LockHolderName(newUserName);
  if (oldHolder == newHolder) return 0;
  return RenameLockRows(db, oldHolder, newHolder);
}

namespace {
// Puts the form into the globals exactly as it stands.
void SetUserSettingsGlobals(const TUserSettingsForm& f) {
  // Nothing is trimmed or cut here, because the same function restores a snapshot and must give
  // back exactly what was there.
  Hotel1ReceiptsFolder = f.hotel1Receipts;
  Hotel2ReceiptsFolder = f.hotel2Receipts;
  Hotel1InvoicesFolder = f.hotel1Invoices;
  Hotel2InvoicesFolder = f.hotel2Invoices;
  Hotel1OvernightFolder = f.hotel1Overnight;
  Hotel2OvernightFolder = f.hotel2Overnight;
  BookingsFolder = f.bookingsFolder;
  PlanFolder = f.planFolder;
  PassportsFolder = f.passportsFolder;
  PrinterName = f.printer;
  PdfPrinterName = f.pdfPrinter;
  BackupFolder1 = f.backupFolder1;
  BackupFolder2 = f.backupFolder2;
  BackupOnExit = f.backupOnExit;
  BackupDepth = f.backupDepth;
  PlanScrollRooms = f.planScrollRooms;
  LoginAuto = f.loginAuto;
  CurrentUserName = f.userName;
  BirthdayRemind = f.birthdayRemind;
  EmailClient = f.emailClient;
}
}  // namespace

namespace {
// The lock rows may carry triedName while the desk and the file keep keptName: the connection
// hands them back once its link is back, and the file notes triedName, so that a start after a
// program that ended before that also removes the ended rows under it (ReleaseUserLocks).
// triedName is a copy: the caller's is CurrentUserName, which the globals put back here.
void HandBackInDoubt(DbConnection& db, QString triedName, const QString& keptName, const TUserSettingsForm& before,
                     const QString& iniFileName) {
  // With one holder name for both users the rows read the same either way, so there is nothing to
  // hand back. The globals are then restored by the caller's own catch.
  if (LockHolderName(keptName) == LockHolderName(triedName)) return;
  HandLockRowsBackOnceLinked(db, LockHolderName(triedName), LockHolderName(keptName));
  // The old settings go back before the file is written, since WriteUserSettings is given only the
  // file name and takes the values from the globals.
  SetUserSettingsGlobals(before);
  LockNameInDoubt = triedName;
  try {
    WriteUserSettings(iniFileName);
  } catch (const std::exception&) {
    // The rows still go back once the link is back; only a start after a program that ended
    // before that leaves them to a start under the new name.
  }
}
}  // namespace

// Returns how many lock rows were renamed, 0 when the user name stays. The order is globals, lock
// rows, file. On any exception the globals return to the snapshot and the exception goes on to the
// caller.
int SaveUserSettingsForm(DbConnection& db, const TUserSettingsForm& f, const QString& keptUserName,
                         const QString& iniFileName) {
  // Taken before the first change; every way back below relies on it.
  const TUserSettingsForm before = UserSettingsFormFromGlobals();
  TUserSettingsForm edited = f;
  // Cleaned before the comparison with keptUserName, so a trailing space typed after the same name
  // does not count as a new user.
  edited.userName = CutToChars(f.userName.trimmed(), CurrentUserNameMaxChars);
  try {
    SetUserSettingsGlobals(edited);
    // With the name unchanged the lock rows are already right, so only the file is written and the
    // database is not needed.
    if (CurrentUserName == keptUserName) {
      WriteUserSettings(iniFileName);
      return 0;
    }
    // The file names the new user only once the lock rows carry the name for certain: after
    // the commit.
    int renamed = 0;
    try {
      // The count is set inside the transaction and used below to decide whether there is anything
      // to undo.
      RunInTransaction(db, [&] { renamed = RenameLockHolder(db, keptUserName, CurrentUserName); });
    } catch (const DbError& e) {
      // Nobody could learn whether the rows took the new name: the desk and the file keep the
      // old one, and the rows follow them once the link is back.
      if (e.inDoubt()) HandBackInDoubt(db, CurrentUserName, keptUserName, before, iniFileName);
      // Goes on to the outer catch, which restores the globals. When the error is not in doubt the
      // rows still carry the old name and need no handing back.
      throw;
    }
    try {
      WriteUserSettings(iniFileName);
    } catch (...) {
      // The next start still runs under the old name: the rows go back to it.
      try {
        // The same rename with the names swapped, in a transaction of its own because the first
        // one is already committed. With no rows renamed there is nothing to move back.
        if (renamed > 0) RunInTransaction(db, [&] { RenameLockHolder(db, CurrentUserName, keptUserName); });
      } catch (const DbError&) {
        // The file's failure is what the user is told; the rows go back to the old name once
        // the link is back.
        HandBackInDoubt(db, CurrentUserName, keptUserName, before, iniFileName);
      }
      // The inner catch has ended by now, so this passes on the failure of the file and not that
      // of the second rename.
      throw;
    }
    return renamed;
  } catch (...) {
    // After HandBackInDoubt this sets the same values a second time, which changes nothing.
    // LockNameInDoubt is not part of the form, so the name noted there survives.
    SetUserSettingsGlobals(before);
    throw;
  }
}

// ---------------------------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------------------------
const std::vector<TColorSetting>& PlanColorSettings() {
  // Each entry joins a name, a caption and the address of the global colour. The list is built
  // once, on the first call, and since it holds addresses and not values it follows later changes
  // of the colours.
  static const std::vector<TColorSetting> s = {{"cbtnAllocated", "Κρατήσεις", &PlanAllocated},
                                               {"cbtnUnavailable", "Κλειστό δωμάτιο", &PlanUnavailable},
                                               {"cbtnUnallocate", "Unallocate", &PlanUnallocated},
                                               {"cbtnBreakBookings", "Σπασμένες", &PlanBreakBookings},
                                               {"cbtnCheckedIn", "Checked In", &PlanCheckedIn},
                                               {"cbtnCheckedOut", "Checked Out", &PlanCheckedOut},
                                               {"cbtnUnconfirmed", "Unconfirmed", &PlanUnconfirmed},
                                               {"cbtnLateCheckout", "Late Checkout", &PlanLateCheckedOut},
                                               {"cbtnCross", "Σταυρονήμα", &PlanCross}};
  return s;
}

const std::vector<TColorSetting>& StatusColorSettings() {
  // Some names, such as cbtnAllocated, also occur in the plan list but point to another global
  // there. A name is unique only within its own list, so the lists must not be merged or searched
  // as one.
  static const std::vector<TColorSetting> s = {{"cbtnAllocated", "Allocated", &Allocated},
                                               {"cbtnUnallocated", "Unallocated", &Unallocated},
                                               {"cbtnCheckedIn", "Checked In", &CheckedIn},
                                               {"cbtnCheckedOut", "Checked Out", &CheckedOut},
                                               {"cbtnNoShow", "No Show", &NoShow},
                                               {"cbtnCanceled", "Canceled", &Canceled},
                                               {"cbtnUnconfirmed", "Unconfirmed", &Unconfirmed}};
  return s;
}

const std::vector<TColorSetting>& CleaningColorSettings() {
  // Backgrounds and text colours stand side by side as separate entries, so changing one of a pair
  // leaves the other alone.
  static const std::vector<TColorSetting> s = {{"cbtnRoomsBackgr", "Φόντο δωματίων", &CleanRoomsBackgr},
                                               {"cbtnDatesBackgr", "Φόντο ημερομ", &CleanDatesBackgr},
                                               {"cbtnRoomsColor", "Χρώμα δωματίων", &CleanRoomsColor},
                                               {"cbtnDatesColor", "Χρώμα ημερομ", &CleanDatesColor},
                                               {"cbtnTodayColor", "Χρώμα σήμερα", &CleanTodayColor},
                                               {"cbtnArrDepartBackgr", "Φόντο άφιξ/αναχ", &ArrDepartBackgr},
                                               {"cbtnArrivalColor", "Χρώμα άφιξης", &CleanArrivalColor},
                                               {"cbtnDepartureColor", "Χρώμα αναχώρ", &CleanDepartureColor},
                                               {"cbtnCleanCellSelect", "Φόντο επιλ κελιού", &CleanCellSelect},
                                               {"cbtnCleanFutureActions", "Καθαρ. μελλοντικά", &CleanFutureActions},
                                               {"cbtnCleanOldActions", "Καθαρ. παλιά", &CleanOldActions}};
  return s;
}

// Works on whichever list it is given. The list itself is const, but the colours it points to are
// overwritten, so colours outside that list keep their values.
void ResetColorSettings(const std::vector<TColorSetting>& settings) {
  for (const TColorSetting& s : settings) *s.color = DefaultColorOf(*s.color);
}

const std::vector<TColorSetting>& LumarinColorSettings() {
  // Captions repeat here: the ones for odd and even rows come back for each table of the main
  // window, the bookings and the guests. The name, not the caption, tells the entries apart.
  static const std::vector<TColorSetting> s = {{"cbtnHotel1", "Ξενοδοχείο 1", &Hotel1Color},
                                               {"cbtnHotel2", "Ξενοδοχείο 2", &Hotel2Color},
                                               {"cbtnMainAppDates", "Ημερομηνίες", &MainAppDates},
                                               {"cbtnMainAppArrStatus", "Πλοήγ. Αφίξεων", &MainAppArrStatus},
                                               {"cbtnMainAppDepStatus", "Πλοήγ. Αναχωρ.", &MainAppDepStatus},
                                               {"cbtnMainAppArrivals", "Μονές γραμμές", &MainAppArrivals},
                                               {"cbtnMainAppArrivalsAlt", "Ζυγές γραμμές", &MainAppArrivalsAlt},
                                               {"cbtnMainAppDepartures", "Μονές γραμμές", &MainAppDepartures},
                                               {"cbtnMainAppDeparturesAlt", "Ζυγές γραμμές", &MainAppDeparturesAlt},
                                               {"cbtnBookingsStatus", "Πλοήγηση", &BookingsStatus},
                                               {"cbtnBookingsMain", "Μονές γραμμές", &BookingsMain},
                                               {"cbtnBookingsMainAlt", "Ζυγές γραμμές", &BookingsMainAlt},
                                               {"cbtnGuestsStatus", "Πλοήγηση", &GuestsStatus},
                                               {"cbtnGuestsMain", "Μονές γραμμές", &GuestsMain},
                                               {"cbtnGuestsMainAlt", "Ζυγές γραμμές", &GuestsMainAlt},
                                               {"cbtnOldGuestsStatus", "Πλοήγηση", &OldGuestsStatus},
                                               {"cbtnOldGuestsMain", "Μονές γραμμές", &OldGuestsMain},
                                               {"cbtnOldGuestsMainAlt", "Ζυγές γραμμές", &OldGuestsMainAlt}};
  return s;
}

const std::vector<TGridSetting>& LumarinGridSettings() {
  // Entries come in pairs, rows then columns, for one table at a time, and every pair has the same
  // two captions. The names do not always match the globals: the cbRooms pair sets GuestsMainRows
  // and GuestsMainColumns.
  static const std::vector<TGridSetting> s = {
      {"cbTodayArrivalsRows", "Γραμμές", &MainAppArrRows},   {"cbTodayArrivalsColumns", "Στήλες", &MainAppArrColumns},
      {"cbTodayDeparturesRows", "Γραμμές", &MainAppDepRows}, {"cbTodayDeparturesColumns", "Στήλες", &MainAppDepColumns},
      {"cbBookingsRows", "Γραμμές", &BookingsMainRows},      {"cbBookingsColumns", "Στήλες", &BookingsMainColumns},
      {"cbRoomsRows", "Γραμμές", &GuestsMainRows},           {"cbRoomsColumns", "Στήλες", &GuestsMainColumns},
      {"cbOldGuestsRows", "Γραμμές", &OldGuestsMainRows},    {"cbOldGuestsColumns", "Στήλες", &OldGuestsMainColumns}};
  return s;
}
