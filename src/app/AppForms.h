#pragma once
// The instances created at start, in their fixed order: the data module first (it opens the
// connection before any window exists), then the main window, then the windows that keep their
// state between showings (as they are built).

class TdmLumarin;
class TAppLumarin;
class TfrmNotes;

// The notepad, shown without a modal loop from the main menu.
extern TfrmNotes* frmNotes;

// Creates them all; FreeForms frees them in reverse order.
void CreateForms();
void FreeForms();
