/*
 * Shows a ready list of text lines in a modal dialog, which is built anew for each call and gone
 * when the call returns.
 */
#include "guests/frmNationalities.h"

#include "guests/GuestLists.h"
#include "guests/OpenGuestLists.h"
#include "kit/WidgetControls.h"
#include "platform/ui/WidgetModal.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmNationalities::TfrmNationalities(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmNationalities"));
  setWindowTitle(QStringLiteral("Εθνικότητες"));
  resize(360, 420);
  auto* layout = new QVBoxLayout(this);
  Memo1 = MakeMemo(this, QStringLiteral("Memo1"), true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(Memo1);
}

void TfrmNationalities::SetLines(const QStringList& lines) { Memo1->setPlainText(lines.join(u'\n')); }

void ShowNationalities(DbConnection& db, QWidget* parent) {
  const QStringList lines = NationalityLines(db);
  // With no lines the call ends before a dialog is built, so the user sees no window at all.
  if (lines.isEmpty()) return;
  TfrmNationalities w(parent);
  w.SetLines(lines);
  ShowModal(w);
}
