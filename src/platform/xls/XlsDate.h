#pragma once
// Excel's serial day numbers (the 1900 date system that Excel for Windows writes): day 1 is
// 01/01/1900 and Excel counts a 29/02/1900 that never was, so from 01/03/1900 on the serial is
// the number of days since 30/12/1899, the program's day zero.

#include <QDate>

// The serial of a date; 0 for day zero. Only for dates from day zero on.
int DateToXlsSerial(const QDate& date);
// The date of a serial, its fraction (the time of day) dropped. Serial 0 is day zero; 60 (the
// 29/02/1900 that never was), negative serials and serials past 31/12/9999 give an invalid date.
QDate XlsSerialToDate(double serial);
