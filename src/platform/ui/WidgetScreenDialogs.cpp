#include "platform/ui/WidgetScreenDialogs.h"

#include "platform/ui/WidgetHelpWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>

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
}  // namespace

void TScreenDialogs::message(const QString& text, TMsgKind kind) {
  QMessageBox box(parentWindow());
  box.setWindowTitle(QApplication::applicationDisplayName());
  box.setText(displayText(text));
  box.setIcon(kind == TMsgKind::Error     ? QMessageBox::Critical
              : kind == TMsgKind::Warning ? QMessageBox::Warning
                                          : QMessageBox::Information);
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

TMsgButton TScreenDialogs::question(const QString& text, const QList<TMsgButton>& buttons,
                                   const QString& title) {
  QMessageBox box(parentWindow());
  box.setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
  box.setText(displayText(text));
  box.setIcon(QMessageBox::Question);
  QMessageBox::StandardButtons set;
  for (TMsgButton b : buttons) set |= toStandard(b);
  box.setStandardButtons(set);
  if (auto* yes = box.button(QMessageBox::Yes)) yes->setText(QStringLiteral("Ναι"));
  if (auto* no = box.button(QMessageBox::No)) no->setText(QStringLiteral("Όχι"));
  if (auto* cancel = box.button(QMessageBox::Cancel)) cancel->setText(QStringLiteral("Άκυρο"));
  switch (box.exec()) {
    case QMessageBox::Ok: return TMsgButton::Ok;
    case QMessageBox::Yes: return TMsgButton::Yes;
    case QMessageBox::No: return TMsgButton::No;
    default: return TMsgButton::Cancel;
  }
}

bool TScreenDialogs::input(const QString& caption, const QString& prompt, QString& value) {
  bool ok = false;
  const QString v = QInputDialog::getText(parentWindow(), caption, prompt, QLineEdit::Normal, value, &ok);
  if (ok) value = v;
  return ok;
}

QString TScreenDialogs::openFileName(const QString& caption, const QString& dir, const QString& filter) {
  return QFileDialog::getOpenFileName(parentWindow(), caption, dir, filter);
}

QString TScreenDialogs::saveFileName(const QString& caption, const QString& dir, const QString& filter) {
  return QFileDialog::getSaveFileName(parentWindow(), caption, dir, filter);
}

QString TScreenDialogs::directory(const QString& caption, const QString& dir) {
  return QFileDialog::getExistingDirectory(parentWindow(), caption, dir);
}

void TScreenDialogs::openLocation(const QString& location) {
  const QUrl url = QUrl::fromUserInput(location, QString(), QUrl::AssumeLocalFile);
  if (!QDesktopServices::openUrl(url))
    message(QStringLiteral("Δεν ήταν δυνατό να ανοίξει: ") + location, TMsgKind::Warning);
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
