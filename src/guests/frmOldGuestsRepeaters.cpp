/*
 * Searches for repeat guests by name and gathers the resulting lines in a memo. The memo's text is
 * the only store of results: searches append to it, clearing empties it, and saving reads it back
 * through Lines. A caller passes the name and the start flag with SetData before showing, because
 * FormShow acts on them.
 */
#include "guests/frmOldGuestsRepeaters.h"

#include "guests/OldGuestsRepeaters.h"
#include "kit/WidgetControls.h"
#include "platform/ui/ErrorGuard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmOldGuestsRepeaters::TfrmOldGuestsRepeaters(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmOldGuestsRepeaters"));
  setWindowTitle(QStringLiteral("Επαναλαβανόμενοι Πελάτες"));
  resize(520, 600);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* menu = new QMenuBar(this);
  menu->setObjectName(QStringLiteral("mnOldGuestsRepeaters"));
  mnOldGuestsRepStart = menu->addAction(QStringLiteral("Έναρξη"));
  mnOldGuestsRepStart->setObjectName(QStringLiteral("mnOldGuestsRepStart"));
  mnOldGuestsRepClear = menu->addAction(QStringLiteral("Καθαρισμός"));
  mnOldGuestsRepClear->setObjectName(QStringLiteral("mnOldGuestsRepClear"));
  mnOldGuestsRepSave = menu->addAction(QStringLiteral("Σώσιμο"));
  mnOldGuestsRepSave->setObjectName(QStringLiteral("mnOldGuestsRepSave"));
  layout->setMenuBar(menu);
  auto* top = new QHBoxLayout;
  top->setContentsMargins(8, 8, 8, 4);
  edSearchName = MakeTextEdit(this, QStringLiteral("edSearchName"), 0, 80, TLetters::Capitals);
  top->addWidget(new QLabel(QStringLiteral("Όνομα"), this));
  top->addWidget(edSearchName, 1);
  layout->addLayout(top);
  memRepeaters = MakeMemo(this, QStringLiteral("memRepeaters"), true);
  layout->addWidget(memRepeaters, 1);
  Connect(mnOldGuestsRepStart, &QAction::triggered, this, [this] { mnOldGuestsRepStartClick(); });
  Connect(mnOldGuestsRepClear, &QAction::triggered, this, [this] { mnOldGuestsRepClearClick(); });
  Connect(mnOldGuestsRepSave, &QAction::triggered, this, [this] { mnOldGuestsRepSaveClick(); });
  Connect(edSearchName, &QLineEdit::returnPressed, this, [this] { mnOldGuestsRepStartClick(); });
}

void TfrmOldGuestsRepeaters::SetData(const QString& guestName, bool start) {
  searchText_ = guestName;
  edSearchName->setText(guestName);
  startAtShow_ = start;
}

void TfrmOldGuestsRepeaters::FormShow() {
  memRepeaters->clear();
  // The search takes its text from edSearchName, which SetData has already filled, so an automatic
  // start and a typed one follow the same path.
  if (startAtShow_) mnOldGuestsRepStartClick();
}

void TfrmOldGuestsRepeaters::mnOldGuestsRepStartClick() {
  // Blanks are trimmed before the cut to 80 characters, so leading blanks do not use up part of
  // the length.
  searchText_ = edSearchName->text().trimmed().left(80);
  const QStringList lines = RepeaterLines(db_, searchText_);
  // Appends without clearing, so the results of several names stay together until the list is
  // cleared.
  for (const QString& line : lines) memRepeaters->appendPlainText(line);
}

void TfrmOldGuestsRepeaters::mnOldGuestsRepClearClick() { memRepeaters->clear(); }

QStringList TfrmOldGuestsRepeaters::Lines() const {
  // Splitting an empty text would give a list with one empty string; an empty memo must give no
  // lines.
  return memRepeaters->toPlainText().isEmpty() ? QStringList() : memRepeaters->toPlainText().split(u'\n');
}

void TfrmOldGuestsRepeaters::mnOldGuestsRepSaveClick() { SaveRepeaters(Lines()); }
