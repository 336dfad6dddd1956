#pragma once
#include "gui/GUI_WindowBase.h"

class SIM_CampaignFacility;

// One facility's panel in a world's details. A stand-in: its frame and the facility's name.
class GUI_CampaignFacility : public GUI_WindowBase
{
public:
    explicit GUI_CampaignFacility(SIM_CampaignFacility* facility) : facility(facility) {}
    void Draw() override;

    SIM_CampaignFacility* facility = nullptr;
};
