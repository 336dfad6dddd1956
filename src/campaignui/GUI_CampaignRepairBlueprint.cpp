/*
 * Shows a ship's hull picture with one child icon for each of its module records. SetShip drives
 * it: it takes the ship, changes the texture if needed, centres the hull in the window's rectangle
 * and rebuilds the icons, so the rectangle has to be set beforehand. Draw then paints the box, the
 * hull through the effect, the interlace and the icons, in that order.
 */
#include "campaignui/GUI_CampaignRepairBlueprint.h"

#include <memory>

#include "campaign/SIM_CampaignModuleDamage.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaignui/GUI_CampaignRepairIcon.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/CLoadedTexture.h"
#include "engine/ErrorFunctions.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"

GUI_CampaignRepairBlueprint::GUI_CampaignRepairBlueprint()
{
    hull.width = hull.height = 512.0f;
    hull.SetColor(255, 255, 255, 255);
    GShaderEffect::Load(kEffect, effect);
}

GUI_CampaignRepairBlueprint::~GUI_CampaignRepairBlueprint() = default;

// The average of the sprite's four corners, so it follows wherever the hull was last placed.
float GUI_CampaignRepairBlueprint::HullCentreX() const
{
    float sum = 0.0f;
    for (const auto& vertex : hull.vertices)
        sum += vertex.x;
    return sum / 4.0f;
}

float GUI_CampaignRepairBlueprint::HullCentreY() const
{
    float sum = 0.0f;
    for (const auto& vertex : hull.vertices)
        sum += vertex.y;
    return sum / 4.0f;
}

void GUI_CampaignRepairBlueprint::SetShip(SIM_CampaignShip* newShip)
{
    ReportAssertFailure(newShip != nullptr, "GUI_CampaignRepairBlueprint", 70);
    ship = newShip;
    // Without a ship, design or hull the previous texture stays; the comparison below also skips
    // setting a texture that is already loaded.
    const SIM_ShipHull* shipHull =
        ship != nullptr && ship->design != nullptr ? ship->design->hull : nullptr;
    if (shipHull != nullptr && GetTextureName(hull.texture) != shipHull->GetSprite())
        hull.SetTexture(shipHull->GetSprite());
    hull.SetPosition(static_cast<float>(rect.left + rect.right) / 2.0f,
                     static_cast<float>(rect.top + rect.bottom) / 2.0f);
    BuildIcons();
}

void GUI_CampaignRepairBlueprint::ClearIcons()
{
    DeleteWindowRows(icons);
}

void GUI_CampaignRepairBlueprint::BuildIcons()
{
    // Cleared first so that a repeated call does not double the icons; without a ship the list
    // stays empty.
    ClearIcons();
    ReportAssertFailure(ship != nullptr, "GUI_CampaignRepairBlueprint", 90);
    if (ship == nullptr)
        return;
    for (const auto& record : ship->records)
        icons.push_back(MakeChildWindow<GUI_CampaignRepairIcon>(record.get(), ship.Get()));
}

void GUI_CampaignRepairBlueprint::Draw()
{
    DrawBox(GUI_BattleTextures::kDialogClient, 32.0f, 1.0f, true, rect.left, rect.top, rect.right,
            rect.bottom);
    // If the effect cannot begin, the hull is drawn plain, and End is called only for an effect
    // that did begin.
    const bool begun = GShaderEffect::Begin(effect);
    hull.Draw();
    if (begun)
        GShaderEffect::End(effect);
    interlace.Draw(rect.left, rect.top, rect.right, rect.bottom);
    DrawChildWindows();
}
