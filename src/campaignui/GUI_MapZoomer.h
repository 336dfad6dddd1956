#pragma once
#include <string>

#include "campaignui/GUI_CampaignMap.h"
#include "engine/GTimer.h"

class GUI_Encounter;

// Flies the star-map camera onto one world in 600 ms, holds it there while the world is
// inspected and flies back to the free view.
class GUI_MapZoomer
{
public:
    static constexpr double kZoomTime = 600.0;

    enum class State
    {
        Free,
        ZoomingIn,
        Holding,
        ZoomingOut,
    };

    virtual ~GUI_MapZoomer() = default;
    virtual void Update();

    void ZoomToEncounter(GUI_Encounter* window);
    void ZoomOut();
    void ZoomToEncounterByName(const std::string& scenarioName);
    void Finish();

    // The world's icon width in pixels once zoomed: H - 340 below 852 lines, else 512.
    static float TargetIconPixels(int screenHeight);

    CampaignMapRect home;
    CampaignMapRect target;
    CampaignMapRect last;
    GUI_Encounter* targetWindow = nullptr;
    State state = State::Free;
    GTimer timer;
    float targetZoom = 0.0f;
    float targetCentreX = 0.0f;
    float targetCentreY = 0.0f;
};
