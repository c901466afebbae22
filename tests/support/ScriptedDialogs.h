#pragma once
// Dialog boxes for tests: every message is recorded, questions and inputs are answered from
// queues the test fills (a question with nothing queued is answered No, an input is cancelled).

#include "platform/ui/Dialogs.h"

#include <QQueue>
#include <QStringList>

class ScriptedDialogs : public TDialogs {
public:
  // The test program's own instance: installed before every test (TestMain.cpp) and alive until
  // the program ends. Other instances (a test's own subclass) never take its place here.
  static ScriptedDialogs& instance();

  QStringList messages;  // every message and question text, in order
  QQueue<TMsgButton> answers;
  QQueue<QString> inputs;  // an empty text in the queue means "cancel"
  QQueue<QString> files;   // answers to the file and folder choosers

  void reset();

  void message(const QString& text, TMsgKind kind) override;
  QStringList titles;  // the caption of every question, in order
  TMsgButton question(const QString& text, const QList<TMsgButton>& buttons, const QString& title) override;
  bool input(const QString& caption, const QString& prompt, QString& value) override;
  QString openFileName(const QString& caption, const QString& dir, const QString& filter) override;
  QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override;
  QString directory(const QString& caption, const QString& dir) override;
  QStringList opened;  // every location opened with the default application
  void openLocation(const QString& location) override { opened << location; }
  QStringList help;  // every help page shown
  void showHelp(const QString& file) override { help << file; }
  QStringList started;  // every program started and waited for
  bool runAndWait(const QString& program, const QStringList&) override {
    started << program;
    return true;
  }
};

// Installs other dialog boxes for one scope and puts back the ones that were installed before,
// also when the test fails half-way.
class ScopedDialogs {
public:
  explicit ScopedDialogs(TDialogs& dialogs) : previous_(&Dialogs()) { SetDialogs(&dialogs); }
  ~ScopedDialogs() { SetDialogs(previous_); }
  ScopedDialogs(const ScopedDialogs&) = delete;
  ScopedDialogs& operator=(const ScopedDialogs&) = delete;

private:
  TDialogs* previous_;
};
