#include "support/BenchDb.h"

#include "DemoData.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbScript.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlQuery>
#include <stdexcept>
#include <string>

QDate BenchToday() { return QDate(2026, 7, 15); }

namespace {
TBenchHotel& CurrentHotel() {
  static TBenchHotel hotel;
  return hotel;
}
}  // namespace

QString TBenchHotel::name() const { return QStringLiteral("%1y").arg(3 + earlierYears); }

TBenchHotel ThreeYearHotel() { return TBenchHotel{}; }

TBenchHotel TenYearHotel() {
  TBenchHotel h;
  h.earlierYears = 7;
  return h;
}

void SetBenchHotel(const TBenchHotel& hotel) { CurrentHotel() = hotel; }
const TBenchHotel& BenchHotel() { return CurrentHotel(); }

DbSettings BenchDatabase(const TBenchHotel& hotel) {
  DbSettings s;
  s.server = qEnvironmentVariable("LUMARIN_TEST_DB_HOST");
  s.port = qEnvironmentVariable("LUMARIN_TEST_DB_PORT").toInt();
  s.user = qEnvironmentVariable("LUMARIN_TEST_DB_USER");
  s.password = qEnvironmentVariable("LUMARIN_TEST_DB_PASSWORD");
  if (s.server.isEmpty()) throw std::runtime_error("run the benchmarks through scripts/bench");
  // The digest of the schema and of the demo data's maker is part of the name: a changed schema
  // (a new index) or changed demo data gets a new database instead of measuring the old one.
  QCryptographicHash hash(QCryptographicHash::Sha1);
  for (const char* source : {LUMARIN_SOURCE_DIR "/db/schema.sql", LUMARIN_SOURCE_DIR "/tools/DemoData.cpp"}) {
    QFile f(QString::fromUtf8(source));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(std::string(source) + " cannot be read");
    hash.addData(f.readAll());
  }
  const QString digest = QString::fromLatin1(hash.result().toHex().left(8));
  QString name = QStringLiteral("lumarin_bench_%1_%2_").arg(hotel.rooms).arg(hotel.bookings);
  if (hotel.earlierYears > 0) name += QStringLiteral("%1y_").arg(3 + hotel.earlierYears);
  name += digest;
  DbSettings admin = s;
  admin.database = QStringLiteral("information_schema");  // the account's rights cover its own databases only
  DbConnection c(QStringLiteral("bench_admin"));
  c.open(admin);
  DbQuery exists(c, QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.schemata WHERE schema_name = :n"));
  exists.setText("n", name);
  exists.open();
  s.database = name;
  if (exists.asInt("n") == 0) {
    c.run([&](QSqlQuery& q) {
      return q.exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(name));
    });
    DbConnection d(QStringLiteral("bench_fill"));
    d.open(s);
    try {
      DbScript(d).executeFile(QStringLiteral(LUMARIN_SOURCE_DIR "/db/schema.sql"));
      TDemoSize size;
      size.rooms = hotel.rooms;
      size.bookings = hotel.bookings;
      size.today = BenchToday();
      // The figures in the README and on the speed work were taken on this size without the
      // earlier summers; keeping them out of the three-year hotel keeps every later run
      // comparable with those. The ten-year hotel's earlier years are long seasons, about as
      // many bookings a year as the years around the data's day.
      size.earlierSeasons = hotel.earlierYears;
      size.earlierSeasonMonths = 7;
      CreateDemoData(d, size);
    } catch (...) {
      c.run([&](QSqlQuery& q) { return q.exec(QStringLiteral("DROP DATABASE `%1`").arg(name)); });
      throw;
    }
  }
  return s;
}
