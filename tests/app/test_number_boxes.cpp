// Whole numbers typed into the windows' number boxes on the demo hotel, each window opened from
// the main window as a person opens it: a click into the box, the text typed over what it held
// (or pasted), the key that finishes it, then the window's own save. A text that is no number of
// the box's range -- a decimal comma or point, a digit past its range, a leading-zero group -- is
// told naming the field by the caption a person sees, and the stored row keeps the number the box
// held; a number typed with the typographic minus is that number.
#include "DemoData.h"
#include "MainWindowFixture.h"

#include "kit/WidgetLookupCombo.h"
#include "platform/db/DbQuery.h"
#include "plan/frmBookingsView.h"
#include "support/TypeKeys.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <optional>

namespace {

class NumberBoxes : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    TDemoSize size;
    size.rooms = 16;
    size.bookings = 200;
    size.earlierSeasons = 0;
    CreateDemoData(*db, size);
    // A box whose digits before a point are not the number it holds, as in the cases seen.
    exec("UPDATE params SET value_int = 0 WHERE key_name = 'DecimalDigits'");
    exec("UPDATE bookings SET pax = 2 WHERE pax < 2");
    CurrentUserName = QStringLiteral("reception");
    start();
    ASSERT_TRUE(AppLumarin->StartedUp());
  }
  static QAction* MainEntry(const char* name) {
    for (QAction* a : AppLumarin->menuBar()->findChildren<QAction*>(QString::fromLatin1(name)))
      if (!a->menu()) return a;
    return nullptr;
  }
  // Runs opener, playing the first modal window it shows; the showing ends with what the play left.
  void PlayModalOf(const std::function<void()>& opener, const std::function<void(QDialog&)>& play) {
    bool played = false;
    modals.enqueue([&](QDialog& d) {
      d.show();
      play(d);
      played = true;
      return d.result();
    });
    opener();
    QCoreApplication::processEvents();
    EXPECT_TRUE(played);
    modals.clear();
  }
  int number(const QString& sql) {
    DbQuery q(*db, sql);
    q.open();
    return int(q.asInt(q.fieldNames().value(0)));
  }
};

// The refusal a person reads, naming the field and quoting the text.
QString Told(const QString& text, const QString& field, const QSpinBox* box, int held) {
  return QStringLiteral(
             "Το «%1» που γράφτηκε στο πεδίο «%2» δεν είναι ακέραιος αριθμός από %3 έως %4.\n"
             "Το πεδίο έμεινε με τον αριθμό που είχε, %5.")
      .arg(text, field)
      .arg(box->minimum())
      .arg(box->maximum())
      .arg(held);
}

// A click into the box, the text over what it held, typed or pasted, and the key that finishes it.
void EnterInto(QSpinBox* box, const QString& text, bool paste, const QString& finish) {
  box->window()->activateWindow();
  QApplication::setActiveWindow(box->window());
  auto* line = box->findChild<QLineEdit*>();
  QTest::mouseClick(line, Qt::LeftButton, {}, line->rect().center());
  EXPECT_TRUE(box->hasFocus());
  if (paste) {
    QGuiApplication::clipboard()->setText(text);
    TypeKeys(box, QStringLiteral("{Ctrl+A}{Ctrl+V}"));
  } else {
    TypeKeys(box, QStringLiteral("{Ctrl+A}") + text);
  }
  EXPECT_EQ(box->text(), text) << "every key stays in the box";
  TypeKeys(box, finish);
}

// A window of the main window's, opened as a person opens it and played inside (modal windows
// through the modal handler), with the box, the save and the stored number of the row it writes;
// a window closes once it saved, or says so (saidSaved).
struct TWindowWay {
  const char* box;
  const char* save;
  std::function<void(const std::function<void(QDialog&)>& play)> open;
  std::function<int()> stored;
  const char* saidSaved = nullptr;
};

}  // namespace

