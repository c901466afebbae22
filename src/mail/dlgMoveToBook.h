#pragma once
// "Μεταφορά": the book a contact moves to. Book is set by the caller (the contact's book) and
// read back after OK.

#include "kit/WidgetForm.h"

class QPushButton;
class TRadioGroup;

class TdlgMoveToBook : public TFormDialog {
  Q_OBJECT
public:
  explicit TdlgMoveToBook(QWidget* parent = nullptr);

  void Button1Click();

  TRadioGroup* rgbAddressBook;
  QPushButton* Button1;
  int Book = 0;

protected:
  void FormShow() override;
};
