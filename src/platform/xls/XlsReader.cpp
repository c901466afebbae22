#include "platform/xls/XlsReader.h"

#include "platform/core/Dates.h"
#include "platform/xls/BiffRecords.h"
#include "platform/xls/CompoundFile.h"
#include "platform/xls/XlsDate.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QVector>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

// Larger files are refused before anything is read: the biggest real workbook the program meets
// is a few MB, and what reading holds in memory grows with the file.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
constexpr int kMaxColumns = 256;
constexpr int kMaxRows = 65536;
constexpr int kDays1904 = 1462;  // serial of 01/01/1904 in the 1900 system

// The workbook's records break a rule of the format; the reason goes into the message.
struct TDamage {
  QString reason;
};
[[noreturn]] void Damaged(const QString& reason) { throw TDamage{reason}; }

// A password-protected (encrypted) workbook.
struct TEncrypted {};
// A workbook of Excel 5.0/95 or older.
struct TOldFormat {};

// A bounds-checked view of bytes.
class TBytes {
public:
  TBytes() = default;
  TBytes(const char* data, int size) : data_(data), size_(size) {}
  int size() const { return size_; }
  const char* data() const { return data_; }
  quint8 u8(int at) const {
    Need(at, 1);
    return quint8(data_[at]);
  }
  quint16 u16(int at) const {
    Need(at, 2);
    return qFromLittleEndian<quint16>(data_ + at);
  }
  quint32 u32(int at) const {
    Need(at, 4);
    return qFromLittleEndian<quint32>(data_ + at);
  }
  double f64(int at) const {
    Need(at, 8);
    return qFromLittleEndian<double>(data_ + at);
  }
  void Need(int at, int n) const {
    if (at < 0 || n < 0 || at > size_ - n) Damaged(QStringLiteral("εγγραφή μικρότερη από τα δεδομένα της"));
  }

private:
  const char* data_ = nullptr;
  int size_ = 0;
};

struct TRecord {
  quint16 type = 0;
  int offset = 0;  // of the header in the stream
  TBytes body;
};

// The records of the workbook stream one after another, from a given offset.
class TRecords {
public:
  TRecords(const QByteArray& stream, int from) : stream_(stream), next_(from) {
    if (from < 0 || from > stream.size()) Damaged(QStringLiteral("φύλλο έξω από το βιβλίο εργασίας"));
  }
  // False at the end of the stream. A record running past the end is damage.
  bool Next(TRecord& r) {
    if (next_ >= stream_.size()) return false;
    if (stream_.size() - next_ < 4) {
      // Writers pad the stream with zeros after the last record.
      if (std::all_of(stream_.constBegin() + next_, stream_.constEnd(), [](char c) { return c == 0; })) return false;
      Damaged(QStringLiteral("κομμένη εγγραφή"));
    }
    r.type = qFromLittleEndian<quint16>(stream_.constData() + next_);
    const int length = qFromLittleEndian<quint16>(stream_.constData() + next_ + 2);
    if (length > stream_.size() - next_ - 4) Damaged(QStringLiteral("κομμένη εγγραφή"));
    r.offset = next_;
    r.body = TBytes(stream_.constData() + next_ + 4, length);
    next_ += 4 + length;
    return true;
  }
  // The bodies of the CONTINUE records that follow at once, taken from the stream.
  QVector<TBytes> Continues() {
    QVector<TBytes> bodies;
    TRecord r;
    for (int at = next_; stream_.size() - at >= 4 && qFromLittleEndian<quint16>(stream_.constData() + at) == rtContinue;
         at = next_) {
      Next(r);
      bodies.append(r.body);
    }
    return bodies;
  }

private:
  const QByteArray& stream_;
  int next_;
};

// A record's body followed by its CONTINUE records as one sequence of bytes. A string's
// characters that go on in the next record start there with a fresh option byte, since the
// next part may be stored with one or two bytes per character; anything else just runs on.
class TPieces {
public:
  explicit TPieces(QVector<TBytes> pieces) : pieces_(std::move(pieces)) {}

  void Skip(qint64 n) {
    while (n > 0) {
      Settle();
      const int take = int(std::min<qint64>(n, pieces_[piece_].size() - at_));
      at_ += take;
      n -= take;
    }
  }
  quint8 u8() {
    Settle();
    return pieces_[piece_].u8(at_++);
  }
  quint16 u16() {
    const quint8 lo = u8();
    return quint16(lo | (u8() << 8));
  }
  quint32 u32() {
    const quint16 lo = u16();
    return quint32(lo) | (quint32(u16()) << 16);
  }

