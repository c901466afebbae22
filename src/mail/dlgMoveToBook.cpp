/*
 * Lets the user pick an address book: FormShow marks the button of Book and OK writes the choice
 * back, so the caller sets Book before showing the dialog and reads it after an accepted close.
 */
#include "mail/dlgMoveToBook.h"

#include "kit/WidgetControls.h"
#include "kit/WidgetRadioGroup.h"
#include "mail/MailTables.h"
#include "platform/ui/ErrorGuard.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TdlgMoveToBook::TdlgMoveToBook(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("dlgMoveToBook"));
  setWindowTitle(QStringLiteral("Μεταφορά"));
  auto* layout = new QVBoxLayout(this);
  rgbAddressBook = new TRadioGroup(QStringLiteral("Σε κατάλογο"), AddressBookTargetNames(), this);
  rgbAddressBook->setObjectName(QStringLiteral("rgbAddressBook"));
  layout->addWidget(rgbAddressBook);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  Button1 = AddButton(*buttons, this, QStringLiteral("Button1"), QStringLiteral("OK"));
  Button1->setDefault(true);
  layout->addLayout(buttons);
  Connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TdlgMoveToBook::FormShow() { rgbAddressBook->setItemIndex(Book); }

void TdlgMoveToBook::Button1Click() {
  // With no button chosen the index is negative; Book then keeps the caller's value, and the
  // dialog still closes as accepted.
  if (rgbAddressBook->itemIndex() >= 0) Book = rgbAddressBook->itemIndex();
  accept();
}
