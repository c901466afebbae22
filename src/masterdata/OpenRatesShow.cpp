/*
 * Runs the rates window modally as a local object.
 */
#include "masterdata/OpenRatesShow.h"

#include "masterdata/frmRatesShow.h"
#include "platform/ui/WidgetModal.h"

void OpenRatesShow(QWidget* owner, DbConnection& db) {
  TfrmRatesShow w(db, owner);
  ShowModal(w);
}
