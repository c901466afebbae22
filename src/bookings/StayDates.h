#pragma once
// The three linked boxes of a stay (arrival, nights, departure) that the booking windows and the
// free-rooms search share: the nights follow the dates and the dates the nights, and a stay
// never has fewer than one night.

#include <QDate>

class TStayDates {
public:
  static constexpr int MinNights = 1;
  static constexpr int MaxNights = 999;

  const QDate& arrival() const { return arrival_; }
  int nights() const { return nights_; }
  const QDate& departure() const { return departure_; }

  // A new arrival or a new number of nights: departure := arrival + nights.
  void setArrival(const QDate& arrival);
  void setNights(int nights);
  // A new departure: nights := departure - arrival; on or before the arrival it becomes the day
  // after the arrival, with one night.
  void setDeparture(const QDate& departure);
  // All three at once (a window's opening): departure := arrival + nights.
  void set(const QDate& arrival, int nights);

private:
  QDate arrival_;
  int nights_ = MinNights;
  QDate departure_;
};
