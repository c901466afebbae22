// What a person types into a booking's boxes is stored as she ended it, also where she clicked on
// another program's window in the middle of it: the window's rule on leaving a box (a reduction
// made negative, one adult where no person is left, the "to" date following its "from") runs on
// her finish only, never while she is away, and so never writes into the text she goes on typing,
// and runs at her finish after it as it would without it. Each box is typed without a glance away,
// with another window between two keys, and typed whole before another window (back by the title
// bar, a click in the box, or the window's button clicked straight into it) or a box of the
// program, and finished in each way the window has (Enter, Tab, a click elsewhere in it, its
// button); every run stores the same.
#include "BookingFixture.h"

#include "bookings/FrmBookingModify.h"
#include "bookings/OpenBookingModify.h"
#include "bookings/frmBookingNew.h"
#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetTextEdit.h"
#include "plan/frmBookingsFilter.h"
#include "platform/ui/WidgetModal.h"
#include "support/AnotherWindow.h"
#include "support/PointSeparators.h"
#include "support/TypeKeys.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

class EntriesEnded : public BookingFixture {
protected:
  void TearDown() override {
    SetModalHandler({});
    BookingFixture::TearDown();
  }
  void booking(int pax, int inf) {
    exec("DELETE FROM bookings");
    exec(QStringLiteral("INSERT INTO bookings (booking_id, booking_status, hotel_id, touroper_id, booking_number, "
                        "room_number, arrival, departure, lead_name, pax, inf, food, days_1, rate_1, days_2, rate_2, "
                        "food_days, food_rate, booking_total) VALUES (1, 0, 1, 1, 'B100', '101', '2025-07-10', "
                        "'2025-07-17', 'ΑΛΦΑ', %1, %2, 'FB', 4, 50, 3, 60, 7, 40, 640)")
             .arg(pax)
             .arg(inf));
  }
  // «Αλλαγή κράτησης» of the booking, played inside and changed by its «Αλλαγή»; the row after.
  TBooking modify(const std::function<void(TFrmBookingModify&)>& play) {
    SetModalHandler([&](QDialog& d) {
      auto* w = qobject_cast<TFrmBookingModify*>(&d);
      if (!w) return int(QDialog::Rejected);
      w->show();
      play(*w);
      if (w->result() != QDialog::Accepted) QTest::mouseClick(w->btChange, Qt::LeftButton);
      EXPECT_EQ(w->result(), QDialog::Accepted);
      return w->result();
    });
    OpenBookingModify(nullptr, *db, 1, true);
    SetModalHandler({});
    TBooking b;
    EXPECT_TRUE(ReadRecordByKey(*db, BookingTable(), 1, b));
    return b;
  }
};

