/*
 * Turns amounts and plain numbers into text by a pattern or a field spec, and reads typed amounts
 * back into Money. A formatting call parses its spec first, because that says how many decimals to
 * round to; digitsOf then cuts the rounded value into sign, whole and decimal digits, and an apply
 * function adds separators, currency and padding. Reading checks the text character by character
 * before Money::fromString gets it. Separators come from the settings passed in, by default the
 * shared NumberFormatSettings.
 */
#include "common/NumberFormat.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

// Both spec parsers refuse more than this, which keeps the text of any finite double within the
// buffer in digitsOf: 309 whole digits, the point and 18 decimals are 328 characters.
constexpr int MaxDecimals = 18;

// A number cut into what the formats need: its sign and its digits, already rounded.
struct Digits {
  bool negative = false;
  QString whole;         // no leading zeros; "0" for a value below one
  QString frac;          // exactly the requested number of decimals
  bool special = false;  // not a number or infinite: whole holds the word to write
};

Digits digitsOf(Money value, int decimals) {
  static constexpr uint64_t Pow10[] = {1, 10, 100, 1000, 10000};
  const int kept = std::min(decimals, 4);
  // Shown as it is computed and stored: the one rounding of amounts.
  const int64_t u = RoundHalfEven(value, kept).units();
  // Negated as unsigned, since the lowest int64 has no positive counterpart and -u would overflow.
  const uint64_t mag = u < 0 ? uint64_t(0) - uint64_t(u) : uint64_t(u);
  // After rounding, the digits below the kept ones are zero, so this division loses nothing. At 2
  // decimals 1234.5650 rounds to 12345600 units, q is 123456, and it splits into "1234" and "56".
  const uint64_t q = mag / Pow10[4 - kept];
  Digits d;
  d.whole = QString::number(q / Pow10[kept]);
  d.frac = QStringLiteral("%1").arg(q % Pow10[kept], kept, 10, QChar(u'0'));
  // With no decimals the remainder is 0 and arg still writes "0", which would show up as a
  // decimal.
  if (kept == 0) d.frac.clear();
  d.frac += QString(decimals - kept, u'0');
  // -0.004 at two decimals leaves q at 0 and is written "0.00", not "-0.00".
  d.negative = u < 0 && q != 0;
  return d;
}

Digits digitsOf(double value, int decimals) {
  Digits d;
  if (std::isnan(value)) {
    d.special = true;
    d.whole = QStringLiteral("NAN");
    return d;
  }
  if (std::isinf(value)) {
    d.special = true;
    d.whole = value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    return d;
  }
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(value));
  const QString text = QString::fromLatin1(buf);
  const qsizetype dot = text.indexOf(u'.');
  d.whole = dot < 0 ? text : text.left(dot);
  d.frac = dot < 0 ? QString() : text.mid(dot + 1);
  const bool allZero = !text.contains(QRegularExpression(QStringLiteral("[1-9]")));
  d.negative = value < 0 && !allZero;
  return d;
}

// whole digits with the thousands separator every three digits from the right.
QString grouped(const QString& whole, QChar separator) {
  if (separator.isNull()) return whole;
  QString out;
  const qsizetype n = whole.size();
  for (qsizetype i = 0; i < n; ++i) {
    // In "1234567" the separator goes in before i = 1 and i = 4, where 6 and 3 digits remain; i >
    // 0 keeps "123" from starting with one.
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out += whole[i];
  }
  return out;
}

struct Picture {
  int wholeMin = 0;  // '0's before the point
  bool grouping = false;
  int fracMin = 0;  // '0's after the point
  int fracMax = 0;  // '0's and '#'s after the point
};

Picture parsePicture(const QString& pattern) {
  Picture p;
  bool afterPoint = false;
  for (QChar c : pattern) {
    if (c == u'.' && !afterPoint) {
      afterPoint = true;
    } else if (c == u'0') {
      if (afterPoint) {
        // Decimals must be zeros first, then '#'s: once fracMax has run ahead of fracMin, another
        // '0' is refused.
        if (p.fracMax != p.fracMin) throw std::invalid_argument("'0' after '#' in the decimals of a number pattern");
        ++p.fracMin, ++p.fracMax;
      } else {
        ++p.wholeMin;
      }
    } else if (c == u'#') {
      if (afterPoint) ++p.fracMax;
    } else if (c == u',' && !afterPoint) {
      p.grouping = true;
    } else {
      throw std::invalid_argument("unknown number pattern: " + pattern.toStdString());
    }
  }
  if (p.fracMax > MaxDecimals) throw std::invalid_argument("too many decimals in a number pattern");
  return p;
}

QString applyPicture(const Picture& p, Digits d, const TNumberFormatSettings& fs) {
  if (d.special) return d.whole;
  while (d.frac.size() > p.fracMin && d.frac.endsWith(u'0')) d.frac.chop(1);
  // A whole part of 0 counts as no digits, so wholeMin decides: 0.5 is ".50" under "#.00" and
  // "0.50" under "0.00".
  QString whole = d.whole == QLatin1String("0") ? QString() : d.whole;
  if (whole.size() < p.wholeMin) whole = QString(p.wholeMin - whole.size(), u'0') + whole;
  if (p.grouping) whole = grouped(whole, fs.ThousandSeparator);
  QString text = whole;
  if (!d.frac.isEmpty()) text += fs.DecimalSeparator + d.frac;
  // A value that shows no digit at all ("#,##" of 0) is written as nothing, without a sign.
  if (d.negative && !text.isEmpty()) text.prepend(u'-');
  return text;
}

