// Fixed-width fields in both units the layouts use: UTF-8 bytes (a Greek letter takes two) and
// characters.
#include "common/TextField.h"

#include <gtest/gtest.h>

TEST(TextField, PadsAndCutsByBytesOrByCharacters) {
  using U = TWidthUnit;
  using A = TAlign;
  using O = TOverflow;
  struct Case {
    const char* text;
    int width;
    U unit;
    A align;
    O overflow;
    const char* want;
  } cases[] = {
      // "%4s" of a room number: Latin pads to four, Greek letters count two bytes each.
      {"12", 4, U::Utf8Bytes, A::Right, O::KeepWhole, "  12"},
      {"Δ1", 4, U::Utf8Bytes, A::Right, O::KeepWhole, " Δ1"},
      {"Δ1", 4, U::Characters, A::Right, O::KeepWhole, "  Δ1"},
      // "%-16s": a Greek name of 10 letters is 20 bytes, wider than 16, and is written whole.
      {"Παπαδάκης", 16, U::Utf8Bytes, A::Left, O::KeepWhole, "Παπαδάκης"},
      {"Παπαδάκης", 16, U::Characters, A::Left, O::KeepWhole, "Παπαδάκης       "},
      // A longer text stays whole unless the field cuts.
      {"ΑΒΓΔΕΖΗ", 4, U::Characters, A::Left, O::KeepWhole, "ΑΒΓΔΕΖΗ"},
      {"ΑΒΓΔΕΖΗ", 4, U::Characters, A::Left, O::Cut, "ΑΒΓΔ"},
      // Cutting by bytes never splits a Greek letter: 5 bytes hold two letters, then one space.
      {"ΑΒΓΔ", 5, U::Utf8Bytes, A::Left, O::Cut, "ΑΒ "},
      {"Αθήνα", 7, U::Utf8Bytes, A::Right, O::Cut, " Αθή"},
      {"", 3, U::Characters, A::Left, O::KeepWhole, "   "},
      {"abc", 0, U::Characters, A::Left, O::Cut, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FixedField(QString::fromUtf8(c.text), c.width, c.unit, c.align, c.overflow), QString::fromUtf8(c.want))
        << c.text << " width " << c.width;
}
