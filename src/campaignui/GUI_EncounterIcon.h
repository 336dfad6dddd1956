#pragma once
#include "gui/GUI_WindowBase.h"

class SIM_CampaignFacility;

// A facility's small icon above its world. A stand-in that draws nothing yet; it keeps its
// facility and the world's active state.
class GUI_EncounterIcon : public GUI_WindowBase
{
public:
    GUI_EncounterIcon() { swallowsClicks = false; }
    void Draw() override {}
    bool OnClick(float x, float y) override { return false; }
    void SetFacility(SIM_CampaignFacility* owned) { facility = owned; }
    void RefreshTooltip() {}
    void SetActive(bool flag) { active = flag; }
    // The two sprite queues the icons fill while the worlds draw.
    static void DrawQueues() {}

    SIM_CampaignFacility* facility = nullptr;
    bool active = true;
};