  // `count` characters, one byte each (Latin-1) when `wide` is false, UTF-16 otherwise.
  QString Chars(int count, bool wide) {
    QString s;
    s.reserve(std::min(count, Remaining()));
    while (s.size() < count) {
      if (at_ == pieces_[piece_].size()) {
        if (piece_ + 1 >= pieces_.size()) Damaged(QStringLiteral("κείμενο κομμένο"));
        ++piece_;
        at_ = 0;
        wide = pieces_[piece_].u8(at_++) & 1;
        continue;
      }
      const TBytes& b = pieces_[piece_];
      const int avail = wide ? (b.size() - at_) / 2 : b.size() - at_;
      const int n = std::min<int>(avail, count - int(s.size()));
      if (wide) {
        if (n == 0) Damaged(QStringLiteral("κείμενο κομμένο"));  // half a character left
        for (int i = 0; i < n; ++i) s += QChar(b.u16(at_ + 2 * i));
        at_ += 2 * n;
      } else {
        s += QString::fromLatin1(b.data() + at_, n);
        at_ += n;
      }
    }
    return s;
  }

  // A string as BIFF8 stores it in formats and the shared string table: its length, option
  // byte, run and extension counts when flagged, characters, runs, extension.
  QString String() {
    const int count = u16();
    const quint8 options = u8();
    const int runs = (options & 0x08) ? u16() : 0;
    const quint32 extension = (options & 0x04) ? u32() : 0;
    QString s = Chars(count, options & 0x01);
    Skip(qint64(runs) * 4 + extension);
    return s;
  }

  bool AtEnd() {
    while (piece_ + 1 < pieces_.size() && at_ == pieces_[piece_].size()) ++piece_, at_ = 0;
    return at_ == pieces_[piece_].size();
  }

private:
  // Moves past finished pieces; damage when nothing is left.
  void Settle() {
    while (at_ == pieces_[piece_].size()) {
      if (piece_ + 1 >= pieces_.size()) Damaged(QStringLiteral("δεδομένα κομμένα"));
      ++piece_;
      at_ = 0;
    }
  }
  int Remaining() const {
    int n = 0;
    for (int i = piece_; i < pieces_.size(); ++i) n += pieces_[i].size();
    return n - at_;
  }

  QVector<TBytes> pieces_;
  int piece_ = 0;
  int at_ = 0;
};

TPieces WithContinues(const TRecord& r, TRecords& records) {
  QVector<TBytes> pieces{r.body};
  pieces += records.Continues();
  return TPieces(std::move(pieces));
}

// Whether a number format shows a date: Excel's built-in date formats, or a format code with
// day, month or year once quoted text, escaped characters and [colour]/[$-locale] parts are
// left out. A format of time only (h:mm, mm:ss) is no date: the cell stays a number.
bool IsDateFormatCode(const QString& code) {
  bool day = false, month = false, time = false;
  for (int i = 0; i < code.size(); ++i) {
    const QChar c = code[i].toLower();
    if (c == '"') {
      while (++i < code.size() && code[i] != '"') {}
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;
    } else if (c == '[') {
      const int close = code.indexOf(']', i);
      if (close < 0) break;
      const QString inside = code.mid(i + 1, close - i - 1).toLower();
      if (inside == "h" || inside == "hh" || inside == "m" || inside == "mm" || inside == "s" || inside == "ss")
        time = true;  // elapsed time
      i = close;
    } else if (c == 'd' || c == 'y') {
      day = true;
    } else if (c == 'm') {
      month = true;
    } else if (c == 'h' || c == 's') {
      time = true;
    } else if (c == ';') {
      break;  // the first section decides
    }
  }
  return day || (month && !time);
}

bool IsBuiltInDateFormat(int id) {
  return (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}

// An RK value: a number stored in 30 bits, as an integer or as the high bits of a double,
// perhaps times 100.
double RkValue(quint32 rk) {
  double v;
  if (rk & 0x02) {
    v = double(qint32(rk) >> 2);
  } else {
    const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
    std::memcpy(&v, &bits, sizeof v);
  }
  return (rk & 0x01) ? v / 100 : v;
}

QString ErrorText(quint8 code) {
  switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return QStringLiteral("#ERR!");
  }
}

}  // namespace

// What is read from the workbook: its global records once, the selected sheet's cells.
struct TXlsReader::TBook {
  QByteArray stream;
  struct Sheet {
    QString name;
    quint32 offset;
  };
  QVector<Sheet> sheets;
  QVector<QString> strings;  // the shared string table
  QVector<bool> dateXf;      // per XF: its format shows a date
  bool date1904 = false;

