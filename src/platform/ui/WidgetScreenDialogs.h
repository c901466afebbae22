/*
 * Puts TDialogs on the screen: callers work through that interface, and the calls that ask
 * something return once the user has answered or closed the box.
 */
#pragma once
// The real boxes and file choosers on the screen, on Qt Widgets (tests use ScriptedDialogs).

#include "platform/ui/Dialogs.h"

class TScreenDialogs : public TDialogs {
public:
  void message(const QString& text, TMsgKind kind) override;
  TMsgButton question(const QString& text, const QList<TMsgButton>& buttons, const QString& title) override;
  // `value` is the entry's first text and takes the typed one only on acceptance; after a cancel
  // it is unchanged.
  bool input(const QString& caption, const QString& prompt, QString& value) override;
  QString openFileName(const QString& caption, const QString& dir, const QString& filter) override;
  QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override;
  QString directory(const QString& caption, const QString& dir) override;
  void openLocation(const QString& location) override;
  void showHelp(const QString& file) override;
  bool runAndWait(const QString& program, const QStringList& arguments) override;
  std::unique_ptr<TWorkShown> showWork(const QString& text) override;
};
