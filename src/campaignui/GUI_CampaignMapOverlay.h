#pragma once
#include <memory>

#include "gui/GUI_WindowBase.h"

class GUI_HexPattern;

// A see-through layer as large as the star map's view that carries the hexagon grid. It takes
// no input and never comes to the front; the star map owns and draws it.
class GUI_CampaignMapOverlay : public GUI_WindowBase
{
public:
    explicit GUI_CampaignMapOverlay(const GUIRect& view);
    ~GUI_CampaignMapOverlay() override;
    void Draw() override;

    GUIRect area;
    std::unique_ptr<GUI_HexPattern> hexPattern;
};
