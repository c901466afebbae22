#pragma once
// Board (meal plan) codes: the short text stored in bookings.food and the document tables, its
// number (the position in the board lists, TBoardType) and the long name printed on documents.

#include "common/CodeSets.h"
#include "platform/core/Money.h"

#include <QString>

// Number of a stored code: "" 0, "BB" 1 ... "FB2" 9. Codes compare exactly (case matters); only
// the first four characters of the text count, as in the stored column. -1 for a text that is no code.
int BoardIndex(const QString& code);

// The stored code of a board number; empty text for room only and for a number outside 0..9.
QString BoardCode(int board);

// The name printed on documents: "" for room only, "BED AND BREAKFAST" .. "ALL INCLUSIVE", and
// for HB1, HB2, FB1, FB2 the owner's current names (parameters FoodHB1 .. FoodFB2). Empty text
// for a text that is no code.
QString BoardLongName(const QString& code);

// Day prices of one adult and one child on the board of code in board price set 1..4: the
// parameters FoodPriceAdult/FoodPriceChild[board][set]; 0 and 0 for room only. A text that is
// no code leaves adult and child as they were.
void FoodPricesSet1(const QString& code, Money& adult, Money& child);
void FoodPricesSet2(const QString& code, Money& adult, Money& child);
void FoodPricesSet3(const QString& code, Money& adult, Money& child);
void FoodPricesSet4(const QString& code, Money& adult, Money& child);
