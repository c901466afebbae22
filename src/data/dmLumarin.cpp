#include "data/dmLumarin.h"

#include "data/Backup.h"
#include "data/Caches.h"
#include "data/ConnectionProfiles.h"
#include "data/Locks.h"
#include "data/RecordIO.h"
#include "data/Reminders.h"
#include "common/Common.h"
#include "common/Installation.h"
#include "common/UserSettings.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

#include <QDir>

TdmLumarin* dmLumarin = nullptr;

DbConnection& ProgramConnection() {
  if (!dmLumarin) throw DbError(QStringLiteral("Δεν υπάρχει σύνδεση με τη βάση δεδομένων."));
  return dmLumarin->UniLumarin;
}

TdmLumarin::TdmLumarin()
    : UniLumarin(QStringLiteral("UniLumarin")),
      tblCountries(UniLumarin, QStringLiteral("SELECT * FROM countries")),
      tblBookings(UniLumarin, QStringLiteral("SELECT * FROM bookings")),
      tblParameters(UniLumarin, QStringLiteral("SELECT * FROM params")),
      tblOldGuests(UniLumarin, QStringLiteral("SELECT * FROM old_guests")),
      qrySearchBookings(UniLumarin),
      qrySearchRooms(UniLumarin),
      qryOffers(UniLumarin),
      qryBookings(UniLumarin),
      qryRooms(UniLumarin),
      qrySaveRoom(UniLumarin),
      qryToDo(UniLumarin),
      qryEMailSMTP(UniLumarin),
      qryEMailsBook(UniLumarin),
      qryLateCheckout(UniLumarin),
      qryBreakBookings(UniLumarin),
      qrySearchRoomBookings(UniLumarin),
      qrySearchBreakBookings(UniLumarin),
      qryLockStatus(UniLumarin),
      qryRoomsTypes(UniLumarin),
      qrySearchLateCheckout(UniLumarin),
      qryEmailTemplates(UniLumarin),
      qryEmailSubjects(UniLumarin),
      qryEmailSent(UniLumarin),
      UniSQL1(UniLumarin) {
  if (!dmLumarin) dmLumarin = this;
  SetupRecordQueries(*this);
  tblCountries.setSql(CountriesSql);
  qryRoomsTypes.setSql(RoomTypesSql);
  qryBreakBookings.setSql(BreakBookingsSql);
  qryToDo.setSql(QStringLiteral("SELECT * FROM todo ORDER BY date_todo;"));
}

TdmLumarin::~TdmLumarin() {
  if (dmLumarin == this) dmLumarin = nullptr;
}

DbSettings TdmLumarin::SettingsOfProfile(int slot) {
  const TConnectionProfile& p = ConnectionProfiles[size_t(slot)];
  DbSettings s;
  s.server = p.Server;
  s.database = p.Database;
  s.user = p.UserName;
  s.password = p.Password;
  s.port = Installation.databasePort;
  return s;
}

void TdmLumarin::DataModuleCreate() {
  // Without the installation's keys the profile cannot have been read: its own reason is told,
  // not a missing server or database.
  if (!Installation.problem.isEmpty()) {
    ProfileName.clear();
    ShowMessage(Installation.problem);
    return;
  }
  try {
    ProfileName = ConnectionProfiles[0].ProfileName;
    const DbSettings settings = SettingsOfProfile(0);
    // A restore that its server left half-done is finished first: its safety copy is loaded
    // before anything reads the database, and the user hears of it at every start until then.
    ReadUserSettings();
    const TBackupSettings backup = UserBackupSettings();
    for (const QString& m :
         ResumePendingRestores(settings, {backup.BackupFolder1, backup.BackupFolder2, QDir::currentPath()}))
      ShowMessage(m);
    UniLumarin.open(settings);
    // The session keeper says only what the server does (it stays out of reach, or refuses the
    // keeper's session); what that means for a record open for change is the data layer's to
    // say, after the notice's own sentences and before the server's text on its detail line.
    UniLumarin.setOutOfReachHandler([](const QString& message) {
      const qsizetype detail = message.indexOf(u'\n');
      ShowMessage(detail < 0 ? message + MsgOpenRecordsChecked
                             : message.left(detail) + MsgOpenRecordsChecked + message.mid(detail));
    });
  } catch (const std::exception& e) {
    ProfileName.clear();
    ShowMessage(QString::fromStdString(e.what()));
  }
}

void TdmLumarin::LoadCountries() { ::LoadCountries(tblCountries); }
void TdmLumarin::LoadRoomTypes() { ::LoadRoomTypes(qryRoomsTypes); }
void TdmLumarin::ListRoomsOfType(int RoomTypeId) { ::ListRoomsOfType(qryRooms, RoomTypeId); }
void TdmLumarin::ListCheckedInRooms(int RoomTypeId) { ::ListCheckedInRooms(qryRooms, RoomTypeId); }
int TdmLumarin::CountBeds(int Hotel, bool Official) { return ::CountBeds(qryRooms, Hotel, Official); }
