#pragma once
// The addresses of a CSV file, for the import into an address book.
//
// The file comes from outside (an export of another program), so the reader is bounds-checked
// and refuses, with a Greek message, what is not a text file of addresses: a file larger than
// MaxImportFileBytes, one that holds NUL bytes or is not UTF-8. A refused file gives nothing.
// The first line is the header. Each further line is cut at its commas (a field in double
// quotes may hold commas and doubled quotes); the name is the third field and the address the
// fifth, the last field of a line counting like the others. Lines without an address, and
// lines whose address is not an e-mail address, are skipped and counted; of lines with the same
// address the last one in the file stays.
//
// Qt Core only, so that it can be built alone under the sanitizers (tests/csvfuzz).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// The byte limit of the name and address columns of emails (VARCHAR(255), which counts
// characters: every text within the limit fits).
inline constexpr int ContactTextChars = 255;

// One address of an import.
struct TEMail {
  QString Name;
  QString Email;
  bool Skip = false;  // stands already in the book imported into
};

// At most this many lines after the header are read; the rest of the file is ignored.
inline constexpr int MaxImportEntries = 10000;
inline constexpr qint64 MaxImportFileBytes = 16 * 1024 * 1024;

inline const QString MsgImportProblem = QStringLiteral("Πρόβλημα στην εισαγωγή του αρχείου!");

struct TEMailsCsv {
  QVector<TEMail> entries;  // sorted by address (byte order), one per address
  QString error;            // why the file was refused; empty when read
  // Lines read but not among the entries, by reason (blank lines are not counted).
  int withoutAddress = 0;
  int notAnAddress = 0;       // not an e-mail address, or longer than the column
  QString firstNotAnAddress;  // the first of them, to show
  int repeated = 0;           // an address that a later line of the file gives again
  int beyondLimit = 0;        // lines after the first MaxImportEntries, not read
};

// The fields of one line: the text before each comma outside quotes, and last the text after
// the last comma.
QStringList SplitCsvLine(const QString& line);
// True for an e-mail address: one "@" between a local part (no blanks, no "..", no dot at its
// ends) and a domain of dot-separated labels of letters, digits and inner hyphens. Blanks
// around it do not count.
bool IsEmailAddress(const QString& text);
// Reads the addresses of a CSV file's bytes.
TEMailsCsv ParseEMailsCsv(const QByteArray& bytes);
// Reads the file (its size checked before it is read).
TEMailsCsv ReadEMailsCsv(const QString& fileName);
