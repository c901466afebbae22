#pragma once
// The monthly occupancy: one window kept for the whole run, shown without a modal loop.

class DbConnection;
class QWidget;

void ShowStatOccupancy(QWidget* owner, DbConnection& db);
