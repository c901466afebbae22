#include "platform/ui/WidgetHelpWindow.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmHelp"));
  setWindowTitle(QStringLiteral("Βοήθεια"));
  auto* main = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  btBack_ = new QToolButton(this);
  btBack_->setObjectName(QStringLiteral("btBack"));
  btBack_->setText(QStringLiteral("◀ Πίσω"));
  btBack_->setEnabled(false);
  btForward_ = new QToolButton(this);
  btForward_->setObjectName(QStringLiteral("btForward"));
  btForward_->setText(QStringLiteral("Εμπρός ▶"));
  btForward_->setEnabled(false);
  bar->addWidget(btBack_);
  bar->addWidget(btForward_);
  bar->addStretch(1);
  main->addLayout(bar);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("brHelp"));
  // Links to other pages of the help stay in the window; anything else (a web address) goes to
  // the desktop, where a missing browser is said in a message instead of an error here.
  browser_->setOpenLinks(false);
  main->addWidget(browser_, 1);
  Connect(btBack_, &QToolButton::clicked, this, [this] { browser_->backward(); });
  Connect(btForward_, &QToolButton::clicked, this, [this] { browser_->forward(); });
  Connect(browser_, &QTextBrowser::backwardAvailable, this, [this](bool on) { btBack_->setEnabled(on); });
  Connect(browser_, &QTextBrowser::forwardAvailable, this, [this](bool on) { btForward_->setEnabled(on); });
  Connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
    const QUrl target = browser_->source().resolved(link);
    if (target.isLocalFile() && !target.fileName().isEmpty()) browser_->setSource(target);
    else if (link.hasFragment() && link.path().isEmpty()) browser_->scrollToAnchor(link.fragment());
    else Dialogs().openLocation(target.toString());
  });
  resize(760, 560);
}

void THelpWindow::ShowPage(const QString& file) {
  browser_->setSource(QUrl::fromLocalFile(file));
  // A modal window blocks every window but its own: asked for from one, the help stands over it
  // as a window of its own (transient for it), so that it takes the user's clicks and keys while
  // the modal window waits, and the window manager keeps it in front of that window.
  QWidget* modal = QApplication::activeModalWidget();
  QWindow* over = modal && modal != this ? modal->windowHandle() : nullptr;
  if (!windowHandle()) create();
  if (windowHandle()->transientParent() != over) {
    // A window's blocking is settled as it is shown.
    if (isVisible()) hide();
    windowHandle()->setTransientParent(over);
  }
  show();
  raise();
  activateWindow();
}

THelpWindow* ShowHelpWindow(const QString& file) {
  static QPointer<THelpWindow> window;
  if (!window) {
    window = new THelpWindow;
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // Ends with the application, like every other window of the run.
    Connect(qApp, &QCoreApplication::aboutToQuit, window.data(), [w = window.data()] { w->deleteLater(); });
  }
  window->ShowPage(file);
  return window;
}
