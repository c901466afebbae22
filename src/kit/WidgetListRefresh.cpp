#include "kit/WidgetListRefresh.h"

#include "kit/WidgetControls.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <algorithm>
#include <utility>

namespace {
// How long a reading nobody asked for holds the thread for the reader's rows: a link that answers
// at once is read at once.
constexpr int WaitInPlaceMs = DbConnection::QuietFastMs;
// A link that is only slow is said once the rows have waited this long.
constexpr qint64 SlowLineMs = 1000;
// After the reader failed, how long before it is asked again.
constexpr qint64 AskAgainMs = 2000;
const QString Slow = QStringLiteral("Ο διακομιστής της βάσης δεδομένων αργεί να απαντήσει.");
const QString AgainWhenAnswered = QStringLiteral("Θα ανανεωθούν μόλις απαντήσει ο διακομιστής.");
// The reader's session refused: the rows are read once the server lets it in.
const QString AgainWhenLetIn = QStringLiteral("Θα ανανεωθούν μόλις ο διακομιστής δεχτεί τη σύνδεση.");
// The line's first sentence, which names since when, ends here; why follows.
const QString SinceEnd = QStringLiteral(". ");
// Since when the rows shown are not fresh: the moment their reading was sent (none: not known).
QString Since(const QDateTime& sent) {
  if (!sent.isValid()) return QStringLiteral("Τα στοιχεία δεν ανανεώθηκαν") + SinceEnd;
  return QStringLiteral("Τα στοιχεία δεν ανανεώθηκαν από τις %1")
             .arg(QLocale(QLocale::Greek).toString(sent, QStringLiteral("HH:mm:ss"))) +
         SinceEnd;
}
}  // namespace

TQuietReading ReadingOf(const QList<TQuietList>& lists, const std::function<void()>& show) {
  TQuietReading reading;
  for (const TQuietList& list : lists) {
    // A copy, set up as her own reading sets the list up: the list shown stays as it is.
    DbQuery next = *list.query;
    list.setUp(next);
    reading.statements << next.statement();
    reading.shown << list.query->readAt();
  }
  reading.put = [lists, show](QList<DbRowsRead>& rows, quint64 readAt) {
    for (qsizetype i = 0; i < lists.size(); ++i) {
      lists[i].setUp(*lists[i].query);
      lists[i].query->put(std::move(rows[i]), readAt);
    }
    show();
  };
  return reading;
}

TListRefresh::TListRefresh(QLabel* line, TQuietNaming whole, QObject* parent)
    : QObject(parent), line_(line), whole_(std::move(whole)) {
  tick_.setSingleShot(true);
  connect(&tick_, &QTimer::timeout, this, [this] { Tick(); });
}

void TListRefresh::SetConnection(DbConnection* db) {
  if (db == db_) return;
  if (db_) disconnect(&db_->rowsPut(), nullptr, this, nullptr);
  db_ = db;
  // What was asked of the other connection's reader is of no use here.
  asked_ = 0;
  again_ = false;
  if (db_) connect(&db_->rowsPut(), &DbRowsPut::put, this, [this] { RowsPut(); });
}

bool TListRefresh::Stale() const {
  const quint64 waited = WaitedFor();
  return waited != 0 && Shown().number <= waited;
}

void TListRefresh::Run(const TQuietNaming& part) {
  if (!db_) return;
  if (asked_ != 0) {
    // What changed since it was asked may be missing from it; the window has waited for it
    // already.
    again_ = true;
    return;
  }
  // Rows that missed a reading are read whole.
  const TQuietNaming& naming = part && failed_ == 0 ? part : whole_;
  Ask(naming, naming(nullptr));
  const QDeadlineTimer deadline(WaitInPlaceMs);
  while (asked_ != 0 && !deadline.hasExpired()) db_->awaitReader(deadline);
}

void TListRefresh::Ask(const TQuietNaming& naming, const TQuietReading& reading) {
  const quint64 number = DbQuery::NextReading();
  asked_ = number;
  tick_.start(SlowLineMs);
  db_->readElsewhere(reading.statements, this,
                     [this, number, naming, asked = reading.statements](const QList<DbRowsRead>& rows,
                                                                        const std::optional<DbError>& failure) {
                       Answered(number, naming, asked, rows, failure);
                     });
}

