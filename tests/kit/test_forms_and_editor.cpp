// The window base's showing and closing, and the record-editor pattern against a real server:
// only the columns an edit changed are written, so a second workstation's change of another
// column stays; the lock goes whatever ends the edit.
#include "common/Records.h"
#include "common/UserSettings.h"
#include "kit/RecordEditor.h"
#include "platform/db/DbError.h"
#include "kit/WidgetForm.h"
#include "platform/ui/WidgetScreenDialogs.h"
#include "platform/ui/WidgetModal.h"
#include "platform/ui/WidgetScreenFit.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QScreen>
#include <functional>
#include <string>

namespace {

class TCountingForm : public TFormDialog {
public:
  int shows = 0;
  int closes = 0;
  bool closeAtShowing = false;

protected:
  void FormShow() override {
    ++shows;
    if (closeAtShowing) CloseAfterShowing();
  }
  void FormClose() override { ++closes; }
};

TEST(WindowBase, FormShowAndFormCloseRunOncePerShowingHoweverItEnds) {
  TCountingForm w;
  w.show();
  w.show();  // shown again while on screen (brought to the front): no new showing
  EXPECT_EQ(w.shows, 1);
  EXPECT_EQ(w.closes, 0);
  w.accept();
  EXPECT_EQ(w.closes, 1);
  w.show();
  w.close();   // the close button
  w.reject();  // already closed: nothing more
  EXPECT_EQ(w.shows, 2);
  EXPECT_EQ(w.closes, 2);
}

TEST(WindowBase, AWindowThatFindsNothingToShowEndsItsModalShowing) {
  TCountingForm w;
  w.closeAtShowing = true;
  EXPECT_EQ(w.exec(), int(QDialog::Rejected));
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.closes, 1);
}

// Showing work that sizes a window anew, as the plan's does.
class TGrowingForm : public TFormMainWindow {
public:
  QSize grownTo;

protected:
  void FormShow() override { resize(grownTo); }
};

class TGrowingDialog : public TFormDialog {
public:
  using TFormDialog::TFormDialog;
  QSize grownTo;

protected:
  void FormShow() override { resize(grownTo); }
};

TEST(WindowBase, NoWindowOpensBeyondTheScreensFreeArea) {
  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
  auto within = [&](const QWidget& w) {
    return free.contains(w.frameGeometry()) ? std::string()
                                            : "outside: " + std::to_string(w.frameGeometry().width()) + "x" +
                                                  std::to_string(w.frameGeometry().height());
  };
  // Laid out larger than the screen.
  TCountingForm big;
  big.resize(free.width() + 400, free.height() + 300);
  big.move(free.topLeft());
  big.show();
  EXPECT_EQ(within(big), "");
  // Grown by its own showing work.
  TGrowingForm grown;
  grown.grownTo = free.size() + QSize(300, 200);
  grown.move(free.topLeft());
  grown.show();
  EXPECT_EQ(within(grown), "");
  // Placed by the program over the bottom right corner: moved back, its size kept.
  TCountingForm placed;
  placed.resize(400, 300);
  placed.move(free.right() - 100, free.bottom() - 50);
  placed.show();
  EXPECT_EQ(within(placed), "");
  EXPECT_EQ(placed.size(), QSize(400, 300));
  // Never below the size its contents need.
  TCountingForm wide;
  wide.setMinimumSize(free.width() + 50, 100);
  wide.show();
  EXPECT_EQ(wide.width(), free.width() + 50);
  // Kept by its layout at a preferred size wider than the screen, where its contents could
  // shrink: let down into the screen.
  TCountingForm fixedByLayout;
  auto* layout = new QVBoxLayout(&fixedByLayout);
  layout->addItem(new QSpacerItem(free.width() + 300, 50, QSizePolicy::Preferred));
  layout->setSizeConstraint(QLayout::SetFixedSize);
  fixedByLayout.show();
  EXPECT_EQ(within(fixedByLayout), "");
  // A dialog that Qt centred over its parent and that widened itself in its showing work.
  QWidget parent;
  parent.setGeometry(free.right() - 400, free.top() + 50, 300, 200);
  parent.show();
  TGrowingDialog widened(&parent);
  widened.grownTo = QSize(free.width() * 3 / 4, 300);
  widened.show();
  EXPECT_EQ(within(widened), "");
  EXPECT_EQ(widened.size(), widened.grownTo);
}

