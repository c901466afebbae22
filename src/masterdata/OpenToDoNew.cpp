/*
 * Fills a to-do window through SetData before showing it, with -1 marking an unstored note.
 */
#include "masterdata/OpenToDoNew.h"

#include "masterdata/frmToDoNew.h"
#include "platform/ui/WidgetModal.h"

void OpenToDoNew(QWidget* parent, DbConnection& db, const QDate& date, int daysBefore, const QString& text) {
  TfrmToDoNew w(db, parent);
  w.SetData(-1, date, daysBefore, text);
  ShowModal(w);
}
