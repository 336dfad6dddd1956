/*
 * Moves and draws one repair drone. In a frame UpdatePosition must run first: it keeps or picks a
 * mark and sets the world positions that DrawArc and Draw read. DrawArc comes next, since it sets
 * the angle Draw turns the bot to. The link to a mark runs both ways, so target_ and the mark's
 * bot list change together. Drawing here only adds quads; the caller flushes them.
 */
#include "render/GUI_RepairBot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/SIM_Ship.h"
#include "data/SIM_ShipTargetData.h"
#include "engine/GVertexBuffer.h"
#include "engine/MathFunctions.h"
#include "render/GUI_DamageSprite.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_Map.h"
#include "render/GUI_ShipDamage.h"

namespace
{
constexpr float kWobble = 4.0f;
constexpr float kArcColumns = 8.0f;
} // namespace

GUI_RepairBot::GUI_RepairBot(SIM_Ship& ship, GUI_ShipDamage& damage, int cell)
    : ship_(ship), damage_(damage)
{
    GUI_EffectRandom& random = GetEffectRandom();
    // An angle in degrees and a distance from the mark: a = 90 with r = 12 gives the offset (12,
    // 0), to the right.
    const float a = random.Next() * 360.0f;
    const float r = random.Next() * 5.0f + 10.0f;
    offsetX_ = std::sin(a * kDegreesToRadians) * r;
    offsetY_ = -std::cos(a * kDegreesToRadians) * r;
    // Each axis gets its own starting point, so the bot doesn't just swing along one diagonal.
    wobbleX_ = random.Next() * kWobbleMs;
    wobbleY_ = random.Next() * kWobbleMs;
    BaseSprite::SetFrame(std::clamp(cell, 0, 3), bot_, 4);
    arc_.SetTextureCoords(0.0f, 0.0f, 1.0f / kArcColumns, 1.0f);
}

GUI_RepairBot::~GUI_RepairBot()
{
    // Without this the mark's list would keep a pointer to a deleted bot.
    LeaveTarget();
}

void GUI_RepairBot::LeaveTarget()
{
    if (target_ != nullptr)
    {
        std::erase(target_->Bots(), this);
        target_ = nullptr;
    }
}

void GUI_RepairBot::PickTarget()
{
    // Leaving first keeps the bot from being listed at two marks, or twice at one.
    LeaveTarget();
    target_ = damage_.PickShownDamageSprite();
    if (target_ != nullptr)
    {
        target_->Bots().push_back(this);
    }
}

bool GUI_RepairBot::UpdatePosition(float dt)
{
    if (target_ == nullptr || target_->GetState() != GUI_DamageSprite::State::SHOWN)
    {
        PickTarget();
    }
    if (target_ == nullptr)
    {
        return false;
    }
    // Worked out anew each frame, so the bot moves and turns with its ship.
    ship_.LocalToWorld(target_->Point().x, target_->Point().y, targetX_, targetY_);
    x_ = targetX_ + offsetX_;
    y_ = targetY_ + offsetY_;
    // The wobble wraps after a full sine cycle, so there is no jump: 1990 ms plus 20 becomes 10.
    // At 500 ms, a quarter cycle, the shift is the full 4 units.
    wobbleX_ = std::fmod(wobbleX_ + dt, kWobbleMs);
    wobbleY_ = std::fmod(wobbleY_ + dt, kWobbleMs);
    x_ += std::sin(wobbleX_ / kWobbleMs * kTwoPi) * kWobble;
    y_ += std::sin(wobbleY_ / kWobbleMs * kTwoPi) * kWobble;
    return true;
}

void GUI_RepairBot::DrawArc(float dt)
{
    if (target_ == nullptr)
    {
        return;
    }
    const GUI_Map& map = GetBattleMap();
    const float arcWidth = map.zoom * 3.0f;
    // Below zoom 2 the arc is skipped, and its timer and angle stand still as well.
    if (arcWidth < 6.0f)
    {
        return; // too far out to make out the arc
    }
    arcTimer_ += dt;
    if (arcTimer_ > arcPeriod_)
    {
        GUI_EffectRandom& random = GetEffectRandom();
        arcTimer_ = 0.0f;
        arcPeriod_ = random.Range(0.0f, 70.0f);
        arcShown_ = !arcShown_;
        // Shown spells get half the drawn length, so the arc is dark for longer than it is lit.
        if (arcShown_)
        {
            arcPeriod_ *= 0.5f;
        }
        jitterX_ = random.Range(-2.0f, 2.0f);
        jitterY_ = random.Range(-2.0f, 2.0f);
        // The clamp covers a draw of exactly 8, which would lie past the last column. Column 3
        // gives u from 0.375 to 0.5.
        const float k =
            std::clamp(std::floor(random.Range(0.0f, kArcColumns)), 0.0f, kArcColumns - 1.0f);
        arc_.SetTextureCoords(k / kArcColumns, 0.0f, (k + 1.0f) / kArcColumns, 1.0f);
    }
    if (!arcShown_)
    {
        return;
    }
    const float endX = targetX_ + jitterX_;
    const float endY = targetY_ + jitterY_;
    angle_ = GetAngleBetween(x_, y_, endX, endY);
    arc_.angle = angle_;
    arc_.width = arcWidth;
    // The sprite is centred halfway between bot and mark, so its height is the whole distance,
    // scaled to pixels.
    arc_.height = Distance(x_, y_, endX, endY) * map.zoom;
    arc_.SetPosition(map.ToScreenX((x_ + endX) / 2.0f), map.ToScreenY((y_ + endY) / 2.0f));
    if (arc_.IsOnScreen())
    {
        GlobalVertexBuffer().AddVertices(arc_.vertices.data(), 4);
    }
}

void GUI_RepairBot::Draw()
{
    if (target_ == nullptr)
    {
        return;
    }
    const GUI_Map& map = GetBattleMap();
    if (map.IsOffScreen(x_, y_, 8.0f))
    {
        return;
    }
    bot_.width = bot_.height = map.zoom * 3.0f;
    bot_.angle = angle_;
    bot_.SetPosition(map.ToScreenX(x_), map.ToScreenY(y_));
    GlobalVertexBuffer().AddVertices(bot_.vertices.data(), 4);
}
