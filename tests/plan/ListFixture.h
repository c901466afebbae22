#pragma once
// A small hotel for the bookings list: two room types, rooms in both hotels, two tour operators,
// and a helper that adds bookings with only the fields a test names.

#include "support/TestDb.h"

#include <QDate>
#include <QString>

class ListFixture : public DbTest {
protected:
  void SetUp() override;

  struct Booking {
    QString number{};
    int status = 0;
    QString room{};
    QDate arrival{2026, 7, 10};
    QDate departure{2026, 7, 14};
    QDate bookingDate{2026, 1, 5};
    QString name{};  // name_1 and lead_name
    QString lead{};  // lead_name when it differs
    QString name2{}, name3{}, name4{};
    int touroper = 1;
    int hotel = 1;
    int pax = 2;
    int inf = 0;
    int baby = 0;
    QString food{};
    const char* total = "0";
    const char* commission = "0";
    const char* toPay = "0";
    const char* tax = "0";
    const char* deposit = "0";
    const char* payoff1 = "0";
    const char* payoff2 = "0";
    bool invoiced = false;
    bool moveDone = false;
    QString moveRoom{};
  };
  // Inserts the booking and returns its id.
  int add(const Booking& b);
};
