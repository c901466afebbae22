#pragma once
// The one way a spreadsheet export is saved (the bookings list, the plan, the cleaning
// schedule, the lists of issued documents, the former guests' addresses): where the file goes,
// the write, the message when it fails and the offer to open it.

#include <QString>

#include <functional>

// How one export names its file and what it asks after writing it.
struct TExportFile {
  // The workstation's export folder: the file goes there without a dialog, joined with a
  // separator whether the setting ends in one or not ("." is the working folder, never a
  // hidden ".name.xls"). Empty: the save dialog asks.
  QString folder;
  // The file's name without ".xls"; a character no file name takes (from an operator's name)
  // becomes "_".
  QString name;
  // What the save dialog proposes when that is not the name itself: another name or a path.
  // ".xls" is added to the proposal, so the dialog's question before replacing a file sees the
  // name that is written.
  QString proposed;
  // The caption of the question "Να ανοίξω το αρχείο <file>;" after a write; empty: no question.
  QString openCaption;
};

inline const QString MsgExportFailed = QStringLiteral("Αδύνατη η δημιουργία του αρχείου!");

// Writes the file at path, replacing an older one; false when it could not.
using TExportWrite = std::function<bool(const QString& path)>;

// The file an export writes: in the folder, or the one chosen in the save dialog ("Σώσιμο αρχείου
// Excel", "Excel file (*.xls)"), with ".xls" added to a chosen name that does not end in it.
// Empty when the dialog is cancelled.
QString ExportFileName(const TExportFile& file);

// Saves an export: the file name, the write (under the hourglass), "Αδύνατη η δημιουργία του
// αρχείου!" when the write fails, `afterWrite` (what the export has to say whether the write
// succeeded or not), then, for a written file, the question whether to open it, and on Yes the
// file opened with the desktop's application. Returns the file written; empty when the dialog
// was cancelled or the write failed (nothing is offered then: an older file of that name may be
// there).
QString SaveExport(const TExportFile& file, const TExportWrite& write, const std::function<void()>& afterWrite = {});
