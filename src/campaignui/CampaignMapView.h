#pragma once
#include <string>

// A camera rectangle in map units (left, top, right, bottom).
struct CampaignMapRect
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// What the campaign mode keeps of the star map between visits (camp_ui.txt): the camera, the
// world the zoomer holds (its scenario name, empty when none) and the zoomer's rectangles.
struct CampaignMapView
{
    float focusX = 0.0f;
    float focusY = 0.0f;
    float zoom = 0.0f;
    std::string heldWorld;
    CampaignMapRect home;
    CampaignMapRect target;
    CampaignMapRect last;
};
