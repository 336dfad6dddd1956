#pragma once
#include <array>
#include <string>

#include "gui/GUI_AreaTooltips.h"
#include "gui/GUI_WindowBase.h"
#include "online/SIM_ChallengeRecord.h"

class GUI_Rating;

// The left panel of the challenge details: ten labelled rows (to, from, the taunt wrapped
// below its label, map, race, date, victories, acceptances, id, parent) and the two star
// ratings at its foot. The map and the race show their display names; a value too wide for
// the panel ends in an ellipsis and reads whole in a tooltip over its row.
class GUI_ChallengeDetailsData : public GUI_WindowBase
{
public:
    static constexpr std::size_t kRows = 10;
    static constexpr std::size_t kTauntRow = 2;
    // Where the values start, from the panel's left edge, and the room kept at its right.
    static constexpr int kValueLeft = 160;
    static constexpr int kValueRightRoom = 5;

    void Draw() override;
    // Labels, values and ratings of the record; call once the rectangle is set.
    void Fill(const SIM_ChallengeRecord& challenge);

    std::array<std::string, kRows> labels;
    // The values as shown, and whole.
    std::array<std::string, kRows> values;
    std::array<std::string, kRows> wholeValues;
    std::array<GUIRect, kRows> rowRects{};
    SIM_ChallengeRecord record;
    GUI_Rating* enjoyment = nullptr;
    GUI_Rating* difficulty = nullptr;
    std::string enjoymentLabel;
    std::string difficultyLabel;
    GUI_AreaTooltips cutValueTooltips;

private:
    bool tooltipsPlaced_ = false;
};