// A dialog opens over the window that opened it, as Qt places it, not in the screen's corner;
// near an edge of the screen it is kept inside, title bar and all.
TEST(WindowBase, ADialogOpensOverItsParentInsideTheScreen) {
  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget parent;
  parent.setGeometry(free.center().x() - 300, free.center().y() - 200, 600, 400);
  parent.show();
  TGrowingDialog over(&parent);
  over.grownTo = QSize(300, 200);
  over.show();
  EXPECT_LE((over.geometry().center() - parent.geometry().center()).manhattanLength(), 2)
      << over.geometry().x() << "," << over.geometry().y();
  // Over a parent at the top of the screen the dialog's title bar stays on it.
  parent.setGeometry(free.left() + 200, free.top() + UsualWindowFrame.top(), 600, 100);
  TGrowingDialog tall(&parent);
  tall.grownTo = QSize(300, 400);
  tall.show();
  EXPECT_TRUE(free.contains(tall.geometry().marginsAdded(UsualWindowFrame)))
      << tall.geometry().x() << "," << tall.geometry().y();
  EXPECT_EQ(tall.geometry().center().x(), parent.geometry().center().x());
}

// While a window manager frames a window, the window system can report a frame against a size
// or place the window had before (seen under openbox: no title bar and borders of hundreds of
// pixels, or the window at the corner where it was made); fitted to that, the window lost its
// place and its width. Only a real frame counts, around the place the program asked for.
TEST(WindowBase, AFrameReportedInPassingMovesAndShrinksNothing) {
  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
  TCountingForm w;
  w.resize(700, 250);
  w.move(free.topLeft() + QPoint(UsualWindowFrame.left() + 100, UsualWindowFrame.top() + 100));
  w.show();
  const QRect placed = w.geometry();
  for (const QMargins& passing : {QMargins(0, 0, 510, 580), QMargins(1, 0, 1, 5), QMargins(20, 20, 300, 20)}) {
    FitWindowToFrame(&w, passing);
    EXPECT_EQ(w.geometry(), placed) << passing.left() << "," << passing.top() << "," << passing.right() << ","
                                    << passing.bottom();
  }
  // The real frame (other than the one counted), reported while the window still stands at the
  // corner: the window goes where the program placed it.
  const QMargins real(2, 24, 2, 2);
  w.move(free.topLeft());
  FitWindowToFrame(&w, real);
  EXPECT_EQ(w.geometry(), placed);
  // Placed under the frame counted, with a real title bar taller than that: it comes down.
  TCountingForm high;
  high.resize(300, 200);
  high.move(free.topLeft() + QPoint(UsualWindowFrame.left(), UsualWindowFrame.top()));
  high.show();
  FitWindowToFrame(&high, QMargins(2, 40, 2, 2));
  EXPECT_EQ(high.geometry().topLeft(), free.topLeft() + QPoint(UsualWindowFrame.left(), 40));
  // A window the program did not place is the window manager's to place: left where it stands.
  TCountingForm unplaced;
  unplaced.resize(300, 200);
  unplaced.show();
  const QPoint madeAt = unplaced.geometry().topLeft();
  FitWindowToFrame(&unplaced, real);
  EXPECT_EQ(unplaced.geometry().topLeft(), madeAt);
  FitWindowToFrame(&w, UsualWindowFrame);  // the frame that the later tests count
}

// The one-line input box is wide enough for its caption in the title bar (bold there, with the
// window's buttons beside it) and for the text it holds.
TEST(ScreenDialogs, AnInputBoxIsWideEnoughForItsCaptionAndItsText) {
  struct Case {
    QString caption, prompt, value;
  };
  const Case cases[] = {
      {"Εκτύπωση τιμολογίων", "Αριθμός τιμολογίου", ""},
      {"Δωμ : 12  Ημερ : 15/12/26", "Σημείωση", "ΝΑ ΑΛΛΑΧΤΟΥΝ ΟΙ ΚΟΥΡΤΙΝΕΣ ΚΑΙ ΝΑ ΚΑΘΑΡΙΣΤΟΥΝ ΤΑ ΤΖΑΜΙΑ ΤΗΣ ΒΕΡΑΝΤΑΣ"},
  };
  TScreenDialogs screen;
  for (const Case& c : cases) {
    int width = 0, entryWidth = 0;
    QString shownText;
    QElapsedTimer clock;
    clock.start();
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QInputDialog*>(w); d && d->isVisible()) {
          width = d->width();
          if (auto* e = d->findChild<QLineEdit*>()) {
            entryWidth = e->width();
            shownText = e->text();
          }
          d->reject();
          return;
        }
      if (clock.elapsed() > 10000)  // the box never came: end the wait
        if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
    look.start(10);
    QString value = c.value;
    EXPECT_FALSE(screen.input(c.caption, c.prompt, value));
    look.stop();
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(shownText, c.value);
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(c.caption) + 100) << c.caption.toStdString();
    EXPECT_GE(entryWidth, QFontMetrics(QApplication::font()).horizontalAdvance(c.value)) << c.caption.toStdString();
  }
}

