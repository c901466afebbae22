#include "kit/WidgetListRefresh.h"

#include "kit/WidgetControls.h"
#include "platform/core/Clock.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace {
// While the rows wait, how often the window looks whether the server answered (a count read,
// nothing sent), and how often it asks the keeper for a look when its link waits for nothing.
constexpr int WatchMs = 50;
constexpr int LookEveryMs = 1000;
}  // namespace

TListRefresh::TListRefresh(QLabel* line, std::function<void()> read, QObject* parent)
    : QObject(parent), line_(line), read_(std::move(read)) {
  again_.setInterval(WatchMs);
  connect(&again_, &QTimer::timeout, this, [this] { Tick(); });
  freshAt_ = Now();
}

void TListRefresh::Run(const std::function<void()>& part) { Read(part); }

void TListRefresh::Read(const std::function<void()>& part) {
  if (!db_ || running_) return;
  running_ = true;
  try {
    {
      const DbQuietWork quiet(*db_);
      // What waited is read whole; a part alone leaves the rest as fresh as it was.
      if (part && !stale_) part();
      else read_();
    }
    running_ = false;
    Fresh();
  } catch (const DbError& e) {
    running_ = false;
    ShowStale(e.text(), e.connectionLost());
  } catch (const std::exception& e) {
    running_ = false;
    ShowStale(QString::fromUtf8(e.what()), false);
  }
}

void TListRefresh::Fresh() {
  freshAt_ = Now();
  stale_ = false;
  again_.stop();
  if (line_) {
    line_->clear();
    line_->hide();
    if (auto* bar = qobject_cast<QStatusBar*>(line_->parentWidget())) bar->hide();
  }
}

void TListRefresh::ShowStale(const QString& why, bool again) {
  stale_ = true;
  QString text = QStringLiteral("Τα στοιχεία δεν ανανεώθηκαν από τις %1. %2")
                     .arg(QLocale(QLocale::Greek).toString(freshAt_, QStringLiteral("HH:mm:ss")), why.trimmed());
  // One line: a server's text of several lines keeps its first.
  text = text.section(u'\n', 0, 0);
  if (again) text += QStringLiteral(" Θα ανανεωθούν μόλις απαντήσει ο διακομιστής.");
  if (line_) {
    line_->setText(text);
    line_->show();
    if (auto* bar = qobject_cast<QStatusBar*>(line_->parentWidget())) bar->show();
  }
  if (!again || !db_) return;
  // Counted after the look that failed, which read what waited from before.
  repliesBefore_ = db_->serverReplies();
  lastLook_.start();
  again_.start();
}

void TListRefresh::Tick() {
  if (!db_ || running_) return;
  // The server replied since the lists were put off: they are read again, each statement after
  // a look of its own, as a reply read now may still be one sent before the link stopped.
  if (db_->serverReplies() > repliesBefore_) {
    Read({});
    return;
  }
  // The keeper's link may wait for nothing (its session idle): a look is asked for now and then,
  // whose reply the count above shows. A look under way is not waited for here.
  if (lastLook_.elapsed() < LookEveryMs) return;
  lastLook_.start();
  db_->answersNow(0);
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
