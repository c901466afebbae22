#pragma once
// A new to-do note for other subsystems: "Να κάνω..." opened on a note that is not stored yet
// (date, days before and text filled in), shown modally and freed; OK stores it.

#include <QDate>
#include <QString>

class DbConnection;
class QWidget;

void OpenToDoNew(QWidget* parent, DbConnection& db, const QDate& date, int daysBefore, const QString& text);
