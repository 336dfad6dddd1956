#pragma once
#include <cstdint>

#include "engine/GRect.h"
#include "gui/GUI_WindowBase.h"

// A ship icon's integrity bar: green for what is left, red for what is lost, outlined.
class GUI_CampaignHealthBar : public GUI_WindowBase
{
public:
    static constexpr uint32_t kLostColour = 0xC8A80000u;
    static constexpr uint32_t kKeptColour = 0xC800A800u;
    static constexpr uint32_t kOutlineColour = 0xFFC8C8C8u;

    explicit GUI_CampaignHealthBar(float ratio);

    void Draw() override;
    bool OnClick(float x, float y) override { return false; }
    // Splits the bar at the ratio into its kept and lost parts.
    void Split();

    float ratio = 1.0f;
    GRect lost;
    GRect kept;
};
