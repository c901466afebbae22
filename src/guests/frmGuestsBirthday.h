#pragma once
// "Γενέθλια πελατών": today's and tomorrow's birthdays of the guests in house, with a switch
// that silences them for the rest of the day.

#include "guests/OpenGuestLists.h"
#include "kit/WidgetReminderDialog.h"

class DbConnection;

class TfrmGuestsBirthday : public TReminderDialog {
  Q_OBJECT
public:
  explicit TfrmGuestsBirthday(QWidget* parent = nullptr);

  QPlainTextEdit* Memo1;
};
