#include "support/ScreenUser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace {
// A box is answered from a later turn of the event loop: a file dialog that asks before
// replacing a file runs that box inside its accept, which must not run inside this timer.
void Later(QWidget* box, std::function<void()> action) { QTimer::singleShot(0, box, std::move(action)); }
const char* const SeenMark = "screenUserSeen";
}  // namespace

ScreenUser::ScreenUser(QStringList steps, int deadlineMs) : steps_(std::move(steps)), deadlineMs_(deadlineMs) {
  clock_.start();
  connect(&timer_, &QTimer::timeout, this, &ScreenUser::look);
  timer_.start(10);
}

void ScreenUser::look() {
  QWidget* box = QApplication::activeModalWidget();
  if (!box || !box->isVisible()) {
    last_ = nullptr;
    return;
  }
  if (clock_.elapsed() > deadlineMs_) {
    box->close();
    return;
  }
  // A box not seen before, or one that is the active box again after another closed. Closed
  // means gone: a box hidden by its answer whose exec has not yet returned may be followed by
  // the end of the box under it (a file dialog accepts once its question to replace a file is
  // answered), which must not be taken for the user's turn at it again.
  if (box->property(SeenMark).toBool() && last_) return;
  last_ = box;
  box->setProperty(SeenMark, true);
  act(box, steps_.isEmpty() ? QString() : steps_.takeFirst());
}

void ScreenUser::act(QWidget* box, const QString& step) {
  if (auto* m = qobject_cast<QMessageBox*>(box)) {
    seen << m->text();
    QAbstractButton* chosen = nullptr;
    for (QAbstractButton* b : m->buttons())
      if (b->text().remove(u'&') == step) chosen = b;
    if (!chosen && step.isEmpty() && m->buttons().size() == 1) chosen = m->buttons().first();
    Later(box, [chosen] {
      if (chosen) chosen->click();
    });
    return;
  }
  if (auto* f = qobject_cast<QFileDialog*>(box)) {
    auto* name = f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    seen << QStringLiteral("<file dialog> ") + (name ? name->text() : QString());
    Later(box, [f, name, step] {
      if (step == QStringLiteral("Άκυρο")) return f->reject();
      if (!step.isEmpty() && name) name->setText(step);
      static_cast<QDialog*>(f)->accept();  // the file dialog's own, through the public slot
    });
    return;
  }
  seen << QStringLiteral("<box> ") + box->metaObject()->className();
  Later(box, [box] { box->close(); });
}
