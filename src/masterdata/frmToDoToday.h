#pragma once
// "Να κάνω...": the to-do notes that fall due, with a switch that silences them for the rest
// of the day.

#include "kit/WidgetReminderDialog.h"

class DbConnection;

class TfrmToDoToday : public TReminderDialog {
  Q_OBJECT
public:
  explicit TfrmToDoToday(QWidget* parent = nullptr);

  QPlainTextEdit* memToDo;
};

// Shows the notes due today (Today) or tomorrow; shows nothing when none is due. Whether the
// reminders were dismissed today is the caller's question, not this one's.
void ShowToDoReminders(DbConnection& db, bool Today, QWidget* parent = nullptr);
