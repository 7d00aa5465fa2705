#pragma once

#include <QFont>

// The two fonts of the window. Both are named by their design families with a character height
// in pixels (the layout is made for 96 pixels per inch and never rescaled). Where the design
// family is missing, the metric-compatible free family stands in through a font substitution.

// Arial, 15 pixels, regular: the window and every control but the four input fields.
QFont WindowFont();
// Comic Sans MS, 15 pixels, regular: GetA, GetB, GetN and GetM.
QFont InputFont();

// Registers the stand-ins: Arial -> Liberation Sans, Comic Sans MS -> Comic Neue. Called before
// the first font is used; registering twice does no harm.
void InstallFontSubstitutions();
