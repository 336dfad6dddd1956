#pragma once
#include <vector>

#include "campaign/SIM_CampaignRef.h"
#include "engine/CTexturedSprite.h"
#include "engine/GShaderEffect.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_WindowBase.h"

class SIM_CampaignShip;
class GUI_CampaignRepairIcon;

// The drydock's hull picture through the blueprint effect, with an icon at every module's slot.
class GUI_CampaignRepairBlueprint : public GUI_WindowBase,
                                    public GUI_OneOpen<GUI_CampaignRepairBlueprint>
{
public:
    static constexpr const char* kEffect = "data/shaders/blueprint.fx";

    GUI_CampaignRepairBlueprint();
    ~GUI_CampaignRepairBlueprint() override;
    void Draw() override;
    bool IsDialog() override { return false; }

    void SetShip(SIM_CampaignShip* ship);
    void BuildIcons();
    void ClearIcons();
    float HullCentreX() const;
    float HullCentreY() const;

    CTexturedSprite hull;
    GUI_Interlace interlace;
    // Null once the ship is gone.
    SIM_CampaignShipRef ship;
    GShaderEffect effect;
    std::vector<GUI_CampaignRepairIcon*> icons;
};
