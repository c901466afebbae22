#include "platform/ini/IniFile.h"

#include "platform/core/Dates.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <stdexcept>

namespace {
const QByteArray Bom("\xEF\xBB\xBF");

QString LineText(QByteArrayView raw, bool first) {
  if (first && raw.startsWith(Bom)) raw = raw.sliced(Bom.size());
  return QString::fromUtf8(raw);
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
}  // namespace

IniFile::IniFile(const QString& fileName) : fileName_(fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return;
  const QByteArray all = f.readAll();
  qsizetype start = 0;
  while (start < all.size()) {
    qsizetype end = start;
    while (end < all.size() && all[end] != '\n' && all[end] != '\r') ++end;
    Line line{all.mid(start, end - start), {}};
    if (end < all.size()) {
      const qsizetype eolLength = (all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n') ? 2 : 1;
      line.eol = all.mid(end, eolLength);
      end += eolLength;
    }
    lines_.append(std::move(line));
    start = end;
  }
}

const IniFile::Line& IniFile::read(int i) const {
  const Line& line = lines_[i];
  if (line.kind != Kind::Unread) return line;
  line.kind = Kind::Other;
  const QString whole = LineText(line.text, i == 0);
  const QStringView t = QStringView(whole).trimmed();
  line.blank = t.isEmpty();
  if (t.startsWith(u'[')) {
    // A section header; a line that opens one without closing it is junk.
    const qsizetype close = t.indexOf(u']');
    if (close >= 0) {
      line.kind = Kind::Section;
      line.name = t.mid(1, close - 1).trimmed().toString();
    }
    return line;
  }
  // "key=value"; comments and junk have no key.
  if (t.startsWith(u';') || t.startsWith(u'#')) return line;
  const qsizetype eq = t.indexOf(u'=');
  if (eq > 0) {
    line.kind = Kind::Key;
    line.name = t.left(eq).trimmed().toString();
  }
  return line;
}

int IniFile::find(const QString& section, const QString& key) const {
  bool inSection = false;
  for (int i = 0; i < lines_.size(); ++i) {
    const Line& l = read(i);
    if (l.kind == Kind::Section) inSection = SameName(l.name, section);
    else if (inSection && l.kind == Kind::Key && SameName(l.name, key)) return i;
  }
  return -1;
}

bool IniFile::hasKey(const QString& section, const QString& key) const { return find(section, key) >= 0; }

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
  const int i = find(section, key);
  if (i < 0) return def;
  const QString text = LineText(lines_[i].text, i == 0);
  return text.mid(text.indexOf(u'=') + 1).trimmed();
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
  bool ok = false;
  const int v = readString(section, key, QString()).toInt(&ok);
  return ok ? v : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
  const QString v = readString(section, key, QString());
  if (v.isEmpty()) return def;
  return v != QStringLiteral("0");
}

QDate IniFile::readDate(const QString& section, const QString& key, const QDate& def) const {
  const QDate d = StrToDate(readString(section, key, QString()));
  return d.isValid() ? d : def;
}

QString IniFile::dateText(const QDate& d) {
  const QString shortText = DateToStr(d);
  // Two digits would put 1899 (no date) or a far year in the wrong century when read back.
  if (StrToDate(shortText) == d) return shortText;
  return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QByteArray IniFile::defaultEol() const {
  for (const Line& l : lines_)
    if (!l.eol.isEmpty()) return l.eol;
  return QByteArrayLiteral("\r\n");
}

void IniFile::writeString(const QString& section, const QString& key, const QString& typed) {
  // A line break in a value would end its line and let the rest read as keys of their own.
  QString value = typed;
  static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}\\v\\f]+"));
  value.replace(lineBreaks, QStringLiteral(" "));
  const int i = find(section, key);
  if (i >= 0) {
    // Keep the key as it is spelled in the file, and anything before its "=".
    const QByteArray& old = lines_[i].text;
    // The key stays as it was: the line is still the same key's.
    const QByteArray changed = old.left(old.indexOf('=') + 1) + value.toUtf8();
    if (changed != old) {
      lines_[i].text = changed;
      modified_ = true;
    }
    return;
  }
  const QByteArray eol = defaultEol();
  // After the last line with text of the (last) section of that name, so that the blank line
  // that separates it from the next section stays where it is.
  int insertAt = -1;
  bool inSection = false;
  for (int j = 0; j < lines_.size(); ++j) {
    const Line& l = read(j);
    if (l.kind == Kind::Section) {
      inSection = SameName(l.name, section);
      if (inSection) insertAt = j + 1;
      continue;
    }
    if (inSection && !l.blank) insertAt = j + 1;
  }
  if (!lines_.isEmpty() && lines_.last().eol.isEmpty()) lines_.last().eol = eol;
  if (insertAt < 0) {
    lines_.append(Line{'[' + section.toUtf8() + ']', eol});
    insertAt = int(lines_.size());
  }
  lines_.insert(insertAt, Line{key.toUtf8() + '=' + value.toUtf8(), eol});
  modified_ = true;
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
  writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
  writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeDate(const QString& section, const QString& key, const QDate& value) {
  writeString(section, key, dateText(value));
}

QByteArray IniFile::toBytes() const {
  QByteArray out;
  for (const Line& l : lines_) out += l.text + l.eol;
  return out;
}

void IniFile::save() {
  QSaveFile f(fileName_);
  if (!f.open(QIODevice::WriteOnly) || f.write(toBytes()) < 0 || !f.commit())
    throw std::runtime_error(
        QStringLiteral("Πρόβλημα στην αποθήκευση του αρχείου %1: %2").arg(fileName_, f.errorString()).toStdString());
  modified_ = false;
}