void TListRefresh::Answered(quint64 number, const TQuietNaming& naming, const QList<DbQuietStatement>& asked,
                            QList<DbRowsRead> rows, const std::optional<DbError>& failure) {
  if (number != asked_) return;
  asked_ = 0;
  if (failure) {
    // The reader went with its connection before it read: a new one reads it.
    if (failure->nativeCode() == DbQuietReader::Gone) {
      Ask(whole_, whole_(nullptr));
      return;
    }
    if (Shown().number <= number) {
      // The whole is read a while after the failure, with what was asked meanwhile.
      again_ = false;
      Failed(number, *failure);
      return;
    }
    // Her own reading since shows every list; a reading asked after hers is still to be read.
    Fresh();
    if (std::exchange(again_, false)) Ask(whole_, whole_(nullptr));
    return;
  }
  TQuietReading reading = naming(&rows);
  const bool newerShown = std::any_of(reading.shown.begin(), reading.shown.end(),
                                      [number](const DbReading& r) { return r.number > number; });
  if (!reading.shown.isEmpty() && OldestOf(reading.shown).number > number) {
    // Her own reading, newer than this one, shows every list already.
    Fresh();
  } else if (newerShown) {
    // A newer reading shows some of the lists: this one would put older rows over them.
    Ask(whole_, whole_(nullptr));
    return;
  } else if (reading.statements != asked) {
    // The window shows other lists now, or the answer chose a row whose own rows it did not read.
    Ask(naming, reading);
    return;
  } else {
    if (reading.put) reading.put(rows, number);
    Fresh();
  }
  if (std::exchange(again_, false)) Ask(whole_, whole_(nullptr));
}

void TListRefresh::Failed(quint64 number, const DbError& failure) {
  failed_ = number;
  tick_.start(AskAgainMs);
  // The server refused the reader its session: said with the server's reason.
  const bool refused = failure.connectionLost() && DbConnection::isServerErrorCode(failure.nativeCode());
  ShowLine(failure.text(), refused ? AgainWhenLetIn : AgainWhenAnswered);
}

void TListRefresh::Fresh() {
  failed_ = 0;
  tick_.stop();
  if (line_) {
    line_->clear();
    line_->hide();
    if (auto* bar = qobject_cast<QStatusBar*>(line_->parentWidget())) bar->hide();
  }
}

void TListRefresh::Tick() {
  if (!db_ || !Judge()) return;
  if (asked_ != 0) {
    // A slow link is said once the rows have waited a second; what the reader met before stands
    // until the rows are read.
    if (!line_ || line_->text().isEmpty()) ShowLine(Slow, AgainWhenAnswered);
    return;
  }
  Ask(whole_, whole_(nullptr));
}

void TListRefresh::RowsPut() {
  // Nothing waited for: the line is not up, and her reading cannot bring it.
  if (WaitedFor() == 0) return;
  // What a window makes of the rows it read (the plan's bars) is there once her reading returns.
  if (Judge())
    QMetaObject::invokeMethod(
        this, [this] { Judge(); }, Qt::QueuedConnection);
}

bool TListRefresh::Judge() {
  const quint64 waited = WaitedFor();
  if (waited == 0) return false;
  const DbReading shown = Shown();
  if (shown.number > waited) {
    // Her own readings since show every list: the answer waited for, when it comes, is older.
    Fresh();
    return false;
  }
  // Her reading of some lists leaves the line for the rest, naming the oldest rows shown now.
  if (line_ && !line_->text().isEmpty()) {
    const QString text = Since(shown.sent) + line_->text().section(SinceEnd, 1);
    if (text != line_->text()) line_->setText(text);
  }
  return true;
}

void TListRefresh::ShowLine(const QString& why, const QString& again) {
  // One line: a server's text of several lines keeps its first.
  QString text = (Since(Shown().sent) + why.trimmed()).section(u'\n', 0, 0);
  if (!again.isEmpty()) text += u' ' + again;
  if (!line_ || line_->text() == text) return;
  line_->setText(text);
  line_->show();
  if (auto* bar = qobject_cast<QStatusBar*>(line_->parentWidget())) bar->show();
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

void RefreshQuietly(QWidget* window, DbConnection& db, const TQuietNaming& whole) {
  auto* refresh = window->findChild<TListRefresh*>(QStringLiteral("quietRefresh"), Qt::FindDirectChildrenOnly);
  if (!refresh) {
    refresh = new TListRefresh(AddStaleLine(window), whole, window);
    refresh->setObjectName(QStringLiteral("quietRefresh"));
    refresh->SetConnection(&db);
  }
  refresh->Run();
}
