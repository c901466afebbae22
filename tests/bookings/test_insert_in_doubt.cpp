// A new booking whose insert was told "not known whether stored" (its COMMIT went out, and
// neither its reply nor the answer to the question whether it was stored came back). She stays
// with the window, changes the note, and inserts again, once the server answers or before: the
// booking is stored once, with the note she typed last, and she is told what was found.
#include "BookingFixture.h"

#include "bookings/frmBookingNew.h"
#include "kit/WidgetTextEdit.h"
#include "support/ProxiedDesk.h"
#include "support/TypeKeys.h"
#include "support/WindowWaysOut.h"

#include <QDateEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <functional>

namespace {

// What she does after the message that nobody knows whether the booking was stored. A close
// while the server answers settles the doubt and closes; while it cannot be asked she is asked
// whether to close, and stays.
struct TStay {
  const char* what;
  std::function<void(TfrmBookingNew&, TestProxy&)> act;
};

// The window shown and a booking typed in it: a week from 28 June, its rooms and prices found.
void TypeABooking(TfrmBookingNew& w) {
  w.model().Today = QDate(2025, 2, 1);
  w.show();
  w.dtpArrival->setDate(QDate(2025, 6, 28));
  w.edDays->setValue(7);
  w.btGetFreeRooms->click();
  w.btRecallDiscounts->click();
  TypeOver(w.edLeadName, "ΠΑΠΑΔΟΠΟΥΛΟΣ");
}

void CloseWhileAway(TfrmBookingNew& w, TestProxy& proxy, TMsgButton answer) {
  proxy.refuse();
  ScriptedDialogs::instance().answers.enqueue(answer);
  QTest::keyClick(&w, Qt::Key_Escape);
  proxy.accept();
}

}  // namespace

class InsertInDoubt : public BookingFixture {};

TEST_F(InsertInDoubt, ABookingToldInDoubtIsStoredOnceWithWhatWasTypedAfter) {
  const TStay stays[] = {
      {"goes back to the window", [](TfrmBookingNew&, TestProxy&) {}},
      {"closes the window while the server is away and answers «Όχι»",
       [](TfrmBookingNew& w, TestProxy& p) { CloseWhileAway(w, p, TMsgButton::No); }},
      {"closes the window while the server is away and closes the question",
       [](TfrmBookingNew& w, TestProxy& p) { CloseWhileAway(w, p, TMsgButton::Cancel); }},
  };
  const struct {
    const char* what;
    std::function<void(TestProxy&)> fault;
    bool committed;  // the first insert's COMMIT reached the server
    bool room;       // a room given (its claim refuses a second row) or none (unallocated)
  } outcomes[] = {
      {"COMMIT passed, its reply lost", [](TestProxy& p) { p.loseCommitOutcome(); }, true, true},
      {"COMMIT passed, its reply lost, no room given", [](TestProxy& p) { p.loseCommitOutcome(); }, true, false},
      // The server out of reach afterwards: nobody can ask it whether the COMMIT came.
      {"COMMIT cut on the way",
       [](TestProxy& p) {
         p.refuse();
         p.cutAt("COMMIT");
       },
       false, true},
  };

  for (const auto& outcome : outcomes)
    for (const TStay& stay : stays)
      for (const bool linkBack : {true, false}) {
        const std::string round = std::string(outcome.what) + ", she " + stay.what +
                                  (linkBack ? ", the link back" : ", the link not back yet");
        exec("DELETE FROM bookings");
        ScriptedDialogs::instance().reset();
        TProxiedDesk link(settings());
        TestProxy& proxy = link.proxy;
        DbConnection& desk = link.desk;
        {
          TfrmBookingNew w(desk);
          TypeABooking(w);
          if (!outcome.room) w.cbUnallocate->click();

          outcome.fault(proxy);
          w.btInsert->click();
          proxy.accept();
          ASSERT_TRUE(ScriptedDialogs::instance().messages.join('|').contains(CommitUnknownText))
              << round << ": " << ScriptedDialogs::instance().messages.join('|').toStdString();
          ASSERT_EQ(bookingCount(), outcome.committed ? 1 : 0) << round;

          stay.act(w, proxy);
          // Not back yet: no new link from here on, also none her desk would open by itself
          // while she types.
          if (!linkBack) proxy.refuse();
          EXPECT_TRUE(w.isVisible()) << round;
          TypeOver(w.edNote, "ΚΛΕΙΔΙ ΣΤΗ ΡΕΣΕΨΙΟΝ");
          ScriptedDialogs::instance().messages.clear();

          if (!linkBack) {
            proxy.refuse();
            w.btInsert->click();
            const QString said = ScriptedDialogs::instance().messages.join('|');
            EXPECT_TRUE(said.contains(StillInDoubtText)) << round << ": " << said.toStdString();
            EXPECT_EQ(bookingCount(), outcome.committed ? 1 : 0) << round;
            EXPECT_EQ(w.edNote->text(), "ΚΛΕΙΔΙ ΣΤΗ ΡΕΣΕΨΙΟΝ") << round;
            ScriptedDialogs::instance().messages.clear();
            proxy.accept();
          }
          w.btInsert->click();
          const QString said = ScriptedDialogs::instance().messages.join('|');
          if (outcome.committed)
            EXPECT_TRUE(said.contains("είχε αποθηκευτεί") && !said.contains("Επιτυχής εισαγωγή"))
                << round << ": " << said.toStdString();
          else
            // Told first, when a doubt was kept, that the store before was not found.
            EXPECT_TRUE(said == "Επιτυχής εισαγωγή!" || said == TStoreInDoubt::NotFoundBefore + "|Επιτυχής εισαγωγή!")
                << round << ": " << said.toStdString();

          const QList<TBooking> rows = bookingRows();
          ASSERT_EQ(rows.size(), 1) << round;
          EXPECT_EQ(rows[0].lead_name, "ΠΑΠΑΔΟΠΟΥΛΟΣ") << round;
          EXPECT_EQ(rows[0].note, "ΚΛΕΙΔΙ ΣΤΗ ΡΕΣΕΨΙΟΝ") << round;
          EXPECT_EQ(rows[0].room_number, outcome.room ? "101" : "") << round;
          if (outcome.committed) EXPECT_TRUE(said.contains(rows[0].booking_number)) << round;
          // Settled: the window is a fresh entry again and closes without a question.
          const int questions = ScriptedDialogs::instance().titles.size();
          w.close();
          EXPECT_FALSE(w.isVisible()) << round;
          EXPECT_EQ(ScriptedDialogs::instance().titles.size(), questions) << round;
        }
      }
}

