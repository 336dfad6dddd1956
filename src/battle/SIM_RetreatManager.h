#pragma once

class SIM_Battle;

// Counts down a retreat the player ordered; when it runs out, or no ship is left that could
// still get away, the ships that did not leave are lost and the battle ends as a retreat.
class SIM_RetreatManager
{
public:
    static constexpr float kCountdown = 120000.0f;

    explicit SIM_RetreatManager(SIM_Battle& battle) : battle_(battle) {}

    void Update(float dt);
    void CompleteRetreat();
    void StartRetreat()
    {
        retreating = true;
        timer = 0.0f;
    }

    bool retreating = false;
    float timer = 0.0f;

private:
    SIM_Battle& battle_;
};
