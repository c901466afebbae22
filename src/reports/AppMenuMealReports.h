#pragma once
// The main-menu entries of the kitchen's reports: the meals report ("Διατροφή").

class TMenuEntries;

void RegisterMealReportsMenu(TMenuEntries& entries);