// A window that goes, by a timer's work or another part of the program, while a box stands on it
// (the box came up while it was the active window): deleted later, or closed where its close
// deletes it. The box stays until she answers it and gives her answer; the window, hidden at
// once, is deleted only once the box has gone.
TEST(ScreenDialogs, AWindowGoesOnlyOnceTheBoxStandingOnItHasGone) {
  const struct {
    const char* name;
    bool deletedOnClose;  // else deleted later
    bool question;        // the box: a question, else a message
  } cases[] = {
      {"deleted later, a message on it", false, false},
      {"deleted later, a question on it", false, true},
      {"closed, deleted on close, a message on it", true, false},
      {"closed, deleted on close, a question on it", true, true},
  };
  TScreenDialogs screen;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QPointer<QDialog> window = new QDialog;
    window->setObjectName("goingWindow");
    if (c.deletedOnClose) window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, 5000));
    bool gone = false, boxStoodOnIt = false, boxStoodAfter = false, windowHiddenThen = false;
    QTimer she;
    QObject::connect(&she, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      if (!gone) {
        boxStoodOnIt = window && box->parentWidget() == window;
        gone = true;
        if (c.deletedOnClose) window->close();
        else window->deleteLater();
        return;
      }
      // A while after: the box still stands, the window hidden and not deleted yet.
      she.stop();
      boxStoodAfter = true;
      windowHiddenThen = window && !window->isVisible();
      QAbstractButton* b = box->button(c.question ? QMessageBox::No : QMessageBox::Ok);
      QTimer::singleShot(300, b, [b] { b->click(); });
    });
    she.start(50);
    TMsgButton answer = TMsgButton::None;
    if (c.question) answer = screen.question("Να συνεχίσει;", {TMsgButton::Yes, TMsgButton::No}, {});
    else screen.message("Η εκτύπωση δεν έγινε.", TMsgKind::Warning);
    she.stop();
    EXPECT_TRUE(boxStoodOnIt);
    EXPECT_TRUE(boxStoodAfter);
    EXPECT_TRUE(windowHiddenThen);
    if (c.question) EXPECT_EQ(answer, TMsgButton::No);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000)) << "the window was never deleted";
  }
}

// Does `act` once `seen` holds, as a person answers what she sees come up: looked at every 10 ms
// while `context` lives; after ten seconds without it, `act` all the same, for the test to end and
// tell what it found.
void WhenSeen(QObject* context, const std::function<bool()>& seen, const std::function<void()>& act) {
  auto* look = new QTimer(context);
  QElapsedTimer clock;
  clock.start();
  QObject::connect(look, &QTimer::timeout, context, [look, seen, act, clock] {
    if (!seen() && clock.elapsed() < 10000) return;
    look->stop();
    act();
  });
  look->start(10);
}

// A window closed by a timer's work while the code that showed one of its dialogs still holds it,
// the dialog's loop over: the code shows a message next, or waits. The dialog lives until the code
// has let it go, and the window, hidden at once, goes after. The code runs on an event, as the
// program's does; the dialog is held here by a guarded pointer, so that one deleted under it is
// seen rather than crashed on.
TEST(ScreenDialogs, AWindowGoesOnlyOnceTheCodeHasLetItsDialogGo) {
  const struct {
    const char* name;
    bool deletedOnClose;  // else deleted later
    bool message;         // what the code does next: a message, else a wait
  } cases[] = {
      {"deleted later, a message next", false, true},
      {"deleted later, a wait next", false, false},
      {"closed, deleted on close, a message next", true, true},
      {"closed, deleted on close, a wait next", true, false},
  };
  TScreenDialogs screen;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QPointer<QDialog> window = new QDialog;
    if (c.deletedOnClose) window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, 5000));
    bool ran = false, dialogLived = false, windowHiddenThen = false;
    QTimer::singleShot(0, window, [&] {
      QPointer<QDialog> dialog = new QDialog(window);
      // She answers the dialog once it stands.
      WhenSeen(
          dialog, [dialog] { return dialog->isVisible(); }, [dialog] { dialog->accept(); });
      EXPECT_EQ(ShowModal(*dialog), QDialog::Accepted);
      // The window goes by a timer's work while the code goes on.
      QTimer::singleShot(0, [&] {
        if (c.deletedOnClose) window->close();
        else window->deleteLater();
      });
      // What the code does next lasts until the window has gone from the screen: she answers the
      // message only then, and the wait ends only then.
      const auto windowWent = [&] { return !window || !window->isVisible(); };
      if (c.message) {
        QObject answer;
        WhenSeen(
            &answer, [&] { return windowWent() && qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
            [] {
              if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
            });
        screen.message("Η κράτηση άλλαξε.", TMsgKind::Information);
      } else {
        QEventLoop wait;
        WhenSeen(&wait, windowWent, [&wait] { wait.quit(); });
        wait.exec();
      }
      dialogLived = !dialog.isNull();
      windowHiddenThen = window && !window->isVisible();
      if (dialog) dialog->setWindowTitle(QStringLiteral("Αλλαγή"));  // the code reads and writes it still
      delete dialog;
      ran = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran; }, 10000));
    EXPECT_TRUE(dialogLived) << "the dialog was deleted under the code that held it";
    EXPECT_TRUE(windowHiddenThen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000)) << "the window was never deleted";
  }
}

