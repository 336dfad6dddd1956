#pragma once
#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

class SIM_Scenario;

// The scenario's battle map scaled onto the screen: the backdrop, the 96-unit grid and the
// selection box. A map point (x, y) is shown at (left + scale x, top + scale y).
class GUI_DeploymentMap : public GUI_WindowBase
{
public:
    static constexpr float kGridStep = 96.0f;

    GUI_DeploymentMap();

    void Draw() override;

    void SetScenario(SIM_Scenario* shown) { scenario = shown; }
    // Fits the map beside the design picker whose right edge is given.
    void Layout(int pickerRight);
    void SetArea(int left, int top, int right, int bottom);
    void BeginSelectionBox();
    void DrawGrid();
    void UpdateSelectionBox();

    float ToScreenX(float mapX) const { return static_cast<float>(rect.left) + scale * mapX; }
    float ToScreenY(float mapY) const { return static_cast<float>(rect.top) + scale * mapY; }
    float ToMapX(float screenX) const { return (screenX - static_cast<float>(rect.left)) / scale; }
    float ToMapY(float screenY) const { return (screenY - static_cast<float>(rect.top)) / scale; }

    CTexturedSprite backdrop;
    SIM_Scenario* scenario = nullptr;
    float scale = 1.0f;
    float boxStartX = 0.0f;
    float boxStartY = 0.0f;
    float boxCurrentX = 0.0f;
    float boxCurrentY = 0.0f;
    bool boxDragging = false;
    bool boxVisible = false;
    GUIRect box;
    GUIRect frame;
    CTexturedSprite frameSprite;

private:
    void ApplyBackdrop();
};

GUI_DeploymentMap& GetDeploymentMap();
