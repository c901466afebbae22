#include "platform/ui/WidgetProgramEnd.h"

#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>

namespace {
bool ending = false;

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

bool CloseWithoutStoring(const QString& failure) {
  const QString ask = ending ? QStringLiteral("Να τερματιστεί το πρόγραμμα χωρίς να αποθηκευτούν;")
                             : QStringLiteral("Να κλείσει το παράθυρο χωρίς να αποθηκευτούν;");
  return Dialogs().question(failure + QStringLiteral("\n\n") + ask +
                            QStringLiteral(" Με «Όχι» το παράθυρο μένει ανοιχτό.")) == TMsgButton::Yes;
}
