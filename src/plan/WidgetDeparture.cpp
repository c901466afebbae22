/*
 * Sets the documents step to a dialog over owner, then passes everything to the overload that
 * takes the steps.
 */
#include "plan/WidgetDeparture.h"

TDepartureOutcome DepartureWithDocuments(QWidget* owner, DbConnection& db, const QString& bookingNumber,
                                         const QDate& departure, int tag) {
  TDepartureSteps steps;
  steps.documents = [owner](TCheckOutDocuments& docs) { return ShowCheckOutDocuments(owner, docs); };
  return DepartureWithDocuments(db, bookingNumber, departure, tag, steps);
}
