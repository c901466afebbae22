#pragma once
// The compound file container (OLE2) that holds an .xls workbook's stream: 512-byte sectors,
// one stream under the root. Streams under 4096 bytes are padded to that size so that they
// live in ordinary sectors and no mini stream is needed; readers take the workbook's records,
// not the stream's length.

#include <QByteArray>
#include <QString>

QByteArray CompoundFileWithStream(const QString& streamName, QByteArray stream);
