#pragma once
// QR symbols (ISO/IEC 18004) of a text: the text's UTF-8 bytes at error-correction level M,
// drawn black on white with a scale in pixels per module and a quiet border in modules.

#include <QImage>
#include <QString>

// The symbol as a one-bit picture. Throws std::runtime_error when the text does not fit a
// symbol.
QImage QrCodeImage(const QString& text, int scale = 10, int border = 4);

// Writes the symbol of text as a BMP file (10 pixels a module, a border of 4 modules),
// replacing the file. Throws std::runtime_error when the text does not fit or the file cannot
// be written.
void SaveQRCodeBitmap(const QString& fileName, const QString& text);