class RecordEditing : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ScriptedDialogs::instance().reset();
    savedUser_ = CurrentUserName;
    CurrentUserName = "reception";
    exec(
        "INSERT INTO bookings (booking_id, booking_number, note, phone, hotel_id) "
        "VALUES (7, 'B7', 'ΠΑΛΙΑ', '2100000000', 1)");
  }
  void TearDown() override {
    CurrentUserName = savedUser_;
    DbTest::TearDown();
  }
  QString column(const QString& name) {
    DbQuery q(*db, QStringLiteral("SELECT %1 FROM bookings WHERE booking_id = 7").arg(name));
    q.open();
    return q.asText(name);
  }
  // Once the desk's program ran on: a closed editor's release is its keeper's.
  int lockRows() {
    EXPECT_TRUE(KeeperSettled(*db));
    DbQuery q(*db, "SELECT COUNT(*) AS n FROM lock_status");
    q.open();
    return int(q.asInt("n"));
  }
  bool editNote(const std::function<bool(TBooking&)>& edit) {
    return EditRecord<TBooking>(*db, BookingTable(), 7, TRecordLock{"bookings", 7, {}}, edit);
  }
  QStringList& messages() { return ScriptedDialogs::instance().messages; }

private:
  QString savedUser_;
};

TEST_F(RecordEditing, AnotherWorkstationsChangeOfAnotherColumnStays) {
  DbConnection other("second workstation");
  other.open(settings());
  const bool written = editNote([&](TBooking& b) {
    EXPECT_EQ(lockRows(), 1);    // held while the user edits
    EXPECT_EQ(b.note, "ΠΑΛΙΑ");  // read after the lock
    // Meanwhile at the other desk: the phone and the note change.
    DbQuery(other, "UPDATE bookings SET phone = '6900000000', note = 'ΕΚΕΙΝΟΥ' WHERE booking_id = 7").execute();
    b.note = "ΝΕΑ";
    return true;
  });
  EXPECT_TRUE(written);
  EXPECT_EQ(column("phone"), "6900000000");  // not written back as it was read
  EXPECT_EQ(column("note"), "ΝΕΑ");          // the column this edit changed
  EXPECT_EQ(lockRows(), 0);
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(RecordEditing, TheLockGoesWhateverEndsTheEdit) {
  struct Case {
    const char* what;
    std::function<void()> before;
    std::function<bool(TBooking&)> edit;
    QString message;  // the error shown; empty: none
  };
  const Case cases[] = {
      {"cancelled", [] {}, [](TBooking&) { return false; }, ""},
      {"an error in the dialog", [] {}, [](TBooking&) -> bool { throw DbError("Η σύνδεση με τη βάση χάθηκε."); },
       "Η σύνδεση με τη βάση χάθηκε."},
      {"the server refuses the write",
       [&] {
         exec(
             "CREATE TRIGGER bookings_keep BEFORE UPDATE ON bookings FOR EACH ROW "
             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kept'");
       },
       [](TBooking& b) {
         b.note = "ΝΕΑ";
         return true;
       },
       "kept"},
      {"the booking is gone",
       [&] {
         exec("DROP TRIGGER bookings_keep");
         exec("DELETE FROM bookings WHERE booking_id = 7");
       },
       [](TBooking&) {
         ADD_FAILURE() << "a booking that is gone is not edited";
         return false;
       },
       ""},
  };
  for (const Case& c : cases) {
    messages().clear();
    c.before();
    EXPECT_FALSE(editNote(c.edit)) << c.what;
    EXPECT_EQ(lockRows(), 0) << c.what;
    if (c.message.isEmpty()) EXPECT_TRUE(messages().isEmpty()) << c.what;
    else ASSERT_EQ(messages().size(), 1) << c.what;
    if (!c.message.isEmpty()) {
      EXPECT_TRUE(messages()[0].contains(c.message)) << c.what;
    }
    if (c.message == "kept") {
      EXPECT_EQ(column("note"), "ΠΑΛΙΑ") << c.what;
    }
  }
}

TEST_F(RecordEditing, AnEditThatChangesNothingWritesNothing) {
  exec(
      "CREATE TRIGGER bookings_keep BEFORE UPDATE ON bookings FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kept'");
  EXPECT_TRUE(editNote([](TBooking&) { return true; }));
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(lockRows(), 0);
}

}  // namespace
