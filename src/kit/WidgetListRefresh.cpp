#include "kit/WidgetListRefresh.h"

#include "kit/WidgetControls.h"
#include "platform/core/Clock.h"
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
  freshAt_ = Now();
}

void TListRefresh::SetConnection(DbConnection* db) {
  if (db == db_) return;
  db_ = db;
  // What was asked of the other connection's reader is of no use here.
  asked_ = 0;
  again_ = false;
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
    if (!ReadSince(number)) {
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
  const auto [oldest, newest] = std::minmax_element(reading.shown.begin(), reading.shown.end());
  if (oldest != reading.shown.end() && *oldest > number) {
    // Her own reading, newer than this one, shows every list already.
    Fresh();
  } else if (newest != reading.shown.end() && *newest > number) {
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
  freshAt_ = Now();
  tick_.stop();
  if (line_) {
    line_->clear();
    line_->hide();
    if (auto* bar = qobject_cast<QStatusBar*>(line_->parentWidget())) bar->hide();
  }
}

void TListRefresh::Tick() {
  if (!db_) return;
  if (asked_ != 0) {
    // A slow link is said once the rows have waited a second; what the reader met before stands
    // until the rows are read.
    if (!line_ || line_->text().isEmpty()) ShowLine(Slow, AgainWhenAnswered);
    return;
  }
  if (failed_ == 0) return;
  // Her own reading since the reader failed may have read every list.
  if (ReadSince(failed_)) Fresh();
  else Ask(whole_, whole_(nullptr));
}

bool TListRefresh::ReadSince(quint64 number) const {
  const QList<quint64> shown = whole_(nullptr).shown;
  return !shown.isEmpty() && *std::min_element(shown.begin(), shown.end()) > number;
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
