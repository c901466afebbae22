#pragma once
// The program's own help window: one window for the run that shows the HTML help pages with
// their links (pages link to each other by relative names; a link out of the help folder opens
// with the desktop's default application).

#include <QWidget>

class QTextBrowser;
class QToolButton;

class THelpWindow : public QWidget {
  Q_OBJECT

public:
  explicit THelpWindow(QWidget* parent = nullptr);
  // Shows the page (an HTML file) and brings the window to the front, over the modal window
  // that waits, if one does, and usable while it waits.
  void ShowPage(const QString& file);
  QTextBrowser* Browser() const { return browser_; }

private:
  QTextBrowser* browser_;
  QToolButton* btBack_;
  QToolButton* btForward_;
};

// The help window of the run, made on first use; shows the page in it.
THelpWindow* ShowHelpWindow(const QString& file);
