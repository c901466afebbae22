/*
 * Routes message boxes and questions through one replaceable pointer, which starts at a silent
 * implementation. Callers reach it through Dialogs(), and the shorthands do the same, so a newly
 * installed implementation takes effect with the next call.
 */
#include "platform/ui/Dialogs.h"

#include <QDebug>

namespace {
// Before the program installs its boxes (and in tools without a screen), messages go to the
// log and questions are answered with No/Cancel.
class SilentDialogs : public TDialogs {
public:
  void message(const QString& text, TMsgKind) override { qWarning().noquote() << text; }
  TMsgButton question(const QString& text, const QList<TMsgButton>&, const QString&) override {
    qWarning().noquote() << text;
    // Cancel is returned whichever buttons were offered, so AskYesNo gives false when nobody can
    // answer.
    return TMsgButton::Cancel;
  }
  bool input(const QString&, const QString&, QString&) override { return false; }
  QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
  QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
  QString directory(const QString&, const QString&) override { return {}; }
  void openLocation(const QString& location) override { qWarning().noquote() << location; }
  void showHelp(const QString& file) override { qWarning().noquote() << file; }
  bool runAndWait(const QString& program, const QStringList&) override {
    qWarning().noquote() << program;
    return false;
  }
};

SilentDialogs silent;
TDialogs* current = &silent;
}  // namespace

TDialogs& Dialogs() { return *current; }
// Only the pointer is kept: an installed object must outlive its use, or be replaced with nullptr
// before it is destroyed.
void SetDialogs(TDialogs* dialogs) { current = dialogs ? dialogs : &silent; }

void ShowMessage(const QString& text) { Dialogs().message(text); }
bool AskYesNo(const QString& text) {
  return Dialogs().question(text, {TMsgButton::Yes, TMsgButton::No}) == TMsgButton::Yes;
}
