#include "platform/xls/XlsWriter.h"

#include "platform/core/Dates.h"
#include "platform/xls/BiffRecords.h"
#include "platform/xls/CompoundFile.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

constexpr int kMaxRecordData = 8224;
constexpr quint16 kAutomaticColour = 0x7FFF;
constexpr int kFirstPaletteIndex = 8;
constexpr int kPaletteSize = 56;
constexpr int kFirstCustomFormat = 164;
constexpr int kStyleXfCount = 15;  // cell styles start at 15, as Excel expects
const QString kShortDateFormat = "dd/mm/yy";

// Excel's built-in palette, entries 8 to 63.
constexpr quint32 kDefaultPalette[kPaletteSize] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

// Built-in number formats that need no FORMAT record.
int BuiltInFormat(const QString& code) {
  if (code.isEmpty() || code == "General") return 0;
  if (code == "0") return 1;
  if (code == "0.00") return 2;
  if (code == "#,##0") return 3;
  if (code == "#,##0.00") return 4;
  return -1;
}

// Little-endian bytes appended to a buffer that doubles when full. A record is written in place
// and its length patched when its body is done, so a workbook's thousands of cells are never
// built apart and copied in one by one.
class Bytes {
public:
  void Reserve(qsizetype n) {
    if (n > buf_.size()) buf_.resize(n);
  }
  qsizetype size() const { return size_; }
  char* at(qsizetype i) { return buf_.data() + i; }
  void raw(const char* p, qsizetype n) {
    if (n > 0) std::memcpy(Grow(n), p, size_t(n));
  }
  void bytes(const QByteArray& a) { raw(a.constData(), a.size()); }
  void u8(int v) { *Grow(1) = char(quint8(v)); }
  void u16(int v) { qToLittleEndian(quint16(v), Grow(2)); }
  void u32(quint32 v) { qToLittleEndian(v, Grow(4)); }
  void f64(double v) { qToLittleEndian(v, Grow(8)); }
  // n characters of s from pos, as UTF-16.
  void utf16(const QString& s, qsizetype pos, qsizetype n) {
    if (n > 0) qToLittleEndian<quint16>(s.utf16() + pos, n, Grow(2 * n));
  }
  void utf16(const QString& s) { utf16(s, 0, s.size()); }
  // A string with a 1-byte length, always stored as UTF-16.
  void shortString(const QString& s) {
    u8(int(s.size()));
    u8(1);
    utf16(s);
  }
  void longString(const QString& s) {
    u16(int(s.size()));
    u8(1);
    utf16(s);
  }
  // The bytes written; the writer is empty afterwards.
  QByteArray Take() {
    buf_.truncate(size_);
    size_ = 0;
    return std::exchange(buf_, QByteArray());
  }

private:
  char* Grow(qsizetype n) {
    if (size_ + n > buf_.size()) buf_.resize(std::max({qsizetype(64), size_ + n, 2 * buf_.size()}));
    char* p = buf_.data() + size_;
    size_ += n;
    return p;
  }
  QByteArray buf_;
  qsizetype size_ = 0;
};

// Starts a record whose length is not known yet; returns where its body begins.
qsizetype BeginRecord(Bytes& out, quint16 type) {
  out.u16(type);
  out.u16(0);
  return out.size();
}

void EndRecord(Bytes& out, qsizetype body) { qToLittleEndian(quint16(out.size() - body), out.at(body - 2)); }

void Record(Bytes& out, quint16 type, const QByteArray& body) {
  out.u16(type);
  out.u16(int(body.size()));
  out.bytes(body);
}

// The tokens of SUM over one column's rows.
void SumTokens(Bytes& f, int firstRow, int lastRow, int col) {
  f.u16(firstRow), f.u16(lastRow);
  f.u16(0xC000 | col), f.u16(0xC000 | col);
  f.u8(0x42), f.u8(1), f.u16(4);  // SUM of one argument
}

