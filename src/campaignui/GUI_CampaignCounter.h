#pragma once
#include <memory>
#include <string>

#include "engine/GTimer.h"
#include "gui/GUI_WindowBase.h"

class GUI_Tooltip;

// One labelled number of the campaign's top panel in a framed box. A new value rolls toward
// its target over 500 ms of frame time, however far it has to go.
class GUI_CampaignCounter : public GUI_WindowBase
{
public:
    static constexpr float kAnimationMs = 500.0f;

    GUI_CampaignCounter(const std::string& labelKey, const std::string& tooltipKey);
    ~GUI_CampaignCounter() override;

    void Draw() override;
    void Update() override;

    // Starts rolling from the previous target (a running roll is cut short there) to the
    // new value.
    void SetValue(int newValue);
    // Shows the target at once.
    void FinishAnimation();
    // One frame of the roll; nothing once the shown value has reached the target.
    void Animate();
    // Rebuilds the value text from the model (the word and share counters).
    virtual void RefreshValue() {}

    std::string label;
    float shown = 0.0f;
    int target = 0;
    // Units per millisecond of the running roll.
    float rate = 0.0f;
    GTimer timer;
    std::string valueText;
    std::unique_ptr<GUI_Tooltip> tooltip;

protected:
    void RebuildText();
    void DrawTexts(uint32_t colour);
};
