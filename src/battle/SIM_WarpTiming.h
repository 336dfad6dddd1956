#pragma once

class SIM_Ship;

// The timing of a ship's warp into the battle or out of it, the one rule the drawn and the
// headless ship share: after a wait of 50..100 ms the warp lasts 500..700 ms of battle time,
// then the ship is active (warp-in) or retreated for good (warp-out). Both lengths come from
// the ship's battle's ring A (the length when the ship is built, the wait at the warp's first
// update), so a drawn battle replays as a headless one.
class SIM_WarpTiming
{
public:
    // Draws the warp's length for this ship.
    void Begin(SIM_Ship& ship);
    // The ship leaves: the next update starts the warp again and ends it retreated.
    void StartOut();
    // Advances the warp by dt ms of battle time; ends it when its time is up.
    void Update(float dt);

    bool IsOut() const { return out_; }
    // 0 while waiting, 1 while moving.
    int Phase() const { return phase_; }
    // How far the move has come, 0 to 1 (0 while waiting).
    float Progress() const;
    float Duration() const { return duration_; }

private:
    SIM_Ship* ship_ = nullptr;
    float elapsed_ = 0.0f;
    float duration_ = 0.0f;
    float waited_ = 0.0f;
    float delay_ = 0.0f;
    int phase_ = 0;
    bool firstUpdate_ = true;
    bool out_ = false;
};