QByteArray Bof(int kind) {
  Bytes b;
  b.u16(0x0600);  // BIFF8
  b.u16(kind);    // 0x0005 workbook globals, 0x0010 worksheet
  b.u16(0x0DBB);  // build
  b.u16(0x07CC);  // year
  b.u32(0);
  b.u32(0x06);  // lowest version that can read it
  return b.Take();
}

quint32 Rgb(const QColor& c) { return quint32(c.red()) << 16 | quint32(c.green()) << 8 | c.blue(); }

// The palette of the workbook: Excel's own, with the colours the cells need put in place of
// entries they do not use. A cell stores a palette index, not a colour.
class Palette {
public:
  Palette() { std::copy(std::begin(kDefaultPalette), std::end(kDefaultPalette), colours_); }

  void Reserve(const QColor& c) {
    if (!c.isValid() || IndexOf(Rgb(c)) >= 0) return;
    used_.append(Rgb(c));
  }
  // Places the reserved colours: each not in the default palette takes an entry from the end
  // that no reserved colour matches. Past 56 colours a cell gets the nearest entry.
  void Place() {
    QVector<quint32> missing;
    QVector<bool> taken(kPaletteSize, false);
    for (quint32 rgb : used_) {
      const int i = DefaultIndex(rgb);
      if (i >= 0) taken[i] = true;
      else if (!missing.contains(rgb)) missing.append(rgb);
    }
    int slot = kPaletteSize - 1;
    for (quint32 rgb : missing) {
      while (slot >= 0 && taken[slot]) --slot;
      if (slot < 0) break;
      colours_[slot] = rgb;
      taken[slot] = true;
      changed_ = true;
    }
  }
  int Index(const QColor& c) const {
    const quint32 rgb = Rgb(c);
    const int i = IndexOf(rgb);
    if (i >= 0) return i + kFirstPaletteIndex;
    int best = 0;
    long bestDistance = -1;
    for (int k = 0; k < kPaletteSize; ++k) {
      const long dr = long(colours_[k] >> 16 & 0xFF) - c.red();
      const long dg = long(colours_[k] >> 8 & 0xFF) - c.green();
      const long db = long(colours_[k] & 0xFF) - c.blue();
      const long d = dr * dr + dg * dg + db * db;
      if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = k;
    }
    return best + kFirstPaletteIndex;
  }
  bool Changed() const { return changed_; }
  QByteArray RecordBody() const {
    Bytes b;
    b.u16(kPaletteSize);
    for (quint32 rgb : colours_) {
      b.u8(int(rgb >> 16 & 0xFF));
      b.u8(int(rgb >> 8 & 0xFF));
      b.u8(int(rgb & 0xFF));
      b.u8(0);
    }
    return b.Take();
  }

private:
  int IndexOf(quint32 rgb) const {
    for (int k = 0; k < kPaletteSize; ++k)
      if (colours_[k] == rgb) return k;
    return -1;
  }
  static int DefaultIndex(quint32 rgb) {
    for (int k = 0; k < kPaletteSize; ++k)
      if (kDefaultPalette[k] == rgb) return k;
    return -1;
  }
  quint32 colours_[kPaletteSize];
  QVector<quint32> used_;
  bool changed_ = false;
};

struct FontKey {
  bool bold;
  quint16 colour;
  bool operator==(const FontKey&) const = default;
};

QByteArray FontBody(const QString& name, int points, bool bold, quint16 colour) {
  Bytes b;
  b.u16(points * 20);
  b.u16(bold ? 0x0001 : 0);  // the old bold flag, which some readers still take
  b.u16(colour);
  b.u16(bold ? 700 : 400);
  b.u16(0);  // no super- or subscript
  b.u8(0);   // not underlined
  b.u8(0);   // family
  b.u8(0);   // character set: the strings are Unicode
  b.u8(0);
  b.shortString(name);
  return b.Take();
}

