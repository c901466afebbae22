#pragma once
// The room moves as the desk sees them: start-up messages, or the list window that the main
// window and the bookings list open.

class DbQuery;
class QWidget;

// AtStart: one message per room move due today. Otherwise the list window of every room move,
// shown even when it holds only its heading.
void ShowRoomMoves(DbQuery& qryBreakBookings, bool AtStart, QWidget* parent = nullptr);