  // The selected sheet's cells, sorted by position; texts are kept aside.
  struct Cell {
    quint32 key;  // row * 256 + column
    TXlsCellType type;
    double number;  // Number, Date (the serial); for Text the index in texts
  };
  std::vector<Cell> cells;
  QVector<QString> texts;

  void ReadGlobals();
  void ReadSheet(int index);
  void AddNumber(int row, int col, int xf, double value);
  void AddText(int row, int col, const QString& text);
  void Add(int row, int col, TXlsCellType type, double number);
};

void TXlsReader::TBook::ReadGlobals() {
  TRecords records(stream, 0);
  TRecord r;
  if (!records.Next(r)) Damaged(QStringLiteral("κενό βιβλίο εργασίας"));
  if (r.type == rtBof2 || r.type == rtBof3 || r.type == rtBof4) throw TOldFormat{};
  if (r.type != rtBof) Damaged(QStringLiteral("λείπει η αρχή του βιβλίου εργασίας"));
  if (r.body.u16(0) != 0x0600) throw TOldFormat{};
  QHash<int, QString> formats;
  QVector<int> xfFormats;
  for (;;) {
    if (!records.Next(r)) Damaged(QStringLiteral("λείπει το τέλος του βιβλίου εργασίας"));
    if (r.type == rtEof) break;
    switch (r.type) {
      case rtFilePass: throw TEncrypted{};
      case rtDateMode: date1904 = r.body.u16(0) == 1; break;
      case rtBoundSheet: {
        TPieces p({r.body});
        const quint32 offset = p.u32();
        p.u8();  // visibility
        const quint8 kind = p.u8();
        const int count = p.u8();
        const QString name = p.Chars(count, p.u8() & 1);
        if (kind == 0) sheets.append({name, offset});  // worksheets; charts and macros skipped
        break;
      }
      case rtFormat: {
        TPieces p({r.body});
        const int id = p.u16();
        formats.insert(id, p.String());
        break;
      }
      case rtXf: xfFormats.append(r.body.u16(2)); break;
      case rtSst: {
        TPieces p = WithContinues(r, records);
        p.u32();  // uses
        const quint32 unique = p.u32();
        // Each string takes three bytes at least: the count claimed reserves no more than that.
        strings.reserve(int(std::min<quint32>(unique, quint32(stream.size() / 3))));
        for (quint32 i = 0; i < unique; ++i) {
          if (p.AtEnd()) break;  // a table shorter than it claims: missing strings are damage when used
          strings.append(p.String());
        }
        break;
      }
      default: break;
    }
  }
  if (sheets.isEmpty()) Damaged(QStringLiteral("δεν έχει φύλλα εργασίας"));
  dateXf.reserve(xfFormats.size());
  for (int id : xfFormats)
    dateXf.append(formats.contains(id) ? IsDateFormatCode(formats.value(id)) : IsBuiltInDateFormat(id));
}

void TXlsReader::TBook::Add(int row, int col, TXlsCellType type, double number) {
  if (row >= kMaxRows || col >= kMaxColumns) Damaged(QStringLiteral("κελί έξω από τα όρια του φύλλου"));
  cells.push_back({quint32(row) * kMaxColumns + quint32(col), type, number});
}

void TXlsReader::TBook::AddNumber(int row, int col, int xf, double value) {
  if (xf < dateXf.size() && dateXf[xf]) {
    const double serial = date1904 ? value + kDays1904 : value;
    if (XlsSerialToDate(serial).isValid()) return Add(row, col, TXlsCellType::Date, serial);
  }
  Add(row, col, TXlsCellType::Number, value);
}

void TXlsReader::TBook::AddText(int row, int col, const QString& text) {
  Add(row, col, TXlsCellType::Text, texts.size());
  texts.append(text);
}

