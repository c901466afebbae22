#pragma once
// Colour codes as the parameters and User.ini keep them (0x00BBGGRR, ClDefault, ClSystemBase + n)
// and the colours they paint with. Codes stay codes in memory and in the database; only
// painting turns them into QColor.

#include "common/ParamsColors.h"

#include <QColor>
#include <QPalette>

// Colours for painting. A code 0x00BBGGRR gives that colour; ClDefault gives an invalid QColor
// (the control keeps its own colour); ClSystemBase + n gives the palette colour nearest to
// system colour n.
QColor ColorFromCode(TColor code, const QPalette& palette);
// The code of a colour chosen by the user (0x00BBGGRR).
TColor CodeFromColor(const QColor& color);
// The palette group and role that stand for system colour n.
struct TSystemColorRole {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};
TSystemColorRole SystemColorRole(int n);

// Black or white, whichever reads on that background: white on a dark fill (a black or navy
// bar), black on a light one. Brightness weighs green most and blue least, as the eye does.
QColor TextColorOn(const QColor& background);
