#pragma once
// The offers windows for other subsystems (the new booking window and the costing dialog open
// the tour-operator offers, the plan the offers to guests): the one kept instance of each, shown
// without a modal loop and brought to the front, as the main menu shows it.

class DbConnection;
class QWidget;

// The tour-operator offers; it takes the general lock itself (and closes when that is refused).
void ShowOffersView(QWidget* owner, DbConnection& db);
void ShowGuestsOffers(QWidget* owner, DbConnection& db);
