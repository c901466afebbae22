#pragma once
// Text limits of records, stored texts and edits count characters, as the utf8mb4 columns do:
// VARCHAR(16) holds 16 Greek letters as it holds 16 Latin ones. A character is a Unicode code
// point (a pair of UTF-16 surrogates is one and is never split).
// Byte limits remain only for fields of a fixed size in bytes (the connection profile file).

#include <QByteArray>
#include <QString>

// Number of characters (code points) of text.
int CharCount(const QString& text);
// The first maxChars characters of text (all of it when it is shorter; empty when maxChars < 1).
QString CutToChars(const QString& text, int maxChars);

// The longest run of whole characters of text whose UTF-8 form has at most maxBytes bytes.
QString CutToBytes(const QString& text, int maxBytes);
// The same on UTF-8 bytes; an incomplete character at the end is dropped too.
QByteArray CutUtf8Bytes(const QByteArray& utf8, int maxBytes);
// Number of UTF-8 bytes of text.
int Utf8Length(const QString& text);

// Character counting and cutting of UTF-8 text by characters (column widths of printouts and
// grids). A character's length comes from its first byte alone (0xF0.. four bytes, 0xE0.. three,
// 0xC0.. two, anything else one); following bytes are not checked.
int Utf8CharLength(unsigned char lead);
// Number of characters; 0 for an empty text.
int UTF8Len(const QString& s);
// The count characters that begin with character number start (1-based); fewer when the text
// ends first; empty when start < 1, count < 1 or the text has fewer than start characters.
QString UTF8Part(const QString& s, int start, int count);
// The first n characters (all of the text when it is shorter); empty when n < 1.
QString UTF8Left(const QString& s, int n);
