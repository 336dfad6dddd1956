#pragma once
#include "gui/GUI_WindowBase.h"

class SIM_CampaignFleet;

// A player fleet's icon under its world, dragged to move the fleet. A stand-in that draws
// nothing yet; it carries its fleet and its drag state for the drop rules.
class GUI_PlayerFleetIcon : public GUI_WindowBase
{
public:
    explicit GUI_PlayerFleetIcon(SIM_CampaignFleet* fleet) : fleet(fleet) {}
    void Draw() override {}
    bool OnClick(float x, float y) override { return false; }
    void SetActive(bool flag) { active = flag; }
    static void InvalidateAll() {}
    // The layer of fleet icons drawn above the worlds.
    static void DrawLayer() {}

    SIM_CampaignFleet* fleet = nullptr;
    bool active = true;
};
