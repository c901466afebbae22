#pragma once
// The program's help: HTML pages shown in the program's own help window (no browser needed). A
// window names its page through the property "HelpKeyword" ("HTML/plan.html"); F1 anywhere in
// that window shows it.
//
// The pages are looked for in "html" of the working folder first (a hotel's own pages, and the
// run from the source tree, whose working folder links to them), then in the installation's
// share/lumarin/html beside the program's bin folder (`cmake --install` puts them there).

#include <QString>
#include <QStringList>

// The folders searched for help pages, in that order.
QStringList HelpFolders();
// The page file of a help keyword: the keyword without its prefix "HTML/", in the first of the
// folders that holds it; in the first folder when none does (so a message names where the page
// was expected).
QString HelpPageFile(const QString& keyword, const QStringList& folders = HelpFolders());
// Shows the keyword's page in the help window; a missing page is said in a message.
// Returns whether the page was there.
bool OpenHelpPage(const QString& keyword);