// Click «Early booking», type 50 with a glance away between or after the keys, and the finish:
// -50 stored, as without the glance, in each of the thirteen reductions and offers.
TEST_F(EntriesEnded, AReductionIsStoredAsTypedThoughAnotherWindowCameBetweenItsKeys) {
  PointSeparators point;
  struct TBox {
    const char* caption;
    TMoneyEdit* TFrmBookingModify::*box;
    int offer;  // the offer's box in its row, or -1
    bool food;
    Money TBooking::*stored;
  };
  const TBox boxes[] = {
      {"Pax Reduct", &TFrmBookingModify::edAccomPaxReduct, -1, false, &TBooking::pax_reduct},
      {"Non Refundable", &TFrmBookingModify::edAccomNonRefund, -1, false, &TBooking::non_refundable},
      {"Early booking", &TFrmBookingModify::edAccomEarlyBook, -1, false, &TBooking::early_booking},
      {"Opaque", &TFrmBookingModify::edAccomOpaque, -1, false, &TBooking::opaque},
      {"Προσφορά 1 στη διαμονή", nullptr, 0, false, &TBooking::discount_1_ammount},
      {"Προσφορά 2 στη διαμονή", nullptr, 1, false, &TBooking::discount_2_ammount},
      {"Προσφορά 3 στη διαμονή", nullptr, 2, false, &TBooking::discount_3_ammount},
      {"Διατροφή: Non Refundable", &TFrmBookingModify::edFoodNonRefund, -1, true, &TBooking::food_non_refundable},
      {"Διατροφή: Early booking", &TFrmBookingModify::edFoodEarlyBook, -1, true, &TBooking::food_early_booking},
      {"Διατροφή: Opaque", &TFrmBookingModify::edFoodOpaque, -1, true, &TBooking::food_opaque},
      {"Προσφορά 1 στη διατροφή", nullptr, 0, true, &TBooking::food_disc_1_ammount},
      {"Προσφορά 2 στη διατροφή", nullptr, 1, true, &TBooking::food_disc_2_ammount},
      {"Προσφορά 3 στη διατροφή", nullptr, 2, true, &TBooking::food_disc_3_ammount},
  };
  for (const TBox& c : boxes) {
    for (const TFinishWay finish : FinishWays) {
      for (const TGlance glance : Glances) {
        if (glance == TGlance::MenuBarByKeys || (glance == TGlance::WindowButton && finish != TFinishWay::Button))
          continue;  // no menu bar; the button clicked straight is her finish
        SCOPED_TRACE(std::string(c.caption) + ", " + FinishWayName(finish) + ", " + GlanceName(glance));
        booking(2, 0);
        clearMessages();
        const TBooking b = modify([&](TFrmBookingModify& w) {
          TMoneyEdit* box = c.box    ? w.*c.box
                            : c.food ? w.edFoodDiscAmmount[size_t(c.offer)]
                                     : w.edAccomDiscAmmount[size_t(c.offer)];
          ClickInto(box);
          const QString totalBefore = w.edGrandTotal->text();
          TypeWithGlance(box, QStringLiteral("{Ctrl+A}5"), QStringLiteral("0"), glance, w.btChange,
                         [&] { EXPECT_EQ(w.edGrandTotal->text(), totalBefore); });
          if (glance == TGlance::WindowButton) return;
          EXPECT_EQ(box->text().toStdString(), "50");
          FinishTyping(box, finish, w.edGrandTotal, w.btChange);
        });
        EXPECT_EQ(b.*c.stored, -Money::fromInt(50));
        EXPECT_EQ(messages().join(u'|').toStdString(), "");
      }
    }
  }
}

