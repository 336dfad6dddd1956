#pragma once
#include "gui/GUI_WindowBase.h"

class SIM_CampaignEncounter;

// The box of a world's details that lists its anomalies, one wrapped description each.
class GUI_EncounterAnomalies : public GUI_WindowBase
{
public:
    explicit GUI_EncounterAnomalies(SIM_CampaignEncounter* world);

    void Draw() override;
    // The height the descriptions need at the box's width.
    float GetHeight() const;

    SIM_CampaignEncounter* world = nullptr;
};
