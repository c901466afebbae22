#pragma once
// General parameters: custom board names, passwords, VAT, stay tax, extras, rounding, menu.
// (see common/Params.h for how the parameter globals are read, written and numbered)

#include "platform/core/Dates.h"
#include "platform/core/Money.h"

#include <QDate>
#include <QString>

extern QString FoodHB1;  // display names of the custom boards HB1, HB2, FB1, FB2
extern QString FoodHB2;
extern QString FoodFB1;
extern QString FoodFB2;

extern QString UserPassword;  // clear text; stored enciphered
extern bool UserPasswordEnabled;
extern QString SuperUserPassword;  // the owner's password
extern bool SuperUserPasswordEnabled;

extern int VATRooms;         // percent
extern int VATFood;          // percent
extern Money OvernightTax1;  // stay tax per room and night, hotel 1
extern Money OvernightTax2;  // hotel 2
extern Money ACStd;          // air-conditioning per day, standard rooms
extern Money ACApt;          // air-conditioning per day, apartments
extern Money Safe;           // safe box per day
extern QDate EarlyBooking;   // early-booking deadline; day zero = none
extern Money PersonReduction;
extern int DecimalDigits;  // 0..3, decimals of the pricing engine's rounding
extern int RoundMode;      // 0 half up, 1 down, 2 up
extern bool MenuAC;
extern bool LateCheckOutFullDay;
extern int LateCheckOutRatesId;
extern int DummyRooms;
