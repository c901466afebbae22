#pragma once
// The instances created at start, in their fixed order: the data module first (it opens the
// connection before any window exists), then the main window. The windows that keep their state between
// showings are created at their first showing (kit/WidgetMenuEntries.h, Show) and owned by the
// main window.

class TdmLumarin;
class TAppLumarin;

// Creates them all; FreeForms frees them in reverse order.
void CreateForms();
void FreeForms();