struct Field {
  bool left = false;
  int width = 0;
  int decimals = 2;
  bool money = false;
};

Field parseField(const QString& spec) {
  static const QRegularExpression re(QStringLiteral("^%(-)?(\\d*)(?:\\.(\\d+))?([fm])$"));
  const auto m = re.match(spec);
  if (!m.hasMatch()) throw std::invalid_argument("unknown number format: " + spec.toStdString());
  Field f;
  f.left = m.capturedLength(1) > 0;
  f.width = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
  if (m.capturedLength(3) > 0) f.decimals = m.captured(3).toInt();
  if (f.decimals > MaxDecimals) throw std::invalid_argument("too many decimals in a number format");
  f.money = m.captured(4) == QLatin1String("m");
  return f;
}

QString applyField(const Field& f, const Digits& d, const TNumberFormatSettings& fs) {
  QString text;
  if (d.special) {
    text = d.whole;
  } else {
    text = f.money ? grouped(d.whole, fs.ThousandSeparator) : d.whole;
    if (!d.frac.isEmpty()) text += fs.DecimalSeparator + d.frac;
    if (f.money) {
      switch (fs.CurrencyFormat) {
        case 0: text = fs.CurrencyString + text; break;
        case 1: text = text + fs.CurrencyString; break;
        case 2: text = fs.CurrencyString + u' ' + text; break;
        default: text = text + u' ' + fs.CurrencyString; break;
      }
    }
    // The minus goes on after the currency, so -5 with CurrencyFormat 0 is "-€5.00". The padding
    // comes last, so the width counts sign and symbol too.
    if (d.negative) text.prepend(u'-');
  }
  if (text.size() < f.width) text = f.left ? text.leftJustified(f.width) : text.rightJustified(f.width);
  return text;
}

}  // namespace

TNumberFormatSettings WorkstationNumberFormats() {
  const QLocale locale = QLocale::system();
  TNumberFormatSettings fs;
  const QString point = locale.decimalPoint();
  const QString group = locale.groupSeparator();
  if (point.size() == 1) fs.DecimalSeparator = point[0];
  // A separator of more than one character does not fit a QChar: grouping is then switched off,
  // while the decimal separator above keeps its default.
  fs.ThousandSeparator = group.size() == 1 ? group[0] : QChar();
  const QString symbol = locale.currencySymbol();
  if (!symbol.isEmpty()) {
    fs.CurrencyString = symbol;
    // The placing is read off a formatted 1: "1,00 €" does not start with the symbol and has a
    // blank before it, which gives format 3. trimmed() also takes a no-break space for a blank.
    const QString sample = locale.toCurrencyString(1);
    const bool before = sample.startsWith(symbol);
    const bool spaced = before ? sample.mid(symbol.size(), 1).trimmed().isEmpty()
                               : sample.chopped(symbol.size()).right(1).trimmed().isEmpty();
    fs.CurrencyFormat = before ? (spaced ? 2 : 0) : (spaced ? 3 : 1);
  }
  return fs;
}

// Set during static initialization, so the initializer of a global in another file must not count
// on it. The default arguments read it at each call, so a later change applies to the calls that
// follow.
TNumberFormatSettings NumberFormatSettings = WorkstationNumberFormats();

QString FormatFloat(const QString& pattern, Money value, const TNumberFormatSettings& fs) {
  const Picture p = parsePicture(pattern);
  return applyPicture(p, digitsOf(value, p.fracMax), fs);
}

QString FormatFloat(const QString& pattern, double value, const TNumberFormatSettings& fs) {
  const Picture p = parsePicture(pattern);
  return applyPicture(p, digitsOf(value, p.fracMax), fs);
}

QString FormatAmount(const QString& spec, Money value, const TNumberFormatSettings& fs) {
  const Field f = parseField(spec);
  return applyField(f, digitsOf(value, f.decimals), fs);
}

QString FormatAmount(const QString& spec, double value, const TNumberFormatSettings& fs) {
  const Field f = parseField(spec);
  return applyField(f, digitsOf(value, f.decimals), fs);
}

std::optional<Money> ParseAmount(const QString& text, int maxDecimals, const TNumberFormatSettings& fs) {
  const QString t = text.trimmed();
  int i = t.startsWith(u'-') ? 1 : 0;
  int whole = 0;
  for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) ++whole;
  int decimals = 0;
  bool separator = false;
  if (i < t.size() && t[i] == fs.DecimalSeparator) {
    separator = true;
    for (++i; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) ++decimals;
  }
  // "85," is 85: a separator with nothing after it adds nothing.
  if (i != t.size() || whole + decimals == 0 || decimals > std::min(maxDecimals, 4)) return std::nullopt;
  QString canonical = t;
  if (separator) canonical.replace(t.indexOf(fs.DecimalSeparator), 1, u'.');
  try {
    // At most four decimals get here, so fromString has nothing to round. With a comma as
    // separator, "85,5" is passed on as "85.5".
    return Money::fromString(canonical);
  } catch (const MoneyOverflow&) {
    return std::nullopt;
  }
}
