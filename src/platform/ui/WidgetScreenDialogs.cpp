#include "platform/ui/WidgetScreenDialogs.h"

#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetHelpWindow.h"
#include "platform/ui/WidgetModal.h"
#include "platform/ui/WidgetProgramEnd.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QUrl>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QPushButton>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QWidget* parentWindow() { return QApplication::activeWindow(); }

// The program's texts break lines with CR, CR LF or LF; a box breaks them on LF only.
QString displayText(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

QMessageBox::StandardButton toStandard(TMsgButton b) {
  switch (b) {
    case TMsgButton::Ok: return QMessageBox::Ok;
    case TMsgButton::Cancel: return QMessageBox::Cancel;
    case TMsgButton::Yes: return QMessageBox::Yes;
    case TMsgButton::No: return QMessageBox::No;
    default: return QMessageBox::NoButton;
  }
}

// Room in a title bar beside its caption: the window's icon and its buttons.
constexpr int TitleBarButtonsWidth = 140;

int InputDialogWidth(const QWidget& dialog, const QString& caption, const QString& value) {
  QFont titleFont = dialog.font();
  titleFont.setBold(true);
  const int title = QFontMetrics(titleFont).horizontalAdvance(caption) + TitleBarButtonsWidth;
  // The entry shows 40 characters or what it holds, whichever is more, with its own and the
  // dialog's margins.
  const QFontMetrics fm(dialog.font());
  const int entry = std::max(fm.averageCharWidth() * 40, fm.horizontalAdvance(value + QStringLiteral("  "))) + 40;
  int width = std::max(title, entry);
  if (const QScreen* screen = dialog.screen()) width = std::min(width, screen->availableGeometry().width());
  return width;
}
// The window of a work under way: what runs, the time so far, and «Διακοπή». Its close and
// Escape stop the work too; it goes at once, the work's end follows within moments.
class TWorkWindow : public QDialog {
public:
  TWorkWindow(QWidget* parent, const QString& text) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgWorkRunning"));
    setWindowTitle(QApplication::applicationDisplayName());
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* what = new QLabel(displayText(text), this);
    what->setObjectName(QStringLiteral("lbWork"));
    what->setWordWrap(true);
    timeSoFar_ = new QLabel(this);
    timeSoFar_->setObjectName(QStringLiteral("lbTimeSoFar"));
    auto* stop = new QPushButton(QStringLiteral("Διακοπή"), this);
    stop->setObjectName(QStringLiteral("btStop"));
    stop->setAutoDefault(false);
    layout->addWidget(what);
    layout->addWidget(timeSoFar_);
    layout->addWidget(stop, 0, Qt::AlignRight);
    Connect(stop, &QPushButton::clicked, this, [this] { reject(); });
    clock_.start();
    Connect(&tick_, &QTimer::timeout, this, [this] { showTime(); });
    tick_.start(1000);
    showTime();
    resize(std::max(sizeHint().width(), 420), sizeHint().height());
    show();
  }
  bool stopAsked() const { return stopAsked_; }

  void done(int result) override {
    stopAsked_ = true;
    QDialog::done(result);
  }

private:
  void showTime() {
    const qint64 seconds = clock_.elapsed() / 1000;
    timeSoFar_->setText(
        QStringLiteral("Χρόνος μέχρι τώρα: %1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0')));
  }

  QLabel* timeSoFar_;
  QElapsedTimer clock_;
  QTimer tick_;
  bool stopAsked_ = false;
};

// A question closed without an answer (its ✕, Alt+F4, the window manager's close, Escape) goes
// back: Qt would take the box's one rejecting button (a Yes/No box's «Όχι») for her answer.
class TQuestionBox : public QMessageBox {
public:
  using QMessageBox::QMessageBox;
  bool closed() const { return closed_; }

protected:
  void closeEvent(QCloseEvent* event) override {
    closed_ = true;
    QMessageBox::closeEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Cancel)) closed_ = true;
    QMessageBox::keyPressEvent(event);
  }

private:
  bool closed_ = false;
};

// Owns the window unless its parent went first. The work's end hides it at once; a box that
// stands over it then (the desk's own, about the link) keeps it until she has answered.
class TShownWork : public TWorkShown {
public:
  explicit TShownWork(TWorkWindow* window) : window_(window) {}
  ~TShownWork() override { DeleteWhenFree(window_.data()); }
  bool stopAsked() const override { return !window_ || window_->stopAsked(); }

private:
  QPointer<TWorkWindow> window_;
};
}  // namespace

std::unique_ptr<TWorkShown> TScreenDialogs::showWork(const QString& text) {
  return std::make_unique<TShownWork>(new TWorkWindow(parentWindow(), text));
}

void TScreenDialogs::message(const QString& text, TMsgKind kind) {
  QMessageBox box(parentWindow());
  box.setWindowTitle(QApplication::applicationDisplayName());
  box.setText(displayText(text));
  box.setIcon(kind == TMsgKind::Error     ? QMessageBox::Critical
              : kind == TMsgKind::Warning ? QMessageBox::Warning
                                          : QMessageBox::Information);
  box.setStandardButtons(QMessageBox::Ok);
  ReadBeforeTheEnd(&box);
  box.exec();
}

