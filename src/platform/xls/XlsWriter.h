#pragma once
// Excel 97-2003 workbooks (.xls, BIFF8 in a compound file) written by the program itself: no
// library on the platform writes this format. It covers what the program's exports need: sheets
// with Unicode names, text, numbers, dates, SUM formulas over a column, bold and coloured fonts,
// solid background colours, horizontal alignment and column widths.
//
//   TXlsWorkbook wb;
//   TXlsSheet& s = wb.AddSheet("ΚΡΑΤΗΣΕΙΣ");
//   s.SetColumnWidth(0, 15);
//   s.WriteText(0, 0, "ΑΡΙΘ. ΚΡΑΤΗΣΗΣ", TXlsStyle().Bold().Fill(QColor(255, 255, 0)));
//   s.WriteNumber(1, 13, 12345.67, TXlsStyle().Format("0.00"));
//   s.WriteDate(1, 6, QDate(2026, 7, 1));
//   s.WriteSum(3, 13, 1, 1);              // =SUM(N2:N2)
//   QString error;
//   if (!wb.Save(path, &error)) ...      // error is a Greek message
//
// Rows and columns count from 0. A cell written twice keeps the last value.

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QMap>
#include <QString>
#include <QVector>

#include "platform/xls/XlsDate.h"

#include <deque>
#include <variant>

enum class TXlsAlign { General, Left, Centre, Right };

// A formula of sums, cells, numbers and the four operators, written in reverse Polish order:
//   TXlsFormula().Sum(1, 7, 7, "INVOICES").Number(15).Times().Number(100).Divided()
// is =SUM(INVOICES!H2:H8)*15/100. A sum names another sheet of the workbook by its name, or its
// own sheet when the name is empty.
struct TXlsFormula {
  enum class Kind { Sum, Cell, Number, Plus, Minus, Times, Divided };
  struct Token {
    Kind kind = Kind::Number;
    QString sheet;
    int firstRow = 0, lastRow = 0, col = 0;
    double value = 0;
    bool operator==(const Token&) const = default;
  };
  QVector<Token> tokens;

  TXlsFormula& Sum(int firstRow, int lastRow, int col, const QString& sheet = {});
  TXlsFormula& Cell(int row, int col);
  TXlsFormula& Number(double value);
  TXlsFormula& Plus() { return Op(Kind::Plus); }
  TXlsFormula& Minus() { return Op(Kind::Minus); }
  TXlsFormula& Times() { return Op(Kind::Times); }
  TXlsFormula& Divided() { return Op(Kind::Divided); }

private:
  TXlsFormula& Op(Kind kind);
};

// How a cell looks. An invalid colour means "automatic" (font) or "no fill" (background).
struct TXlsStyle {
  bool bold = false;
  QColor fontColor;
  QColor fill;
  TXlsAlign align = TXlsAlign::General;
  // Excel's number format code; empty is "General". WriteDate uses the short date format
  // "dd/mm/yy" when this is empty.
  QString numberFormat;

  // Chained setters: TXlsStyle().Bold().Fill(yellow).Align(TXlsAlign::Centre).
  TXlsStyle& Bold(bool on = true) {
    bold = on;
    return *this;
  }
  TXlsStyle& FontColor(const QColor& c) {
    fontColor = c;
    return *this;
  }
  TXlsStyle& Fill(const QColor& c) {
    fill = c;
    return *this;
  }
  TXlsStyle& Align(TXlsAlign a) {
    align = a;
    return *this;
  }
  TXlsStyle& Format(const QString& code) {
    numberFormat = code;
    return *this;
  }

  bool operator==(const TXlsStyle&) const = default;
};

class TXlsSheet {
public:
  // BIFF8's sheet size.
  static constexpr int MaxRows = 65536;
  static constexpr int MaxColumns = 256;
  // The longest text a cell holds; longer text is cut there.
  static constexpr int MaxTextLength = 32767;

  const QString& Name() const { return name_; }

  // Width in characters of the default font's digits.
  void SetColumnWidth(int col, double characters);
  void WriteText(int row, int col, const QString& text, const TXlsStyle& style = {});
  void WriteNumber(int row, int col, double value, const TXlsStyle& style = {});
  // A date as Excel's serial day number with a date format. An invalid date or day zero (the
  // program's "no date") leaves the cell empty, with its style.
  void WriteDate(int row, int col, const QDate& date, const TXlsStyle& style = {});
  // =SUM over rows firstRow..lastRow of column sumCol (the cell's own column when -1). A range
  // given upside down (an empty list: rows 1 to 0) is stored the right way up, as Excel itself
  // turns it. The stored result is the sum of the numbers written in the range, so that readers
  // that do not calculate see the right total.
  void WriteSum(int row, int col, int firstRow, int lastRow, const TXlsStyle& style = {}, int sumCol = -1);
  // A formula; its stored result is worked out from the numbers and formulas written, so that
  // readers that do not calculate see it. A formula that does not add up to one value, or a
  // sheet name that the workbook lacks, is reported by Save.
  void WriteFormula(int row, int col, const TXlsFormula& formula, const TXlsStyle& style = {});
  // An empty cell that only shows its style (a coloured cell without text).
  void WriteBlank(int row, int col, const TXlsStyle& style);

private:
  friend class TXlsWorkbook;
  struct Sum {
    int firstRow, lastRow, col;
  };
  struct Blank {};
  struct Cell {
    int style = 0;
    std::variant<Blank, QString, double, Sum, TXlsFormula> value;
  };
  TXlsSheet(class TXlsWorkbook* book, QString name) : book_(book), name_(std::move(name)) {}
  bool Put(int row, int col, Cell cell);

  TXlsWorkbook* book_;
  QString name_;
  QMap<int, double> widths_;
  // Rows in order, cells of a row in order: the order the file needs.
  QMap<int, QMap<int, Cell>> rows_;
  QString error_;  // the first cell written outside the sheet
};

class TXlsWorkbook {
public:
  TXlsWorkbook();
  TXlsWorkbook(const TXlsWorkbook&) = delete;
  TXlsWorkbook& operator=(const TXlsWorkbook&) = delete;

  // Sheet names hold at most 31 characters, none of : \ / ? * [ ], and differ from each other
  // regardless of case; Save reports a name that breaks this.
  TXlsSheet& AddSheet(const QString& name);
  int SheetCount() const { return int(sheets_.size()); }
  TXlsSheet& Sheet(int index) { return sheets_.at(index); }

  // The font of every cell ("Arial" 10 unless set).
  void SetDefaultFont(const QString& name, int points);

  // The whole file, or an empty array and a Greek message in *error.
  QByteArray ToBytes(QString* error = nullptr) const;
  // Writes the file, replacing an existing one; a file that cannot be written is not left half
  // written. False with a Greek message in *error.
  bool Save(const QString& path, QString* error = nullptr) const;

private:
  friend class TXlsSheet;
  int StyleIndex(const TXlsStyle& style);
  int SheetIndex(const QString& name) const;
  // The number a cell holds or works out to (0 for text and empty cells).
  double CellNumber(const TXlsSheet& sheet, int row, int col, int depth) const;
  double FormulaNumber(const TXlsSheet& sheet, const TXlsFormula& formula, int depth) const;

  std::deque<TXlsSheet> sheets_;  // a deque: references from AddSheet stay valid
  QString fontName_ = "Arial";
  int fontPoints_ = 10;
  QVector<TXlsStyle> styles_;  // index 0: the default style
};
