#pragma once
#include <array>
#include <string>

#include "gui/GUI_WindowBase.h"
#include "online/SIM_ChallengeRecord.h"

class GUI_Rating;

// The left panel of the challenge details: ten labelled rows (to, from, the taunt wrapped
// below its label, map, race, date, victories, acceptances, id, parent) and the two star
// ratings at its foot.
class GUI_ChallengeDetailsData : public GUI_WindowBase
{
public:
    static constexpr std::size_t kRows = 10;
    static constexpr std::size_t kTauntRow = 2;

    void Draw() override;
    // Labels, values and ratings of the record; call once the rectangle is set.
    void Fill(const SIM_ChallengeRecord& challenge);

    std::array<std::string, kRows> labels;
    std::array<std::string, kRows> values;
    std::array<GUIRect, kRows> rowRects{};
    SIM_ChallengeRecord record;
    GUI_Rating* enjoyment = nullptr;
    GUI_Rating* difficulty = nullptr;
    std::string enjoymentLabel;
    std::string difficultyLabel;
};
