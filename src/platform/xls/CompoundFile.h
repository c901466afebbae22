#pragma once
// The compound file container (OLE2) that holds an .xls workbook's stream. The writer makes
// 512-byte sectors with one stream under the root; streams under 4096 bytes are padded to that
// size so that they live in ordinary sectors and no mini stream is needed (readers take the
// workbook's records, not the stream's length). The reader takes what other programs write
// too: 4096-byte sectors, DIFAT sectors, the mini stream, several entries.

#include <QByteArray>
#include <QString>
#include <QStringList>

QByteArray CompoundFileWithStream(const QString& streamName, QByteArray stream);

// The stream of a compound file's entry whose name is the first of `names` present (compared
// regardless of case), or false with a short Greek reason in *reason for a file that is no
// compound file or is damaged: every sector id, chain and size is checked against the file, a
// chain that runs in a circle is caught, and nothing larger than the file itself is allocated.
bool ReadCompoundFileStream(const QByteArray& file, const QStringList& names, QByteArray* stream, QString* reason);
