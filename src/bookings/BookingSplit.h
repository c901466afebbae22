#pragma once
// Split and duplicate: a new booking made from an existing one, in a free room or unallocated.
// A split is a further room of the same booking (same number, operator, names and dates, no
// persons and no money); a duplicate is a full copy. The source booking is never changed.

#include "common/BookingRecord.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbStoreInDoubt.h"

#include <QString>
#include <optional>

enum TSplitMode : int {
  smSplit = 1,
  smDuplicate = 2,
};

// The source narrowed to the part that is copied, and the copy before its room is set.
struct TSplitParts {
  TBooking source;
  TBooking copy;
};

// The message of a status that refuses a copy (checked out or no show, cancelled); empty when
// the booking can be copied.
QString SplitRefusal(const TBooking& booking);

// A booking with a room move is copied one part at a time: the part after the move when it is
// done or when secondPart is set, else the part before it. The copy never has a room move.
TSplitParts SplitParts(const TBooking& booking, bool secondPart);

// The row to insert: the copy of SplitParts with persons and money emptied for a split, in
// roomNumber (status allocated) or unallocated when roomNumber is empty.
TBooking SplitCopy(const TSplitParts& parts, int mode, const QString& roomNumber);

enum class TSplitOutcome {
  Inserted,
  RoomTaken,  // the room is no longer free of that type for the copy's nights
};

struct TSplitResult {
  TSplitOutcome outcome = TSplitOutcome::Inserted;
  int bookingId = 0;   // the new row's key when inserted
  bool found = false;  // an earlier insert of the copy told in doubt was found stored, and changed
};

// Inserts the copy in one transaction; an allocated copy is inserted only when its room can be
// claimed for its nights inside that transaction (ClaimRooms) and is still among the free rooms
// of roomTypeId. doubt: stored the one way (TStoreInDoubt::StoreOnce, told hears what was found);
// found stored, that copy is brought to this one (UpdateInsertedBooking) in place of a second.
TSplitResult InsertSplit(DbConnection& db, const TBooking& copy, int roomTypeId, TStoreInDoubt* doubt = nullptr,
                         const std::function<void(const QString&)>& told = {});
