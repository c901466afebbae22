// The guest-name chooser: only real names are offered, "< >" swaps a name's two parts and OK
// hands back the checked caption; the returning-guest lookup goes through it.
#include "BookingFixture.h"

#include "bookings/GuestNameChoice.h"
#include "bookings/OpenBookingRooms.h"
#include "bookings/dlgBookingsGetName.h"
#include "platform/ui/WidgetModal.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

// Blanks and repeats drop out, the order stays, and the result is filled up with empty strings to
// five, one for each row of the chooser; of six names the sixth is left out.
TEST(GuestNameChoices, RealNamesOnceInOrder) {
  struct Case {
    const char* what;
    QStringList names;
    QStringList choices;
  } cases[] = {
      {"one name", {"ΑΒΡΑΜΙΔΗΣ ΝΙΚΟΣ", "", "", "", ""}, {"ΑΒΡΑΜΙΔΗΣ ΝΙΚΟΣ", "", "", "", ""}},
      {"a gap closes", {"", "Α Β", "", "Γ Δ", ""}, {"Α Β", "Γ Δ", "", "", ""}},
      {"the lead name once", {"Α Β", "Γ Δ", "", "", "Α Β"}, {"Α Β", "Γ Δ", "", "", ""}},
      {"more than five", {"1", "2", "3", "4", "5", "6"}, {"1", "2", "3", "4", "5"}},
  };
  for (const Case& c : cases) EXPECT_EQ(GuestNameChoices(c.names), c.choices) << c.what;
}

TEST(SwapChoiceName, SwapsAndSwapsBack) {
  EXPECT_EQ(SwapChoiceName("ΠΑΠΑΣ ΓΙΑΝΝΗΣ"), "ΓΙΑΝΝΗΣ ΠΑΠΑΣ");
  EXPECT_EQ(SwapChoiceName(SwapChoiceName("ΠΑΠΑΣ ΓΙΑΝΝΗΣ")), "ΠΑΠΑΣ ΓΙΑΝΝΗΣ");
  // Only the first word moves to the end, so swapping twice restores a name of two words but not
  // one of four.
  EXPECT_EQ(SwapChoiceName("DE LA CRUZ MARIA"), "LA CRUZ MARIA DE");
  // Taken as at most 80 characters before the swap.
  EXPECT_EQ(SwapChoiceName("A " + QString(85, 'B')), QString(78, 'B') + " A");
}

TEST(GuestNameChooser, OneNameShowsOneChoice) {
  TdlgBookingsGetName d;
  d.GuestNames = GuestNameChoices({"ΑΒΡΑΜΙΔΗΣ ΝΙΚΟΣ"});
  d.show();
  EXPECT_TRUE(d.rbName[0]->isVisible());
  EXPECT_TRUE(d.lbName[0]->isVisible());
  for (int i = 1; i < 5; ++i) {
    EXPECT_FALSE(d.rbName[i]->isVisible()) << i;
    EXPECT_FALSE(d.lbName[i]->isVisible()) << i;
  }
  // No radio button is clicked before OK, so this also holds the first name to being checked from
  // the start.
  d.btOk->click();
  EXPECT_EQ(d.SelectedName, "ΑΒΡΑΜΙΔΗΣ ΝΙΚΟΣ");
}

TEST(GuestNameChooser, TheSwappedSecondNameIsHandedBack) {
  // Set before ChooseGuestName, since the handler plays the user while the chooser is open; the
  // reference cast throws if another dialog comes up.
  SetModalHandler([](QDialog& dialog) {
    auto& d = dynamic_cast<TdlgBookingsGetName&>(dialog);
    d.show();
    EXPECT_EQ(d.rbName[1]->text(), "ΠΑΠΑΣ ΓΙΑΝΝΗΣ");
    EXPECT_TRUE(d.rbName[2]->isVisible());
    EXPECT_FALSE(d.rbName[3]->isVisible());
    d.rbName[1]->setChecked(true);
    // The signal is emitted directly, in place of a mouse click on the label's link.
    emit d.lbName[1]->linkActivated("swap");
    SaveGrab(d, "guest_name_chooser");
    d.btOk->click();
    return d.result();
  });
  QString chosen;
  EXPECT_TRUE(ChooseGuestName(nullptr, {"ΑΒΡΑΜΙΔΗΣ ΝΙΚΟΣ", "ΠΑΠΑΣ ΓΙΑΝΝΗΣ", "SMITH JOHN", "", ""}, chosen));
  EXPECT_EQ(chosen, "ΓΙΑΝΝΗΣ ΠΑΠΑΣ");

  SetModalHandler([](QDialog& d) {
    d.show();
    return int(QDialog::Rejected);
  });
  // Filled beforehand so that a rejected chooser writing to it would show.
  chosen = "kept";
  EXPECT_FALSE(ChooseGuestName(nullptr, {"ΑΒΡΑΜΙΔΗΣ ΝΙΚΟΣ"}, chosen));
  EXPECT_EQ(chosen, "kept");
  // The handler is set outside this test's own objects, so it is cleared for the tests that
  // follow.
  SetModalHandler({});
}
