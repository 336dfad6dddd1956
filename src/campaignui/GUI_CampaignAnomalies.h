#pragma once
#include <string>
#include <vector>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"

class SIM_CampaignEncounter;

// A small modal list of a world's anomalies, one description a line under the world's name,
// opened before a battle there.
class GUI_CampaignAnomalies : public GUI_Dialog, public GUI_OneOpen<GUI_CampaignAnomalies>
{
public:
    static constexpr int kWidth = 500;
    static constexpr int kLineHeight = 20;

    explicit GUI_CampaignAnomalies(SIM_CampaignEncounter* world);
    ~GUI_CampaignAnomalies() override;

    void Draw() override;

    // Replaces an open anomalies dialog with one for the world.
    static GUI_CampaignAnomalies* Open(SIM_CampaignEncounter* world);
    // The dialog's rectangle for that many lines on that screen.
    static GUIRect PlaceFor(int lines, int screenWidth, int screenHeight);

    std::vector<std::string> descriptions;

private:
};
