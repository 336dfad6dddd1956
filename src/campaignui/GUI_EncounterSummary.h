#pragma once
#include <memory>
#include <string>

#include "gui/GUI_WindowBase.h"

class SIM_CampaignEncounter;
class GUI_Tooltip;

// The box at the top of a world's details: loyalty (with the garrison's bonus) and threat.
class GUI_EncounterSummary : public GUI_WindowBase
{
public:
    explicit GUI_EncounterSummary(SIM_CampaignEncounter* world);
    ~GUI_EncounterSummary() override;

    void Draw() override;
    void Update() override;

    // "75%", or "60%(+10%)" with a garrison bonus.
    static std::string LoyaltyText(float loyalty, float garrisonBonus);
    static std::string PercentText(float value);

    std::unique_ptr<GUI_Tooltip> tooltip;
    std::string loyaltyLabel;
    std::string loyaltyValue;
    std::string threatLabel;
    std::string threatValue;
};
