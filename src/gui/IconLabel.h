#pragma once
#include <string>
#include <vector>

// A name under an icon's picture, in a smaller hand so that a whole design name fits a narrow
// icon: split into lines that fit between left and right, at most maxLines (only a name
// longer still ends in "..."), centred over a dark strip whose bottom edge is at bottom.
// Returns the strip's top edge; the font is left at zekton16 size 16.
int DrawIconLabel(const std::string& name, int left, int right, int bottom, int maxLines);

// The lines DrawIconLabel draws for a name in a strip that wide: broken at blanks, a word
// wider than the strip alone on its line and cut with "...", the last line taking the rest
// of a name that needs more lines (cut with "..." when it does not fit). Empty when the text
// cannot be measured; the font is left at the label's size.
std::vector<std::string> IconLabelLines(const std::string& name, int width, int maxLines);
