/*
 * Places one weapon's range circle at its stored screen point each frame and clips it to the map's
 * rectangle, with its strength taken from the module icon that is hovered at that moment.
 */
#include "fleet/GUI_DeploymentRangeCircle.h"

#include "data/SIM_DesignSlot.h"

#include "fleet/GUI_DeployedShipModuleIcon.h"
#include "fleet/GUI_DeploymentDetails.h"
#include "fleet/GUI_DeploymentMap.h"

void GUI_DeploymentRangeCircle::Draw()
{
    bool lit = slot != nullptr && GUI_DeployedShipModuleIcon::HoveredSlot() == slot;
    // Hovering one module also lights the circles of equal modules, but only while the details
    // window shows this circle's own ship.
    if (!lit && slot != nullptr && GUI_DeployedShipModuleIcon::HoveredSlot() != nullptr &&
        GUI_DeployedShipModuleIcon::HoveredSlot()->moduleType == slot->moduleType &&
        GUI_DeploymentDetails::Live() != nullptr && GUI_DeploymentDetails::Live()->ship == ship)
    {
        lit = true;
    }
    if (lit)
        sprite.SetColor(0x80, 0xFF, 0xFF, 0xFF);
    else
        sprite.SetColor(0x10, 0xFF, 0xFF, 0xFF);
    sprite.SetPosition(screenX, screenY);
    const GUI_DeploymentMap& map = GetDeploymentMap();
    sprite.DrawClipped(static_cast<float>(map.rect.left), static_cast<float>(map.rect.top),
                       static_cast<float>(map.rect.right), static_cast<float>(map.rect.bottom));
}
