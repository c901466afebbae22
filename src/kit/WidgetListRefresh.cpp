#include "kit/WidgetListRefresh.h"

#include "kit/WidgetControls.h"
#include "platform/core/Clock.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <utility>

namespace {
// While the rows wait, how often the window looks whether the link answered (nothing is waited
// for: what came is read, and a look is sent when none is under way).
constexpr int WatchMs = 50;
// How long a reading nobody asked for holds the thread, for the reader's rows or for a look: a
// link that answers at once is read at once.
constexpr int WaitInPlaceMs = DbConnection::QuietFastMs;
// A link that is only slow is said once the rows have waited this long.
constexpr qint64 SlowLineMs = 1000;
const QString AgainWhenAnswered = QStringLiteral("Θα ανανεωθούν μόλις απαντήσει ο διακομιστής.");
// After the reader failed, how long before it is asked again.
constexpr qint64 AskAgainMs = 2000;
// A slow link answers, too late for a reading that changes something (and so is not read
// elsewhere).
const QString AgainWhenFast = QStringLiteral("Θα ανανεωθούν μόλις απαντά ξανά χωρίς καθυστέρηση.");
// The reader's session refused: the rows are read once the server lets it in, or on her own link
// once it answers at once.
const QString AgainWhenLetIn =
    QStringLiteral("Θα ανανεωθούν μόλις ο διακομιστής δεχτεί τη σύνδεση ή απαντήσει χωρίς καθυστέρηση.");
}  // namespace

TListRefresh::TListRefresh(QLabel* line, std::function<void()> read, QObject* parent)
    : QObject(parent), line_(line), read_(std::move(read)) {
  again_.setInterval(WatchMs);
  connect(&again_, &QTimer::timeout, this, [this] { Tick(); });
  freshAt_ = Now();
}

void TListRefresh::Run(const std::function<void()>& part) {
  if (!db_ || running_) return;
  if (!waiting_.isValid()) looksBefore_ = db_->looksAnswered();
  QDeadlineTimer deadline(WaitInPlaceMs);
  if (ReaderReads()) {
    // A reading asked for already is read again after it, as what changed since may be missing;
    // the window has waited for it already.
    if (asking_) {
      askedSince_ = true;
      deadline = QDeadlineTimer(0);
    } else {
      ReadElsewhere(part);
    }
    const quint64 fresh = freshCount_;
    while (asking_ && !deadline.hasExpired()) db_->awaitReader(deadline);
    if (freshCount_ != fresh) return;
    if (ReaderReads()) {
      PutOff(db_->lookQuietly(0, looksBefore_));
      return;
    }
  }
  ReadInPlace(part, int(deadline.remainingTime()));
}

bool TListRefresh::ReaderReads() {
  // The reader is asked again a while after the server refused it.
  if (refused_ && askAgain_.isValid() && askAgain_.elapsed() >= AskAgainMs) refused_ = false;
  return !inPlaceOnly_ && !refused_;
}

void TListRefresh::ReadInPlace(const std::function<void()>& part, int lookMs) {
  // Sent only on a link that has just answered a look of this reading's, the link the statements
  // go out on.
  DbConnection::QuietLook look = db_->lookQuietly(lookMs, looksBefore_);
  if (look == DbConnection::QuietLook::Answers) {
    running_ = true;
    // What waited is read whole; a part alone leaves the rest as fresh as it was.
    const bool whole = !part || stale_;
    DbQuietRound noted;
    try {
      {
        const DbQuietWork quiet(*db_);
        const DbQuietRoundScope scope(*db_, noted);
        if (whole) read_();
        else part();
      }
      StoppedAll(noted);
      running_ = false;
      if (whole) {
        known_ = noted.ran;
        inPlaceOnly_ = noted.ranChange;
      }
      Fresh();
      return;
    } catch (const DbError& e) {
      running_ = false;
      if (e.nativeCode() != DbConnection::QuietPutOff) {
        ShowStale(e.text(), e.connectionLost());
        return;
      }
      // A statement of the reading found the link no longer answering at once: what the reading
      // ran so far is asked of the reader with the rest, once the reader may read it.
      for (const DbQuietStatement& statement : noted.ran)
        if (!known_.contains(statement)) known_ << statement;
      inPlaceOnly_ = inPlaceOnly_ || noted.ranChange;
      looksBefore_ = db_->looksAnswered();
      look = db_->lookQuietly(0, looksBefore_);
    } catch (const std::exception& e) {
      running_ = false;
      ShowStale(QString::fromUtf8(e.what()), false);
      return;
    }
  }
  PutOff(look);
}

