/*
 * Each reader turns a workbook into one TSheetReading per sheet, in the workbook's order, with
 * cells keyed by zero-based row and column. FreeXL is called in the process, while the xlrd
 * readers run an embedded Python script through QProcess and parse the JSON it prints. Numbers
 * from both go through NumberCell, so that equal values become equal strings. Formula texts come
 * from a separate script that walks the file's records itself. The readers share no state, and
 * each call opens the file anew.
 */
#pragma once
// Two independent readings of an .xls file for the tests: FreeXL's C API and python3-xlrd
// (Debian's python3-xlrd, so the system's /usr/bin/python3). Both give the same plain form, so a
// test compares them with each other and with what was written. FreeXL does not read formula
// cells; xlrd gives their stored result.

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <freexl.h>

// A cell as "t:<text>", "n:<number>", "d:<yyyy-MM-dd>" or "" for empty.
using TCellMap = QMap<QPair<int, int>, QString>;

// One sheet's name and its filled cells; a cell that is missing from the map was empty or of a
// kind the reader leaves out.
struct TSheetReading {
  QString name;
  TCellMap cells;
};

// Fifteen significant digits hide the last bits of a double: 0.30000000000000004 gives "n:0.3",
// and the integer 5 and the double 5.0 both give "n:5".
inline QString NumberCell(double v) { return "n:" + QString::number(v, 'g', 15); }

// When the file does not open, the result is empty and error, if given, holds FreeXL's code; on
// success error is left as it was.
inline QVector<TSheetReading> ReadWithFreeXl(const QString& path, QString* error = nullptr) {
  QVector<TSheetReading> out;
  const void* h = nullptr;
  const int rc = freexl_open(path.toUtf8().constData(), &h);
  if (rc != FREEXL_OK) {
    if (error) *error = QString("freexl_open %1").arg(rc);
    // A failed open may still have handed out a handle, which has to be released too.
    if (h) freexl_close(h);
    return out;
  }
  unsigned int count = 0;
  freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count);
  for (unsigned short s = 0; s < count; ++s) {
    TSheetReading sheet;
    const char* name = nullptr;
    freexl_get_worksheet_name(h, s, &name);
    sheet.name = QString::fromUtf8(name);
    // The dimensions and cell values below are those of the active sheet, so the selection must
    // come before them.
    freexl_select_active_worksheet(h, s);
    unsigned int rows = 0;
    unsigned short cols = 0;
    freexl_worksheet_dimensions(h, &rows, &cols);
    for (unsigned int r = 0; r < rows; ++r)
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue v;
        // A cell that cannot be read is passed over without ending the sheet.
        if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK) continue;
        QString cell;
        switch (v.type) {
          case FREEXL_CELL_INT: cell = NumberCell(v.value.int_value); break;
          case FREEXL_CELL_DOUBLE: cell = NumberCell(v.value.double_value); break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT: cell = "t:" + QString::fromUtf8(v.value.text_value); break;
          // FreeXL gives dates as text, and the first ten characters drop a time of day:
          // "2024-03-05 14:30:00" becomes "d:2024-03-05".
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME: cell = "d:" + QString::fromUtf8(v.value.text_value).left(10); break;
          default: break;
        }
        // Kinds not handled above leave the string empty and get no entry. An empty text cell is
        // still kept, as "t:".
        if (!cell.isEmpty()) sheet.cells[{int(r), int(c)}] = cell;
      }
    out.append(sheet);
  }
  freexl_close(h);
  return out;
}

// What xlrd sees, with the formatting it reads: column widths and per cell bold, font colour,
// fill colour and horizontal alignment.
struct TXlrdReading {
  QVector<TSheetReading> sheets;
  QJsonArray raw;  // per sheet: {"widths": {col: chars}, "formats": {"r,c": {...}}}
  // What the script wrote to its standard error when the run failed; sheets and raw are then
  // empty.
  QString error;
};

