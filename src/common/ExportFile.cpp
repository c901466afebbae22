#include "common/ExportFile.h"

#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>

QString ExportFileName(const QString& folder, const QString& baseName, const QString& proposedName) {
  if (!folder.isEmpty()) return QDir(folder).filePath(baseName + QStringLiteral(".xls"));
  QString file = Dialogs().saveFileName(QStringLiteral("Σώσιμο αρχείου Excel"),
                                        proposedName.isEmpty() ? baseName : proposedName,
                                        QStringLiteral("Excel file (*.xls)"));
  if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".xls");
  return file;
}
