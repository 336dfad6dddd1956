#pragma once
#include <vector>

#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_ShinyDialog.h"
#include "gui/GUI_TextBatch.h"

class SIM_CampaignEncounter;
class GUI_CampaignFacility;
class GUI_EncounterAnomalies;

// The dialog beside a world the camera holds: its name, a summary of loyalty and threat, its
// anomalies and one panel per facility. The minimap shows while it is open.
class GUI_EncounterDetails : public GUI_ShinyDialog, public GUI_OneOpen<GUI_EncounterDetails>
{
public:
    static constexpr int kWidth = 350;
    static constexpr int kFacilityRow = 75;

    explicit GUI_EncounterDetails(SIM_CampaignEncounter* world);
    ~GUI_EncounterDetails() override;

    static GUI_EncounterDetails* Open(SIM_CampaignEncounter* world);
    // Where the dialog goes: x, y, width and height for a world with that many facilities and
    // that much anomaly text.
    static GUIRect PlaceFor(int facilityCount, float anomalyHeight, int screenWidth,
                            int screenHeight);

    void Draw() override;

    GUI_TextBatch textBatch;
    SIM_CampaignEncounter* world = nullptr;
    GUIRect facilityArea;
    std::vector<GUI_CampaignFacility*> facilityPanels;
    GUI_Interlace interlace;
    GUI_EncounterAnomalies* anomalies = nullptr;

private:
};
