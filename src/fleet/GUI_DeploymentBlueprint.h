#pragma once
#include <memory>
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowBase.h"

class SIM_ShipDesign;

// The hull picture of the ship shown in the ship details, with its shields, armour and hit
// points in the tooltip.
class GUI_DeploymentBlueprint : public GUI_WindowBase, public GUI_OneOpen<GUI_DeploymentBlueprint>
{
public:
    GUI_DeploymentBlueprint();
    ~GUI_DeploymentBlueprint() override;

    void Draw() override;
    void SetDesign(SIM_ShipDesign* shown);
    // The tooltip's text for a design (shields stacked, armour per slot).
    static std::string MakeTooltipText(const SIM_ShipDesign& design);

    bool shader = false;
    CTexturedSprite hullSprite;
    std::unique_ptr<GUI_Tooltip> tooltip;
    SIM_ShipDesign* design = nullptr;
};
