/*
 * Turns rows of a query into key and name pairs; ReadLookup opens a temporary query, and
 * LookupEntries reads by row index, so it never moves the cursor.
 */
#include "platform/db/DbLookup.h"

#include "platform/db/DbQuery.h"

QList<TLookupEntry> ReadLookup(DbConnection& connection, const QString& sql, const QString& keyField,
                               const QString& nameField) {
  DbQuery q(connection, sql);
  q.open();
  return LookupEntries(q, keyField, nameField);
}

QList<TLookupEntry> LookupEntries(const DbQuery& dataset, const QString& keyField, const QString& nameField) {
  QList<TLookupEntry> entries;
  if (!dataset.isOpen()) return entries;
  // An unknown field gives -1, for which value() returns null, so its entries get key 0 or an
  // empty name.
  const int key = dataset.fieldIndex(keyField);
  const int name = dataset.fieldIndex(nameField);
  for (int row = 0; row < dataset.recordCount(); ++row)
    entries.append({dataset.value(row, key).toInt(), dataset.value(row, name).toString()});
  return entries;
}