QByteArray XfBody(int font, int format, bool styleXf, TXlsAlign align, int fill) {
  Bytes b;
  b.u16(font);
  b.u16(format);
  b.u16(styleXf ? 0xFFF5 : 0x0001);  // locked; style records have no parent
  int h = 0;
  switch (align) {
    case TXlsAlign::General: h = 0; break;
    case TXlsAlign::Left: h = 1; break;
    case TXlsAlign::Centre: h = 2; break;
    case TXlsAlign::Right: h = 3; break;
  }
  b.u8(0x20 | h);                       // vertically at the bottom
  b.u8(0);                              // no rotation
  b.u8(0);                              // no indent
  b.u8(styleXf ? 0 : 0xF8);             // this cell's own font, alignment, borders, fill, protection
  b.u32(0);                             // no borders
  b.u32(fill >= 0 ? 0x04000000u : 0u);  // solid pattern when filled
  const int fore = fill >= 0 ? fill : 0x40;
  b.u16(fore | 0x41 << 7);
  return b.Take();
}

// The shared string table, split into CONTINUE records where it grows past a record's size.
// A string's characters may run on into the next record, which then starts with the string's
// option byte again; its header never splits.
struct SharedStrings {
  QVector<QString> list;
  QHash<QString, int> index;
  int totalUses = 0;

  int Add(const QString& s) {
    ++totalUses;
    auto it = index.constFind(s);
    if (it != index.constEnd()) return *it;
    index.insert(s, int(list.size()));
    list.append(s);
    return int(list.size()) - 1;
  }

  // Appends SST, its CONTINUEs and EXTSST to the globals, which begin the workbook stream, so
  // that offsets in `out` are offsets in the stream.
  void Write(Bytes& out) const {
    qsizetype body = BeginRecord(out, rtSst);
    bool first = true;  // still in the SST record itself, after its 8-byte counts
    out.u32(quint32(totalUses));
    out.u32(quint32(list.size()));
    // (stream offset of the string, its offset within its record's body) per bucket
    struct Bucket {
      quint32 streamOffset;
      int offset;
    };
    QVector<Bucket> buckets;
    // Excel keeps the index at 128 entries at most: the more strings, the more to a bucket.
    const int kPerBucket = std::max<int>(8, int((list.size() + 127) / 128));
    buckets.reserve(list.size() / kPerBucket + 1);
    auto startContinue = [&] {
      EndRecord(out, body);
      body = BeginRecord(out, rtContinue);
      first = false;
    };
    for (int i = 0; i < list.size(); ++i) {
      const QString& s = list[i];
      // A string that does not fit in what is left of the record starts in a new one: a
      // string of up to 4110 characters is then never split and one of up to 8221 only once
      // (FreeXL loses its way in a string split twice).
      const int whole = 3 + 2 * int(s.size());
      const int used = int(out.size() - body);
      const int left = kMaxRecordData - used;
      const bool fresh = used == (first ? 8 : 0);
      if (whole > left && !fresh) startContinue();
      if (i % kPerBucket == 0) buckets.append({quint32(out.size()), int(out.size() - body)});
      out.u16(int(s.size()));
      out.u8(1);
      int pos = 0;
      while (pos < s.size()) {
        int room = (kMaxRecordData - int(out.size() - body)) / 2;
        if (room == 0) {
          startContinue();
          out.u8(1);  // the run-on characters are UTF-16 too
          room = (kMaxRecordData - 1) / 2;
        }
        const int n = std::min<int>(room, int(s.size()) - pos);
        out.utf16(s, pos, n);
        pos += n;
      }
    }
    EndRecord(out, body);

    body = BeginRecord(out, rtExtSst);
    out.u16(kPerBucket);
    for (const Bucket& b : buckets) {
      out.u32(b.streamOffset);
      out.u16(b.offset + 4);  // from the record's header
      out.u16(0);
    }
    EndRecord(out, body);
  }
};

}  // namespace

// ---- sheet ----

