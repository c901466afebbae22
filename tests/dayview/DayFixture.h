#pragma once
// A small hotel for the day-view tests: two room types, rooms of both (one not for sale), two
// tour operators, and helpers that add bookings by day number from a fixed first day.

#include "support/TestDb.h"

#include <QDate>
#include <QString>

// Day n of the fixtures.
inline QDate Day(int n) { return QDate(2026, 7, 1).addDays(n); }
inline QString SqlDay(int n) { return Day(n).toString(QStringLiteral("yyyy-MM-dd")); }

class DayFixture : public DbTest {
protected:
  void SetUp() override;

  struct Booking {
    // Every member has its initializer, so a booking may name only the fields a test needs.
    QString number{};
    int status = 0;
    QString room{};
    int arrival = 0;
    int departure = 0;
    int moveDay = -1;  // -1: no room move
    QString moveRoom{};
    bool moveDone = false;
    QString name{};
    int touroper = 1;
    int pax = 2;
    int inf = 0;
    bool ac = false;
    bool safe = false;
    bool invoiced = false;
    int voucherType = 0;
    QString note{};
  };
  // Inserts the booking and returns its id.
  int add(const Booking& b);
  void addLateCheckout(int day, const QString& departureRoom, const QString& lendRoom, bool paid);
};
