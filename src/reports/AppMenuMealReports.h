#pragma once
// The main-menu entries of the kitchen's reports: the meals report ("Διατροφή") and the board
// revenues ("Έσοδα διατροφής").

class TMenuEntries;

void RegisterMealReportsMenu(TMenuEntries& entries);
