#pragma once
// The board legend ("Κατηγορίες φαγητού") for other subsystems: shown modally with its top-left
// corner at the given screen position, and freed.

class QPoint;
class QWidget;

void OpenBoardLegend(QWidget* parent, const QPoint& topLeft);
