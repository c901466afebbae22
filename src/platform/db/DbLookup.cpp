#include "platform/db/DbLookup.h"

#include "platform/db/DbQuery.h"

QList<TLookupEntry> ReadLookup(DbConnection& connection, const QString& sql, const QString& keyField,
                               const QString& nameField) {
  DbQuery q(connection, sql);
  q.open();
  QList<TLookupEntry> entries;
  for (q.first(); !q.eof(); q.next()) entries.append({int(q.asInt(keyField)), q.asText(nameField)});
  return entries;
}
