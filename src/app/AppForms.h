#pragma once
// The instances created at start, in their fixed order: the data module first (it opens the
// connection before any window exists), then the main window, then the windows that keep their
// state between showings.

class TdmLumarin;
class TAppLumarin;

// Creates them all; the caller owns nothing (FreeForms frees them in reverse order).
void CreateForms();
void FreeForms();
