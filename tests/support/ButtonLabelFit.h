#pragma once
#include <string>
#include <vector>

class GUIButtonList;

namespace guitest
{
// A shown text button whose label runs past its frame.
struct OverflowingLabel
{
    std::string label;
    int labelWidth = 0;
    int buttonWidth = 0;
};

// Room a label keeps from each end of its frame, so it never touches the frame's border.
constexpr int kLabelSideRoom = 4;

// Every shown text button of the list (tabs included) and of its shown child windows whose
// label, measured in the font text buttons write with, does not fit its button.
std::vector<OverflowingLabel> OverflowingLabels(const GUIButtonList& list);
// The same for every window the window manager holds.
std::vector<OverflowingLabel> OverflowingWindowLabels();
// One line per label, for a failure message.
std::string Describe(const std::vector<OverflowingLabel>& labels);
} // namespace guitest
