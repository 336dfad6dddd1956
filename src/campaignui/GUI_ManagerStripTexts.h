#pragma once
#include <string>

class SIM_CampaignFacility;

// The texts the manager rows share: first lines that fit their columns, in the rows' font.
struct GUI_ManagerStripTexts
{
    static std::string TypeLine(const SIM_CampaignFacility& facility);
    static std::string WorldLine(const SIM_CampaignFacility& facility);
    static float Loyalty(const SIM_CampaignFacility& facility);
    // The first line of the text that fits the width, in the rows' font.
    static std::string FirstLine(float width, const std::string& text);
};
