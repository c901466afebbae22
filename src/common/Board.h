#pragma once
// Board (meal plan) codes: the short text stored in bookings.food and the document tables, its
// number (the position in the board lists, TBoardType) and the long name printed on documents.

#include "common/CodeSets.h"
#include "common/Money.h"

#include <QString>

// Number of a stored code: "" 0, "BB" 1 ... "FB2" 9. Codes compare exactly (case matters); only
// the first four bytes of the text count, as in the stored column. -1 for a text that is no code.
int BoardIndex(const QString& code);

// The stored code of a board number; empty text for room only and for a number outside 0..9.
QString BoardCode(int board);
