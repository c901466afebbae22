#pragma once
// Fixed-width text fields of the fixed-pitch printouts and lists.
//
// The layouts count a field's width in one of two units:
//   - bytes of UTF-8, as the byte-counting "%Ns"/"%-Ns" formats do: a Greek letter takes two,
//     so a Greek text gets fewer padding spaces than a Latin one of the same length;
//   - characters, as the column cells of the lists do (a Greek letter is one character;
//     counted and cut with UTF8Len and UTF8Part of Utf8.h).
// One routine serves both, so every printout pads and cuts by the rule its layout names.

#include <QString>

enum class TWidthUnit { Utf8Bytes, Characters };
enum class TAlign { Left, Right };
enum class TOverflow { KeepWhole, Cut };

// Pads text with spaces to width units, on the right (Left alignment, "%-Ns") or on the left
// (Right alignment, "%Ns"). A text longer than width stays whole (KeepWhole, as the formats
// write it) or is cut to the whole characters that fit (Cut).
QString FixedField(const QString& text, int width, TWidthUnit unit, TAlign align = TAlign::Left,
                   TOverflow overflow = TOverflow::KeepWhole);
