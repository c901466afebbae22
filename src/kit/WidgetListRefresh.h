#pragma once
// The lists a window reads again by nobody's action: as the window comes back (its activation),
// as a window it opened closes or a dialog returns. Such a reading never sends a statement from
// the program's thread. The window names its statements before any of them runs, from what it
// shows (its filter, its date, set up as her own reading sets them up); the connection's reader
// (DbQuietReader, a link and a thread of its own) reads them together; the window then puts all
// the rows in at once. The window waits for the reader 0.15 s at most, so that a link that answers
// at once is read at once; otherwise the rows come whenever the server answers, however late.
//
// What a list shows changes only by a whole reading, never by an older one: her own readings and
// the reader's are numbered in one sequence (DbQuery::readAt), and an answer older than a reading
// already shown is not put in. A reading asked while another is under way is read after it. While
// the rows wait, or when the reader failed, the rows shown stay, and a line of the window says
// since when they are not fresh and why (a server slow to answer once the rows have waited a
// second, or what the reader met: a lost link, no reply within the link's timeout, a table held by
// another session, the server's refusal); the reader is asked again a while after a failure, and
// at once after it went with its connection. The line stands exactly while a list shown is older
// than the reading waited for: her own reading of every list since takes it away as its rows go
// in, one of some lists leaves it for the rest. Since when is the moment the oldest rows shown
// were sent for, by her or by the reader (DbReading::sent). What the user asks for is read as
// before: it waits for its outcome and is told.

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"

class QLabel;

// One reading of a window's lists by nobody's action, named before any of it runs.
struct TQuietReading {
  // The statements, as her own reading would send them now.
  QList<DbQuietStatement> statements;
  // The reading (DbQuery::readAt) that each list it replaces shows now.
  QList<DbReading> shown;
  // Puts the rows of every statement in, all at once, as the reading numbered readAt.
  std::function<void(QList<DbRowsRead>& rows, quint64 readAt)> put;
};
// Names a window's reading: from what the window shows, or, given the rows of an answer, from
// what it would show once they are in (a row chosen in a list, whose own details are read with
// it). An answer is put in only when it read what it names itself.
using TQuietNaming = std::function<TQuietReading(const QList<DbRowsRead>* answer)>;

// A list a window shows, and how her own reading sets its query up before opening it.
struct TQuietList {
  DbQuery* query;
  std::function<void(DbQuery&)> setUp;
};
// The reading of lists: each set up as her own reading sets it up, and put in; show then runs
// once (the window's models, its counts, the row chosen).
TQuietReading ReadingOf(const QList<TQuietList>& lists, const std::function<void()>& show);

class TListRefresh : public QObject {
  Q_OBJECT
public:
  // whole: the window's reading of all its lists; line: the window's label for the line, hidden
  // while the rows are fresh.
  TListRefresh(QLabel* line, TQuietNaming whole, QObject* parent);

  void SetConnection(DbConnection* db);
  // A reading nobody asked for: part (the whole reading when none, or after a reading failed) is
  // asked of the reader now.
  void Run(const TQuietNaming& part = {});
  // The rows shown are not known to be the server's of a moment ago: a list is older than the
  // reading under way, or than the last one that failed.
  bool Stale() const;

private:
  void Ask(const TQuietNaming& naming, const TQuietReading& reading);
  void Answered(quint64 number, const TQuietNaming& naming, const QList<DbQuietStatement>& asked,
                QList<DbRowsRead> rows, const std::optional<DbError>& failure);
  void Failed(quint64 number, const DbError& failure);
  void Fresh();
  void Tick();
  // Rows went into a list of the connection: her own reading may have read every list since the
  // reading waited for, or some of them.
  void RowsPut();
  // False once the lists are fresh (the line gone); else the line, when it stands, names the
  // oldest rows shown.
  bool Judge();
  // The reading the rows wait for: the one under way, else the last one that failed (0: none).
  quint64 WaitedFor() const { return asked_ != 0 ? asked_ : failed_; }
  // The oldest reading the window's lists show.
  DbReading Shown() const { return OldestOf(whole_(nullptr).shown); }
  // The line: since when, why, and when the rows will be read again.
  void ShowLine(const QString& why, const QString& again);

  QLabel* line_;
  TQuietNaming whole_;
  DbConnection* db_ = nullptr;
  // Readings are known by their number in the sequence of readings: the one asked of the reader
  // and not answered yet, and the last one the reader failed (0: none).
  quint64 asked_ = 0;
  quint64 failed_ = 0;
  bool again_ = false;  // a reading came while one was under way: the whole is asked after it
  // Once: a second after an ask (the line says the server is slow), two after a failure (the
  // reader is asked again).
  QTimer tick_;
};

// The label a window shows the line in: red, hidden until it has something to say.
QLabel* MakeStaleLine(QWidget* parent, const QString& name);
// The same label, named "lbNotFresh", placed by the kit: in a main window's status bar (shown
// only with the line), at the top of a dialog whose layout is a box.
QLabel* AddStaleLine(QWidget* window);
// A window's reading by nobody's action (its activation, the list after a window it opened),
// asked of the reader: the window's TListRefresh, with its line (AddStaleLine), is made at the
// first call and reads with whole from then on.
void RefreshQuietly(QWidget* window, DbConnection& db, const TQuietNaming& whole);