bool TXlsSheet::Put(int row, int col, Cell cell) {
  if (row < 0 || row >= MaxRows || col < 0 || col >= MaxColumns) {
    if (error_.isEmpty())
      error_ = QString("Το φύλλο \"%1\" χωράει %2 γραμμές και %3 στήλες· το κελί %4:%5 είναι έξω από αυτό.")
                   .arg(name_)
                   .arg(MaxRows)
                   .arg(MaxColumns)
                   .arg(row + 1)
                   .arg(col + 1);
    return false;
  }
  rows_[row][col] = std::move(cell);
  return true;
}

void TXlsSheet::SetColumnWidth(int col, double characters) {
  if (col < 0 || col >= MaxColumns) return;
  widths_[col] = std::clamp(characters, 0.0, 255.0);
}

void TXlsSheet::WriteText(int row, int col, const QString& text, const TXlsStyle& style) {
  Put(row, col, {book_->StyleIndex(style), text.left(MaxTextLength)});
}

void TXlsSheet::WriteNumber(int row, int col, double value, const TXlsStyle& style) {
  Put(row, col, {book_->StyleIndex(style), value});
}

void TXlsSheet::WriteDate(int row, int col, const QDate& date, const TXlsStyle& style) {
  TXlsStyle s = style;
  if (s.numberFormat.isEmpty()) s.numberFormat = kShortDateFormat;
  if (!date.isValid() || IsDayZero(date)) Put(row, col, {book_->StyleIndex(s), Blank{}});
  else Put(row, col, {book_->StyleIndex(s), double(DateToXlsSerial(date))});
}

void TXlsSheet::WriteSum(int row, int col, int firstRow, int lastRow, const TXlsStyle& style, int sumCol) {
  if (sumCol < 0) sumCol = col;
  if (firstRow > lastRow) std::swap(firstRow, lastRow);
  firstRow = std::clamp(firstRow, 0, MaxRows - 1);
  lastRow = std::clamp(lastRow, 0, MaxRows - 1);
  Put(row, col, {book_->StyleIndex(style), Sum{firstRow, lastRow, sumCol}});
}

TXlsFormula& TXlsFormula::Sum(int firstRow, int lastRow, int col, const QString& sheet) {
  if (firstRow > lastRow) std::swap(firstRow, lastRow);
  Token t;
  t.kind = Kind::Sum;
  t.sheet = sheet;
  t.firstRow = std::clamp(firstRow, 0, TXlsSheet::MaxRows - 1);
  t.lastRow = std::clamp(lastRow, 0, TXlsSheet::MaxRows - 1);
  t.col = std::clamp(col, 0, TXlsSheet::MaxColumns - 1);
  tokens.append(t);
  return *this;
}

TXlsFormula& TXlsFormula::Cell(int row, int col) {
  Token t;
  t.kind = Kind::Cell;
  t.firstRow = t.lastRow = std::clamp(row, 0, TXlsSheet::MaxRows - 1);
  t.col = std::clamp(col, 0, TXlsSheet::MaxColumns - 1);
  tokens.append(t);
  return *this;
}

TXlsFormula& TXlsFormula::Number(double value) {
  Token t;
  t.kind = Kind::Number;
  t.value = value;
  tokens.append(t);
  return *this;
}

TXlsFormula& TXlsFormula::Op(Kind kind) {
  Token t;
  t.kind = kind;
  tokens.append(t);
  return *this;
}

void TXlsSheet::WriteFormula(int row, int col, const TXlsFormula& formula, const TXlsStyle& style) {
  Put(row, col, {book_->StyleIndex(style), formula});
}

void TXlsSheet::WriteBlank(int row, int col, const TXlsStyle& style) {
  Put(row, col, {book_->StyleIndex(style), Blank{}});
}

// ---- workbook ----

TXlsWorkbook::TXlsWorkbook() { styles_.append(TXlsStyle{}); }

TXlsSheet& TXlsWorkbook::AddSheet(const QString& name) {
  sheets_.push_back(TXlsSheet(this, name));
  return sheets_.back();
}

void TXlsWorkbook::SetDefaultFont(const QString& name, int points) {
  fontName_ = name;
  fontPoints_ = std::clamp(points, 1, 409);
}

