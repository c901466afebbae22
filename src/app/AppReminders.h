#pragma once
// The data module's operations that need a window: the room moves (as start-up messages or as
// the list window).

class DbQuery;
class QWidget;

// AtStart: one message per room move due today. Otherwise the list window of every room move,
// shown even when it holds only its heading.
void ShowRoomMoves(DbQuery& qryBreakBookings, bool AtStart, QWidget* parent = nullptr);
