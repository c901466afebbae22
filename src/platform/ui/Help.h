#pragma once
// The program's help: HTML pages of the installation in the folder "html" of the working
// folder, opened in the default browser. A window names its page through the property
// "HelpKeyword" ("HTML/plan.html"); F1 anywhere in that window opens it.

#include <QString>

// The page file of a help keyword: the keyword without its prefix "HTML/" under "html/" of the
// working folder.
QString HelpPageFile(const QString& keyword);
// Opens the keyword's page with the default application; a missing page is said in a message.
// Returns whether the page was there.
bool OpenHelpPage(const QString& keyword);
