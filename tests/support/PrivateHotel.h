#pragma once
// The hotel of a private server (support/PrivateServer.h), for tests and benchmarks of desks whose
// server is killed, made read-only or kept away: the schema, and booking 11 that the desks open.
#include "platform/db/DbQuery.h"
#include "platform/db/DbScript.h"
#include "support/PrivateServer.h"

#include <QFile>

#include <stdexcept>

// Throws std::runtime_error when the schema cannot be read.
inline void StartPrivateHotel(TPrivateServer& server, DbConnection& admin) {
  admin.open(server.settings(QStringLiteral("mysql")));
  DbScript(admin).execute(
      QStringLiteral("CREATE DATABASE lumarin CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci; USE lumarin;"));
  QFile schema(LUMARIN_SOURCE_DIR "/db/schema.sql");
  if (!schema.open(QIODevice::ReadOnly))
    throw std::runtime_error("the schema " LUMARIN_SOURCE_DIR "/db/schema.sql cannot be read");
  DbScript(admin).execute(QString::fromUtf8(schema.readAll()));
  DbQuery(admin,
          "INSERT INTO bookings (booking_id, booking_number, lead_name, arrival, departure, booking_status) "
          "VALUES (11, '11', 'ΑΡΧΙΚΟ', '2027-07-01', '2027-07-08', 0)")
      .execute();
}
