#pragma once
// Reading and writing the program parameters of table `params` (the globals of
// common/Params.h). Every routine takes the connection to work on, so that a test can use its
// own; the program passes dmLumarin->UniLumarin.
//
// Each key is one row: `value_int` holds numbers, booleans, money (in cents), dates (day number
// from 1899-12-30), colours and enable flags; `value_str` holds texts and enciphered passwords.
// Keys compare exactly, byte for byte.
//
// The writers store only the keys whose values changed since they were read, so that saving a
// dialog never reverts a key that another workstation changed meanwhile, and they refuse to
// store globals that were never read.

#include "platform/db/DbConnection.h"

#include <QString>
#include <stdexcept>

// Thrown by a writer whose keys were never read from the database (a start-up that failed to
// read them): storing the globals then would overwrite the real settings with empty ones.
class ParamsNotRead : public std::runtime_error {
public:
  ParamsNotRead();
};

// One row's values; a missing row is created with 0 and empty text.
void GetParam(DbConnection& db, const QString& keyName, qint32& valueInt, QString& valueStr);
// Stores both values under the key, updating the row or adding it.
void SetParam(DbConnection& db, const QString& keyName, qint32 valueInt, const QString& valueStr);

// Reads the general parameters, seasons, board prices, hotel data, plan date, price split,
// colours and grid flags, comparison year and linen names; creates missing keys; computes
// SeasonCount.
void ReadParameters(DbConnection& db);
// Stores the changed keys of the general parameters, seasons, board prices, hotel data, plan
// date, price split, board-set names, default board set, hotel tour operators, comparison year
// and linen names. Never touches the series or the colours.
void WriteParameters(DbConnection& db);

// The password codec: each UTF-8 byte XOR the installation's one-byte key, as two lower-case
// hexadecimal digits. Decoding reads a pair that is not hexadecimal as 32 and ignores a lone
// last digit.
QString EncodePassword(const QString& clear, int key);
QString DecodePassword(const QString& stored, int key);
