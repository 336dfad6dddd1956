#pragma once
#include <memory>
#include <vector>

#include "engine/CTexturedSprite.h"
#include "engine/GOrderedRegistry.h"
#include "gui/GUI_WindowBase.h"

class SIM_ShipModuleType;
class SIM_CampaignShip;
struct SIM_CampaignModuleDamage;
class GUI_Tooltip;

// One module of the ship in the drydock, at its slot on the hull picture: its icon, a red fill
// rising with its damage, a tooltip with its health and price; a right click on a damaged one
// offers to repair it whole.
class GUI_CampaignRepairIcon : public GUI_WindowBase
{
public:
    static constexpr int kSize = 44;
    static constexpr float kIconSize = 42.0f;

    GUI_CampaignRepairIcon(SIM_CampaignModuleDamage* record, SIM_CampaignShip* ship);
    ~GUI_CampaignRepairIcon() override;
    void Draw() override;
    void Update() override;
    bool OnRightClick(float x, float y) override;
    bool IsDialog() override { return false; }

    static GUI_CampaignRepairIcon* FindByModuleRecord(const SIM_CampaignModuleDamage* record);
    // The damage fill's top for an icon whose bottom edge and height are given.
    static int DamageFillTop(float bottom, float iconHeight, float health);

    // The icon under the mouse this frame, or null (cleared by the dialog each frame).
    static GUI_CampaignRepairIcon* hovered;

    const SIM_ShipModuleType* moduleType = nullptr;
    SIM_CampaignModuleDamage* record = nullptr;
    CTexturedSprite frame;
    CTexturedSprite icon;
    std::unique_ptr<GUI_Tooltip> tooltip;
    float centreX = 0.0f;
    float centreY = 0.0f;

private:
    GOrderedRegistry<GUI_CampaignRepairIcon>::Link listed_{LiveObjects<GUI_CampaignRepairIcon>(),
                                                           this};
};
