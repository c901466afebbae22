#pragma once
// The data module's operations that need a window: the room moves (as start-up messages or as
// the list window) and the owner check before an owner-only action.

class DbQuery;
class QWidget;

// AtStart: one message per room move due today. Otherwise the list window of every room move,
// shown even when it holds only its heading.
void ShowRoomMoves(DbQuery& qryBreakBookings, bool AtStart, QWidget* parent = nullptr);
// Asks for the owner's password when it is enabled. True: the action may go on. Cancel ends it
// silently; a wrong text (or an owner password that was never set) ends it after
// "Μόνο ο ιδιοκτήτης μπορεί να το κάνει αυτό!". Asks every time.
bool OwnerCheck(QWidget* parent = nullptr);
