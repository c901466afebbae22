#pragma once
// The hotel of a test's private server (support/PrivateServer.h), for tests of desks whose server
// is killed, made read-only or kept away: the schema, and booking 11 that the desks open.
#include "platform/db/DbQuery.h"
#include "platform/db/DbScript.h"
#include "support/PrivateServer.h"

#include <QFile>
#include <gtest/gtest.h>

inline void StartPrivateHotel(TPrivateServer& server, DbConnection& admin) {
  admin.open(server.settings(QStringLiteral("mysql")));
  DbScript(admin).execute(
      QStringLiteral("CREATE DATABASE lumarin CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci; USE lumarin;"));
  QFile schema(LUMARIN_SOURCE_DIR "/db/schema.sql");
  ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
  DbScript(admin).execute(QString::fromUtf8(schema.readAll()));
  DbQuery(admin,
          "INSERT INTO bookings (booking_id, booking_number, lead_name, arrival, departure, booking_status) "
          "VALUES (11, '11', 'ΑΡΧΙΚΟ', '2027-07-01', '2027-07-08', 0)")
      .execute();
}
