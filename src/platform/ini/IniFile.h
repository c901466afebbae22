#pragma once
// An ini file that is edited in place: reading never changes it, and writing a key changes only
// that key's line (or adds it), so every other line (comments, junk, blank lines, their order
// and their line ends, CRLF or LF) stays byte for byte as it was. Section and key names match
// without regard to case; the first matching key wins.
//
// Value formats: booleans "1"/"0" ("0" is false, any other non-empty value true); integers in
// decimal; dates "dd/mm/yy" (a date whose two-digit year would read back as another century is
// written with four digits, as 30/12/1899 is).

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>

class IniFile {
public:
  // Reads the file; a missing file reads as an empty one.
  explicit IniFile(const QString& fileName);

  const QString& fileName() const { return fileName_; }
  bool hasKey(const QString& section, const QString& key) const;

  // The value after "=" with the surrounding blanks removed; def when the key is missing.
  QString readString(const QString& section, const QString& key, const QString& def) const;
  // def when the key is missing or its value is not a whole number.
  int readInteger(const QString& section, const QString& key, int def) const;
  // def when the key is missing or empty.
  bool readBool(const QString& section, const QString& key, bool def) const;
  // def when the key is missing or its value is not a date.
  QDate readDate(const QString& section, const QString& key, const QDate& def) const;

  // Line breaks in the value are written as blanks: a value is always one line.
  void writeString(const QString& section, const QString& key, const QString& value);
  void writeInteger(const QString& section, const QString& key, int value);
  void writeBool(const QString& section, const QString& key, bool value);
  void writeDate(const QString& section, const QString& key, const QDate& value);

  bool modified() const { return modified_; }
  QByteArray toBytes() const;
  // Writes the file (through a temporary file, so a failed write never leaves half a file);
  // throws std::runtime_error when it cannot.
  void save();

  // The text a date is written as.
  static QString dateText(const QDate& d);

private:
  // What a line is, as its text reads: found the first time a look-up comes to the line and
  // kept (a file is looked up once per setting, and a large one would otherwise be read as text
  // again for every key).
  enum class Kind { Unread, Other, Section, Key };
  struct Line {
    QByteArray text;  // without its line end
    QByteArray eol;   // "\r\n", "\n", "\r" or empty for a last line without one
    mutable Kind kind = Kind::Unread;
    mutable QString name;        // the section's or the key's
    mutable bool blank = false;  // blanks only
  };
  // The line at i, its kind known.
  const Line& read(int i) const;
  int find(const QString& section, const QString& key) const;
  QByteArray defaultEol() const;

  QString fileName_;
  QVector<Line> lines_;
  bool modified_ = false;
};
