#include "plan/frmExcludeBookings.h"

#include "kit/WidgetControls.h"
#include "plan/BookingsCompare.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetProgramEnd.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmExcludeBookings::TfrmExcludeBookings(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmExcludeBookings"));
  setWindowTitle(QStringLiteral("Εξαίρεση κρατήσεων"));
  auto* layout = new QVBoxLayout(this);
  Memo1 = MakeMemo(this, QStringLiteral("Memo1"), false);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(Memo1);
  resize(320, 480);
}

void TfrmExcludeBookings::FormShow() {
  loaded_ = false;
  Memo1->clear();
  // Read fresh: what a store in doubt of an earlier showing did is what this reads.
  inDoubt_.Forget();
  shown_ = ExcludedNumbersText(db_);
  Memo1->setPlainText(shown_);
  loaded_ = true;
}

void TfrmExcludeBookings::FormClose() {
  if (!loaded_) return;
  loaded_ = false;
  Store();
}

void TfrmExcludeBookings::Store() {
  // The list is written only when it differs from the one stored: after a store in doubt that is
  // the list that store sent, once it is known to be there, so that a change back is written too.
  if (inDoubt_.SettleTelling(db_, ShowMessage)) shown_ = inDoubt_.key().toString();
  const QString typed = Memo1->toPlainText();
  try {
    StoreExcludedNumbersText(db_, shown_, typed);
  } catch (const DbError& e) {
    inDoubt_.Keep(e, typed);
    throw;
  }
  shown_ = typed;
}

bool TfrmExcludeBookings::StoredOnClose() {
  if (!loaded_) return true;
  try {
    Store();
  } catch (const std::exception& e) {
    if (!CloseWithoutStoring(DbFailureText(QStringLiteral("Ο κατάλογος «Εξαίρεση κρατήσεων» δεν αποθηκεύτηκε:\n"), e)))
      return false;
  }
  loaded_ = false;  // stored, or left unstored by her choice: the close that follows writes nothing
  return true;
}

void TfrmExcludeBookings::done(int result) {
  // A close (its own or the program's end's) and Escape both end here; the window stays with the
  // list as typed when she goes back to it.
  if (!StoredOnClose()) return;
  TFormDialog::done(result);
}
