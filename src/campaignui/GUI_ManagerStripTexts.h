#pragma once
#include <string>

class SIM_CampaignFacility;

// The texts the manager rows share: names that fit their columns, in the rows' font.
struct GUI_ManagerStripTexts
{
    static std::string TypeLine(const SIM_CampaignFacility& facility);
    static std::string WorldLine(const SIM_CampaignFacility& facility);
    static float Loyalty(const SIM_CampaignFacility& facility);
    // The text as it fits the width in the rows' font: whole, or cut with an ellipsis (a
    // name cut at a word with nothing to show it, "Iron" for "Iron Wardens", reads as
    // another name).
    static std::string FitLine(float width, const std::string& text);
};
