#include "mail/EMailsCsv.h"

#include "common/Utf8.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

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
        quoted = false;
      }
    } else if (c == u',') {
      fields << field;
      field.clear();
      fieldStart = true;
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
  qsizetype at = text.indexOf(u'\n');  // the header line is skipped
  int lines = 0;
  while (at >= 0 && at + 1 < text.size() && lines < MaxImportEntries) {
    const qsizetype start = at + 1;
    at = text.indexOf(u'\n', start);
    QString line = text.mid(start, at < 0 ? -1 : at - start);
    if (line.endsWith(u'\r')) line.chop(1);
    ++lines;
    const QStringList fields = SplitCsvLine(line);
    // A field counts only when a comma follows it: the name needs three, the address five.
    TEMail e;
    if (fields.size() > 3) e.Name = CutToChars(fields[2], ContactTextChars);
    if (fields.size() > 5) e.Email = fields[4];
    // A line without an address adds no contact; one longer than the column is no address
    // either (cut, it would be a wrong one).
    if (e.Email.trimmed().isEmpty() || CharCount(e.Email) > ContactTextChars) continue;
    entries << e;
  }
  // By address in byte order, lines of one address in file order; of those the last stays.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const TEMail& a, const TEMail& b) { return a.Email.toUtf8() < b.Email.toUtf8(); });
  for (qsizetype i = 0; i < entries.size(); ++i)
    if (i + 1 == entries.size() || entries[i].Email != entries[i + 1].Email) csv.entries << entries[i];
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
  const QByteArray bytes = file.read(MaxImportFileBytes + 1);
  if (file.error() != QFileDevice::NoError) {
    csv.error = MsgImportProblem;
    return csv;
  }
  return ParseEMailsCsv(bytes);
}
