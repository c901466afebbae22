#pragma once
// Dialog boxes for tests: every message is recorded, questions and inputs are answered from
// queues the test fills (a question with nothing queued is answered No, an input is cancelled).

#include "platform/ui/Dialogs.h"

#include <QQueue>
#include <QStringList>

class ScriptedDialogs : public TDialogs {
public:
  ScriptedDialogs();
  ~ScriptedDialogs() override;

  // The instance the test program installed.
  static ScriptedDialogs& instance();

  QStringList messages;    // every message and question text, in order
  QQueue<TMsgButton> answers;
  QQueue<QString> inputs;  // an empty text in the queue means "cancel"
  QQueue<QString> files;   // answers to the file and folder choosers

  void reset();

  void message(const QString& text, TMsgKind kind) override;
  QStringList titles;      // the caption of every question, in order
  TMsgButton question(const QString& text, const QList<TMsgButton>& buttons, const QString& title) override;
  bool input(const QString& caption, const QString& prompt, QString& value) override;
  QString openFileName(const QString& caption, const QString& dir, const QString& filter) override;
  QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override;
  QString directory(const QString& caption, const QString& dir) override;
  QStringList opened;      // every location opened with the default application
  void openLocation(const QString& location) override { opened << location; }
  QStringList started;     // every program started and waited for
  bool runAndWait(const QString& program, const QStringList&) override {
    started << program;
    return true;
  }
};
