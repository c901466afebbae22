#pragma once
// The entries of a lookup list (a drop-down that shows names and hands back keys), read from a
// statement's rows in their order.

#include "platform/db/DbConnection.h"

#include <QList>
#include <QString>

struct TLookupEntry {
  int key = 0;
  QString name;
  bool operator==(const TLookupEntry&) const = default;
};

QList<TLookupEntry> ReadLookup(DbConnection& connection, const QString& sql, const QString& keyField,
                               const QString& nameField);
