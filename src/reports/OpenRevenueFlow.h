#pragma once
// The revenue flow graph: one window kept for the whole run, shown without a modal loop.

class DbConnection;
class QWidget;

void ShowRevenueFlow(QWidget* owner, DbConnection& db);
