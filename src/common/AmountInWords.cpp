/*
 * Turns an amount into Greek words through its formatted text, with no arithmetic on the amount.
 * AmountInWords turns away what the tables cannot spell, formats the rest with two decimals and
 * splits that text at the decimal separator. spellWhole then spells the euro digits one at a time,
 * while the two cent digits are looked up directly in the tens and units tables. Spacing comes
 * from the table words, so the fixed texts put between them must fit that.
 */
#include "common/AmountInWords.h"

#include "common/Utf8.h"

// Each entry is the whole phrase for its digit, so 1 can be a single word where 2 to 9 take a
// second one, and spellWhole needs no special case.
const std::array<QString, 10> ThousandsWords = {QString(),
                                                QStringLiteral("Χίλια "),
                                                QStringLiteral("Δύο χιλιάδες "),
                                                QStringLiteral("Τρείς χιλιάδες "),
                                                QStringLiteral("Τέσσερεις χιλιάδες "),
                                                QStringLiteral("Πέντε χιλιάδες "),
                                                QStringLiteral("Έξι χιλιάδες "),
                                                QStringLiteral("Επτά χιλιάδες "),
                                                QStringLiteral("Οχτώ χιλιάδες "),
                                                QStringLiteral("Ενιά χιλιάδες ")};
const std::array<QString, 10> HundredsWords = {QString(),
                                               QStringLiteral("Εκατό "),
                                               QStringLiteral("Διακόσια "),
                                               QStringLiteral("Τριακόσια "),
                                               QStringLiteral("Τετρακόσια "),
                                               QStringLiteral("Πεντακόσια "),
                                               QStringLiteral("Εξακόσια "),
                                               QStringLiteral("Εφτακόσια "),
                                               QStringLiteral("Οχτακόσια "),
                                               QStringLiteral("Ενιακόσια ")};
const std::array<QString, 10> TensWords = {QString(),
                                           QStringLiteral("Δέκα "),
                                           QStringLiteral("Είκοση "),
                                           QStringLiteral("Τριάντα "),
                                           QStringLiteral("Σαράντα "),
                                           QStringLiteral("Πενήντα "),
                                           QStringLiteral("Εξήντα "),
                                           QStringLiteral("Εβδομήντα "),
                                           QStringLiteral("Ογδόντα "),
                                           QStringLiteral("Ενενήντα ")};
const std::array<QString, 10> UnitsWords = {QString(),
                                            QStringLiteral("Ένα "),
                                            QStringLiteral("Δύο "),
                                            QStringLiteral("Τρία "),
                                            QStringLiteral("Τέσσερα "),
                                            QStringLiteral("Πέντα "),
                                            QStringLiteral("Έξι "),
                                            QStringLiteral("Επτά "),
                                            QStringLiteral("Οχτώ "),
                                            QStringLiteral("Ενιά ")};

namespace {
constexpr int MaxWordsChars = 200;

// Expects at most four characters, all decimal digits: a digit's place is its distance from the
// right end, and there are four place tables. In "1004" the 1 takes the thousands word, both zeros
// are skipped and the 4 takes the units word: "Χίλια Τέσσερα ".
QString spellWhole(const QString& digits) {
  // The place word of each digit, counted from the right: units, tens, hundreds, thousands.
  static const std::array<const std::array<QString, 10>*, 4> places = {&UnitsWords, &TensWords, &HundredsWords,
                                                                       &ThousandsWords};
  QString words;
  const qsizetype n = digits.size();
  for (qsizetype i = 0; i < n; ++i) {
    const int digit = digits[i].digitValue();
    // The leading digit is always spelled; a zero further right has no word.
    if (i > 0 && digit == 0) continue;
    words += (*places[n - 1 - i])[digit];
  }
  return words;
}
}  // namespace

QString AmountInWords(Money amount, const TNumberFormatSettings& fs) {
  // The upper limit is a whole number of euros, so rounding to two decimals cannot lift an
  // accepted amount to 10000, which would need a fifth place.
  if (amount <= Money() || amount > MaxAmountInWords) return QString();
  const QString text = FormatAmount(QStringLiteral("%0.2f"), amount, fs);
  // Split where the settings put the decimal separator: the first comma, else the first point.
  qsizetype sep = text.indexOf(u',');
  if (sep < 0) sep = text.indexOf(u'.');
  const QString whole = text.left(sep);
  const QString cents = text.mid(sep + 1);

  // Below one euro the whole part is "0", whose units entry is empty, so 0.50 starts directly with
  // "Ευρώ".
  QString words = spellWhole(whole) + QStringLiteral("Ευρώ");
  if (cents != QLatin1String("00")) {
    words += QStringLiteral(" και ");
    // Cents of 05 take the units word alone; 56 takes "Πενήντα " and "Έξι "; 50 takes its tens
    // word and the empty units entry.
    if (cents[0] == u'0') words += UnitsWords[cents[1].digitValue()];
    else words += TensWords[cents[0].digitValue()] + UnitsWords[cents[1].digitValue()];
    words += QStringLiteral("Λεπτά");
  }
  return CutToChars(words, MaxWordsChars);
}
