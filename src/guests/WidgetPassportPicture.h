#pragma once
// Reading and drawing a passport picture, shared by both viewers.

#include <QImage>
#include <QPixmap>
#include <QString>

// The picture read by its content (a ".JPG" that holds a PNG still shows); a file that cannot be
// read says so in a Greek message and gives a null image.
QImage ReadPassportPicture(const QString& file);
// The picture stretched to width, its proportions kept (StretchedHeight); empty for a null image.
QPixmap StretchedPicture(const QImage& image, int width);
