#pragma once
#include <memory>
#include <string>

#include "engine/GTimer.h"
#include "gui/GUI_WindowBase.h"

class GUI_IconButton;
class GUI_Tooltip;
class SIM_Scenario;

// One row of the scenario chooser: the scenario's type icon and name, dim and unclickable
// while the scenario it waits for is unbeaten. Rows can grow in from the left one after
// another when the list is built.
class GUI_Scenario : public GUI_WindowBase
{
public:
    enum State
    {
        Waiting = 0,
        SlidingIn = 1,
        Shown = 2
    };
    static constexpr float kSlideTime = 500.0f;

    explicit GUI_Scenario(SIM_Scenario& scenario);
    ~GUI_Scenario() override;

    bool OnClick(float x, float y) override;
    void Draw() override;
    void Update() override;

    // Waits the delay (ms), then grows in over half a second.
    void StartSlideIn(float delay);
    // The entry is lit: the details show its scenario.
    bool IsChosen() const;

    // The entry the mouse last entered, for the mouse-over sound.
    static GUI_Scenario*& LastHovered();
    // What a locked scenario's tooltip says: the battle to win first, by name.
    static std::string LockedReason(const SIM_Scenario& locked);

    std::string nameText;
    SIM_Scenario* scenario = nullptr;
    bool unlocked = false;
    std::unique_ptr<GUI_Tooltip> tooltip;
    GTimer timer;
    float startDelay = 0.0f;
    int state = Shown;
    bool hovered = false;
    GUI_IconButton* typeIcon = nullptr;

private:
    void DrawSlidingIn();
    void DrawShown();
    void PlaceTypeIcon();
    uint32_t TextColour() const;
};
