#pragma once
// A user at the real boxes of TScreenDialogs on the offscreen screen: while it lives, each modal
// box that becomes the active window (a message box, a question, a file dialog, also again after
// a box of its own closed) gets the next step of a script. Past a deadline, whatever is up is
// closed, so a box nobody expected ends the wait instead of the test run.

#include "platform/ui/WidgetScreenDialogs.h"
#include "support/ScriptedDialogs.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QWidget;

// The screen's boxes, installed for the object's life; a file to open is only noted, since a
// test starts no desktop application.
class ScreenWithoutDesktop : public TScreenDialogs {
public:
  QStringList opened;
  void openLocation(const QString& location) override { opened << location; }

private:
  ScopedDialogs installed_{*this};
};

class ScreenUser : public QObject {
public:
  // The steps, one per box in the order they come up. A message box: the text of the button
  // to press ("Ναι", "Όχι"), "" for the only button of a message. A file dialog: the name to type and accept, "" to accept
  // what it proposes, "Άκυρο" to cancel.
  explicit ScreenUser(QStringList steps, int deadlineMs = 10000);

  // What the user saw, a line a box: a message box's text; a file dialog's
  // "<file dialog> " and the name in its name field.
  QStringList seen;
  // The steps no box came for.
  const QStringList& left() const { return steps_; }

private:
  void look();
  void act(QWidget* box, const QString& step);

  QStringList steps_;
  QTimer timer_;
  QElapsedTimer clock_;
  int deadlineMs_;
  QPointer<QWidget> last_;
};
