#pragma once
#include <string>

// A name under an icon's picture, in a smaller hand so that a whole design name fits a narrow
// icon: split into lines that fit between left and right, at most maxLines (only a name
// longer still ends in "..."), centred over a dark strip whose bottom edge is at bottom.
// Returns the strip's top edge; the font is left at zekton16 size 16.
int DrawIconLabel(const std::string& name, int left, int right, int bottom, int maxLines);
