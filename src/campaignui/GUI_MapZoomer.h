#pragma once
#include <string>

#include "campaignui/GUI_CampaignMap.h"
#include "engine/GTimer.h"

class GUI_Encounter;

// Flies the star-map camera onto one world in 600 ms, holds it there while the world is
// inspected and flies back to the free view. States: 0 free, 1 zooming in, 2 holding,
// 3 zooming out.
class GUI_MapZoomer
{
public:
    static constexpr double kZoomTime = 600.0;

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
    int state = 0;
    GTimer timer;
    float targetZoom = 0.0f;
    float targetCentreX = 0.0f;
    float targetCentreY = 0.0f;
};
