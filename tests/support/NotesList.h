#pragma once
// The to-do notes as a window of a desk shows them, read again by nobody's action (the desk's
// reader), and a statement run as it stands: for the tests and the benchmarks of a desk's links.
#include "kit/WidgetListRefresh.h"
#include "platform/db/DbQuery.h"

#include <QLabel>
#include <QSqlQuery>

#include <memory>

// Runs a statement of the administrator's (or any connection's) as it stands.
inline void Sql(DbConnection& db, const QString& sql) {
  db.run([&](QSqlQuery& q) { return q.exec(sql); });
}

// The notes of the to-do list as a window shows them, read again by nobody's action.
struct TNotesList {
  explicit TNotesList(DbConnection& db) : notes(db, QStringLiteral("SELECT note FROM todo ORDER BY note")) {
    refresh = std::make_unique<TListRefresh>(
        &line,
        [this](const QList<DbRowsRead>*) {
          return ReadingOf({{&notes, [](DbQuery&) {}}}, [this] { show(); });
        },
        nullptr);
    refresh->SetConnection(&db);
  }
  void show() {
    QStringList read;
    for (int r = 0; r < notes.recordCount(); ++r) read << notes.value(r, 0).toString();
    shown = read.join(u' ');
  }
  bool fresh(const QString& rows) const { return shown == rows && !refresh->Stale(); }

  QLabel line;
  DbQuery notes;
  QString shown;
  std::unique_ptr<TListRefresh> refresh;
};
