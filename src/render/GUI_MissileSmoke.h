#pragma once
#include <array>

#include "engine/GVertex.h"

// The smoke trail of one spline-guided missile: a puff every 1.28 world units of its path,
// each fading and growing to three times its size as the missile flies on, so a puff dies
// 256 units behind it. After the flight the puffs keep ageing at the missile's last speed.
// 200 puffs in a fixed ring: nothing is allocated while it runs.
class GUI_MissileSmoke
{
public:
    static constexpr int kPuffCount = 200;
    static constexpr float kSpacing = 1.28f;
    static constexpr float kLength = kPuffCount * kSpacing;

    struct Puff
    {
        bool alive = false;
        float x = 0.0f;
        float y = 0.0f;
        float alpha = 0.0f;
        float baseSize = 0.0f;
        float angle = 0.0f;
        float age = 0.0f; // world units the missile flew since the puff was made
        float driftX = 0.0f;
        float driftY = 0.0f;
    };

    GUI_MissileSmoke();
    // The missile starts a flight at (x, y).
    void Start(float x, float y);
    // The missile moved distance d this frame along heading to (x, y), in frameTime ms.
    void EmitAlongPath(float d, float heading, float x, float y, float frameTime);
    // The missile's flight ended: the puffs fade on at its last speed.
    void StartDrift() { driftMode_ = true; }
    // Ages and moves the puffs and appends the live ones on screen to the global batch; the
    // caller binds the particle atlas and flushes. Answers the puffs appended.
    int Update(float frameTime);

    bool IsActive() const { return active_; }
    int LivePuffs() const;
    float LastSpeed() const { return lastSpeed_; }
    const Puff& GetPuff(int i) const { return puffs_[static_cast<std::size_t>(i)]; }

private:
    void SpawnPuff(float x, float y);
    void UpdatePuff(int i, float frameTime);

    std::array<Puff, kPuffCount> puffs_{};
    std::array<GVertex, kPuffCount * 4> vertices_{};
    float accumulator_ = 0.0f;
    bool active_ = false;
    int next_ = 0;
    bool driftMode_ = false;
    float lastSpeed_ = 0.0f;
    bool waitingForFirstPuff_ = true;
    float lastX_ = 0.0f;
    float lastY_ = 0.0f;
};
