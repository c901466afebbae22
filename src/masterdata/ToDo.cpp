#include "masterdata/ToDo.h"

#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"

const QString ToDoListSql = QStringLiteral("SELECT * FROM todo ORDER BY date_todo;");

void SaveToDo(DbConnection& db, const TToDo& todo, int* row) {
  DbQuery q(db, todo.todoId < 0 ? QStringLiteral("INSERT INTO todo (days_before, date_todo, note) "
                                                 "VALUES (:days_before, :date_todo, :note)")
                                : QStringLiteral("UPDATE todo SET days_before = :days_before, date_todo = :date_todo, "
                                                 "note = :note WHERE todo_id = :todo_id"));
  q.setInt("days_before", todo.daysBefore);
  q.setDate("date_todo", todo.dateTodo);
  q.setText("note", todo.note);
  if (todo.todoId >= 0) q.setInt("todo_id", todo.todoId);
  // Called only after execute(), since a new note has no id before that; an update hands back the
  // id it came with.
  const auto tellRow = [&] {
    if (row) *row = todo.todoId < 0 ? int(q.lastInsertId()) : todo.todoId;
  };
  try {
    q.execute();
  } catch (const DbError&) {
    tellRow();
    throw;
  }
  tellRow();
}

void DeleteToDo(DbConnection& db, int todoId) {
  DbQuery q(db, QStringLiteral("DELETE FROM todo WHERE todo_id = :todo_id"));
  q.setInt("todo_id", todoId);
  q.execute();
}

void DeleteOldToDos(DbConnection& db, const QDate& today) {
  DbQuery q(db, QStringLiteral("DELETE FROM todo WHERE date_todo < :today;"));
  q.setDate("today", today);
  q.execute();
}

QStringList ToDoReminderLines(DbConnection& db, const QDate& day) {
  DbQuery q(db, ToDoListSql);
  q.open();
  QStringList lines;
  for (; !q.eof(); q.next()) {
    const QDate due = q.asDate("date_todo");
    // A note due on 10 May with days_before 3 matches on 7 and 10 May, not on the 8th or 9th. With
    // 0 both tests name the same day and the note is listed once.
    if (due == day || due.addDays(-q.asInt("days_before")) == day)
      lines << DateToStr(due) << QStringLiteral("----------") << q.asText("note") << QStringLiteral(" ")
            << QStringLiteral(" ");
  }
  return lines;
}
