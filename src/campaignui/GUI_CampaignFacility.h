#pragma once
#include <memory>
#include <string>

#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowBase.h"

class GUI_ButtonText;
class SIM_CampaignFacility;

// One facility's row in a world's details: its name, one or two lines of output or
// capability, and for shipyards and repair yards a button that opens the shipyard or the
// repairs. The texts are those of the moment the details opened.
class GUI_CampaignFacility : public GUI_WindowBase
{
public:
    static constexpr int kTooltipDelay = 10;

    explicit GUI_CampaignFacility(SIM_CampaignFacility* facility);
    ~GUI_CampaignFacility() override;

    void Draw() override;
    void Update() override;

    void RefreshTexts();
    bool HasRepairableFleet() const;
    // The use button's action: the shipyard or the repair yard by the type's name.
    void OnUse();
    // True when a line's value, right-aligned, would reach within a few pixels of its label.
    static bool ValueMeetsLabel(int labelWidth, int valueWidth, int panelWidth);
    // Closes an open shipyard; otherwise opens one at this world with a new, empty fleet.
    void OpenShipyard();
    void OpenRepairYard();

    SIM_CampaignFacility* facility = nullptr;
    std::unique_ptr<GUI_Tooltip> tooltip;
    GUI_ButtonText* useButton = nullptr;
    std::string line1Label;
    std::string line1Value;
    std::string line2Label;
    std::string line2Value;
};
