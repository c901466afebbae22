#pragma once
// A person at a backup that runs on the screen's real windows (TScreenDialogs), for as long as
// the object lives: each message box is read and answered with OK; the window that shows the
// backup running is looked at (its time so far noted), and stopped with «Διακοπή» once
// stopAfterMs have passed (never when negative).

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

class BackupWatcher {
public:
  explicit BackupWatcher(qint64 stopAfterMs = -1) {
    clock_.start();
    QObject::connect(&timer_, &QTimer::timeout, [this, stopAfterMs] {
      QWidget* top = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(top)) {
        note(seen, box->text());
        QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Ok)->click(); });
      } else if (top && top->objectName() == QLatin1String("dlgWorkRunning")) {
        note(timesShown, top->findChild<QLabel*>(QStringLiteral("lbTimeSoFar"))->text());
        if (stopAfterMs >= 0 && clock_.elapsed() > stopAfterMs)
          top->findChild<QPushButton*>(QStringLiteral("btStop"))->click();
      }
    });
    timer_.start(50);
  }
  qint64 elapsed() const { return clock_.elapsed(); }

  QStringList seen;        // the text of every message box, in order
  QStringList timesShown;  // the running window's time so far, each new text once

private:
  static void note(QStringList& list, const QString& text) {
    if (list.isEmpty() || list.last() != text) list << text;
  }

  QElapsedTimer clock_;
  QTimer timer_;
};
