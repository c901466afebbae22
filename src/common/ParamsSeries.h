#pragma once
// Document series: letters and the number the next document of each kind takes. Documents
// take their numbers with TakeNextNumber (data/Series.h), never from these in-memory copies.
// (see common/Params.h for how the parameter globals are read, written and numbered)

#include <QString>

inline constexpr int SeriesLetterMaxChars = 4;
extern QString APYLetter1;  // receipts of services, hotel 1
extern QString TPYLetter1;  // invoices of services, hotel 1
extern QString TDLetter1;   // stay-tax receipts, hotel 1
extern QString APYLetter2;
extern QString TPYLetter2;
extern QString TDLetter2;
extern int APYNumber1;
extern int TPYNumber1;
extern int TDNumber1;
extern int APYNumber2;
extern int TPYNumber2;
// Stored under the key "TDΝumber2", whose fourth character is the Greek capital Nu (U+039D);
// the global is spelled with a Latin N.
extern int TDNumber2;
