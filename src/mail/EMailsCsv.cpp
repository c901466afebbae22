/*
 * Turns the bytes of a CSV file into a sorted list of addresses, with counts of the lines left
 * out. ReadEMailsCsv checks the file and hands its bytes to ParseEMailsCsv, which refuses unfit
 * input as a whole, then splits each line with SplitCsvLine and tests the address with
 * IsEmailAddress. A refusal sets error and leaves entries empty, so an empty list alone does not
 * tell a refused file from one without addresses.
 */
#include "mail/EMailsCsv.h"

#include "common/Utf8.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

// Goes through the line once with two flags. The line a,"b,c","d""e" gives three fields: a, then
// b,c and then d"e.
QStringList SplitCsvLine(const QString& line) {
  QStringList fields;
  QString field;
  bool quoted = false;     // inside a field's double quotes
  bool fieldStart = true;  // nothing of the field read yet
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    if (quoted) {
      if (c != u'"') {
        field += c;
      } else if (i + 1 < line.size() && line.at(i + 1) == u'"') {
        field += c;
        ++i;
      } else {
        // Text between the closing quote and the next comma is added as it stands: "ab"c gives
        // abc.
        quoted = false;
      }
    } else if (c == u',') {
      fields << field;
      field.clear();
      fieldStart = true;
      // Passes over the reset of fieldStart below, so a quote right after the comma still opens a
      // quoted field.
      continue;
    } else if (c == u'"' && fieldStart) {
      quoted = true;
    } else {
      field += c;
    }
    fieldStart = false;
  }
  fields << field;
  return fields;
}

bool IsEmailAddress(const QString& text) {
  const QString address = text.trimmed();
  const qsizetype at = address.indexOf(u'@');
  if (at <= 0 || at != address.lastIndexOf(u'@')) return false;
  const QString local = address.left(at), domain = address.mid(at + 1);
  // The local part: printable characters of an address, or letters of any script.
  static const QString specials = QStringLiteral("!#$%&'*+-/=?^_`{|}~.");
  if (local.startsWith(u'.') || local.endsWith(u'.') || local.contains(QStringLiteral("..")) ||
      local.toUtf8().size() > 64)
    return false;
  for (const QChar c : local)
    if (!(c.isLetterOrNumber() || specials.contains(c) || (c.unicode() > 127 && c.isPrint() && !c.isSpace())))
      return false;
  if (domain.isEmpty()) return false;
  for (const QString& label : domain.split(u'.')) {
    if (label.isEmpty() || label.size() > 63 || label.startsWith(u'-') || label.endsWith(u'-')) return false;
    for (const QChar c : label)
      if (!c.isLetterOrNumber() && c != u'-') return false;
  }
  return true;
}

namespace {

QString Refused(const QString& why) { return MsgImportProblem + u'\n' + why; }

QString TooLarge() {
  return Refused(QStringLiteral("Το αρχείο είναι πολύ μεγάλο για κατάλογο διευθύνσεων (πάνω από %1 MB).")
                     .arg(MaxImportFileBytes / (1024 * 1024)));
}

}  // namespace

TEMailsCsv ParseEMailsCsv(const QByteArray& bytes) {
  TEMailsCsv csv;
  if (bytes.size() > MaxImportFileBytes) {
    csv.error = TooLarge();
    return csv;
  }
  if (bytes.contains('\0')) {
    csv.error = Refused(QStringLiteral("Το αρχείο δεν είναι αρχείο κειμένου CSV."));
    return csv;
  }
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(bytes);
  if (utf8.hasError()) {
    csv.error =
        Refused(QStringLiteral("Το αρχείο δεν είναι γραμμένο σε UTF-8. Αποθηκεύστε το ως CSV με "
                               "κωδικοποίηση UTF-8 και δοκιμάστε ξανά."));
    return csv;
  }
  QVector<TEMail> entries;
  // In a file without a line break at is -1, so the loop is passed over and the result is empty
  // without an error.
  qsizetype at = text.indexOf(u'\n');  // the header line is skipped
  int lines = 0;
  while (at >= 0 && at + 1 < text.size()) {
    const qsizetype start = at + 1;
    // Moves on before any of the continue statements below, so a skipped line cannot hold up the
    // loop; -1 on the last line ends it.
    at = text.indexOf(u'\n', start);
    QString line = text.mid(start, at < 0 ? -1 : at - start);
    if (line.endsWith(u'\r')) line.chop(1);
    if (line.trimmed().isEmpty()) continue;
    if (lines == MaxImportEntries) {
      ++csv.beyondLimit;
      continue;
    }
    ++lines;
    const QStringList fields = SplitCsvLine(line);
    TEMail e;
    if (fields.size() > 2) e.Name = CutToChars(fields[2], ContactTextChars);
    if (fields.size() > 4) e.Email = fields[4];
    // A line without an address adds no contact; nor does one whose address is none, or is
    // longer than the column (cut, it would be a wrong one).
    if (e.Email.trimmed().isEmpty()) {
      ++csv.withoutAddress;
      continue;
    }
    if (CharCount(e.Email) > ContactTextChars || !IsEmailAddress(e.Email)) {
      // The count before the increment is compared, so only the first such address is kept.
      if (csv.notAnAddress++ == 0) csv.firstNotAnAddress = CutToChars(e.Email.trimmed(), 80);
      continue;
    }
    entries << e;
  }
  // By address in byte order, lines of one address in file order; of those the last stays.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const TEMail& a, const TEMail& b) { return a.Email.toUtf8() < b.Email.toUtf8(); });
  // Equal addresses are now neighbours: for a, a, b the first a counts as repeated, while the
  // second a and b stay.
  for (qsizetype i = 0; i < entries.size(); ++i) {
    if (i + 1 == entries.size() || entries[i].Email != entries[i + 1].Email) csv.entries << entries[i];
    else ++csv.repeated;
  }
  return csv;
}

TEMailsCsv ReadEMailsCsv(const QString& fileName) {
  QFile file(fileName);
  TEMailsCsv csv;
  if (!file.open(QIODevice::ReadOnly)) {
    csv.error = MsgImportProblem;
    return csv;
  }
  if (file.size() > MaxImportFileBytes) {
    csv.error = TooLarge();
    return csv;
  }
  // One byte beyond the limit is asked for, so a file that grew after the size check still reaches
  // ParseEMailsCsv as too large and is refused.
  const QByteArray bytes = file.read(MaxImportFileBytes + 1);
  if (file.error() != QFileDevice::NoError) {
    csv.error = MsgImportProblem;
    return csv;
  }
  return ParseEMailsCsv(bytes);
}
