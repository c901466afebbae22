/*
 * Builds the grid of five guest rows and carries guest entries into it and out again. Show writes
 * the entries into the controls, and Entries reads them back through TakeGuestEntry. FillCountries
 * keeps the text in the nationality boxes, so it can run before or after Show.
 */
#include "guests/WidgetGuestRows.h"

#include "kit/WidgetControls.h"
#include "platform/core/Dates.h"

#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>

TGuestRows::TGuestRows(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("GuestRows"));
  grid_ = new QGridLayout(this);
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->addWidget(new QLabel(QStringLiteral("Όνομα"), this), 0, 1);
  grid_->addWidget(new QLabel(QStringLiteral("Διαβατήριο"), this), 0, 2);
  grid_->addWidget(new QLabel(QStringLiteral("Ημ. Γέννησσης"), this), 0, 3);
  grid_->addWidget(new QLabel(QStringLiteral("Εθνικότητα"), this), 0, 4);
  // Grid row 0 holds the headings, so guest i sits in row i + 1. Column 0 is left free;
  // TfrmGuestsModify puts its swap buttons there.
  for (int i = 0; i < 5; ++i) {
    const QString n = QString::number(i + 1);
    edName[i] = MakeTextEdit(this, QStringLiteral("edName") + n, 80, 40, TLetters::Capitals);
    edName[i]->setMinimumWidth(300);
    edPassport[i] = MakeTextEdit(this, QStringLiteral("edPassport") + n, 30, 15, TLetters::Capitals);
    dtBirthday[i] = MakeDateEdit(this, QStringLiteral("dtBirthday") + n, QStringLiteral("dd/MM/yyyy"), true);
    cbxNationality[i] = MakeComboBox(this, QStringLiteral("cbxNationality") + n);
    cbxNationality[i]->setEditable(true);
    cbxNationality[i]->setInsertPolicy(QComboBox::NoInsert);
    // Typed text in capitals, within the column's 60 bytes.
    auto* line = MakeTextEdit(cbxNationality[i], QStringLiteral("edNationality") + n, 60, 0, TLetters::Capitals);
    cbxNationality[i]->setLineEdit(line);
    // The completer belongs to the current line edit, so this must follow setLineEdit; set
    // earlier, the mode would be lost with the replaced line edit.
    cbxNationality[i]->completer()->setCompletionMode(QCompleter::InlineCompletion);
    cbxNationality[i]->setMinimumWidth(200);
    grid_->addWidget(edName[i], i + 1, 1);
    grid_->addWidget(edPassport[i], i + 1, 2);
    grid_->addWidget(dtBirthday[i], i + 1, 3);
    grid_->addWidget(cbxNationality[i], i + 1, 4);
  }
  grid_->setColumnStretch(1, 1);
}

void TGuestRows::FillCountries(const QStringList& countries) {
  QStringList sorted = countries;
  sorted.sort();
  for (QComboBox* box : cbxNationality) {
    // Refilling the box would change its text, so the text is put back afterwards, even when it is
    // not in the list. Index -1 keeps the first country from being chosen.
    const QString text = box->currentText();
    box->clear();
    box->addItems(sorted);
    box->setCurrentIndex(-1);
    box->setEditText(text);
  }
}

void TGuestRows::Show(const TGuestEntries& entries) {
  for (int i = 0; i < 5; ++i) {
    edName[i]->setText(entries[i].name);
    edPassport[i]->setText(entries[i].passport);
    // QDateEdit ignores an invalid date and would keep the previous guest's birthday, so an empty
    // one goes in as DayZero().
    dtBirthday[i]->setDate(IsDayZero(entries[i].birthday) ? DayZero() : entries[i].birthday);
    cbxNationality[i]->setEditText(entries[i].nationality);
  }
}

TGuestEntries TGuestRows::Entries() const {
  TGuestEntries out;
  for (int i = 0; i < 5; ++i) {
    const QDate d = dtBirthday[i]->date();
    // The picker's minimum date means no birthday and leaves as a null date.
    out[i] = TakeGuestEntry(edName[i]->text(), d == dtBirthday[i]->minimumDate() ? QDate() : d, edPassport[i]->text(),
                            cbxNationality[i]->currentText());
  }
  return out;
}
