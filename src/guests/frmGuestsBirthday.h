#pragma once
// "Γενέθλια πελατών": today's and tomorrow's birthdays of the guests in house, with a switch
// that silences them for the rest of the day.

#include "kit/WidgetReminderDialog.h"

class DbConnection;

class TfrmGuestsBirthday : public TReminderDialog {
  Q_OBJECT
public:
  explicit TfrmGuestsBirthday(QWidget* parent = nullptr);

  QPlainTextEdit* Memo1;
};

// The birthdays operation of the guests window: shows the window when someone in house has a
// birthday today or tomorrow, nothing otherwise.
void ShowBirthdays(DbConnection& db, QWidget* parent = nullptr);
