// The error boundary: an error in any handler of any window is shown in a message box and the
// program goes on; a window keeps what was typed when it only gets shown again.
#include "MainWindowFixture.h"

#include "app/AppDayView.h"
#include "masterdata/frmSaizons.h"
#include "platform/db/DbError.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Help.h"
#include "platform/ui/WidgetApplication.h"
#include "platform/ui/WidgetHelpWindow.h"
#include "kit/WidgetForm.h"
#include "support/WorkingFolder.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QTextDocument>
#include <QTextCursor>
#include <QTemporaryDir>
#include <QFile>
#include <QDir>
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShowEvent>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QWindow>

// The window system's delivery of a mouse event, as Qt's own test library makes it.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace {
class TCountingForm : public TFormDialog {
public:
  int shows = 0;
  int closes = 0;
  bool failShow = false;

protected:
  void FormShow() override {
    ++shows;
    if (failShow) throw DbError(QStringLiteral("Η βάση δεν απαντά."));
  }
  void FormClose() override { ++closes; }
};

QStringList& Messages() { return ScriptedDialogs::instance().messages; }
}  // namespace

TEST(ErrorGuard, AnErrorInAHandlerIsShownAndTheNextClickStillWorks) {
  Messages().clear();
  QPushButton button;
  int calls = 0;
  Connect(&button, &QPushButton::clicked, &button, [&] {
    if (++calls == 1) throw DbError(QStringLiteral("Χάθηκε η σύνδεση."));
  });
  // Handlers that take the signal's arguments get them.
  bool checkedSeen = true;
  button.setCheckable(true);
  Connect(&button, &QPushButton::toggled, &button, [&](bool checked) { checkedSeen = checked; });
  button.click();
  button.click();
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(checkedSeen);
  EXPECT_EQ(Messages(), QStringList({"Χάθηκε η σύνδεση."}));
}

TEST(ErrorGuard, TheApplicationObjectCatchesWhatEscapedEveryHandler) {
  Messages().clear();
  ASSERT_TRUE(qobject_cast<TApplication*>(QCoreApplication::instance()));
  class TThrowing : public QObject {
  protected:
    bool event(QEvent*) override { throw std::runtime_error("Σφάλμα στο χειρισμό."); }
  } target;
  QEvent e(QEvent::User);
  EXPECT_NO_THROW(QCoreApplication::sendEvent(&target, &e));
  EXPECT_EQ(Messages(), QStringList({"Σφάλμα στο χειρισμό."}));
}

TEST(WindowBase, ShowingRunsOncePerRealShowingAndErrorsAreShown) {
  Messages().clear();
  TCountingForm w;
  w.show();
  EXPECT_EQ(w.shows, 1);
  // Restored from the task bar, or shown again while on screen: not a new showing.
  QShowEvent again;
  QCoreApplication::sendEvent(&w, &again);
  w.showMinimized();
  w.showNormal();
  EXPECT_EQ(w.shows, 1);
  w.close();
  EXPECT_EQ(w.closes, 1);
  w.failShow = true;
  w.show();
  EXPECT_EQ(w.shows, 2);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(Messages(), QStringList({"Η βάση δεν απαντά."}));
}

class ErrorBoundary : public MainWindowTest {};

TEST_F(ErrorBoundary, TheSeasonsEditorKeepsWhatWasTypedWhenShownAgain) {
  TfrmSaizons w(*db);
  w.show();
  w.dtpFromDate[1]->setDate(QDate(2026, 4, 1));
  QShowEvent restored;
  QCoreApplication::sendEvent(&w, &restored);
  EXPECT_EQ(w.dtpFromDate[1]->date(), QDate(2026, 4, 1));
}

