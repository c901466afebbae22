#pragma once
// Runs a change of several statements as one transaction: all of it is committed, or, on any
// error, none of it (rolled back, and the error goes on to the caller). Inside a transaction the
// caller already opened, work simply joins it and the caller commits.

#include "platform/db/DbConnection.h"

#include <functional>

void RunInTransaction(DbConnection& connection, const std::function<void()>& work);
