#pragma once

#include "battle/SIM_WarpTiming.h"

class SIM_Ship;
class BaseSprite;

// A ship jumping into the battle, or out of it: after a short wait the ship slides in over
// 300 world units from behind and fades up (warp-in), or slides ahead and fades away
// (warp-out). Its timing is the simulation's own (SIM_WarpTiming, the rule the headless ship
// follows too), so a drawn battle replays as an undrawn one.
class GUI_WarpEffect
{
public:
    explicit GUI_WarpEffect(SIM_Ship& ship);

    // The ship leaves: the next updates run the warp backwards and end it retreated.
    void StartOut() { timing_.StartOut(); }
    // Advances the warp by dt ms of battle time; ends it when its time is up.
    void Update(float dt) { timing_.Update(dt); }
    // Places the hull sprite where the warp shows it this frame and sets its alpha; false
    // while nothing is to be drawn (waiting, or off screen).
    bool PlaceSprite(BaseSprite& sprite, float width, float height) const;
    // Where the warp shows the ship this frame (world) and how opaque, 0..1; false while
    // it waits and shows nothing.
    bool DrawnPlace(float& x, float& y, float& alpha) const;

    bool IsOut() const { return timing_.IsOut(); }
    float Progress() const { return timing_.Progress(); }
    float Duration() const { return timing_.Duration(); }

private:
    SIM_Ship& ship_;
    SIM_WarpTiming timing_;
};
