#pragma once
#include <memory>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

class GUI_Tooltip;
class SIM_Ship;

// A cell of the ship browser: the ship's hull in a frame; a click shows it in the details.
class GUI_StatsShipIcon : public GUI_WindowBase
{
public:
    explicit GUI_StatsShipIcon(const SIM_Ship* ship);
    ~GUI_StatsShipIcon() override;

    bool OnClick(float x, float y) override;
    void Draw() override;

    const SIM_Ship* ship = nullptr;

private:
    CTexturedSprite hull_;
    CTexturedSprite frame_;
    CTexturedSprite highlightFrame_;
    std::unique_ptr<GUI_Tooltip> tooltip_;
};
