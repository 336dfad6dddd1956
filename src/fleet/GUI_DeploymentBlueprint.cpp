/*
 * Shows the hull picture of a ship design and sums up its shields, armour and hit points for the
 * tooltip. SetDesign stores the design and builds the text once, so changes made to the design
 * later appear only after another SetDesign. The design is pointed to and not owned, and icons
 * elsewhere read it through the live blueprint, so it has to stay alive while shown.
 */
#include "fleet/GUI_DeploymentBlueprint.h"

#include <cmath>

#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"

GUI_DeploymentBlueprint::GUI_DeploymentBlueprint()
{
    hullSprite.width = 128;
    hullSprite.height = 128;
    tooltip = std::make_unique<GUI_Tooltip>(" ", 30);
}

GUI_DeploymentBlueprint::~GUI_DeploymentBlueprint() = default;

std::string GUI_DeploymentBlueprint::MakeTooltipText(const SIM_ShipDesign& shown)
{
    float armour = 0.0f;
    float shields = 0.0f;
    float hitpoints = 0.0f;
    int shieldCount = 0;
    float stack = 1.0f;
    const float armourBonus =
        shown.hull != nullptr ? shown.hull->GetBonusTotal(SIM_HullBonusKind::ARMOURBOOST) : 0.0f;
    const float shieldBonus =
        shown.hull != nullptr ? shown.hull->GetBonusTotal(SIM_HullBonusKind::SHIELDBOOST) : 0.0f;
    for (const SIM_DesignSlot& slot : shown.slots)
    {
        const SIM_ShipModuleType* module = slot.moduleType;
        if (module == nullptr)
        {
            continue;
        }
        if (module->classname == "SIM_ArmourModule")
        {
            armour += module->GetConfig().GetFloat("maxdamageabsorbable", 0.0f) * (1 + armourBonus);
        }
        if (module->classname == "SIM_ShieldModule")
        {
            shields += module->GetConfig().GetFloat("shieldpoints", 0.0f) * (1 + shieldBonus);
            ++shieldCount;
            // The factor of the last shield in slot order is the one applied to the whole sum
            // below.
            stack = module->stack_effectiveness;
        }
        hitpoints += module->hitpoints;
    }
    if (shieldCount > 1)
    {
        // Each shield after the first scales the whole sum once more: three shields of 100 with a
        // factor of 0.9 give 300 * 0.81 = 243.
        shields *= std::pow(stack, static_cast<float>(shieldCount - 1));
    }
    if (!shown.slots.empty())
    {
        // Armour is averaged over all slots, empty ones included: a total of 120 on 6 slots gives
        // 20. The test above avoids dividing by zero.
        armour /= static_cast<float>(shown.slots.size());
    }
    return shown.guiname +
           FormatText(" [%s: %.2f] ", GetString("DEPLOY_BLUEPRINT_SHIELDS").c_str(), shields) +
           FormatText(" [%s: %.2f] ", GetString("DEPLOY_BLUEPRINT_ARMOR").c_str(), armour) +
           FormatText(" [%s: %.2f] ", GetString("DEPLOY_BLUEPRINT_HITPOINTS").c_str(), hitpoints);
}

void GUI_DeploymentBlueprint::SetDesign(SIM_ShipDesign* shown)
{
    VLT_ASSERT(shown != nullptr);
    // Stored before the null check, so a null leaves Draw with nothing to show instead of the
    // previous ship.
    design = shown;
    if (shown == nullptr)
    {
        return;
    }
    if (shown->hull != nullptr)
    {
        hullSprite.SetTexture(shown->hull->GetSprite());
    }
    hullSprite.SetPosition(GetCentreX(), static_cast<float>(rect.top) + 5 + hullSprite.height / 2);
    tooltip = std::make_unique<GUI_Tooltip>(MakeTooltipText(*shown), 30);
}

void GUI_DeploymentBlueprint::Draw()
{
    if (design == nullptr)
    {
        return;
    }
    // Placed again on each draw in case the window has moved. With a height of 128 the centre lies
    // 69 below the window's top, which leaves a margin of 5.
    hullSprite.SetPosition(GetCentreX(), static_cast<float>(rect.top) + 5 + hullSprite.height / 2);
    hullSprite.Draw();
    if (IsMouseOver(*this))
    {
        tooltip->CheckDelay();
    }
    tooltip->Draw();
}
