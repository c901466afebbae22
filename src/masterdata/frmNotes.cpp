#include "masterdata/frmNotes.h"

#include "platform/ui/ErrorGuard.h"

#include "kit/WidgetControls.h"
#include "masterdata/Notes.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetProgramEnd.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TfrmNotes::TfrmNotes(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmNotes"));
  setWindowTitle(QStringLiteral("Σημειώσεις"));
  resize(520, 420);
  auto* layout = new QVBoxLayout(this);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  layout->addWidget(Memo1, 1);
  auto* bottom = new QHBoxLayout();
  btSave = MakeButton(this, QStringLiteral("btSave"), QStringLiteral("Σώσε"));
  btSave->setDefault(true);
  btSave->setAutoDefault(false);
  bottom->addStretch();
  bottom->addWidget(btSave);
  layout->addLayout(bottom);
  Connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { Memo1Change(); });
  Connect(btSave, &QPushButton::clicked, this, [this] { btSaveClick(); });
}

void TfrmNotes::FormShow() {
  inDoubt_.Forget();  // the lines are read fresh
  const QStringList lines = ReadNotes(db_);
  Memo1->setPlainText(lines.join(QLatin1Char('\n')));
  modified_ = false;
  Memo1->setFocus();
}

void TfrmNotes::Memo1Change() { modified_ = true; }

bool TfrmNotes::btSaveClick() {
  const QString failure = Save();
  if (!failure.isEmpty()) ShowMessage(failure);
  return failure.isEmpty();
}

QString TfrmNotes::Save() {
  try {
    // The lines are rewritten whole, whatever a save in doubt before did; she is told what
    // became of that one.
    inDoubt_.SettleTelling(db_, ShowMessage);
    SaveNotes(db_, MemoLines(Memo1->toPlainText()));
  } catch (const std::exception& e) {
    if (const auto* db = dynamic_cast<const DbError*>(&e)) inDoubt_.Keep(*db);
    return DbFailureText(QStringLiteral("Οι σημειώσεις δεν αποθηκεύτηκαν:\n"), e);
  }
  modified_ = false;
  Memo1->setFocus();
  return {};
}

bool TfrmNotes::SavedOnClose() {
  if (!modified_) return true;
  const QString failure = Save();
  if (failure.isEmpty()) return true;
  // She may leave the lines unstored; else the window stays with them.
  if (!CloseWithoutStoring(failure)) return false;
  modified_ = false;  // asked once: the close that follows does not try again
  return true;
}

void TfrmNotes::closeEvent(QCloseEvent* event) {
  // A failed save keeps the window open, so the typed lines are not lost.
  if (!SavedOnClose()) {
    event->ignore();
    return;
  }
  TFormDialog::closeEvent(event);
}

void TfrmNotes::done(int result) {
  // Escape closes a dialog without a close event: it saves the same way.
  if (!SavedOnClose()) return;
  TFormDialog::done(result);
}
