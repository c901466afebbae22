/*
 * Answers a test's dialog calls from its queues and shows nothing: questions, inputs and choosers
 * each take the front entry, and an empty queue gives the refusing answer. The three choosers
 * share one queue, so a test fills it in the order the program will ask.
 */
#include "support/ScriptedDialogs.h"

ScriptedDialogs& ScriptedDialogs::instance() {
  static ScriptedDialogs program;
  return program;
}

void ScriptedDialogs::reset() {
  messages.clear();
  titles.clear();
  opened.clear();
  help.clear();
  started.clear();
  answers.clear();
  inputs.clear();
  files.clear();
}

void ScriptedDialogs::message(const QString& text, TMsgKind) { messages << text; }

TMsgButton ScriptedDialogs::question(const QString& text, const QList<TMsgButton>&, const QString& title) {
  messages << text;
  titles << title;
  return answers.isEmpty() ? TMsgButton::No : answers.dequeue();
}

bool ScriptedDialogs::input(const QString&, const QString& prompt, QString& value) {
  messages << prompt;
  if (inputs.isEmpty()) return false;
  const QString v = inputs.dequeue();
  // The empty entry is used up all the same, and value keeps what the caller passed in.
  if (v.isEmpty()) return false;
  value = v;
  return true;
}

QString ScriptedDialogs::openFileName(const QString&, const QString&, const QString&) {
  return files.isEmpty() ? QString() : files.dequeue();
}
QString ScriptedDialogs::saveFileName(const QString&, const QString&, const QString&) {
  return files.isEmpty() ? QString() : files.dequeue();
}
QString ScriptedDialogs::directory(const QString&, const QString&) {
  return files.isEmpty() ? QString() : files.dequeue();
}
