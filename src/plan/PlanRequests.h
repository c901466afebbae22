#pragma once
// The check of the guests' requests against their rooms: allocated stays whose guests asked for
// the ground floor and got a room upstairs, asked for an upper floor and got the ground floor,
// or asked for single beds in a room without any. Fixed-width lines under three header lines.

#include "plan/PlanData.h"

#include <QStringList>

inline constexpr int RequestsHeaderLines = 3;
inline const QString MsgRequestsAllRight = QStringLiteral("Όλα είναι εντάξει!");

// The three header lines, then one line per stay with a fault, in bar order.
QStringList CheckGuestRequests(const TPlanData& plan);