// The persons: 0 and 3 typed with a glance away between or after them, and the finish, store the 3
// typed; the rule that makes one adult where no person is left runs on her finish only, never on
// the 0 while she is away, and at her finish after the glance: 0 adults typed, one stored.
// In «Αλλαγή κράτησης», changed by its «Αλλαγή», and in «Νέα κράτηση», priced again by its
// «Επανυπολογισμός» (persons changed) and inserted by its «Εισαγωγή».
TEST_F(EntriesEnded, PersonsAreStoredAsTypedThoughAnotherWindowCameBetweenTheirKeys) {
  struct TCase {
    const char* box;
    int pax, inf;                // the booking's
    const char *before, *after;  // the keys, with the glance between them or after them
    int storedPax, storedInf;    // once typed
  };
  const TCase cases[] = {{"edPax", 2, 0, "{Ctrl+A}0", "3", 3, 0},
                         {"edInf", 0, 1, "{Ctrl+A}0", "3", 0, 3},
                         {"edPax", 2, 0, "{Ctrl+A}", "0", 1, 0}};  // no person left: one adult
  // Types into the window's persons box and ends it.
  const auto play = [](QWidget& w, const TCase& c, TFinishWay finish, TGlance glance, QWidget* elsewhere,
                       QWidget* button) {
    auto* box = w.findChild<QSpinBox*>(QString::fromLatin1(c.box));
    auto* pax = w.findChild<QSpinBox*>(QStringLiteral("edPax"));
    ClickInto(box);
    TypeWithGlance(box, QString::fromUtf8(c.before), QString::fromUtf8(c.after), glance, button, [&] {
      if (box != pax) EXPECT_EQ(pax->value(), c.pax);
      EXPECT_EQ(w.focusWidget(), box);
    });
    if (glance != TGlance::WindowButton) FinishTyping(box, finish, elsewhere, button);
  };
  for (const bool modifying : {true, false}) {
    for (const TCase& c : cases) {
      for (const TFinishWay finish : FinishWays) {
        for (const TGlance glance : Glances) {
          if (glance == TGlance::MenuBarByKeys || (glance == TGlance::WindowButton && finish != TFinishWay::Button))
            continue;
          SCOPED_TRACE(std::string(modifying ? "«Αλλαγή κράτησης», " : "«Νέα κράτηση», ") + c.box + ", " +
                       FinishWayName(finish) + ", " + GlanceName(glance));
          clearMessages();
          TBooking b;
          if (modifying) {
            booking(c.pax, c.inf);
            b = modify([&](TFrmBookingModify& w) { play(w, c, finish, glance, w.edGrandTotal, w.btChange); });
            EXPECT_EQ(messages().join(u'|').toStdString(), "");
          } else {
            exec("DELETE FROM bookings");
            TfrmBookingNew w(*db);
            PriceNewStay(w, QDate(2025, 6, 10), 3);
            w.edPax->setValue(c.pax);
            w.edInf->setValue(c.inf);
            w.edLeadName->setText(QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"));
            play(w, c, finish, glance, w.edGrandTotal, w.btRecallDiscounts);
            QTest::mouseClick(w.btRecallDiscounts, Qt::LeftButton);
            QTest::mouseClick(w.btInsert, Qt::LeftButton);
            const QList<TBooking> rows = bookingRows();
            EXPECT_EQ(rows.size(), 1);
            b = rows.value(0);
            EXPECT_EQ(messages().join(u'|').toStdString(), "Επιτυχής εισαγωγή!");
          }
          EXPECT_EQ(b.pax, c.storedPax);
          EXPECT_EQ(b.inf, c.storedInf);
        }
      }
    }
  }
}

// The bookings filter's «from» dates, typed over one set before, with a glance away between the
// day and the rest or after them: the «to» date follows the «from» date typed once she leaves it,
// and keeps its own while she is away.
TEST_F(EntriesEnded, AFilterDateTheOtherFollowsIsTheOneTypedThoughAnotherWindowCameBetween) {
  for (int from : {0, 2, 4}) {
    for (const TFinishWay finish : FinishWays) {
      for (const TGlance glance : Glances) {
        if (glance == TGlance::MenuBarByKeys || (glance == TGlance::WindowButton && finish != TFinishWay::Button))
          continue;
        SCOPED_TRACE(QStringLiteral("date box %1, %2, %3")
                         .arg(from)
                         .arg(QString::fromLatin1(FinishWayName(finish)), QString::fromLatin1(GlanceName(glance)))
                         .toStdString());
        TfrmBookingsFilter w(*db);
        w.show();
        const QList<QDateEdit*> dates = w.findChildren<QDateEdit*>();
        ASSERT_EQ(dates.size(), 6);
        QDateEdit* box = dates[from];
        QDateEdit* to = dates[from + 1];
        box->setDate(QDate(2025, 7, 1));
        to->setDate(QDate(2025, 7, 31));
        ClickInto(box);
        auto* ok = w.findChild<QPushButton*>(QStringLiteral("btOK"));
        TypeWithGlance(box, QStringLiteral("{Ctrl+A}05/07"), QStringLiteral("/25"), glance, ok,
                       [&] { EXPECT_EQ(to->text().toStdString(), "31/07/25"); });
        QLabel* caption = nullptr;
        for (QLabel* l : w.findChildren<QLabel*>())
          if (l->text() == QStringLiteral("Από ημερομηνία")) caption = l;
        ASSERT_NE(caption, nullptr);
        if (glance != TGlance::WindowButton) FinishTyping(box, finish, caption, ok);
        if (w.result() != QDialog::Accepted) QTest::mouseClick(ok, Qt::LeftButton);
        ASSERT_EQ(w.result(), QDialog::Accepted);
        EXPECT_EQ(w.GetData().Dates[size_t(from)].toStdString(), "05/07/25");
        EXPECT_EQ(w.GetData().Dates[size_t(from + 1)].toStdString(), "05/07/25");
      }
    }
  }
}
