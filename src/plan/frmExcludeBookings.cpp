#include "plan/frmExcludeBookings.h"

#include "kit/WidgetControls.h"
#include "plan/BookingsCompare.h"
#include "platform/db/DbError.h"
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
  shown_ = ExcludedNumbersText(db_);
  Memo1->setPlainText(shown_);
  loaded_ = true;
}

void TfrmExcludeBookings::FormClose() {
  if (!loaded_) return;
  loaded_ = false;
  StoreExcludedNumbersText(db_, shown_, Memo1->toPlainText());
}

bool TfrmExcludeBookings::StoredOnClose() {
  if (!loaded_) return true;
  try {
    StoreExcludedNumbersText(db_, shown_, Memo1->toPlainText());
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
