/*
 * Makes one leader line per facility icon of a world and draws them only while Showing holds. The
 * icon list is read once, in the constructor, so an icon added later gets no line.
 */
#include "campaignui/GUI_FacilityPlacementGroup.h"

#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_EncounterIcon.h"
#include "campaignui/GUI_FacilityPlacement.h"
#include "campaignui/GUI_MapZoomer.h"
#include "engine/ErrorFunctions.h"

GUI_FacilityPlacementGroup::GUI_FacilityPlacementGroup(GUI_Encounter* world) : owner(world)
{
    VLT_ASSERT(owner != nullptr);
    takesMouse = false;
    swallowsClicks = false;
    if (owner == nullptr)
        return;
    for (GUI_EncounterIcon* icon : owner->facilityIcons)
        MakeChildWindow<GUI_FacilityPlacement>(icon, owner);
}

bool GUI_FacilityPlacementGroup::Showing() const
{
    GUI_CampaignMap* map = GUI_CampaignMap::Live();
    // A zoom of exactly kMinZoom already counts; a camera aimed at another window does not.
    return map != nullptr && map->zoom >= kMinZoom && map->Zoomer().targetWindow == owner;
}

void GUI_FacilityPlacementGroup::Draw()
{
    if (Showing())
        DrawChildWindows();
}
