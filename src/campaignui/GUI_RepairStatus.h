#pragma once
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

// A ship's hull or armour integrity in the drydock, as a row of up to 50 coloured segments.
class GUI_RepairStatus : public GUI_WindowBase
{
public:
    static constexpr int kHull = 0;
    static constexpr int kArmour = 1;
    static constexpr int kSegments = 50;

    explicit GUI_RepairStatus(int kind);
    void Draw() override;
    bool IsDialog() override { return false; }
    // Segments shown for that value.
    static int SegmentCount(float value) { return static_cast<int>(value * kSegments); }

    float value = 0.0f;
    std::string label;
    int kind = kHull;
    int red = 255;
    int green = 255;
    int blue = 255;
    int alpha = 255;
    CTexturedSprite segment;
};