TEST_F(NumberBoxes, ATextThatIsNoNumberOfTheBoxIsToldWithItsCaptionAndTheRowKeepsTheNumberHeld) {
  // The windows, each opened from the main window.
  const auto modal = [this](const char* entry) {
    return [this, entry](const std::function<void(QDialog&)>& play) {
      ASSERT_NE(MainEntry(entry), nullptr) << entry;
      PlayModalOf([entry] { MainEntry(entry)->trigger(); }, play);
    };
  };
  int bookingId = 0, touroperId = 0;
  const TWindowWay parameters{"edVATRooms", "btOk", modal("mnParametersProgram"),
                              [this] { return number("SELECT value_int FROM params WHERE key_name = 'VATRooms'"); }};
  const TWindowWay decimals{"edDecDigits", "btOk", modal("mnParametersProgram"),
                            [this] { return number("SELECT value_int FROM params WHERE key_name = 'DecimalDigits'"); }};
  const TWindowWay vouchers{"edNumAPY1", "btOK", modal("mnParametersVouchers"),
                            [this] { return number("SELECT value_int FROM params WHERE key_name = 'APYNumber1'"); }};
  // «Αλλαγή κράτησης» from the bookings list of «Κρατήσεις»: its first booking.
  const auto bookingModify = [&, this](const char* box) {
    return TWindowWay{box, "btChange",
                      [&, this](const std::function<void(QDialog&)>& play) {
                        MainEntry("mnBooking")->trigger();
                        auto* list = AppLumarin->findChild<TfrmBookingsView*>();
                        ASSERT_NE(list, nullptr);
                        auto* grid = list->findChild<QTableView*>("dbgrdBookings");
                        ASSERT_GT(grid->model()->rowCount(), 0);
                        grid->selectRow(0);
                        PlayModalOf([list] { list->Action("mnModifyBooking")->trigger(); },
                                    [&](QDialog& d) {
                                      bookingId = int(list->List().qryBookings.asInt(QStringLiteral("booking_id")));
                                      play(d);
                                    });
                        list->close();
                      },
                      [&, this, box] {
                        return number(QStringLiteral("SELECT %1 FROM bookings WHERE booking_id = %2")
                                          .arg(QString::fromLatin1(box) == QLatin1String("edPax")
                                                   ? QStringLiteral("pax")
                                                   : QStringLiteral("DATEDIFF(departure, arrival)"))
                                          .arg(bookingId));
                      }};
  };
  // The late check-out of the first room in house, from «Ημιδιαμονή».
  const TWindowWay lateCheckout{
      "edAmmount", "btOK",
      [this](const std::function<void(QDialog&)>& play) {
        exec("DELETE FROM late_checkout");  // each case lends the same room anew
        MainEntry("mnLateCheckout")->trigger();
        QWidget* view = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
          if (w->isVisible() && w->objectName() == QLatin1String("frmLateCheckoutsView")) view = w;
        ASSERT_NE(view, nullptr);
        auto* rooms = view->findChild<QComboBox*>("cbxRooms");
        ASSERT_GT(rooms->count(), 0);
        PlayModalOf(
            [rooms] {
              rooms->setCurrentIndex(0);
              emit rooms->activated(0);
            },
            play);
        view->close();
      },
      [this] { return number("SELECT ammount FROM late_checkout ORDER BY latecheckout_id DESC LIMIT 1"); }};
  // The first season's Early Book of the operator the change window shows first.
  const TWindowWay tourOperator{
      "edEarlyBook1", "btModify",
      [&, modal](const std::function<void(QDialog&)>& play) {
        modal("mnTourOperModify")([&](QDialog& d) {
          touroperId = d.findChild<TLookupCombo*>("dblcbTourOper")->keyValue().value_or(0);
          play(d);
        });
      },
      [&, this] {
        return number(QStringLiteral("SELECT saizon_1_ebk FROM touroper WHERE touroper_id = %1").arg(touroperId));
      },
      "Η αλλαγή εγγραφής έγινε!"};

  struct TCase {
    const char* window;
    const TWindowWay& way;
    QString caption;  // the field as the window names it
    QString text;
    const char* finish;
    bool paste = false;
    std::optional<int> stored = {};  // nothing: told, the row keeps the number held
  };
  const TWindowWay pax = bookingModify("edPax"), nights = bookingModify("edDays");
  const TCase cases[] = {
      {"Παράμετροι", parameters, "ΦΠΑ Διαμονής", "1.5", "{Tab}"},
      {"Παράμετροι", parameters, "ΦΠΑ Διαμονής", "51", "{Tab}"},
      {"Παράμετροι", decimals, "Δεκ. Ψηφία", "2.026", "{Tab}"},
      {"Αλλαγή κράτησης", pax, "Άτομα", "1.5", "{Tab}"},
      {"Αλλαγή κράτησης", nights, "Ημέρες", "12,50", "{Tab}"},
      {"Παραστατικά", vouchers, "Αριθ ΑΠΥ", "12,50", "{Tab}"},
      {"Παραστατικά", vouchers, "Αριθ ΑΠΥ", "10000", "{Tab}"},
      {"Παραστατικά", vouchers, "Αριθ ΑΠΥ", "1.234", "{Enter}", false, 1234},
      {"Ημιδιαμονή", lateCheckout, "Ποσό", "12,50", "{Enter}"},
      {"Ημιδιαμονή", lateCheckout, "Ποσό", "0.500", "{Enter}"},
      {"Ημιδιαμονή", lateCheckout, "Ποσό", "99999", "{Enter}"},
      {"Πράκτορες", tourOperator, "Early Book περιόδου 1", "−66", "{Tab}", true, -66},  // the typographic minus
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 «%2» %3").arg(QString::fromUtf8(c.window), c.caption, c.text).toStdString());
    std::optional<int> held;
    QString refusal;  // what the person reads when the text is told
    QStringList told;
    c.way.open([&](QDialog& d) {
      auto* box = d.findChild<QSpinBox*>(QString::fromLatin1(c.way.box));
      auto* save = d.findChild<QAbstractButton*>(QString::fromLatin1(c.way.save));
      ASSERT_NE(box, nullptr);
      ASSERT_NE(save, nullptr);
      held = box->value();
      refusal = Told(c.text, c.caption, box, *held);
      messages().clear();
      EnterInto(box, c.text, c.paste, QString::fromLatin1(c.finish));
      told = messages();
      EXPECT_EQ(box->value(), c.stored.value_or(*held));
      QTest::mouseClick(save, Qt::LeftButton);
      QCoreApplication::processEvents();
      if (c.way.saidSaved) EXPECT_TRUE(messages().contains(QString::fromUtf8(c.way.saidSaved))) << "not saved";
      else EXPECT_FALSE(d.isVisible()) << "not saved: " << messages().join(u'|').toStdString();
      if (d.isVisible()) d.reject();
    });
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(told, c.stored ? QStringList() : QStringList{refusal});
    EXPECT_EQ(c.way.stored(), c.stored.value_or(*held));
  }
}

