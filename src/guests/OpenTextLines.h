#pragma once
// The text window of fixed-pitch lines (the guests' names and ages, the kitchen's daily board
// list): shown modally with its caption and width; its printer picture prints the lines under
// title (to PDF when its "PDF" box is ticked).

#include <QString>
#include <QStringList>

class QWidget;

void ShowTextLines(const QString& title, int width, const QString& caption, const QStringList& lines,
                   QWidget* parent = nullptr);
