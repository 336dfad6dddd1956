#pragma once
#include <memory>
#include <vector>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_TitleBar.h"
#include "gui/GUI_WindowBase.h"

class GUI_Tooltip;
class SIM_Ship;
class SIM_ShipModule;

// The ship details' grid of the ship's module icons, ten to a row and at least twenty
// places, each red from the bottom by the damage its module took.
class GUI_ModuleStats : public GUI_WindowBase
{
public:
    static constexpr int kMinimumPlaces = 20;

    GUI_ModuleStats();
    ~GUI_ModuleStats() override;

    void SetShip(const SIM_Ship& ship);
    void Draw() override;
    void Update() override;

    struct Icon
    {
        const SIM_ShipModule* module = nullptr;
        CTexturedSprite sprite;
        std::unique_ptr<GUI_Tooltip> tooltip;
        int left = 0;
        int top = 0;
        int size = 0;
    };
    const SIM_Ship* ship = nullptr;
    std::vector<std::unique_ptr<Icon>> icons;

private:
    void BuildIcons();

    GUI_TitleBar titleBar_;
};
