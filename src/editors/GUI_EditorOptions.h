#pragma once
#include <string>

#include "editors/GUI_EditorPanel.h"
#include "gui/GUI_OneOpen.h"

class GUI_CheckButton;
class GUI_OptionsSlider;
class SIM_Scenario;

// The scenario editor's options panel: the fleet cost limit, pilot limit and map size
// sliders and the starfield check box. It reads the scenario once; the editor window takes
// the values when it writes the scenario.
class GUI_EditorOptions : public GUI_EditorPanel, public GUI_OneOpen<GUI_EditorOptions>
{
public:
    static constexpr int kMinCost = 2000;
    static constexpr int kMaxCost = 100000;
    static constexpr int kMinPilots = 1;
    static constexpr int kMaxPilots = 1000;
    static constexpr int kMinSize = 1024;
    static constexpr int kMaxSize = 4096;

    explicit GUI_EditorOptions(SIM_Scenario* scenario);

    void Layout();
    void UpdateValues();
    void Draw() override;

    // Slider positions from scenario values, clamped to 0..1, and back.
    static float CostPosition(int fleetCostLimit);
    static float PilotPosition(int pilotLimit);
    static float SizePosition(float mapSize);
    static int CostFromPosition(float p);
    static int PilotsFromPosition(float p);
    static int SizeFromPosition(float p);

    GUI_CheckButton* stars = nullptr;
    GUI_OptionsSlider* costs = nullptr;
    GUI_OptionsSlider* pilots = nullptr;
    GUI_OptionsSlider* size = nullptr;
    std::string costText;
    std::string pilotText;
    std::string sizeText;
    int mapSize = kMinSize;
    int fleetCostLimit = kMinCost;
    int pilotLimit = kMinPilots;
    SIM_Scenario* scenario = nullptr;
};
