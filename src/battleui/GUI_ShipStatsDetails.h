#pragma once
#include <array>
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_TitleBar.h"

class GUI_ModuleStats;
class GUI_ShipIntegrity;
class GUI_ShipStatStrip;
class GUI_TargetStats;
class SIM_Ship;

// The panel right of the ship browser: one ship's picture, name, type, design and fate, the
// ten ratios of its shots and the shots at it, its modules' damage, what is left of it and
// the ships it fired at. At most one is open; it needs the ship browser open first.
class GUI_ShipStatsDetails : public GUI_Dialog, public GUI_OneOpen<GUI_ShipStatsDetails>
{
public:
    GUI_ShipStatsDetails();
    ~GUI_ShipStatsDetails() override;

    void Draw() override;
    void SetShip(const SIM_Ship& ship);

    static GUI_ShipStatsDetails* Create();

    const SIM_Ship* ship = nullptr;
    std::array<float, 10> ratios{};
    std::array<GUI_ShipStatStrip*, 10> strips{};
    std::string className;
    std::string shipName;
    std::string typeName;
    std::string fate;
    GUI_ModuleStats* moduleStats = nullptr;
    GUI_ShipIntegrity* integrity = nullptr;
    GUI_TargetStats* targets = nullptr;

private:
    void UpdatePercentages();

    CTexturedSprite picture_;
    GUIRect pictureRect_;
    GUIRect attackRect_;
    GUIRect defenceRect_;
    GUIRect infoRect_;
    std::array<GUIRect, 4> infoRows_{};
    GUI_TitleBar attackTitle_;
    GUI_TitleBar defenceTitle_;
};