// A click on something that takes no focus finishes the entry too: in the board view, the
// navigator's refresh and the menu bar with «20.99» standing in the year are told, and the year
// and the list stay as they were.
TEST_F(NumberBoxes, AClickThatTakesNoFocusIsToldWhatStandsInTheYear) {
  for (const char* where : {"DBNavigator1Refresh", "menu"}) {
    SCOPED_TRACE(where);
    modals.enqueue([&](QDialog& report) {
      report.show();
      modals.enqueue([&](QDialog& d) {
        d.show();
        auto* year = d.findChild<QSpinBox*>("edYear");
        const int held = year->value();
        int heard = 0;
        QObject::connect(year, &QSpinBox::valueChanged, &d, [&] { ++heard; });
        EnterInto(year, QStringLiteral("20.99"), false, {});
        messages().clear();
        if (QString::fromLatin1(where) == QLatin1String("menu")) {
          auto* bar = d.findChild<QMenuBar*>();
          QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().first()).center());
        } else {
          QTest::mouseClick(d.findChild<QToolButton*>(QString::fromLatin1(where)), Qt::LeftButton);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(messages(), QStringList{Told(QStringLiteral("20.99"), QStringLiteral("Χρόνος"), year, held)});
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu opened";
        EXPECT_EQ(year->value(), held);
        EXPECT_EQ(year->text(), QString::number(held));
        EXPECT_EQ(heard, 0) << "the list was read again for another year";
        d.reject();
        return int(QDialog::Rejected);
      });
      report.findChild<QPushButton*>("btBoardView")->click();
      QCoreApplication::processEvents();
      return int(QDialog::Rejected);
    });
    MainEntry("mnFoodReportMeals")->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(modals.isEmpty()) << "the board view was not shown";
    modals.clear();
  }
}
