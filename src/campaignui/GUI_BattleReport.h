#pragma once
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

struct SIM_CampaignBattleReport;

// One row of the turn's battle list: the world's picture and name, how the battle came about
// and how it ended.
class GUI_BattleReport : public GUI_WindowBase
{
public:
    static constexpr int kHeight = 60;
    static constexpr float kPictureSize = 50.0f;

    explicit GUI_BattleReport(const SIM_CampaignBattleReport* report);

    // Fills the texts and places the picture for the rectangle the list gave the row.
    void Layout();
    void Draw() override;

    // The localised texts of an outcome (0 victory, 1 defeat, 2 retreat) and of a kind (0 player
    // attack, 1 AI attack, 2 unopposed conquest); empty for any other value.
    static std::string OutcomeText(int outcome);
    static std::string KindText(int kind);

    const SIM_CampaignBattleReport* report = nullptr;
    std::string worldName;
    std::string kindText;
    std::string outcomeText;
    CTexturedSprite picture;
    GUIRect inner;
};
