#pragma once
// The lists a window reads again by nobody's action: as the window comes back (its activation),
// as a window it opened closes or a dialog returns, after a notice. Such a reading never sends a
// statement from the program's thread: its statements are read on the connection's reader
// (DbQuietReader, a link and a thread of its own) and the reading then runs over what was read
// (DbQuietRound): the statements of the window's last reading are asked for together, any other
// one as the reading meets it. The window waits for the reader 0.15 s at most, so that a link
// that answers at once is read at once; otherwise the reading is done whenever the server
// answers, however late. Only a reading that changes something, and any reading while the server
// refuses the reader its session, goes out on the user's own link, once that link has answered a
// look at once (DbConnection::lookQuietly, DbQuietWork). While it waits, or when it fails, the
// rows shown stay, and a line of the window says since when they are not fresh and why (a server
// slow to answer once the rows have waited a second, one that does not answer only after the
// link's timeout, what the server answered the reader). What the user asks for is read as
// before: it waits for its outcome and is told.

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"

class QLabel;

class TListRefresh : public QObject {
  Q_OBJECT
public:
  // read: the window's reading of all its lists; line: the window's label for the line, hidden
  // while the rows are fresh.
  TListRefresh(QLabel* line, std::function<void()> read, QObject* parent);

  void SetConnection(DbConnection* db) { db_ = db; }
  // A reading nobody asked for: part (the whole reading when none) runs now, quietly.
  void Run(const std::function<void()>& part = {});
  // The lists were read whole by a showing or by the user's own action: they are fresh.
  void Fresh();
  bool Stale() const { return stale_; }

private:
  // Throws the stop of a round that stopped, where the reading itself went on past it.
  void StoppedAll(const DbQuietRound& round) const;
  void Tick();
  // Whether the reader reads this window's reading (else her own link does).
  bool ReaderReads();
  // The reading on her own link, quietly, once a look of at most lookMs finds it answering.
  void ReadInPlace(const std::function<void()>& part, int lookMs);
  // The reading waits for the link (look: what it found).
  void PutOff(DbConnection::QuietLook look);
  // The reading's statements go to the connection's reader (once one is not under way).
  void ReadElsewhere(const std::function<void()>& part);
  void Ask(const QList<DbQuietStatement>& statements);
  void ReaderFailed(const DbError& failure);
  // The reading runs over what the reader read.
  void Replay();
  void ShowStale(const QString& why, bool again);
  // The line: since when, why, and when the rows will be read again (again, when it is known).
  void ShowLine(const QString& why, const QString& again);

  QLabel* line_;
  std::function<void()> read_;
  DbConnection* db_ = nullptr;
  QTimer again_;
  QElapsedTimer waiting_;    // since the rows wait for the link
  quint64 looksBefore_ = 0;  // the connection's looks answered when the rows began to wait
  QDateTime freshAt_;
  bool stale_ = false;
  bool running_ = false;
  // The statements of the last whole reading, in order: asked of the reader together.
  QList<DbQuietStatement> known_;
  // A reading that changes something is never read elsewhere: it waits for the user's link.
  bool inPlaceOnly_ = false;
  std::function<void()> what_;  // the reading the reader reads for: the whole (whole_) or a part
  bool whole_ = true;
  DbQuietRound round_;       // what the reader read for the reading waiting now
  bool asking_ = false;      // the reader reads for round_
  bool askedSince_ = false;  // a reading came while the reader read: read again after it
  bool refused_ = false;     // the server refused the reader its session (askAgain_ since)
  QString readerSays_;       // what the server answered the reader, until the rows are read
  quint64 freshCount_ = 0;   // readings made fresh
  quint64 askNumber_ = 0;    // an answer of an earlier ask is of no use
  QElapsedTimer askAgain_;   // since the reader last failed: the next ask waits a while
};

// The label a window shows the line in: red, hidden until it has something to say.
QLabel* MakeStaleLine(QWidget* parent, const QString& name);
// The same label, named "lbNotFresh", placed by the kit: in a main window's status bar (shown
// only with the line), at the top of a dialog whose layout is a box.
QLabel* AddStaleLine(QWidget* window);
// A window's reading by nobody's action (its activation), run quietly: the window's TListRefresh,
// with its line (AddStaleLine), is made at the first call and reads with read from then on.
void RefreshQuietly(QWidget* window, DbConnection& db, const std::function<void()>& read);
