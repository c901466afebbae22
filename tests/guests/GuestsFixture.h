#pragma once
// A small hotel with guests: three rooms of hotel 1 and one of hotel 2, two tour operators (one
// paid by receipt at the desk, one invoiced), and helpers that put bookings and guests in place
// with plain statements.

#include "platform/core/Clock.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QDate>
#include <QString>
#include <QStringList>

struct TStay {
  QString number = QStringLiteral("G1");
  QString room = QStringLiteral("101");
  int status = 0;
  int hotel = 1;
  int touroper = 1;
  QDate arrival = Today().addDays(-3);
  QDate departure = Today();
  QString lead = QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ");
  QString food = QStringLiteral("HB");
  int pax = 2;
  QString total = QStringLiteral("300");
  QString deposit = QStringLiteral("0");
  int voucherType = 0;
};

class GuestsFixture : public DbTest {
protected:
  void SetUp() override;

  QStringList messages() const { return ScriptedDialogs::instance().messages; }
  void answer(TMsgButton b) { ScriptedDialogs::instance().answers.enqueue(b); }
  // Inserts the booking and returns its id.
  int addBooking(const TStay& stay);
  // Puts the booking's guests into its room as a check-in does (room booking_id and names).
  void moveIn(int bookingId, const QString& room, const QStringList& names);
  qint64 scalar(const QString& sql);
  QString text(const QString& sql);
};
