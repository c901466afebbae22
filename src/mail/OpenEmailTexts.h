#pragma once
// The windows of the stored subjects and message texts, for a window that offers to edit them.

class DbConnection;
class QWidget;

// "Θέματα email" and "Πρότυπα email", shown modally on db (no owner check: the caller decides).
void OpenEmailSubjects(QWidget* owner, DbConnection& db);
void OpenEmailTemplates(QWidget* owner, DbConnection& db);
