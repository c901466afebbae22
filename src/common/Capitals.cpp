#include "common/Capitals.h"

namespace {
bool IsGreek(char16_t c) { return (c >= 0x0370 && c <= 0x03FF) || (c >= 0x1F00 && c <= 0x1FFF); }

// Accents that Greek capitals drop: varia, oxia (tonos), psili, dasia, koronis, perispomeni
// and the combined dialytika with tonos.
bool IsGreekAccent(char16_t c) {
  switch (c) {
    case 0x0300:
    case 0x0301:
    case 0x0313:
    case 0x0314:
    case 0x0342:
    case 0x0343:
    case 0x0344: return true;
    default: return false;
  }
}
}  // namespace

QString UpperCaseText(const QString& text) {
  const QString upper = text.toUpper();
  bool greek = false;
  for (QChar c : upper) greek = greek || IsGreek(c.unicode());
  if (!greek) return upper;
  // Decomposed, every accent follows its letter: drop those that follow a Greek letter, keep
  // the rest (the dialytika, and any mark over a Latin letter), and compose again.
  const QString decomposed = upper.normalized(QString::NormalizationForm_D);
  QString kept;
  kept.reserve(decomposed.size());
  bool afterGreek = false;
  for (QChar c : decomposed) {
    const bool mark = c.category() == QChar::Mark_NonSpacing;
    if (!mark) afterGreek = IsGreek(c.unicode());
    if (mark && afterGreek && IsGreekAccent(c.unicode())) continue;
    kept += c;
  }
  return kept.normalized(QString::NormalizationForm_C);
}
