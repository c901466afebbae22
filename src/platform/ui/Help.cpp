#include "platform/ui/Help.h"

#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {
const QString KeywordPrefix = QStringLiteral("HTML/");
const QString HelpFolder = QStringLiteral("html");
}  // namespace

QString HelpPageFile(const QString& keyword) {
  QString page = keyword;
  if (page.startsWith(KeywordPrefix, Qt::CaseInsensitive)) page = page.mid(KeywordPrefix.size());
  return QDir::current().absoluteFilePath(HelpFolder + u'/' + page);
}

bool OpenHelpPage(const QString& keyword) {
  const QString file = HelpPageFile(keyword);
  if (!QFileInfo(file).isFile()) {
    ShowMessage(QStringLiteral("Η σελίδα βοήθειας «%1» δεν βρέθηκε.").arg(QDir::toNativeSeparators(file)));
    return false;
  }
  Dialogs().openLocation(QUrl::fromLocalFile(file).toString());
  return true;
}