void TXlsReader::TBook::ReadSheet(int index) {
  cells.clear();
  texts.clear();
  const quint32 offset = sheets[index].offset;
  if (offset >= quint32(stream.size())) Damaged(QStringLiteral("φύλλο έξω από το βιβλίο εργασίας"));
  TRecords records(stream, int(offset));
  TRecord r;
  if (!records.Next(r) || r.type != rtBof) Damaged(QStringLiteral("λείπει η αρχή του φύλλου"));
  int depth = 0;  // inside a chart or other part embedded in the sheet
  // A formula whose text result follows in a STRING record.
  int pendingRow = -1, pendingCol = -1;
  for (;;) {
    if (!records.Next(r)) Damaged(QStringLiteral("λείπει το τέλος του φύλλου"));
    if (r.type == rtBof) {
      ++depth;
      continue;
    }
    if (r.type == rtEof) {
      if (depth-- == 0) break;
      continue;
    }
    if (depth > 0) continue;
    const TBytes& b = r.body;
    switch (r.type) {
      case rtLabelSst: {
        const quint32 i = b.u32(6);
        if (i >= quint32(strings.size())) Damaged(QStringLiteral("κείμενο που λείπει από τον πίνακα κειμένων"));
        AddText(b.u16(0), b.u16(2), strings[int(i)]);
        break;
      }
      case rtLabel:
      case rtRString: {
        const int row = b.u16(0), col = b.u16(2);
        TPieces p = WithContinues(r, records);
        p.Skip(6);
        const int count = p.u16();
        AddText(row, col, p.Chars(count, p.u8() & 1));
        break;
      }
      case rtNumber: AddNumber(b.u16(0), b.u16(2), b.u16(4), b.f64(6)); break;
      case rtRk: AddNumber(b.u16(0), b.u16(2), b.u16(4), RkValue(b.u32(6))); break;
      case rtMulRk: {
        const int row = b.u16(0), first = b.u16(2);
        const int count = (b.size() - 6) / 6;
        if (count < 1) Damaged(QStringLiteral("εγγραφή μικρότερη από τα δεδομένα της"));
        for (int i = 0; i < count; ++i) AddNumber(row, first + i, b.u16(4 + 6 * i), RkValue(b.u32(6 + 6 * i)));
        break;
      }
      case rtBoolErr: {
        const int row = b.u16(0), col = b.u16(2);
        if (b.u8(7)) AddText(row, col, ErrorText(b.u8(6)));
        else Add(row, col, TXlsCellType::Number, b.u8(6) ? 1 : 0);
        break;
      }
      case rtFormula: {
        const int row = b.u16(0), col = b.u16(2);
        b.Need(6, 8);
        if (b.u16(12) != 0xFFFF) {
          AddNumber(row, col, b.u16(4), b.f64(6));
          break;
        }
        switch (b.u8(6)) {
          case 0: pendingRow = row, pendingCol = col; continue;  // text in the STRING record
          case 1: Add(row, col, TXlsCellType::Number, b.u8(8) ? 1 : 0); break;
          case 2: AddText(row, col, ErrorText(b.u8(8))); break;
          default: break;  // an empty text: the cell shows nothing
        }
        break;
      }
      case rtString: {
        TPieces p = WithContinues(r, records);
        const QString text = p.String();
        if (pendingRow >= 0) AddText(pendingRow, pendingCol, text);
        break;
      }
      default: continue;  // shared formulas and the like keep a formula's text result pending
    }
    pendingRow = pendingCol = -1;
  }
  // A cell written twice keeps its last value.
  std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.key < b.key; });
  std::vector<Cell> unique;
  unique.reserve(cells.size());
  for (const Cell& c : cells) {
    if (!unique.empty() && unique.back().key == c.key) unique.back() = c;
    else unique.push_back(c);
  }
  cells.swap(unique);
}

namespace {
QString NotAWorkbook(const QString& name, const QString& reason) {
  return QStringLiteral("Το αρχείο \"%1\" δεν είναι αρχείο Excel 97-2003 (.xls) ή είναι κατεστραμμένο (%2).")
      .arg(name, reason);
}
}  // namespace

TXlsReader::TXlsReader() = default;
TXlsReader::~TXlsReader() = default;

void TXlsReader::Close() {
  book_.reset();
  sheetCount_ = rows_ = columns_ = 0;
}

bool TXlsReader::Open(const QString& path, QString* error) {
  Close();
  const QString name = QFileInfo(path).fileName();
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("Το αρχείο \"%1\" δεν βρέθηκε ή δεν ανοίγει.").arg(name);
    return false;
  }
  if (file.size() > kMaxFileBytes) {
    if (error)
      *error =
          QStringLiteral("Το αρχείο \"%1\" είναι πολύ μεγάλο (πάνω από %2 MB) για βιβλίο εργασίας του Excel 97-2003.")
              .arg(name)
              .arg(kMaxFileBytes / (1024 * 1024));
    return false;
  }
  const QByteArray data = file.readAll();
  if (data.size() != file.size()) {
    if (error) *error = QStringLiteral("Το αρχείο \"%1\" δεν διαβάζεται: %2").arg(name, file.errorString());
    return false;
  }
  return OpenData(data, name, error);
}

