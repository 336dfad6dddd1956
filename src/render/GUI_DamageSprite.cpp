/*
 * Draws one damage mark on a ship's hull and runs the emitters that belong to it. A timer fed by
 * Draw drives the fade, the fade sets the sprite's alpha, and the state decides whether Draw still
 * returns true. Draw and UpdateSparks both move the emitters to the hull's current place, but only
 * UpdateSparks renders them. The damage point and the ship are held by reference, so both must
 * outlive the mark.
 */
#include "render/GUI_DamageSprite.h"

#include <algorithm>

#include "battle/SIM_Ship.h"
#include "data/SIM_ShipTargetData.h"
#include "engine/GVertexBuffer.h"
#include "render/GUI_Map.h"
#include "render/GUI_ParticleEmmiter.h"
#include "render/GUI_RepairBot.h"

namespace
{
constexpr const char* kPlainSparks = "damage_sprite_sparks";
}

GUI_DamageSprite::GUI_DamageSprite(const SIM_ShipTargetData& point, SIM_Ship& ship, float dirX,
                                   float dirY)
    : point_(point), ship_(ship)
{
    sprite_.width = point.rectWidth;
    sprite_.height = point.rectHeight;
    float left = point.left;
    float right = point.right;
    if (ship.IsFighter())
    {
        // Fighters keep hull and marks on one sheet: the marks in its right half.
        left = left * 0.5f + 0.5f;
        // Maps 0..1 of the hull's own texture to 0.5..1 of the sheet: 0.2 to 0.6 becomes 0.6 to
        // 0.8.
        right = right * 0.5f + 0.5f;
    }
    sprite_.SetTextureCoords(left, point.top, right, point.bottom);
    SetAlpha();
    for (const SIM_TargetEmitter& source : point.emitters)
    {
        Spark spark;
        spark.emitter = CreateParticleEmmiter(source.emitter, 0.0f, 0.0f, dirX, dirY);
        spark.x = source.x;
        spark.y = source.y;
        spark.speedDriven = source.emitter != kPlainSparks;
        sparks_.push_back(std::move(spark));
    }
}

GUI_DamageSprite::~GUI_DamageSprite()
{
    state_ = State::FINISHED;
    for (GUI_RepairBot* bot : bots_)
    {
        // Bots aim at this mark, so those still listed must drop it before its memory goes.
        bot->ForgetTarget();
    }
}

void GUI_DamageSprite::SetAlpha()
{
    sprite_.SetColor(static_cast<int>(fade_ * 255.0f), 255, 255, 255);
}

void GUI_DamageSprite::ShowAtOnce()
{
    state_ = State::SHOWN;
    timer_ = 0.0f;
    fade_ = 1.0f;
    // Advance leaves the colour alone while SHOWN, so the full alpha has to be written here.
    SetAlpha();
}

void GUI_DamageSprite::StartRepair()
{
    state_ = State::REPAIRING;
    // The fade-out is worked out from the timer alone; 5000 ms left over from SHOWN would finish
    // it in one step.
    timer_ = 0.0f;
}

void GUI_DamageSprite::Advance(float dt)
{
    switch (state_)
    {
    case State::NEW:
        timer_ += dt;
        fade_ = std::clamp(timer_ / kFadeMs, 0.0f, 1.0f);
        SetAlpha();
        if (fade_ >= 1.0f)
        {
            state_ = State::SHOWN;
            timer_ = 0.0f;
        }
        break;
    case State::SHOWN:
        timer_ += dt;
        break;
    case State::REPAIRING:
        timer_ += dt;
        fade_ = 1.0f - std::clamp(timer_ / kFadeMs, 0.0f, 1.0f);
        SetAlpha();
        if (fade_ <= 0.0f)
        {
            state_ = State::FINISHED;
        }
        break;
    case State::FINISHED:
        break;
    }
}

void GUI_DamageSprite::PlaceSparks()
{
    for (Spark& spark : sparks_)
    {
        if (spark.emitter)
        {
            ship_.LocalToWorld(spark.x, spark.y, spark.emitter->x, spark.emitter->y);
        }
    }
}

bool GUI_DamageSprite::Draw(float dt)
{
    Advance(dt);
    sprite_.angle = ship_.heading;
    PlaceSparks();
    float wx = 0.0f;
    float wy = 0.0f;
    ship_.LocalToWorld(point_.rectCentreX, point_.rectCentreY, wx, wy);
    const GUI_Map& map = GetBattleMap();
    sprite_.width = point_.rectWidth * map.zoom;
    sprite_.height = point_.rectHeight * map.zoom;
    // Size and angle come first, since SetPosition works out the corners from them.
    sprite_.SetPosition(map.ToScreenX(wx), map.ToScreenY(wy));
    if (state_ != State::FINISHED && fade_ > 0.0f && sprite_.IsOnScreen())
    {
        GlobalVertexBuffer().AddVertices(sprite_.vertices.data(), 4);
    }
    return state_ != State::FINISHED;
}

void GUI_DamageSprite::DrawMark(float scale, float centreX, float centreY)
{
    // A copy keeps the battle view's angle, size and corners intact and brings along the current
    // alpha and texture rectangle.
    BaseSprite mark = sprite_;
    mark.angle = 0.0f;
    mark.width = point_.rectWidth * scale;
    mark.height = point_.rectHeight * scale;
    mark.SetPosition(centreX + scale * point_.rectCentreX, centreY + scale * point_.rectCentreY);
    GlobalVertexBuffer().AddVertices(mark.vertices.data(), 4);
}

void GUI_DamageSprite::UpdateSparks(bool hidden)
{
    // The floor lets a ship at rest go on smoking: speed 0 gives 0.25, speed 3 gives 3.
    const float rate = std::max(ship_.speed, 0.25f);
    PlaceSparks();
    for (Spark& spark : sparks_)
    {
        if (!spark.emitter)
        {
            continue;
        }
        if (hidden)
        {
            spark.emitter->rateMultiplier = 0.0f;
        }
        else
        {
            // Plain sparks burn at their own rate again once a cloak that stopped them drops.
            spark.emitter->rateMultiplier = spark.speedDriven ? rate : 1.0f;
        }
        spark.emitter->Render();
    }
}
