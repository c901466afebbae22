#pragma once
// The one upper-case rule for texts the program stores and searches in capitals: Greek is
// written in capitals without accents (tonos, and the breathings and other accents of
// polytonic text), keeping the dialytika ("ΐ" -> "Ϊ"); every other letter is upper-cased as
// Qt does it, accents included ("é" -> "É", "ß" -> "SS").

#include <QString>

QString UpperCaseText(const QString& text);