int TXlsWorkbook::StyleIndex(const TXlsStyle& style) {
  const int i = int(styles_.indexOf(style));
  if (i >= 0) return i;
  styles_.append(style);
  return int(styles_.size()) - 1;
}

int TXlsWorkbook::SheetIndex(const QString& name) const {
  for (size_t i = 0; i < sheets_.size(); ++i)
    if (sheets_[i].name_.toCaseFolded() == name.toCaseFolded()) return int(i);
  return -1;
}

double TXlsWorkbook::CellNumber(const TXlsSheet& sheet, int row, int col, int depth) const {
  auto r = sheet.rows_.constFind(row);
  if (r == sheet.rows_.constEnd()) return 0;
  auto c = r->constFind(col);
  if (c == r->constEnd()) return 0;
  if (const double* v = std::get_if<double>(&c->value)) return *v;
  if (depth > 16) return 0;  // a formula that refers to itself ends here
  if (const TXlsSheet::Sum* sum = std::get_if<TXlsSheet::Sum>(&c->value)) {
    double total = 0;
    for (int rr = sum->firstRow; rr <= sum->lastRow; ++rr) total += CellNumber(sheet, rr, sum->col, depth + 1);
    return total;
  }
  if (const TXlsFormula* f = std::get_if<TXlsFormula>(&c->value)) return FormulaNumber(sheet, *f, depth + 1);
  return 0;
}

double TXlsWorkbook::FormulaNumber(const TXlsSheet& sheet, const TXlsFormula& formula, int depth) const {
  QVector<double> stack;
  for (const TXlsFormula::Token& t : formula.tokens) {
    using K = TXlsFormula::Kind;
    switch (t.kind) {
      case K::Sum: {
        const int index = t.sheet.isEmpty() ? -1 : SheetIndex(t.sheet);
        const TXlsSheet& from = index < 0 ? sheet : sheets_[size_t(index)];
        double total = 0;
        // Only the rows that exist: a sum over a whole column costs no more than its cells.
        for (auto rr = from.rows_.lowerBound(t.firstRow); rr != from.rows_.end() && rr.key() <= t.lastRow; ++rr)
          total += CellNumber(from, rr.key(), t.col, depth);
        stack.append(total);
        break;
      }
      case K::Cell: stack.append(CellNumber(sheet, t.firstRow, t.col, depth)); break;
      case K::Number: stack.append(t.value); break;
      default: {
        if (stack.size() < 2) return 0;
        const double b = stack.takeLast(), a = stack.takeLast();
        stack.append(t.kind == K::Plus    ? a + b
                     : t.kind == K::Minus ? a - b
                     : t.kind == K::Times ? a * b
                     : b == 0             ? 0
                                          : a / b);
      }
    }
  }
  return stack.size() == 1 ? stack.front() : 0;
}

