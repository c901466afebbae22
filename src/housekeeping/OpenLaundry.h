#pragma once
// The laundry commands of the housekeeping window's "Πλυντήριο" menu, for that window to call.

#include "platform/core/Clock.h"

#include <QDate>

class DbConnection;
class QWidget;

// "Παράδοση στο πλυντήριο" (direction 1) and "Παραλαβή από πλυντήριο" (direction 2): a delivery
// proposes its counts from today's housekeeping marks, a receipt starts from zero; on OK the
// entry is stored and "Τα λινά καταχωρήθηκαν!" shown. True when stored.
bool LaundryDeliveryReceipt(QWidget* owner, DbConnection& db, int direction, const QDate& today = Today());
// "Διαγραφή τελευταίας καταχώρησης": the entry typed last, after a question.
void LaundryDeleteLast(DbConnection& db);
// "Προβολή παραδόσεων - παραλαβών" and "Αναφορά παραδόσεων - παραλαβών", shown modally.
void ShowLaundryView(QWidget* owner, DbConnection& db);
void ShowLaundryReport(QWidget* owner, DbConnection& db);