TMsgButton TScreenDialogs::question(const QString& text, const QList<TMsgButton>& buttons, const QString& title) {
  TQuestionBox box(parentWindow());
  box.setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
  box.setText(displayText(text));
  box.setIcon(QMessageBox::Question);
  QMessageBox::StandardButtons set;
  for (TMsgButton b : buttons) set |= toStandard(b);
  box.setStandardButtons(set);
  if (auto* yes = box.button(QMessageBox::Yes)) yes->setText(QStringLiteral("Ναι"));
  if (auto* no = box.button(QMessageBox::No)) no->setText(QStringLiteral("Όχι"));
  if (auto* cancel = box.button(QMessageBox::Cancel)) cancel->setText(QStringLiteral("Άκυρο"));
  const int chosen = box.exec();
  if (box.closed()) return TMsgButton::Cancel;
  switch (chosen) {
    case QMessageBox::Ok: return TMsgButton::Ok;
    case QMessageBox::Yes: return TMsgButton::Yes;
    case QMessageBox::No: return TMsgButton::No;
    default: return TMsgButton::Cancel;
  }
}

bool TScreenDialogs::input(const QString& caption, const QString& prompt, QString& value) {
  QInputDialog dialog(parentWindow());
  dialog.setObjectName(QStringLiteral("InputDialog"));
  dialog.setWindowTitle(caption);
  dialog.setLabelText(prompt);
  dialog.setTextValue(value);
  // Qt's own is 200 px wide, which cuts a longer caption in the title bar and what is typed. Its
  // layout keeps the dialog to what the entry needs, so the entry is widened.
  if (auto* entry = dialog.findChild<QLineEdit*>()) {
    const QStyle* style = dialog.style();
    const int margins = style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &dialog) +
                        style->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, &dialog);
    entry->setMinimumWidth(InputDialogWidth(dialog, caption, value) - margins);
  }
  if (dialog.exec() != QDialog::Accepted) return false;
  value = dialog.textValue();
  return true;
}

QString TScreenDialogs::openFileName(const QString& caption, const QString& dir, const QString& filter) {
  return QFileDialog::getOpenFileName(parentWindow(), caption, dir, filter);
}

QString TScreenDialogs::saveFileName(const QString& caption, const QString& dir, const QString& filter) {
  QFileDialog dialog(parentWindow(), caption, dir, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without extension gets the filter's before the dialog looks for the file, so
  // its question before replacing a file asks about the file that is written.
  const QRegularExpressionMatch pattern = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
  if (pattern.hasMatch()) dialog.setDefaultSuffix(pattern.captured(1));
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles().value(0);
}

QString TScreenDialogs::directory(const QString& caption, const QString& dir) {
  return QFileDialog::getExistingDirectory(parentWindow(), caption, dir);
}

namespace {
QString CannotOpenText(const QString& shown) {
  return QStringLiteral(
             "Δεν ήταν δυνατό να ανοίξει:\n%1\n"
             "Ο υπολογιστής δεν έχει πρόγραμμα που να το ανοίγει (για έναν φάκελο: διαχείριση αρχείων).")
      .arg(shown);
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// How long after its start a failure of xdg-open is still the desktop's answer. xdg-open runs
// some openers in its own place until they end, and their end is no answer to the user.
constexpr qint64 DesktopAnswerMs = 10000;
// xdg-open's own answer that nothing on this desktop opens the location ("no method
// available"): the desktop's answer whenever it comes, however long xdg-open took to find out.
constexpr int XdgOpenNoMethod = 3;

// Qt hands the location to xdg-open and reports only that xdg-open started, so a desktop that
// cannot open it ("no method available") would say nothing at all. xdg-open is run here and its
// exit code heard instead; the window goes on meanwhile, and a failure is said when it comes.
bool OpenWithXdgOpen(const QString& argument, const QString& shown) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (program.isEmpty()) return false;
  auto* process = new QProcess(qApp);
  process->setObjectName(QStringLiteral("DesktopOpener"));
  process->setProgram(program);
  process->setArguments({argument});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  QElapsedTimer started;
  started.start();
  QObject::connect(
      process, &QProcess::finished, process, [process, shown, started](int code, QProcess::ExitStatus how) {
        process->deleteLater();
        const bool noMethod = how == QProcess::NormalExit && code == XdgOpenNoMethod;
        if ((how != QProcess::NormalExit || code != 0) && (noMethod || started.elapsed() < DesktopAnswerMs))
          Dialogs().message(CannotOpenText(shown), TMsgKind::Warning);
      });
  QObject::connect(process, &QProcess::errorOccurred, process, [process, shown](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    process->deleteLater();
    Dialogs().message(CannotOpenText(shown), TMsgKind::Warning);
  });
  process->start();
  return true;
}
#endif
}  // namespace

void TScreenDialogs::openLocation(const QString& location) {
  const QUrl url = QUrl::fromUserInput(location, QString(), QUrl::AssumeLocalFile);
  const QString shown = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : location;
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  if (OpenWithXdgOpen(url.isLocalFile() ? url.toLocalFile() : url.toString(), shown)) return;
#endif
  if (!QDesktopServices::openUrl(url)) message(CannotOpenText(shown), TMsgKind::Warning);
}

bool TScreenDialogs::runAndWait(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start(program, arguments);
  if (!process.waitForStarted()) return false;
  // The window waits for the program, as the front desk expects of "open and come back".
  process.waitForFinished(-1);
  return true;
}

void TScreenDialogs::showHelp(const QString& file) { ShowHelpWindow(file); }