void TListRefresh::ReadElsewhere(const std::function<void()>& part) {
  if (!db_ || asking_ || running_) return;
  if (askAgain_.isValid() && askAgain_.elapsed() < AskAgainMs) return;
  // What waited is read whole; a part alone leaves the rest as fresh as it was.
  whole_ = !part || stale_;
  what_ = whole_ ? read_ : part;
  round_ = {};
  // A reading whose statements are not known yet finds its first one by running.
  if (!whole_ || known_.isEmpty()) Replay();
  else Ask(known_);
}

void TListRefresh::Ask(const QList<DbQuietStatement>& statements) {
  asking_ = true;
  const quint64 number = ++askNumber_;
  db_->readElsewhere(statements, this,
                     [this, number, statements](const QList<DbRowsRead>& rows, const std::optional<DbError>& failure) {
                       if (number != askNumber_) return;
                       asking_ = false;
                       for (qsizetype i = 0; i < rows.size() && i < statements.size(); ++i)
                         round_.read.append({statements[i], rows[i]});
                       if (failure) {
                         ReaderFailed(*failure);
                         return;
                       }
                       askAgain_.invalidate();
                       if (running_) QTimer::singleShot(0, this, [this] { Replay(); });
                       else Replay();
                     });
}

void TListRefresh::ReaderFailed(const DbError& failure) {
  askAgain_.start();
  stale_ = true;
  if (!waiting_.isValid()) waiting_.start();
  again_.start();
  // A lost or silent link is said by the looks; what the server answered is said as it is: a
  // session it refused (the reading is then read in place, once her own link answers at once),
  // a statement it refused.
  refused_ = failure.connectionLost() && DbConnection::isServerErrorCode(failure.nativeCode());
  readerSays_.clear();
  if (failure.connectionLost() && !refused_) return;
  readerSays_ = failure.text();
  ShowLine(readerSays_, refused_ ? AgainWhenLetIn : QString());
}

void TListRefresh::Replay() {
  if (!db_ || running_ || asking_ || !what_) return;
  running_ = true;
  round_.replaying = true;
  round_.ran.clear();
  round_.ranChange = false;
  round_.missing.reset();
  try {
    {
      const DbQuietRoundScope scope(*db_, round_);
      what_();
    }
    StoppedAll(round_);
    running_ = false;
    if (whole_) known_ = round_.ran;
    round_ = {};
    Fresh();
    if (std::exchange(askedSince_, false)) ReadElsewhere({});
  } catch (const DbError& e) {
    running_ = false;
    if (e.nativeCode() == DbConnection::QuietMiss && round_.missing) {
      // The statement met, with those of the last whole reading not read yet.
      QList<DbQuietStatement> ask{*round_.missing};
      if (whole_)
        for (const DbQuietStatement& statement : known_)
          if (!round_.has(statement) && !ask.contains(statement)) ask << statement;
      Ask(ask);
    } else if (e.nativeCode() == DbConnection::QuietPutOff) {
      // It changes something: only the user's own link may run it, once it answers at once.
      inPlaceOnly_ = true;
      stale_ = true;
      again_.start();
    } else {
      ShowStale(e.text(), e.connectionLost());
    }
  } catch (const std::exception& e) {
    running_ = false;
    ShowStale(QString::fromUtf8(e.what()), false);
  }
}

void TListRefresh::StoppedAll(const DbQuietRound& round) const {
  // A handler of the window (a row's change heard through the error guard) may have taken the
  // stop and let the reading go on: the rows are not all read all the same.
  if (round.stopped)
    throw DbQuietStop(db_->quietText(DbConnection::QuietLook::Slow),
                      round.missing ? DbConnection::QuietMiss : DbConnection::QuietPutOff, true);
}

