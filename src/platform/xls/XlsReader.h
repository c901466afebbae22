#pragma once
// Reading Excel 97-2003 workbooks (.xls: BIFF8 records in a compound file) that other programs
// wrote, so every length, offset, index and count in the file is checked before it is used: a
// damaged or hostile file gives a Greek message, never a crash, a hang or unbounded memory.
// A cell is empty, text, a number or a date: a number whose format is a date format comes as a
// date, converted from Excel's serial day number (never from the text Excel would show for it).
// A formula cell gives its stored result; a logical value is the number 1 or 0 and an error
// value the text Excel shows ("#DIV/0!").

#include "platform/core/Clock.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <memory>

enum class TXlsCellType { Empty, Text, Number, Date };

struct TXlsCell {
  TXlsCellType type = TXlsCellType::Empty;
  QString text;       // Text
  double number = 0;  // Number
  QDate date;         // Date (a time of day in the cell is dropped)
};

class TXlsReader {
public:
  TXlsReader();
  ~TXlsReader();
  TXlsReader(const TXlsReader&) = delete;
  TXlsReader& operator=(const TXlsReader&) = delete;

  // Opens the workbook and selects its first sheet. False with a Greek message in *error for a
  // missing file, a file that is not an .xls workbook or is damaged, or one locked by a password.
  bool Open(const QString& path, QString* error = nullptr);
  // The same for a workbook already in memory; fileName names it in the messages.
  bool OpenData(const QByteArray& data, const QString& fileName, QString* error = nullptr);
  void Close();

  int SheetCount() const { return sheetCount_; }
  QString SheetName(int index) const;
  bool SelectSheet(int index, QString* error = nullptr);
  // The selected sheet's size: rows and columns up to the last one that holds a cell.
  int RowCount() const { return rows_; }
  int ColumnCount() const { return columns_; }
  // An empty cell outside the sheet.
  TXlsCell Cell(int row, int col) const;

private:
  struct TBook;
  std::unique_ptr<TBook> book_;
  QString fileName_;
  int sheetCount_ = 0;
  int rows_ = 0;
  int columns_ = 0;
};

// The date in a cell: a date cell, a serial day number, or text in the short date format
// ("dd/mm/yy" or "dd/mm/yyyy"; a two-digit year by the program's rule around referenceYear).
// Invalid for anything else, an empty cell included.
QDate XlsCellDate(const TXlsCell& cell, int referenceYear = Today().year());
