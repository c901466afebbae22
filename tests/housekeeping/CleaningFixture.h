#pragma once
// A small hotel for the cleaning schedule: rooms 7, 99, 101, 105 and 204, and a helper that puts
// guests in house as a check-in does (a checked-in booking, the room's booking and first name).
// Days are given relative to a fixed day so that the tables of cases read plainly.

#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QDate>
#include <QString>
#include <QStringList>

class CleaningFixture : public DbTest {
protected:
  void SetUp() override;
  // A stay of the room from arrival to departure, checked in; returns the booking's id.
  int addInHouse(const QString& room, const QDate& arrival, const QDate& departure, int pax = 2, int inf = 0);
  void addRow(const QString& room, const QDate& day, int code, const QString& note = {});
  // The rows of `cleaning` as "room|yyyy-MM-dd|code|note", ordered by room and day.
  QStringList rows();
  qint64 scalar(const QString& sql);
  ScriptedDialogs& dialogs() { return ScriptedDialogs::instance(); }
};
