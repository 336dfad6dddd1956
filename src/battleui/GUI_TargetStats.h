#pragma once
#include <array>
#include <vector>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_TitleBar.h"
#include "gui/GUI_WindowBase.h"

class SIM_Ship;
struct SIM_DamageEvent;

// The ship details' row of the ships it fired at: the ten with the most maximum hit points,
// each red from the bottom by its lost integrity; empty places are dark grey.
class GUI_TargetStats : public GUI_WindowBase
{
public:
    static constexpr int kPlaces = 10;

    void SetShip(const SIM_Ship& ship, const std::vector<SIM_DamageEvent>& events);
    void Draw() override;

    const SIM_Ship* ship = nullptr;
    std::vector<const SIM_Ship*> shown;

private:
    GUI_TitleBar titleBar_;
    std::array<CTexturedSprite, kPlaces> sprites_;
};
