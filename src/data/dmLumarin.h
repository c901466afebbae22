#pragma once
// The data module: the one database connection of the program and the datasets that several
// windows share. Created first at start, before any window, and freed last.

#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"

class TdmLumarin {
public:
  TdmLumarin();
  ~TdmLumarin();

  // Opens the connection from slot 0 of the connection profiles. A failure is shown in a
  // message box and leaves ProfileName empty; the start goes on without a connection.
  void DataModuleCreate();
  // Connection settings of a profile slot, with the installation's port.
  static DbSettings SettingsOfProfile(int slot);

  // The lookup caches (app/Caches.h) on the shared datasets.
  void LoadCountries();
  void LoadRoomTypes();
  void ListRoomsOfType(int RoomTypeId);
  void ListCheckedInRooms(int RoomTypeId);
  int CountBeds(int Hotel, bool Official);

  DbConnection UniLumarin;

  DbQuery tblCountries;
  DbQuery tblBookings;
  DbQuery tblParameters;
  DbQuery tblOldGuests;

  DbQuery qrySearchBookings;
  DbQuery qrySearchRooms;
  DbQuery qryOffers;
  DbQuery qryBookings;
  DbQuery qryRooms;
  DbQuery qrySaveRoom;
  DbQuery qryToDo;
  DbQuery qryEMailSMTP;
  DbQuery qryEMailsBook;
  DbQuery qryLateCheckout;
  DbQuery qryBreakBookings;
  DbQuery qrySearchRoomBookings;
  DbQuery qrySearchBreakBookings;
  DbQuery qryLockStatus;
  DbQuery qryRoomsTypes;
  DbQuery qrySearchLateCheckout;
  DbQuery qryEmailTemplates;
  DbQuery qryEmailSubjects;
  DbQuery qryEmailSent;
  DbQuery UniSQL1;
};

extern TdmLumarin* dmLumarin;

// The data module's connection, for what the main menu opens. Where there is no data module (a
// window opened on a connection of its own, before the start or after the end) it is an error
// with a message, not an access through a null pointer.
DbConnection& ProgramConnection();
