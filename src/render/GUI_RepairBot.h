#pragma once
#include "engine/BaseSprite.h"

class GUI_DamageSprite;
class GUI_ShipDamage;
class SIM_Ship;

// One repair drone of a swarm: it hovers, wobbling, a little way off a damage mark of its
// ship and, close enough to see, plays a flickering arc of lightning onto it. It keeps its
// mark while the mark is whole; a mark being mended or gone sends it to another.
class GUI_RepairBot
{
public:
    static constexpr float kWobbleMs = 2000.0f;

    // The race's cell (0..3) of the 2 x 2 bot sheet.
    GUI_RepairBot(SIM_Ship& ship, GUI_ShipDamage& damage, int cell);
    ~GUI_RepairBot();
    GUI_RepairBot(const GUI_RepairBot&) = delete;
    GUI_RepairBot& operator=(const GUI_RepairBot&) = delete;

    // Follows its mark (picking one when it has none); false when there is none to follow.
    bool UpdatePosition(float dt);
    // The arc, batched with the lightning texture bound.
    void DrawArc(float dt);
    // The bot, batched with the bot sheet bound.
    void Draw();
    // Leaves its mark's list and has no target.
    void LeaveTarget();
    // The mark is going away: the bot just lets go (the mark clears its own list).
    void ForgetTarget() { target_ = nullptr; }

    GUI_DamageSprite* Target() const { return target_; }
    float X() const { return x_; }
    float Y() const { return y_; }
    float OffsetX() const { return offsetX_; }
    float OffsetY() const { return offsetY_; }

private:
    void PickTarget();

    SIM_Ship& ship_;
    GUI_ShipDamage& damage_;
    float offsetX_ = 0.0f;
    float offsetY_ = 0.0f;
    BaseSprite bot_;
    float jitterX_ = 0.0f;
    float jitterY_ = 0.0f;
    BaseSprite arc_;
    float targetX_ = 0.0f;
    float targetY_ = 0.0f;
    float x_ = 0.0f;
    float y_ = 0.0f;
    GUI_DamageSprite* target_ = nullptr;
    float wobbleX_ = 0.0f;
    float wobbleY_ = 0.0f;
    float angle_ = 0.0f;
    float arcTimer_ = 0.0f;
    float arcPeriod_ = 0.0f;
    bool arcShown_ = false;
};