// With the server gone, every menu entry and every action of the day view says so in a message
// box; none ends the program.
TEST_F(ErrorBoundary, AClosedConnectionGivesMessagesNotAborts) {
  storeColors();
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());

  // A port where nobody listens: every statement and every attempt to reconnect fails.
  DbSettings dead = dmLumarin->UniLumarin.settings();
  dead.port = 1;
  EXPECT_THROW(dmLumarin->UniLumarin.open(dead), DbError);
  EXPECT_THROW(DbQuery(dmLumarin->UniLumarin, "SELECT 1").open(), DbError);

  // Each window opened is shown, so its showing runs too, then closed with Cancel.
  modals.clear();
  SetModalHandler([this](QDialog& d) {
    shown << d.objectName();
    d.show();
    d.hide();
    return int(QDialog::Rejected);
  });
  Messages().clear();

  int triggered = 0;
  for (QAction* a : AppLumarin->menuBar()->findChildren<QAction*>()) {
    if (a->menu() || a->isSeparator() || !a->isEnabled()) continue;
    if (a->objectName() == "mnRestore" || a->objectName() == "mnBackup") continue;  // their own tests
    a->trigger();
    ++triggered;
  }
  for (QAction* a : AppLumarin->DayView->findChildren<QAction*>()) {
    if (a->menu() || a->isSeparator()) continue;
    a->trigger();
    ++triggered;
  }
  for (QAbstractButton* b : AppLumarin->DayView->findChildren<QAbstractButton*>()) {
    if (!b->isVisible() || !b->isEnabled()) continue;
    b->click();
    ++triggered;
  }
  QEvent activated(QEvent::ActivationChange);
  QApplication::setActiveWindow(AppLumarin);
  QCoreApplication::sendEvent(AppLumarin, &activated);

  EXPECT_GT(triggered, 30);
  EXPECT_TRUE(Messages().contains("Δεν υπάρχει σύνδεση με τη βάση δεδομένων.")) << Messages().join("\n").toStdString();
  EXPECT_TRUE(AppLumarin->isVisible());
}

TEST(Help, F1OpensTheWindowsPageOrSaysItIsMissing) {
  auto& d = ScriptedDialogs::instance();
  d.reset();
  QTemporaryDir dir;
  const ScopedWorkingFolder folder(dir.path());
  ASSERT_TRUE(folder.moved());
  QDialog w;
  w.setProperty("HelpKeyword", "HTML/touropermodify.html");
  auto* edit = new QLineEdit(&w);
  w.show();
  edit->setFocus();
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(edit, &f1);
  ASSERT_EQ(d.messages.size(), 1);
  EXPECT_TRUE(d.messages[0].contains("html/touropermodify.html")) << d.messages[0].toStdString();
  EXPECT_TRUE(d.help.isEmpty());

  QDir().mkpath("html");
  QFile page("html/touropermodify.html");
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.close();
  QKeyEvent again(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(edit, &again);
  EXPECT_EQ(d.help, QStringList({QDir(dir.path()).absoluteFilePath("html/touropermodify.html")}));
  EXPECT_TRUE(d.opened.isEmpty()) << "no outside program is needed";
}

// The help window shows the page itself, follows the help's own links inside it and goes back;
// a link out of the help goes to the desktop.
TEST(Help, TheHelpWindowShowsThePagesAndFollowsTheirLinks) {
  auto& d = ScriptedDialogs::instance();
  d.reset();
  QTemporaryDir dir;
  auto write = [&dir](const char* name, const QString& body) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("<html><head><meta charset=\"utf-8\"></head><body>" + body + "</body></html>").toUtf8());
  };
  write("plan.html",
        "<h1>Πλάνο κρατήσεων</h1><a href=\"other.html\">άλλη</a> <a href=\"https://example.org/\">έξω</a>");
  write("other.html", "<p>Δεύτερη σελίδα</p>");
  THelpWindow* w = ShowHelpWindow(dir.filePath("plan.html"));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->Browser()->toPlainText().contains("Πλάνο κρατήσεων"));
  const QRect free = w->screen()->availableGeometry();
  EXPECT_TRUE(free.contains(w->frameGeometry())) << "fits the screen";

  emit w->Browser()->anchorClicked(QUrl("other.html"));
  EXPECT_TRUE(w->Browser()->toPlainText().contains("Δεύτερη σελίδα"));
  auto* back = w->findChild<QToolButton*>("btBack");
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(back->isEnabled());
  back->click();
  EXPECT_TRUE(w->Browser()->toPlainText().contains("Πλάνο κρατήσεων"));

  emit w->Browser()->anchorClicked(QUrl("https://example.org/"));
  EXPECT_EQ(d.opened, QStringList({"https://example.org/"}));
  // One window for the run: the next page comes into it.
  EXPECT_EQ(ShowHelpWindow(dir.filePath("other.html")), w);
  w->close();
}

