#pragma once
#include <array>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "battleui/GUI_MiniMapBlip.h"
#include "engine/CTexturedSprite.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_WindowBase.h"

class SIM_Battle;
class SIM_Ship;

// The minimap in the bottom-left corner: a dot per ship (a quarter of them moved each
// frame), the camera's view as a frame that can be dragged, a click elsewhere jumps the
// camera there, and the battle speed. One live instance (Instance()).
class GUI_MiniMap : public GUI_WindowBase, public GUI_OneOpen<GUI_MiniMap>
{
public:
    static constexpr float kLabelGap = 4.0f;
    static constexpr float kSmallestLabelSize = 10.0f;

    explicit GUI_MiniMap(SIM_Battle& battle);
    ~GUI_MiniMap() override;

    static GUI_MiniMap* Create(SIM_Battle& battle);

    bool OnClick(float x, float y) override;
    void Draw() override;

    void AddShip(SIM_Ship& ship);
    void RemoveShip(SIM_Ship& ship);
    void RebuildBlips();
    void SetSpeedText(float battleSpeed);
    // The label's text size: 16, or smaller when the label would run into the speed.
    void FitLabel();
    void DragViewFrame();
    void UpdateViewFrame();
    // The view frame as drawn: cut to the map area, so a camera zoomed out past the map
    // never spills it over the toolbar or the speed row. Clicks and drags use the whole frame.
    GUIRect DrawnViewFrame() const;
    void DrawBlips();

    float scaleX = 1.0f;
    float scaleY = 1.0f;
    GUIRect mapArea;
    GUIRect viewFrame;
    GUIRect speedRect;
    float mapDrawWidth = 150.0f;
    float mapDrawHeight = 0.0f;
    bool draggingFrame = false;
    float grabX = 0.0f;
    float grabY = 0.0f;
    CTexturedSprite background;
    CTexturedSprite panel;
    std::vector<std::unique_ptr<GUI_MiniMapBlip>> blips;
    int updateGroup = 0;
    bool updateAll = true;
    std::string label;
    float labelSize = 16.0f;
    std::string speedText = "1x";
    int nextGroup = 0;
    // Ships that ever had a dot: a ship that ends its warp gets one when the minimap next
    // draws, and a lost dot never comes back.
    std::unordered_set<const SIM_Ship*> shown;

private:
    // Ships whose dots go once this draw is over; kept to spare an allocation a frame.
    std::vector<SIM_Ship*> removals_;

    void AddArrivedShips();

    SIM_Battle& battle_;
};
