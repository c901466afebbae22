/*
 * Finds the page of a help keyword by trying an ordered list of folders, then hands the file to
 * the installed dialogs. The lookup returns a path even when no folder holds the page, so
 * OpenHelpPage checks the file again before showing it.
 */
#include "platform/ui/Help.h"

#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {
const QString KeywordPrefix = QStringLiteral("HTML/");
const QString HelpFolder = QStringLiteral("html");
// Where `cmake --install` puts the pages, seen from the folder of the installed program.
const QString InstalledHelpFolder = QStringLiteral("../share/lumarin/html");
}  // namespace

QStringList HelpFolders() {
  // Taken from the working folder at the moment of the call, so a later change of that folder
  // changes the search.
  QStringList folders{QDir::current().absoluteFilePath(HelpFolder)};
  // Before the application object exists the program's folder is unknown.
  if (QCoreApplication::instance())
    folders << QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(InstalledHelpFolder));
  return folders;
}

QString HelpPageFile(const QString& keyword, const QStringList& folders) {
  QString page = keyword;
  // The prefix is matched without regard to case: "html/plan.html" and "HTML/plan.html" both
  // become "plan.html".
  if (page.startsWith(KeywordPrefix, Qt::CaseInsensitive)) page = page.mid(KeywordPrefix.size());
  for (const QString& folder : folders) {
    const QString file = QDir(folder).absoluteFilePath(page);
    if (QFileInfo(file).isFile()) return file;
  }
  // An empty list would make first() invalid, so the working folder's help folder stands in for
  // it.
  return folders.isEmpty() ? QDir::current().absoluteFilePath(HelpFolder + u'/' + page)
                           : QDir(folders.first()).absoluteFilePath(page);
}

bool OpenHelpPage(const QString& keyword) {
  const QString file = HelpPageFile(keyword);
  if (!QFileInfo(file).isFile()) {
    ShowMessage(QStringLiteral("Η σελίδα βοήθειας «%1» δεν βρέθηκε.").arg(QDir::toNativeSeparators(file)));
    return false;
  }
  Dialogs().showHelp(file);
  return true;
}
