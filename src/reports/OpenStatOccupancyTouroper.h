#pragma once
// Occupancy per tour operator: one window kept for the whole run, shown without a modal loop.

class DbConnection;
class QWidget;

void ShowStatOccupancyTouroper(QWidget* owner, DbConnection& db);
