#include "platform/ui/WidgetProgramEnd.h"

#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QEventLoop>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>

namespace {
bool ending = false;

const char* const ToBeRead = "lumarinToBeRead";

// Waits, the program answering meanwhile, until she has closed the box (or it went otherwise).
class TAwaitRead : public QObject {
public:
  explicit TAwaitRead(QWidget* box) : box_(box) {
    box->installEventFilter(this);
    QObject::connect(box, &QObject::destroyed, &read_, &QEventLoop::quit);
  }
  // True once the box went; false when the wait ended with the box still there (the program's
  // end ended every loop).
  bool exec() {
    if (box_ && box_->isVisible()) {
      box_->raise();
      box_->activateWindow();
      read_.exec();
    }
    return !box_ || !box_->isVisible();
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) read_.quit();
    return false;
  }

private:
  QPointer<QWidget> box_;
  QEventLoop read_;
};

// A window a person sees and could close: not the main one, no tooltip.
bool Closable(const QWidget* w, const QWidget* main) {
  return w && w != main && w->isWindow() && w->isVisible() && w->windowType() != Qt::ToolTip &&
         w->windowType() != Qt::Desktop;
}

// The window on top: the top of the modal stack, else any other window standing.
QWidget* Topmost(QWidget* main) {
  if (QWidget* modal = QApplication::activeModalWidget(); Closable(modal, main)) return modal;
  if (QWidget* popup = QApplication::activePopupWidget(); Closable(popup, main)) return popup;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (Closable(w, main)) return w;
  return nullptr;
}
}  // namespace

bool ProgramEnding() { return ending; }

bool CloseOtherWindows(QWidget* main) {
  const QScopedValueRollback<bool> during(ending, true);
  QList<QPointer<QWidget>> closed;
  while (QWidget* w = Topmost(main)) {
    const QPointer<QWidget> window(w);
    if (w->property(ToBeRead).toBool()) {
      if (!TAwaitRead(w).exec()) return false;
      continue;
    }
    // A window closed once that stands again was brought back by its own close (a save failed).
    if (!closed.contains(window)) {
      closed << window;
      window->close();
    }
    if (window && window->isVisible()) {
      window->raise();
      window->activateWindow();
      return false;
    }
  }
  return true;
}

void ReadBeforeTheEnd(QWidget* box) { box->setProperty(ToBeRead, true); }

bool CloseWithoutStoring(const QString& failure) {
  const QString ask = ending ? QStringLiteral("Να τερματιστεί το πρόγραμμα χωρίς να αποθηκευτούν;")
                             : QStringLiteral("Να κλείσει το παράθυρο χωρίς να αποθηκευτούν;");
  return Dialogs().question(failure + QStringLiteral("\n\n") + ask +
                            QStringLiteral(" Με «Όχι» το παράθυρο μένει ανοιχτό.")) == TMsgButton::Yes;
}