// The window closed after the insert was told in doubt, the server answering again: the doubt is
// settled on the way out and told as found, and the window closes; nothing is stored again.
TEST_F(InsertInDoubt, ABookingLeftInDoubtIsSettledOnHerWayOut) {
  for (const bool committed : {true, false})
    for (const bool escape : {true, false}) {
      const std::string round = std::string(committed ? "COMMIT passed, its reply lost" : "COMMIT cut on the way") +
                                (escape ? ", Escape" : ", the window's ✕");
      exec("DELETE FROM bookings");
      ScriptedDialogs::instance().reset();
      TProxiedDesk link(settings());
      TestProxy& proxy = link.proxy;
      TfrmBookingNew w(link.desk);
      TypeABooking(w);
      CommitInDoubt(proxy, committed);
      w.btInsert->click();
      proxy.accept();
      ASSERT_TRUE(ScriptedDialogs::instance().messages.join('|').contains(CommitUnknownText)) << round;
      ScriptedDialogs::instance().messages.clear();
      if (escape) QTest::keyClick(&w, Qt::Key_Escape);
      else w.close();
      const QString said = ScriptedDialogs::instance().messages.join('|');
      EXPECT_TRUE(said.contains(committed ? TStoreInDoubt::FoundLetGo : TStoreInDoubt::NotFoundLetGo))
          << round << ": " << said.toStdString();
      EXPECT_FALSE(w.isVisible()) << round;
      EXPECT_EQ(bookingCount(), committed ? 1 : 0) << round;
    }
}

// The booking told in doubt (its COMMIT went through); then nothing more, another desk deletes it
// or changes it, or her next insert, which finds it, fails on its way to it (the link lost); and
// she leaves the window (Escape, its ✕, the program's end). She is told what the server holds now,
// never let go without a word: there as stored then, or deleted since; told deleted, she enters it
// again in a new window: one booking, never two.
TEST_F(InsertInDoubt, HerWayOutTellsWhatTheServerHoldsNowAndTheBookingIsStoredOnce) {
  enum class TSince { Nothing, Deleted, Changed, WriteOverCut };
  const char* sinceNames[] = {"nothing since", "deleted at another desk since", "changed at another desk since",
                              "her insert over the booking found cut"};
  for (const TSince since : {TSince::Nothing, TSince::Deleted, TSince::Changed, TSince::WriteOverCut})
    for (const TWindowWayOut way : {TWindowWayOut::Escape, TWindowWayOut::Close, TWindowWayOut::ProgramEnd}) {
      SCOPED_TRACE(std::string(sinceNames[int(since)]) + ", " + WindowWayOutName(way));
      exec("DELETE FROM bookings");
      ScriptedDialogs::instance().reset();
      TProxiedDesk link(settings());
      TestProxy& proxy = link.proxy;
      {
        TfrmBookingNew w(link.desk);
        TypeABooking(w);
        proxy.loseCommitOutcome();
        w.btInsert->click();
        ASSERT_TRUE(ScriptedDialogs::instance().messages.join('|').contains(CommitUnknownText));
        ASSERT_EQ(bookingCount(), 1);
        TypeOver(w.edNote, "ΚΛΕΙΔΙ ΣΤΗ ΡΕΣΕΨΙΟΝ");
        switch (since) {
          case TSince::Nothing: break;
          case TSince::Deleted: exec("DELETE FROM bookings"); break;
          case TSince::Changed: exec("UPDATE bookings SET pax = 3"); break;
          case TSince::WriteOverCut:
            proxy.cutAt("COUNT(*) FROM bookings WHERE booking_id");
            w.btInsert->click();
            ASSERT_EQ(proxy.faults(), 3) << ScriptedDialogs::instance().messages.join('|').toStdString();
            ASSERT_TRUE(w.isVisible());
            break;
        }
        ScriptedDialogs::instance().messages.clear();
        EXPECT_TRUE(LeaveWindow(w, way));
        const QString said = ScriptedDialogs::instance().messages.join('|');
        EXPECT_TRUE(said.contains(since == TSince::Deleted ? GoneSinceText : TStoreInDoubt::FoundLetGo))
            << said.toStdString();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(bookingCount(), since == TSince::Deleted ? 0 : 1);
      }
      if (since == TSince::Deleted) {
        TfrmBookingNew again(link.desk);
        TypeABooking(again);
        again.btInsert->click();
      }
      EXPECT_EQ(bookingCount(), 1);
    }
}
