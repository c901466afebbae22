/*
 * Turns an export's naming settings into a path, then runs the caller's write on it and reports
 * the outcome. SaveExport gets the path from ExportFileName first; an empty one ends the export
 * before anything is written or called back.
 */
#include "common/ExportFile.h"

#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"

#include <QDir>

namespace {
const QString Extension = QStringLiteral(".xls");

QString WithExtension(const QString& name) {
  // "plan.XLS" stays as it is; "plan" becomes "plan.xls".
  return name.endsWith(Extension, Qt::CaseInsensitive) ? name : name + Extension;
}

QString FileNameSafe(QString name) {
  for (QChar c : QStringLiteral("/\\:*?\"<>|")) name.replace(c, QLatin1Char('_'));
  return name;
}
}  // namespace

QString ExportFileName(const TExportFile& file) {
  const QString name = FileNameSafe(file.name);
  if (!file.folder.isEmpty()) return QDir(file.folder).filePath(name + Extension);
  // A proposal may be a path, so it skips FileNameSafe, which would turn its separators into "_".
  const QString chosen = Dialogs().saveFileName(QStringLiteral("Σώσιμο αρχείου Excel"),
                                                WithExtension(file.proposed.isEmpty() ? name : file.proposed),
                                                QStringLiteral("Excel file (*.xls)"));
  return chosen.isEmpty() ? QString() : WithExtension(chosen);
}

QString SaveExport(const TExportFile& file, const TExportWrite& write, const std::function<void()>& afterWrite) {
  const QString path = ExportFileName(file);
  if (path.isEmpty()) return {};
  BusyCursor busy;
  const bool written = write(path);
  // Ended by hand so the hourglass does not stay up behind the message and the question.
  busy.end();
  if (!written) ShowMessage(MsgExportFailed);
  if (afterWrite) afterWrite();
  if (!written) return {};
  if (!file.openCaption.isEmpty() &&
      Dialogs().question(QStringLiteral("Να ανοίξω το αρχείο ") + path + u';', {TMsgButton::Yes, TMsgButton::No},
                         file.openCaption) == TMsgButton::Yes)
    Dialogs().openLocation(path);
  return path;
}
