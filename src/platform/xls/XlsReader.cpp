#include "platform/xls/XlsReader.h"

#include "platform/core/Dates.h"
#include "platform/xls/XlsDate.h"

#include <QFile>
#include <QFileInfo>

#include <freexl.h>

namespace {
QString OpenError(const QString& path, int code) {
  const QString name = QFileInfo(path).fileName();
  switch (code) {
    case FREEXL_FILE_NOT_FOUND:
      return QString("Το αρχείο \"%1\" δεν βρέθηκε ή δεν ανοίγει.").arg(name);
    case FREEXL_INSUFFICIENT_MEMORY:
      return QString("Δεν υπάρχει αρκετή μνήμη για το αρχείο \"%1\".").arg(name);
    default:
      return QString("Το αρχείο \"%1\" δεν είναι αρχείο Excel 97-2003 (.xls) ή είναι κατεστραμμένο.")
          .arg(name);
  }
}
}  // namespace

TXlsReader::~TXlsReader() { Close(); }

void TXlsReader::Close() {
  if (handle_) freexl_close(handle_);
  handle_ = nullptr;
  sheetCount_ = rows_ = columns_ = 0;
}

bool TXlsReader::Open(const QString& path, QString* error) {
  Close();
  path_ = path;
  auto fail = [&](const QString& message) {
    Close();
    if (error) *error = message;
    return false;
  };
  if (!QFileInfo(path).isFile()) return fail(OpenError(path, FREEXL_FILE_NOT_FOUND));
  const int rc = freexl_open(QFile::encodeName(path).constData(), &handle_);
  if (rc != FREEXL_OK) {
    // FreeXL keeps what it allocated when opening fails part way.
    if (handle_) freexl_close(handle_);
    handle_ = nullptr;
    return fail(OpenError(path, rc));
  }
  unsigned int info = 0;
  if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info != 0 &&
      info != FREEXL_BIFF_PLAIN)
    return fail(QString("Το αρχείο \"%1\" προστατεύεται με κωδικό και δεν διαβάζεται.")
                    .arg(QFileInfo(path).fileName()));
  if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0)
    return fail(OpenError(path, FREEXL_BIFF_WORKBOOK_NOT_FOUND));
  sheetCount_ = int(info);
  return SelectSheet(0, error) || fail(error ? *error : QString());
}

QString TXlsReader::SheetName(int index) const {
  const char* name = nullptr;
  if (!handle_ || index < 0 || index >= sheetCount_ ||
      freexl_get_worksheet_name(handle_, quint16(index), &name) != FREEXL_OK || !name)
    return {};
  return QString::fromUtf8(name);
}

bool TXlsReader::SelectSheet(int index, QString* error) {
  rows_ = columns_ = 0;
  unsigned int rows = 0;
  unsigned short columns = 0;
  if (!handle_ || index < 0 || index >= sheetCount_ ||
      freexl_select_active_worksheet(handle_, quint16(index)) != FREEXL_OK ||
      freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK) {
    if (error)
      *error = QString("Το φύλλο %1 του αρχείου \"%2\" δεν διαβάζεται.")
                   .arg(index + 1)
                   .arg(QFileInfo(path_).fileName());
    return false;
  }
  rows_ = int(rows);
  columns_ = int(columns);
  return true;
}

TXlsCell TXlsReader::Cell(int row, int col) const {
  TXlsCell cell;
  FreeXL_CellValue v;
  if (!handle_ || row < 0 || col < 0 || row >= rows_ || col >= columns_ ||
      freexl_get_cell_value(handle_, unsigned(row), quint16(col), &v) != FREEXL_OK)
    return cell;
  switch (v.type) {
    case FREEXL_CELL_INT:
      cell.type = TXlsCellType::Number;
      cell.number = v.value.int_value;
      break;
    case FREEXL_CELL_DOUBLE:
      cell.type = TXlsCellType::Number;
      cell.number = v.value.double_value;
      break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
      cell.type = TXlsCellType::Text;
      cell.text = QString::fromUtf8(v.value.text_value);
      break;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
      // FreeXL hands a date-formatted number over as ISO text that it made from the serial
      // number; the cell's own display format plays no part.
      cell.date = QDate::fromString(QString::fromLatin1(v.value.text_value).left(10), Qt::ISODate);
      cell.type = cell.date.isValid() ? TXlsCellType::Date : TXlsCellType::Text;
      if (!cell.date.isValid()) cell.text = QString::fromUtf8(v.value.text_value);
      break;
    default:
      break;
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
