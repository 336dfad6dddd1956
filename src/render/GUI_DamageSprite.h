#pragma once
#include <memory>
#include <vector>

#include "engine/BaseSprite.h"

class GUI_ParticleEmmiter;
class GUI_RepairBot;
class SIM_Ship;
class SIM_ShipTargetData;

// A damage mark on the hull at one of its damage points: a rectangle of the hull's damage
// texture that fades in over 200 ms of battle time, carries the point's spark and smoke
// emitters, and fades out over 200 ms once the repair bots start mending it. A finished mark
// is removed by the next drawing pass. Fighters keep their marks in the right half of their
// "_sprite.dds" sheet.
class GUI_DamageSprite
{
public:
    static constexpr float kFadeMs = 200.0f;

    enum class State
    {
        NEW,       // fading in
        SHOWN,     // whole
        REPAIRING, // fading out
        FINISHED
    };

    struct Spark
    {
        std::unique_ptr<GUI_ParticleEmmiter> emitter;
        float x = 0.0f; // ship frame
        float y = 0.0f;
        // Smoke thickens with the ship's speed; plain sparks keep their own rate.
        bool speedDriven = false;
    };

    GUI_DamageSprite(const SIM_ShipTargetData& point, SIM_Ship& ship, float dirX, float dirY);
    ~GUI_DamageSprite();
    GUI_DamageSprite(const GUI_DamageSprite&) = delete;
    GUI_DamageSprite& operator=(const GUI_DamageSprite&) = delete;

    // The fades, by dt ms of battle time.
    void Advance(float dt);
    // Advances, places the sparks and appends the mark to the global batch (the caller has
    // bound the damage texture). False once the mark has finished.
    bool Draw(float dt);
    // The mark unturned, for views that draw the ship into a render target: at that scale
    // (pixels per world unit) around the ship's centre at (x, y).
    void DrawMark(float scale, float centreX, float centreY);
    // Runs the sparks; hidden (cloaked) ships stop emitting.
    void UpdateSparks(bool hidden);

    // A mark carried into the battle: whole from the start.
    void ShowAtOnce();
    // The repair bots start mending it: it fades out.
    void StartRepair();

    const SIM_ShipTargetData& Point() const { return point_; }
    State GetState() const { return state_; }
    float Timer() const { return timer_; }
    float Fade() const { return fade_; }
    const BaseSprite& Sprite() const { return sprite_; }
    const std::vector<Spark>& Sparks() const { return sparks_; }
    // The repair bots heading for this mark; a bot joins and leaves it itself.
    std::vector<GUI_RepairBot*>& Bots() { return bots_; }

private:
    void SetAlpha();
    void PlaceSparks();

    BaseSprite sprite_;
    const SIM_ShipTargetData& point_;
    SIM_Ship& ship_;
    float timer_ = 0.0f;
    float fade_ = 0.0f;
    std::vector<Spark> sparks_;
    std::vector<GUI_RepairBot*> bots_;
    State state_ = State::NEW;
};