bool TXlsReader::OpenData(const QByteArray& data, const QString& fileName, QString* error) {
  Close();
  fileName_ = fileName;
  auto fail = [&](const QString& message) {
    Close();
    if (error) *error = message;
    return false;
  };
  if (data.size() > kMaxFileBytes)
    return fail(
        QStringLiteral("Το αρχείο \"%1\" είναι πολύ μεγάλο (πάνω από %2 MB) για βιβλίο εργασίας του Excel 97-2003.")
            .arg(fileName)
            .arg(kMaxFileBytes / (1024 * 1024)));
  auto book = std::make_unique<TBook>();
  QString reason;
  // "Book" is the stream of Excel 5.0/95, whose records the check of the first one turns away.
  if (!ReadCompoundFileStream(data, {QStringLiteral("Workbook"), QStringLiteral("Book")}, &book->stream, &reason))
    return fail(NotAWorkbook(fileName, reason));
  try {
    book->ReadGlobals();
  } catch (const TDamage& d) {
    return fail(NotAWorkbook(fileName, d.reason));
  } catch (const TEncrypted&) {
    return fail(QStringLiteral("Το αρχείο \"%1\" προστατεύεται με κωδικό και δεν διαβάζεται.").arg(fileName));
  } catch (const TOldFormat&) {
    return fail(QStringLiteral("Το αρχείο \"%1\" είναι σε παλαιότερη μορφή του Excel (5.0/95 ή παλαιότερη) και δεν "
                               "διαβάζεται· αποθηκεύστε το ως Excel 97-2003 (.xls).")
                    .arg(fileName));
  } catch (const std::bad_alloc&) {
    return fail(QStringLiteral("Δεν υπάρχει αρκετή μνήμη για το αρχείο \"%1\".").arg(fileName));
  }
  book_ = std::move(book);
  sheetCount_ = int(book_->sheets.size());
  return SelectSheet(0, error) || fail(error ? *error : QString());
}

QString TXlsReader::SheetName(int index) const {
  if (!book_ || index < 0 || index >= sheetCount_) return {};
  return book_->sheets[index].name;
}

bool TXlsReader::SelectSheet(int index, QString* error) {
  rows_ = columns_ = 0;
  QString reason;
  if (book_ && index >= 0 && index < sheetCount_) {
    try {
      book_->ReadSheet(index);
      for (const TBook::Cell& c : book_->cells) {
        rows_ = std::max(rows_, int(c.key / kMaxColumns) + 1);
        columns_ = std::max(columns_, int(c.key % kMaxColumns) + 1);
      }
      return true;
    } catch (const TDamage& d) {
      reason = d.reason;
    } catch (const std::bad_alloc&) {
      reason = QStringLiteral("δεν υπάρχει αρκετή μνήμη");
    }
    book_->cells.clear();
    book_->texts.clear();
  }
  if (error) {
    *error = QStringLiteral("Το φύλλο %1 του αρχείου \"%2\" δεν διαβάζεται").arg(index + 1).arg(fileName_);
    *error += reason.isEmpty() ? QStringLiteral(".") : QStringLiteral(" (%1).").arg(reason);
  }
  return false;
}

TXlsCell TXlsReader::Cell(int row, int col) const {
  TXlsCell cell;
  if (!book_ || row < 0 || col < 0 || row >= rows_ || col >= columns_) return cell;
  const quint32 key = quint32(row) * kMaxColumns + quint32(col);
  const auto& cells = book_->cells;
  const auto it =
      std::lower_bound(cells.begin(), cells.end(), key, [](const TBook::Cell& c, quint32 k) { return c.key < k; });
  if (it == cells.end() || it->key != key) return cell;
  cell.type = it->type;
  switch (it->type) {
    case TXlsCellType::Text: cell.text = book_->texts[int(it->number)]; break;
    case TXlsCellType::Number: cell.number = it->number; break;
    case TXlsCellType::Date: cell.date = XlsSerialToDate(it->number); break;
    case TXlsCellType::Empty: break;
  }
  return cell;
}

QDate XlsCellDate(const TXlsCell& cell, int referenceYear) {
  switch (cell.type) {
    case TXlsCellType::Date: return cell.date;
    case TXlsCellType::Number: return XlsSerialToDate(cell.number);
    case TXlsCellType::Text: return StrToDate(cell.text.trimmed(), referenceYear);
    case TXlsCellType::Empty: break;
  }
  return {};
}