QByteArray TXlsWorkbook::ToBytes(QString* error) const {
  auto fail = [&](const QString& message) {
    if (error) *error = message;
    return QByteArray();
  };
  if (sheets_.empty()) return fail("Το βιβλίο εργασίας δεν έχει φύλλα.");
  QVector<QString> seen;
  for (const TXlsSheet& s : sheets_) {
    static const QString kForbidden = ":\\/?*[]";
    const bool bad = s.name_.trimmed().isEmpty() || s.name_.size() > 31 ||
                     std::any_of(s.name_.begin(), s.name_.end(), [](QChar c) { return kForbidden.contains(c); });
    if (bad)
      return fail(
          QString("Το όνομα φύλλου \"%1\" δεν γίνεται δεκτό (έως 31 χαρακτήρες, χωρίς : \\ / ? * [ ]).").arg(s.name_));
    if (seen.contains(s.name_.toCaseFolded())) return fail(QString("Το όνομα φύλλου \"%1\" υπάρχει ήδη.").arg(s.name_));
    seen.append(s.name_.toCaseFolded());
    if (!s.error_.isEmpty()) return fail(s.error_);
  }
  // Formulas: each adds up to one value and names only sheets of this workbook.
  bool anyOtherSheet = false;
  for (const TXlsSheet& s : sheets_)
    for (const auto& row : s.rows_)
      for (const auto& cell : row)
        if (const TXlsFormula* f = std::get_if<TXlsFormula>(&cell.value)) {
          int depth = 0;
          for (const TXlsFormula::Token& t : f->tokens) {
            using K = TXlsFormula::Kind;
            if (t.kind == K::Sum || t.kind == K::Cell || t.kind == K::Number) ++depth;
            else depth = depth < 2 ? -1000 : depth - 1;
            if (t.kind == K::Sum && !t.sheet.isEmpty()) {
              if (SheetIndex(t.sheet) < 0)
                return fail(QString("Ο τύπος του φύλλου \"%1\" αναφέρεται στο φύλλο \"%2\", που δεν υπάρχει.")
                                .arg(s.name_, t.sheet));
              anyOtherSheet = true;
            }
          }
          if (depth != 1) return fail(QString("Ένας τύπος του φύλλου \"%1\" δεν δίνει μία τιμή.").arg(s.name_));
        }

  // Fonts, formats and palette of the styles in use.
  Palette palette;
  for (const TXlsStyle& st : styles_) {
    palette.Reserve(st.fontColor);
    palette.Reserve(st.fill);
  }
  palette.Place();

  QVector<FontKey> fonts{{false, kAutomaticColour}};  // font 0, the default
  QVector<QString> formats;
  QVector<QByteArray> cellXfs;
  for (const TXlsStyle& st : styles_) {
    const FontKey key{st.bold, st.fontColor.isValid() ? quint16(palette.Index(st.fontColor)) : kAutomaticColour};
    int font = int(fonts.indexOf(key));
    if (font < 0) {
      fonts.append(key);
      font = int(fonts.size()) - 1;
    }
    int format = BuiltInFormat(st.numberFormat);
    if (format < 0) {
      int k = int(formats.indexOf(st.numberFormat));
      if (k < 0) {
        formats.append(st.numberFormat);
        k = int(formats.size()) - 1;
      }
      format = kFirstCustomFormat + k;
    }
    // Font index 4 does not exist in BIFF: the fourth font written is number 5.
    const int fontIndex = font < 4 ? font : font + 1;
    cellXfs.append(XfBody(fontIndex, format, false, st.align, st.fill.isValid() ? palette.Index(st.fill) : -1));
  }

  // The strings, and how much room the stream will take, so that it is allocated once.
  SharedStrings sst;
  qsizetype estimate = 8192;
  for (const TXlsSheet& s : sheets_) {
    estimate += 512 + 20 * s.widths_.size() + 20 * s.rows_.size();
    for (const auto& row : s.rows_)
      for (const auto& cell : row) {
        estimate += 24;
        if (const QString* text = std::get_if<QString>(&cell.value)) {
          const qsizetype before = sst.list.size();
          sst.Add(*text);
          if (sst.list.size() != before) estimate += 16 + 2 * text->size();
        } else if (const TXlsFormula* f = std::get_if<TXlsFormula>(&cell.value)) {
          estimate += 16 * f->tokens.size();
        }
      }
  }
  Bytes w;
  w.Reserve(estimate);

  // ---- workbook globals ----
  Record(w, rtBof, Bof(0x0005));
  {
    Bytes b;
    b.u16(1200);  // UTF-16
    Record(w, rtCodepage, b.Take());
  }
  {
    Bytes b;
    b.u16(0x0168), b.u16(0x001E), b.u16(0x3A5C), b.u16(0x23BE);  // position and size
    b.u16(0x0038);                                               // scroll bars and tabs shown
    b.u16(0), b.u16(0), b.u16(1), b.u16(0x0258);
    Record(w, rtWindow1, b.Take());
  }
  {
    Bytes b;
    b.u16(0);  // 1900 date system
    Record(w, rtDateMode, b.Take());
  }
  // Fonts 0-3 are all the default font (Excel reads four before the gap at index 4).
  for (int i = 0; i < 4; ++i) {
    const FontKey& f = i < fonts.size() ? fonts[i] : fonts[0];
    Record(w, rtFont, FontBody(fontName_, fontPoints_, f.bold, f.colour));
  }
  for (int i = 4; i < fonts.size(); ++i)
    Record(w, rtFont, FontBody(fontName_, fontPoints_, fonts[i].bold, fonts[i].colour));
  for (int k = 0; k < formats.size(); ++k) {
    Bytes b;
    b.u16(kFirstCustomFormat + k);
    b.longString(formats[k]);
    Record(w, rtFormat, b.Take());
  }
  for (int i = 0; i < kStyleXfCount; ++i) Record(w, rtXf, XfBody(0, 0, true, TXlsAlign::General, -1));
  for (const QByteArray& xf : cellXfs) Record(w, rtXf, xf);
  {
    Bytes b;
    b.u16(0x8000);  // built-in style of XF 0
    b.u8(0);        // "Normal"
    b.u8(0xFF);
    Record(w, rtStyle, b.Take());
  }
  if (palette.Changed()) Record(w, rtPalette, palette.RecordBody());
  QVector<int> sheetOffsetAt;
  for (const TXlsSheet& s : sheets_) {
    Bytes b;
    b.u32(0);  // the sheet's offset, filled in below
    b.u16(0);  // visible worksheet
    b.shortString(s.name_);
    sheetOffsetAt.append(int(w.size()) + 4);
    Record(w, rtBoundSheet, b.Take());
  }
  if (anyOtherSheet) {
    // References to sheets go through the workbook's own SUPBOOK and one EXTERNSHEET entry per
    // sheet, so that entry i is sheet i.
    Bytes supbook;
    supbook.u16(int(sheets_.size())), supbook.u16(0x0401);
    Record(w, rtSupBook, supbook.Take());
    Bytes xti;
    xti.u16(int(sheets_.size()));
    for (int i = 0; i < int(sheets_.size()); ++i) xti.u16(0), xti.u16(i), xti.u16(i);
    Record(w, rtExternSheet, xti.Take());
  }
  sst.Write(w);
  Record(w, rtEof, {});

  // ---- sheets ----
  for (size_t si = 0; si < sheets_.size(); ++si) {
    const TXlsSheet& s = sheets_[si];
    qToLittleEndian(quint32(w.size()), w.at(sheetOffsetAt[int(si)]));
    Record(w, rtBof, Bof(0x0010));
    for (auto it = s.widths_.begin(); it != s.widths_.end(); ++it) {
      const qsizetype body = BeginRecord(w, rtColInfo);
      w.u16(it.key()), w.u16(it.key());
      w.u16(int(std::lround(it.value() * 256)));
      w.u16(kStyleXfCount), w.u16(0), w.u16(0);
      EndRecord(w, body);
    }
    int firstRow = 0, lastRow = 0, firstCol = 0, lastCol = 0;
    if (!s.rows_.isEmpty()) {
      firstRow = s.rows_.firstKey();
      lastRow = s.rows_.lastKey() + 1;
      firstCol = TXlsSheet::MaxColumns, lastCol = 0;
      for (const auto& row : s.rows_) {
        firstCol = std::min(firstCol, row.firstKey());
        lastCol = std::max(lastCol, row.lastKey() + 1);
      }
    }
    {
      const qsizetype body = BeginRecord(w, rtDimensions);
      w.u32(quint32(firstRow)), w.u32(quint32(lastRow));
      w.u16(firstCol), w.u16(lastCol), w.u16(0);
      EndRecord(w, body);
    }
    for (auto r = s.rows_.begin(); r != s.rows_.end(); ++r) {
      const qsizetype body = BeginRecord(w, rtRow);
      w.u16(r.key()), w.u16(r->firstKey()), w.u16(r->lastKey() + 1);
      w.u16(0x00FF), w.u16(0), w.u16(0), w.u16(0x0100), w.u16(kStyleXfCount);
      EndRecord(w, body);
    }
    for (auto r = s.rows_.begin(); r != s.rows_.end(); ++r) {
      for (auto c = r->begin(); c != r->end(); ++c) {
        const QString* text = std::get_if<QString>(&c->value);
        const double* number = std::get_if<double>(&c->value);
        const TXlsSheet::Sum* sum = std::get_if<TXlsSheet::Sum>(&c->value);
        const TXlsFormula* formula = std::get_if<TXlsFormula>(&c->value);
        const qsizetype body = BeginRecord(w, text             ? rtLabelSst
                                              : number         ? rtNumber
                                              : sum || formula ? rtFormula
                                                               : rtBlank);
        w.u16(r.key()), w.u16(c.key()), w.u16(kStyleXfCount + c->style);
        if (text) {
          w.u32(quint32(sst.index.value(*text)));
        } else if (number) {
          w.f64(*number);
        } else if (sum) {
          double total = 0;
          for (auto rr = s.rows_.lowerBound(sum->firstRow); rr != s.rows_.end() && rr.key() <= sum->lastRow; ++rr) {
            auto cell = rr->constFind(sum->col);
            if (cell != rr->constEnd())
              if (const double* v = std::get_if<double>(&cell->value)) total += *v;
          }
          w.f64(total);
          w.u16(0x0001);  // calculate again on opening
          w.u32(0);
          const qsizetype tokens = w.size();
          w.u16(0);    // the tokens' length, filled in below
          w.u8(0x25);  // area reference, relative rows and columns
          SumTokens(w, sum->firstRow, sum->lastRow, sum->col);
          qToLittleEndian(quint16(w.size() - tokens - 2), w.at(tokens));
        } else if (formula) {
          w.f64(FormulaNumber(s, *formula, 0));
          w.u16(0x0001);  // calculate again on opening
          w.u32(0);
          const qsizetype tokens = w.size();
          w.u16(0);  // the tokens' length, filled in below
          for (const TXlsFormula::Token& t : formula->tokens) {
            using K = TXlsFormula::Kind;
            switch (t.kind) {
              case K::Sum:
                if (t.sheet.isEmpty()) {
                  w.u8(0x25);  // area reference
                } else {
                  w.u8(0x3B);  // area on another sheet: its EXTERNSHEET entry
                  w.u16(SheetIndex(t.sheet));
                }
                SumTokens(w, t.firstRow, t.lastRow, t.col);
                break;
              case K::Cell:
                w.u8(0x44);  // cell reference, value class
                w.u16(t.firstRow), w.u16(0xC000 | t.col);
                break;
              case K::Number:
                if (t.value >= 0 && t.value <= 65535 && t.value == std::floor(t.value))
                  w.u8(0x1E), w.u16(int(t.value));  // a whole number as the short integer token
                else w.u8(0x1F), w.f64(t.value);
                break;
              case K::Plus: w.u8(0x03); break;
              case K::Minus: w.u8(0x04); break;
              case K::Times: w.u8(0x05); break;
              case K::Divided: w.u8(0x06); break;
            }
          }
          qToLittleEndian(quint16(w.size() - tokens - 2), w.at(tokens));
        }
        EndRecord(w, body);
      }
    }
    {
      const qsizetype body = BeginRecord(w, rtWindow2);
      w.u16(si == 0 ? 0x06B6 : 0x00B6);  // grid, headers, zeros; the first sheet selected
      w.u16(0), w.u16(0), w.u32(64), w.u16(0), w.u16(0), w.u32(0);
      EndRecord(w, body);
    }
    Record(w, rtEof, {});
  }
  return CompoundFileWithStream("Workbook", w.Take());
}

bool TXlsWorkbook::Save(const QString& path, QString* error) const {
  const QByteArray bytes = ToBytes(error);
  if (bytes.isEmpty()) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    if (error) *error = QString("Αδύνατη η εγγραφή του αρχείου %1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}
