/*
 * Gives printout tests one fixed set of hotel data, so that they can compare laid-out texts
 * character by character. SetUp writes process-wide globals (letterheads, rates, number format,
 * pictures) and the tests then lay out documents against them. TearDown puts back the number
 * format and frees the pictures; the letterheads and rates stay as they are until the next SetUp
 * writes them again.
 */
#include "DocumentFixture.h"
#include "common/ParamsGeneral.h"
#include "common/ParamsHotel.h"

Money M(const char* text) { return Money::fromString(QString::fromLatin1(text)); }

void DocumentTest::SetUp() {
  ScriptedDialogs::instance().reset();
  savedFormats_ = NumberFormatSettings;
  // Comma for decimals and dot for thousands: 1234567.80 prints as 1.234.567,80 €.
  NumberFormatSettings = TNumberFormatSettings{u',', u'.', QStringLiteral("€"), 3};
  const char* h1[] = {"ΞΕΝΟΔΟΧΕΙΟ ΑΚΡΟΓΙΑΛΙ Α.Ε.",
                      "Παραλία Αγίου Γεωργίου",
                      "84100 Νάξος",
                      "Τηλ. 22850 12345",
                      "ΑΦΜ 099999999 - ΔΟΥ Νάξου",
                      "info@akrogiali.gr",
                      "Ακρογιάλι Α.Ε. - Παραλία Αγ. Γεωργίου, Νάξος - ",
                      "Τηλ. 22850 12345"};
  const char* h2[] = {"ΞΕΝΟΔΟΧΕΙΟ ΘΑΛΑΣΣΑ Ο.Ε.",
                      "Αγία Άννα",
                      "84300 Νάξος",
                      "Τηλ. 22850 54321",
                      "ΑΦΜ 088888888 - ΔΟΥ Νάξου",
                      "thalassa@example.gr",
                      "Θάλασσα Ο.Ε. - Αγία Άννα - ",
                      "Τηλ. 22850 54321"};
  // The hotel data is used from index 1 while the C arrays start at 0, hence i - 1.
  for (int i = 1; i <= 8; ++i) {
    Hotel1Data[i] = QString::fromUtf8(h1[i - 1]);
    Hotel2Data[i] = QString::fromUtf8(h2[i - 1]);
  }
  VATRooms = 13;
  VATFood = 24;
  OvernightTax1 = M("1.50");
  OvernightTax2 = M("0.50");
  LogoPicture = QImage(400, 300, QImage::Format_RGB32);
  LogoPicture.fill(QColor(30, 90, 160));
  SignPicture = QImage(300, 150, QImage::Format_RGB32);
  SignPicture.fill(QColor(20, 20, 20));
}

void DocumentTest::TearDown() {
  NumberFormatSettings = savedFormats_;
  FreeDocumentPictures();
}

QStringList TextsFrom(const TPrintLayout& layout, int page, const QString& from, int count) {
  const QStringList all = layout.texts(page);
  // The match is on the whole text, so "Ημέρες" does not stop at "Ημέρες x Δωμάτια". A missing
  // text gives an empty list, which fails the comparison instead of crashing the test.
  const qsizetype at = all.indexOf(from);
  return at < 0 ? QStringList{} : all.mid(at, count);
}
