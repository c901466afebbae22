#pragma once
// The entries of a lookup list (a drop-down that shows names and hands back keys), read from a
// statement's rows in their order.

#include "platform/db/DbConnection.h"

#include <QList>
#include <QString>

class DbQuery;

struct TLookupEntry {
  int key = 0;
  QString name;
  bool operator==(const TLookupEntry&) const = default;
};

QList<TLookupEntry> ReadLookup(DbConnection& connection, const QString& sql, const QString& keyField,
                               const QString& nameField);
// The entries of the rows an open dataset holds (none when it is closed); its current row is
// left as it was.
QList<TLookupEntry> LookupEntries(const DbQuery& dataset, const QString& keyField, const QString& nameField);
