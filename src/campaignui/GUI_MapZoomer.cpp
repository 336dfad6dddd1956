/*
 * Moves the star map's view rectangle between the player's free view and a close view of one
 * world. ZoomToEncounter stores the start and target rectangles and starts the timer, Update
 * blends them each time it is called, and Finish lands on the target and settles the state. The
 * states run Free, ZoomingIn, Holding, ZoomingOut and back to Free; ZoomOut works only from
 * Holding. The flights share last, target and timer, while home keeps the view to return to.
 */
#include "campaignui/GUI_MapZoomer.h"

#include <algorithm>

#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaignui/GUI_AIMovesManager.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_EncounterDetails.h"
#include "campaignui/GUI_Shipyard.h"
#include "engine/ErrorFunctions.h"
#include "engine/ScreenSize.h"

float GUI_MapZoomer::TargetIconPixels(int screenHeight)
{
    // A height of 768 gives 428 pixels and 851 gives 511, so the size meets the fixed 512 at 852
    // without a jump.
    return screenHeight < 852 ? static_cast<float>(screenHeight - 340) : 512.0f;
}

void GUI_MapZoomer::ZoomToEncounter(GUI_Encounter* window)
{
    VLT_ASSERT(window != nullptr);
    if (window == nullptr)
        return;
    // Asking again for the world already targeted would restart the flight, so it is ignored
    // unless the camera is free or on its way out.
    if (window == targetWindow && (state == State::ZoomingIn || state == State::Holding))
        return;
    targetWindow = window;
    timer.Start();
    GUI_CampaignMap* map = GUI_CampaignMap::Live();
    VLT_ASSERT(map != nullptr);
    if (map == nullptr)
        return;
    // Taken only from the free view. Going from one world straight to another keeps the first
    // home, so ZoomOut still returns to where the player was.
    if (state == State::Free)
        home = map->CurrentView();
    last = map->CurrentView();
    state = State::ZoomingIn;
    const SIM_CampaignEncounter& world = *window->world;
    // A size of zero or less would break the division below, so it counts as 1 map unit.
    const float iconSize = world.mapIconSize > 0.0f ? world.mapIconSize : 1.0f;
    targetZoom = TargetIconPixels(ScreenSize().height) / iconSize;
    targetCentreX = GUI_CampaignMap::WorldMapX(world);
    targetCentreY = GUI_CampaignMap::WorldMapY(world);
    const float w = static_cast<float>(map->width);
    const float h = static_cast<float>(map->height);
    // Half the window in map units on each side of the world: 1920 pixels at zoom 128 show 15
    // units, so left is the centre minus 7.5.
    target.left = targetCentreX - (w * 0.5f) / targetZoom;
    target.top = targetCentreY - (h * 0.5f) / targetZoom;
    target.right = target.left + w / targetZoom;
    target.bottom = target.top + h / targetZoom;
}

void GUI_MapZoomer::Update()
{
    if (state == State::ZoomingIn || state == State::ZoomingOut)
    {
        timer.Update();
        // The share of the flight done, with 150 of 600 ms giving 0.25. From 1 on, Finish sets the
        // exact target instead of a blend beyond it.
        float t = static_cast<float>(timer.accumulatedTime / kZoomTime);
        if (t >= 1.0f)
        {
            Finish();
            return;
        }
        t = std::max(t, 0.0f);
        GUI_CampaignMap::SetViewRect(last.left + t * (target.left - last.left),
                                     last.top + t * (target.top - last.top),
                                     last.right + t * (target.right - last.right),
                                     last.bottom + t * (target.bottom - last.bottom));
    }
    else if (state == State::Holding)
    {
        // Set again on each update, so a view changed from elsewhere does not last while the world
        // is held.
        GUI_CampaignMap::SetViewRect(target.left, target.top, target.right, target.bottom);
    }
}

void GUI_MapZoomer::Finish()
{
    GUI_CampaignMap::SetViewRect(target.left, target.top, target.right, target.bottom);
    if (state == State::ZoomingIn)
    {
        state = State::Holding;
        // The details window is left closed while AI moves are running.
        if (!GetAIMovesManager().running && targetWindow != nullptr)
            GUI_EncounterDetails::Open(targetWindow->world);
    }
    else if (state == State::ZoomingOut)
    {
        state = State::Free;
    }
}

void GUI_MapZoomer::ZoomOut()
{
    if (state != State::Holding)
        return;
    timer.Start();
    // Changed before the windows close, so a ZoomOut called from their closing would return at
    // once.
    state = State::ZoomingOut;
    last = target;
    target = home;
    GUI_EncounterDetails::CloseLive();
    GUI_Shipyard::CloseLive();
}

void GUI_MapZoomer::ZoomToEncounterByName(const std::string& scenarioName)
{
    GUI_CampaignMap* map = GUI_CampaignMap::Live();
    if (map == nullptr || map->campaign == nullptr)
        return;
    SIM_CampaignEncounter* world = map->campaign->GetEncounterByName(scenarioName);
    GUI_Encounter* window = world != nullptr ? GUI_Encounter::WindowOf(world) : nullptr;
    if (window == nullptr)
        return;
    // Free lets the call below accept even the current target, and makes it store the present view
    // as home. The full time set afterwards makes the next Update finish the flight at once.
    state = State::Free;
    ZoomToEncounter(window);
    timer.accumulatedTime = kZoomTime;
}
