#pragma once
// The to-do book (table todo): notes with a due date and a number of days before it on which
// the reminder starts.

#include "platform/db/DbConnection.h"

#include <QDate>
#include <QStringList>

struct TToDo {
  int todoId = -1;  // -1: a new note
  QDate dateTodo;
  int daysBefore = 0;
  QString note;
};

// Every note, by due date: the list window's dataset and the reminders' source.
extern const QString ToDoListSql;

// Inserts a new note (todoId < 0) or changes the note with that id. row (when given) gets the
// note's id as soon as its statement answered, also when the commit that follows is in doubt.
void SaveToDo(DbConnection& db, const TToDo& todo, int* row = nullptr);
void DeleteToDo(DbConnection& db, int todoId);
// Deletes the notes due before today; those due today and later stay.
void DeleteOldToDos(DbConnection& db, const QDate& today);
// The reminder lines of the notes due on the day: a note is due on its date and on its date
// minus its days before. Five lines a note: date, dashes, text and two blank lines.
QStringList ToDoReminderLines(DbConnection& db, const QDate& day);