// Without withFormats the "formats" object of each sheet in raw stays empty, while names and cells
// are read all the same.
inline TXlrdReading ReadWithXlrd(const QString& path, bool withFormats = true) {
  // The script's lines start at column zero because Python reads their indentation. Numbers leave
  // it as ["n", value] so that NumberCell formats them, not Python. Cells of other kinds than
  // text, number and date get no value, but still a "formats" entry when formats are wanted. Only
  // fill pattern 1 reports a fill colour, and widths are divided by 256, so 2560 becomes 10.
  static const char* kScript = R"PY(
import json, sys, xlrd
formats_wanted = sys.argv[2] == '1'
book = xlrd.open_workbook(sys.argv[1], formatting_info=formats_wanted)
out = []
for sh in book.sheets():
    cells, formats = {}, {}
    for r in range(sh.nrows):
        for c in range(sh.ncols):
            cell = sh.cell(r, c)
            t = cell.ctype
            if t == xlrd.XL_CELL_TEXT:
                cells['%d,%d' % (r, c)] = 't:' + cell.value
            elif t == xlrd.XL_CELL_NUMBER:
                cells['%d,%d' % (r, c)] = ['n', cell.value]
            elif t == xlrd.XL_CELL_DATE:
                y, m, d = xlrd.xldate_as_tuple(cell.value, book.datemode)[:3]
                cells['%d,%d' % (r, c)] = 'd:%04d-%02d-%02d' % (y, m, d)
            if not formats_wanted:
                continue
            xf = book.xf_list[cell.xf_index]
            font = book.font_list[xf.font_index]
            fmt = book.format_map[xf.format_key].format_str
            def rgb(i):
                v = book.colour_map.get(i)
                return '' if v is None else '%02X%02X%02X' % v
            fill = rgb(xf.background.pattern_colour_index) if xf.background.fill_pattern == 1 else ''
            formats['%d,%d' % (r, c)] = {'bold': font.bold == 1, 'font': rgb(font.colour_index),
                'fill': fill, 'align': xf.alignment.hor_align, 'format': fmt,
                'fontname': font.name, 'height': font.height}
    widths = {str(c): i.width / 256.0 for c, i in sh.colinfo_map.items()}
    out.append({'name': sh.name, 'cells': cells, 'widths': widths, 'formats': formats})
json.dump(out, sys.stdout)
)PY";
  TXlrdReading reading;
  QProcess p;
  // After -c the path is sys.argv[1] and the flag sys.argv[2].
  p.start("/usr/bin/python3", {"-c", kScript, path, withFormats ? "1" : "0"});
  // A script that cannot start, runs longer than a minute or ends with an error code counts as
  // failed.
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    reading.error = QString::fromUtf8(p.readAllStandardError());
    return reading;
  }
  reading.raw = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
  for (const QJsonValue& sv : reading.raw) {
    const QJsonObject so = sv.toObject();
    TSheetReading sheet;
    sheet.name = so["name"].toString();
    const QJsonObject cells = so["cells"].toObject();
    for (auto it = cells.begin(); it != cells.end(); ++it) {
      // The key "3,2" splits into row 3 and column 2; as numbers they sort row 10 after row 2,
      // which the JSON's text keys do not.
      const QStringList rc = it.key().split(',');
      // An array is the ["n", value] pair; other values arrive in their final form.
      const QString value =
          it.value().isArray() ? NumberCell(it.value().toArray()[1].toDouble()) : it.value().toString();
      sheet.cells[{rc[0].toInt(), rc[1].toInt()}] = value;
    }
    reading.sheets.append(sheet);
  }
  return reading;
}

// The formulas of every sheet as xlrd decompiles them from the file's own tokens, keyed
// "<sheet index>:<row>,<col>" ("SUM(INVOICES!H2:H4)*15/100"), so a test sees what a spreadsheet
// program will calculate, not only the stored result.
inline QMap<QString, QString> ReadFormulasWithXlrd(const QString& path, QString* error = nullptr) {
  static const char* kScript = R"PY(
import json, struct, sys, xlrd
from xlrd import formula as F
book = xlrd.open_workbook(sys.argv[1], on_demand=True)
mem = book.mem
# xlrd leaves out the formula's own cell when it decodes an area on another sheet, which a
# relative reference needs: hand it over.
at = {}
plain_range = F.get_cell_range_addr
def range_with_cell(data, pos, bv, reldelta, browx=None, bcolx=None):
    return plain_range(data, pos, bv, reldelta, at['row'] if browx is None else browx,
                       at['col'] if bcolx is None else bcolx)
F.get_cell_range_addr = range_with_cell
out = {}
for si, pos in enumerate(book._sh_abs_posn):
    off = pos
    while off + 4 <= len(mem):
        code, length = struct.unpack('<HH', mem[off:off + 4])
        data = mem[off + 4:off + 4 + length]
        off += 4 + length
        if code == 0x0006:
            row, col = struct.unpack('<HH', data[0:4])
            cce = struct.unpack('<H', data[20:22])[0]
            at['row'], at['col'] = row, col
            text = F.decompile_formula(book, data[22:22 + cce], cce, F.FMLA_TYPE_CELL, browx=row, bcolx=col)
            out['%d:%d,%d' % (si, row, col)] = text
        if code == 0x000A:
            break
json.dump(out, sys.stdout)
)PY";
  QMap<QString, QString> formulas;
  QProcess p;
  p.start("/usr/bin/python3", {"-c", kScript, path});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    // The map is empty both here and for a file without formulas, so only error tells the two
    // apart.
    if (error) *error = QString::fromUtf8(p.readAllStandardError());
    return formulas;
  }
  const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
  for (auto it = o.begin(); it != o.end(); ++it) formulas.insert(it.key(), it.value().toString());
  return formulas;
}
