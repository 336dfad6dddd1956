#pragma once

class SIM_Ship;
class BaseSprite;

// A ship jumping into the battle, or out of it: after a short wait the ship slides in over
// 300 world units from behind and fades up (warp-in), or slides ahead and fades away
// (warp-out). Its timing is the simulation's: it ends the warp by setting the ship active,
// or retreated after a warp-out, and its two random draws come from the simulation's ring,
// exactly as the undrawn rules take them, so a drawn battle replays as an undrawn one.
class GUI_WarpEffect
{
public:
    explicit GUI_WarpEffect(SIM_Ship& ship);

    // The ship leaves: the next updates run the warp backwards and end it retreated.
    void StartOut();
    // Advances the warp by dt ms of battle time; ends it when its time is up.
    void Update(float dt);
    // Places the hull sprite where the warp shows it this frame and sets its alpha; false
    // while nothing is to be drawn (waiting, or off screen).
    bool PlaceSprite(BaseSprite& sprite, float width, float height) const;

    bool IsOut() const { return out_; }
    int Phase() const { return phase_; }
    float Progress() const;
    float Duration() const { return duration_; }
    float Delay() const { return delay_; }

private:
    SIM_Ship& ship_;
    float elapsed_ = 0.0f;
    float duration_ = 0.0f;
    float waited_ = 0.0f;
    float delay_ = 0.0f;
    int phase_ = 0;
    bool firstUpdate_ = true;
    bool out_ = false;
};
