#pragma once
// Text limits of records and stored texts count bytes of UTF-8 and cut at whole characters:
// a Greek letter (two bytes) is never split.

#include <QByteArray>
#include <QString>

// The longest run of whole characters of text whose UTF-8 form has at most maxBytes bytes.
QString CutToBytes(const QString& text, int maxBytes);
// The same on UTF-8 bytes; an incomplete character at the end is dropped too.
QByteArray CutUtf8Bytes(const QByteArray& utf8, int maxBytes);
// Number of UTF-8 bytes of text.
int Utf8Length(const QString& text);
