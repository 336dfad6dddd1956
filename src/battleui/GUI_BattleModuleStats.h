#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_WindowBase.h"

class SIM_ShipModule;

// A small live window beside the ship inspector with one module's shots and damage while
// the battle runs. At most one is open.
class GUI_BattleModuleStats : public GUI_WindowBase, public GUI_OneOpen<GUI_BattleModuleStats>
{
public:
    enum Row
    {
        SHOTS_FIRED = 0,
        SHOTS_HIT = 1,
        ARMOUR_DAMAGE = 2,
        SHIELD_DAMAGE = 3,
        HULL_DAMAGE = 4,
    };

    GUI_BattleModuleStats(const SIM_ShipModule& module, const GUIRect& inspector);
    ~GUI_BattleModuleStats() override;

    // Replaces the open window with one for the module, 200 px wide directly left of the
    // inspector's rectangle.
    static GUI_BattleModuleStats* Open(const SIM_ShipModule& module, const GUIRect& inspector);
    void Refresh();
    // The simulation cannot call up into the screens, so the window notices a change of its
    // module's record itself, once a frame.
    void Update() override;
    void Draw() override;

    const SIM_ShipModule* module = nullptr;
    std::string title;
    std::array<std::string, 5> labels;
    std::array<std::string, 5> values;

private:
    GUIRect inner_;
    CTexturedSprite background_;
    std::size_t seenEvents_ = 0;
    std::array<float, 3> seenDamage_{};
};