// The user's click as the window system delivers it: a window that a modal window blocks never
// receives it.
void ClickThroughWindowSystem(QWidget* control, const QPoint& at) {
  QWindow* window = control->window()->windowHandle();
  const QPointF local = control->mapTo(control->window(), at);
  const QPointF global = control->mapToGlobal(at);
  static int timestamp = 1000;
  timestamp += 1000;  // never taken for a double click
  qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, Qt::NoModifier,
                      timestamp);
  qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, Qt::NoModifier,
                      timestamp + 10);
}

// Help asked for with F1 from a modal window comes in front, and the user can work in it while
// the modal window waits: a link clicked leads to its page, "Πίσω" back.
TEST(Help, FromAModalWindowTheHelpWindowComesInFrontAndTakesClicks) {
  struct THelpOnScreen : ScriptedDialogs {
    void showHelp(const QString& file) override { ShowHelpWindow(file); }
  } screen;
  ScopedDialogs scoped(screen);
  QTemporaryDir dir;
  const ScopedWorkingFolder folder(dir.path());
  ASSERT_TRUE(folder.moved());
  ASSERT_TRUE(QDir().mkpath("html"));
  auto write = [](const char* name, const QString& body) {
    QFile f(QStringLiteral("html/") + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("<html><head><meta charset=\"utf-8\"></head><body>" + body + "</body></html>").toUtf8());
  };
  write("touropermodify.html", "<p><a href=\"other.html\">Δεύτερη</a></p>");
  write("other.html", "<p>Η άλλη σελίδα</p>");

  QDialog dialog;
  dialog.setWindowTitle("Αλλαγή πράκτορα");
  dialog.setProperty("HelpKeyword", "HTML/touropermodify.html");
  dialog.setWindowModality(Qt::ApplicationModal);
  auto* edit = new QLineEdit(&dialog);
  dialog.show();
  edit->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(edit, &f1);
  QCoreApplication::processEvents();

  THelpWindow* help = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* h = qobject_cast<THelpWindow*>(w); h && h->isVisible()) help = h;
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(QGuiApplication::focusWindow(), help->windowHandle()) << "in front of the dialog";
  QTextBrowser* browser = help->Browser();
  QTextCursor link = browser->document()->find(QStringLiteral("Δεύτερη"));
  ASSERT_FALSE(link.isNull());
  link.setPosition(link.selectionStart() + 2);
  ClickThroughWindowSystem(browser->viewport(), browser->cursorRect(link).center());
  EXPECT_TRUE(browser->toPlainText().contains("Η άλλη σελίδα")) << browser->toPlainText().toStdString();
  auto* back = help->findChild<QToolButton*>("btBack");
  ASSERT_NE(back, nullptr);
  ClickThroughWindowSystem(back, back->rect().center());
  EXPECT_TRUE(browser->toPlainText().contains("Δεύτερη")) << browser->toPlainText().toStdString();
  EXPECT_TRUE(dialog.isVisible()) << "the dialog waits meanwhile";
  help->close();
  dialog.close();
}

// The working folder's pages come first, then the installation's; a page found nowhere is named
// in the first folder, where the message says it was expected.
TEST(Help, PageIsTakenFromTheFirstFolderThatHoldsIt) {
  QTemporaryDir dir;
  const QString own = dir.filePath("work/html"), installed = dir.filePath("share/lumarin/html");
  ASSERT_TRUE(QDir().mkpath(own) && QDir().mkpath(installed));
  auto touch = [](const QString& file) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  };
  touch(own + "/both.html");
  touch(installed + "/both.html");
  touch(installed + "/plan.html");
  const struct {
    const char* keyword;
    QString expected;
  } cases[] = {
      {"HTML/plan.html", installed + "/plan.html"},
      {"html/both.html", own + "/both.html"},
      {"HTML/missing.html", own + "/missing.html"},
  };
  for (const auto& c : cases) EXPECT_EQ(HelpPageFile(c.keyword, {own, installed}), c.expected) << c.keyword;
}