void TListRefresh::Fresh() {
  // What the reader reads for an earlier moment is of no use now.
  ++askNumber_;
  ++freshCount_;
  asking_ = askedSince_ = false;
  round_ = {};
  readerSays_.clear();
  freshAt_ = Now();
  stale_ = false;
  waiting_.invalidate();
  again_.stop();
  if (line_) {
    line_->clear();
    line_->hide();
    if (auto* bar = qobject_cast<QStatusBar*>(line_->parentWidget())) bar->hide();
  }
}

void TListRefresh::PutOff(DbConnection::QuietLook look) {
  stale_ = true;
  if (!waiting_.isValid()) waiting_.start();
  // A slow link is said only once the rows have waited a while; the line says what is so now.
  again_.start();
  // What the server answered the reader stands until the rows are read.
  if (!readerSays_.isEmpty()) return;
  if (look == DbConnection::QuietLook::Answers) look = DbConnection::QuietLook::Slow;
  if (look != DbConnection::QuietLook::Slow || waiting_.elapsed() >= SlowLineMs || (line_ && line_->isVisible()))
    ShowLine(db_->quietText(look),
             look == DbConnection::QuietLook::Slow && inPlaceOnly_ ? AgainWhenFast : AgainWhenAnswered);
}

void TListRefresh::ShowStale(const QString& why, bool again) {
  stale_ = true;
  ShowLine(why, again ? AgainWhenAnswered : QString());
  if (!again || !db_) return;
  // Read again after a look of its own.
  looksBefore_ = db_->looksAnswered();
  if (!waiting_.isValid()) waiting_.start();
  again_.start();
}

void TListRefresh::ShowLine(const QString& why, const QString& again) {
  QString text = QStringLiteral("Τα στοιχεία δεν ανανεώθηκαν από τις %1. %2")
                     .arg(QLocale(QLocale::Greek).toString(freshAt_, QStringLiteral("HH:mm:ss")), why.trimmed());
  // One line: a server's text of several lines keeps its first.
  text = text.section(u'\n', 0, 0);
  if (!again.isEmpty()) text += u' ' + again;
  if (!line_ || line_->text() == text) return;
  line_->setText(text);
  line_->show();
  if (auto* bar = qobject_cast<QStatusBar*>(line_->parentWidget())) bar->show();
}

void TListRefresh::Tick() {
  if (!db_ || running_) return;
  // Nothing is waited for: what the reader read comes through the event loop, and a reading
  // that only her own link may read goes out as soon as it answers a look at once.
  if (!ReaderReads()) {
    ReadInPlace({}, 0);
    return;
  }
  ReadElsewhere({});
  if (stale_) PutOff(db_->lookQuietly(0, looksBefore_));
}

QLabel* MakeStaleLine(QWidget* parent, const QString& name) {
  QLabel* line = MakeLabel(parent, name, QString(), true);
  QPalette p = line->palette();
  p.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
  line->setPalette(p);
  line->setWordWrap(true);
  line->setContentsMargins(6, 2, 6, 2);
  line->hide();
  return line;
}

QLabel* AddStaleLine(QWidget* window) {
  const QString name = QStringLiteral("lbNotFresh");
  if (auto* main = qobject_cast<QMainWindow*>(window)) {
    QStatusBar* bar = main->statusBar();
    QLabel* line = MakeStaleLine(bar, name);
    bar->addWidget(line, 1);
    line->hide();
    bar->hide();
    return line;
  }
  QLabel* line = MakeStaleLine(window, name);
  if (auto* box = qobject_cast<QBoxLayout*>(window->layout())) box->insertWidget(0, line);
  return line;
}

void RefreshQuietly(QWidget* window, DbConnection& db, const std::function<void()>& read) {
  auto* refresh = window->findChild<TListRefresh*>(QStringLiteral("quietRefresh"), Qt::FindDirectChildrenOnly);
  if (!refresh) {
    refresh = new TListRefresh(AddStaleLine(window), read, window);
    refresh->setObjectName(QStringLiteral("quietRefresh"));
    refresh->SetConnection(&db);
  }
  refresh->Run();
}
