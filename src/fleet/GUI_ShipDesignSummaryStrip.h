#pragma once
#include <memory>
#include <string>

#include "gui/GUI_WindowBase.h"

class GUI_Tooltip;

// A caption and value row of the design's totals, with an optional fill bar that turns red
// when the pair it belongs to warns. The design statistics use it for their four rows.
class GUI_ShipDesignSummaryStrip : public GUI_WindowBase
{
public:
    // The caption is the localised text of the key.
    explicit GUI_ShipDesignSummaryStrip(const std::string& captionKey);
    ~GUI_ShipDesignSummaryStrip() override;

    void Draw() override;
    void Update() override;
    bool OnClick(float x, float y) override { return false; }

    void SetValue(const std::string& text) { value = text; }
    // The localised text of the key, shown once the mouse rests on the row for 10 frames.
    void SetTooltip(const std::string& key);

    float barFraction = 0.0f;
    bool warning = false;
    bool barShown = false;
    std::string value;
    std::string caption;

private:
    std::unique_ptr<GUI_Tooltip> tooltip_;
};
