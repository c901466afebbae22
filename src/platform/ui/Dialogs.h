#pragma once
// Message, question and input boxes, file choosers and "start a program" go through this one
// replaceable interface. The program installs the widget implementation at start; tests
// install one that answers from a script, so nothing modal ever blocks a test run.

#include <QString>
#include <QStringList>
#include <memory>

enum class TMsgKind { Information, Warning, Error, Confirmation };
enum class TMsgButton { None, Ok, Cancel, Yes, No };

// A work that runs while the program goes on (the dump tool of a backup), shown for as long as
// this object lives: what runs, the time so far, and a way to stop it.
class TWorkShown {
public:
  virtual ~TWorkShown() = default;
  // The person asked to stop the work (its «Διακοπή», Escape or its window's close).
  virtual bool stopAsked() const = 0;
};

class TDialogs {
public:
  virtual ~TDialogs() = default;
  // A plain message box with an OK button.
  virtual void message(const QString& text, TMsgKind kind = TMsgKind::Information) = 0;
  // A question with the given buttons (Yes/No by default); returns the one chosen, or Cancel
  // when the box was closed without an answer (its close button, Alt+F4, Escape): closing a
  // question goes back, it never answers for her.
  // title: the box's caption (the program's name when empty).
  virtual TMsgButton question(const QString& text, const QList<TMsgButton>& buttons = {TMsgButton::Yes, TMsgButton::No},
                              const QString& title = {}) = 0;
  // An input box; false when cancelled (value unchanged then).
  virtual bool input(const QString& caption, const QString& prompt, QString& value) = 0;
  // A file to open or save, or a folder; empty text when cancelled.
  virtual QString openFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
  virtual QString saveFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
  virtual QString directory(const QString& caption, const QString& dir) = 0;
  // Opens a folder, file or link with the desktop's default application (not waited for).
  virtual void openLocation(const QString& location) = 0;
  // Shows a help page (an HTML file) in the program's own help window, which needs no browser.
  virtual void showHelp(const QString& file) = 0;
  // Starts a program and waits until it ends; false when it could not be started.
  virtual bool runAndWait(const QString& program, const QStringList& arguments) = 0;
  // Shows, over the active window and keeping the others from input, that a work runs (text
  // says which) until the object returned goes. Nothing where there is no screen (a test's
  // script, the silent boxes): nullptr, and nobody stops the work.
  virtual std::unique_ptr<TWorkShown> showWork(const QString&) { return nullptr; }
};

// The interface in use (never null: a silent one is there until the program installs its own).
TDialogs& Dialogs();
// Installs an implementation (not owned); nullptr restores the silent one.
void SetDialogs(TDialogs* dialogs);

// Shorthands for the program's own checks.
void ShowMessage(const QString& text);
bool AskYesNo(const QString& text);
