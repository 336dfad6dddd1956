#pragma once
#include <array>
#include <memory>
#include <string>

#include "gui/GUI_WindowBase.h"

class GUI_Rating;
class GUI_SubtleTextButton;
class GUI_Tooltip;
class SIM_ChallengeRecord;

// One row of the challenge table. Every text is made when the row is built, so a row never
// reads its record again except through its two buttons (details and history).
class GUI_ChallengeStrip : public GUI_WindowBase
{
public:
    static constexpr std::size_t kTauntCut = 128;
    static constexpr float kTextSize = 16.0f;
    // Room the date keeps from the far side of its cell.
    static constexpr float kDateRoom = 4.0f;

    explicit GUI_ChallengeStrip(SIM_ChallengeRecord& challenge);
    ~GUI_ChallengeStrip() override;

    void Draw() override;
    // Cells, buttons and stars for the row's rectangle; once, before the first draw.
    void Layout();

    // The texts as the row shows them.
    static std::string DateText(int year, int month, int day);
    static std::string TauntText(const std::string& taunt);
    // The width the date may take in its cell: the cell less its left inset and some room.
    static float DateRoom();

    SIM_ChallengeRecord& record;
    std::string victoriesText;
    std::string acceptancesText;
    GUI_SubtleTextButton* historyButton = nullptr;
    GUI_SubtleTextButton* detailsButton = nullptr;
    GUI_Rating* enjoymentStars = nullptr;
    GUI_Rating* difficultyStars = nullptr;
    std::string mapText;
    std::string senderText;
    std::string recipientText;
    std::string raceText;
    std::string dateText;
    // The font size the date is written in: 16, or less when the font's digits would run
    // past the date's column into the victories.
    float dateSize = kTextSize;
    std::string tauntText;
    std::string idText;
    std::array<GUIRect, 10> cells{};
    bool laidOut = false;
    std::uint32_t cellColour = 0x40FFFFFFu;
    std::unique_ptr<GUI_Tooltip> tauntTooltip;
};
