#include "platform/db/DbTransaction.h"

void RunInTransaction(DbConnection& connection, const std::function<void()>& work) {
  const bool own = !connection.inTransaction();
  if (own) connection.startTransaction();
  try {
    work();
    if (own) connection.commit();
  } catch (...) {
    if (own) connection.rollback();
    throw;
  }
}
