#pragma once
// A small hotel for the plan: two room types (DBL rank 1, TRP rank 2), rooms 7, 101, 105, 204
// and 301, one tour operator with a plan colour, and helpers that store bookings and late
// check-outs straight into their tables.

#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QDate>
#include <QString>

// Stays are written with designated initializers that name only what a test cares about.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

struct TStay {
  QString room;
  QDate arrival, departure;
  int status = 0;
  QString name = QStringLiteral("GUEST");
  int bookedRank = 1;
  int requests = 0;
  QDate breakDate;  // invalid: no room move
  QString breakRoom;
  bool breakDone = false;
  bool locked = false;
  int pax = 2, inf = 0;
};

class PlanFixture : public DbTest {
protected:
  void SetUp() override;
  int addStay(const TStay& s);
  void addLateCheckout(const QDate& departure, const QString& fromRoom, const QString& dayRoom, bool paid);
  QStringList& messages() { return ScriptedDialogs::instance().messages; }
  static constexpr int TourOperColor = 0x00A0B0;
};
