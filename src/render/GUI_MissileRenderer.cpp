/*
 * Turns the battle's missiles into trails, smoke, bodies and flares once a frame. RenderMissiles
 * gathers the missiles it reaches through the launchers, has Visit bring the kept Trail of each up
 * to date, drops the trails that were not visited, then fills and flushes the shared vertex buffer
 * once per texture. The order matters, since the drawing passes look trails up by missile address
 * and rely on Visit having made the entry.
 */
#include "render/GUI_MissileRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/SIM_Battle.h"
#include "battle/SIM_MissileModule.h"
#include "engine/BaseSprite.h"
#include "engine/CLoadedTexture.h"
#include "engine/GVertexBuffer.h"
#include "engine/MathFunctions.h"
#include "render/GUI_EffectClock.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_Map.h"

namespace
{
// In world units, as IsOffScreen compares it with world positions, so it does not change with the
// zoom.
constexpr float kMargin = 128.0f;
} // namespace

GUI_MissileRenderer& GetMissileRenderer()
{
    static GUI_MissileRenderer renderer;
    return renderer;
}

// Inactive missiles are collected too, because their trails still have to fade. The recursion
// brings in submunitions of submunitions, and empty slots are passed over.
void GUI_MissileRenderer::Collect(SIM_Missile& missile, std::vector<SIM_Missile*>& out)
{
    out.push_back(&missile);
    if (!missile.hasDecoys)
    {
        return;
    }
    const int n = std::clamp(missile.submunitionCount, 0, SIM_Missile::kMaxSubmunitions);
    for (int i = 0; i < n; ++i)
    {
        if (const auto& sub = missile.submunitions[static_cast<std::size_t>(i)])
        {
            Collect(*sub, out);
        }
    }
}

// Compares the missile's active flag with the flying flag kept from the last visit: active but not
// flying starts a trail, flying but not active ends it. The seenFrame stamp set here is what saves
// the entry from being erased.
void GUI_MissileRenderer::Visit(SIM_Missile& missile, float frameTime)
{
    Trail& trail = trails_[&missile];
    trail.seenFrame = frame_;
    const bool smoky = missile.guidance == SIM_MissileGuidance::SPLINE;
    if (missile.active && !trail.flying)
    {
        // A new flight: the trail starts again at the launcher.
        trail.flying = true;
        // Starting from the present position makes the first frame's distance 0, so a relaunched
        // missile lays no smoke from where its last flight ended.
        trail.lastX = missile.x;
        trail.lastY = missile.y;
        trail.flicker = 1.0f;
        trail.flickerTimer = 0.0f;
        if (smoky)
        {
            if (!trail.smoke)
            {
                trail.smoke = std::make_unique<GUI_MissileSmoke>();
            }
            trail.smoke->Start(missile.x, missile.y);
        }
        else
        {
            if (!trail.ribbon)
            {
                trail.ribbon = std::make_unique<GUI_TrailRibbon>();
            }
            // The ribbon object is kept from flight to flight, hence the new setup at each start.
            trail.ribbon->Setup(1, GUI_TrailRibbon::kMaxPoints, 1.5f, 8.0f);
            trail.ribbon->lifetime = std::max(missile.trailFadeTime, 1.0f);
        }
    }
    if (missile.active)
    {
        const float d = std::hypot(missile.x - trail.lastX, missile.y - trail.lastY);
        if (trail.smoke && smoky)
        {
            trail.smoke->EmitAlongPath(d, missile.heading, missile.x, missile.y, frameTime);
        }
        if (trail.ribbon && !smoky)
        {
            trail.ribbon->AgePoints(frameTime);
            trail.ribbon->AddPoint(missile.heading, missile.x, missile.y);
            trail.ribbon->MoveHead(missile.x, missile.y);
        }
        trail.lastX = missile.x;
        trail.lastY = missile.y;
        // Leaving here keeps the ribbon from being aged a second time below.
        return;
    }
    if (trail.flying)
    {
        // The flight ended this frame: the trail fades. (A missile that burst got its blast
        // from the battle view as it burst.)
        trail.flying = false;
        // Reached once per flight. From now on the puffs age by time in Update, as EmitAlongPath
        // is no longer called.
        if (trail.smoke)
        {
            trail.smoke->StartDrift();
        }
    }
    if (trail.ribbon)
    {
        trail.ribbon->AgePoints(frameTime);
    }
}

void GUI_MissileRenderer::DrawBody(const SIM_Missile& missile)
{
    const GUI_Map& map = GetBattleMap();
    if (!missile.active || map.IsOffScreen(missile.x, missile.y, kMargin))
    {
        return;
    }
    BaseSprite sprite;
    // A side under 1 world unit is drawn as 1. At zoom 2 a missile 3 wide and 12 long gives a quad
    // of 6 by 24 pixels.
    sprite.width = std::max(missile.width, 1.0f) * map.zoom;
    sprite.height = std::max(missile.length, 1.0f) * map.zoom;
    sprite.angle = missile.heading;
    sprite.SetPosition(map.ToScreenX(missile.x), map.ToScreenY(missile.y));
    if (sprite.IsOnScreen())
    {
        GlobalVertexBuffer().AddVertices(sprite.vertices.data(), 4);
        ++lastBodies_;
    }
}

// A two-stage missile shows no flare until its stage has separated. The early return comes before
// the flicker timer, which therefore stands still while the missile is off screen.
void GUI_MissileRenderer::DrawFlare(SIM_Missile& missile, Trail& trail)
{
    const GUI_Map& map = GetBattleMap();
    if (!missile.active || !missile.hasFlare ||
        (missile.guidance == SIM_MissileGuidance::TWO_STAGE && missile.stageSeparated == 0) ||
        map.IsOffScreen(missile.x, missile.y, kMargin))
    {
        return;
    }
    // A new flicker factor is picked once more than 20 ms have gathered, at most once a frame. A
    // frame time of 0 holds the present one.
    trail.flickerTimer += GetEffectClock().frameTime;
    if (trail.flickerTimer > 20.0f)
    {
        trail.flickerTimer = 0.0f;
        trail.flicker = GetEffectRandom().Range(0.84f, 1.0f);
    }
    // The flare grows with the fuel burnt: 25 used gives a quarter of flareSize, 100 or more gives
    // all of it.
    const float used = missile.fuel - missile.fuelLeft;
    const float size = missile.flareSize * std::min(1.0f, used / 100.0f) * map.zoom;
    BaseSprite sprite;
    BaseSprite::SetFrame(missile.flareCell, sprite, 4);
    sprite.width = sprite.height = size * trail.flicker;
    // Half a body length behind the missile.
    const float back = 0.5f * missile.length * map.zoom;
    // Heading 0 points up the screen and y grows downwards, so the tail is straight below at
    // heading 0 and to the left at 90.
    const float sx =
        map.ToScreenX(missile.x) - std::sin(missile.heading * kDegreesToRadians) * back;
    const float sy =
        map.ToScreenY(missile.y) + std::cos(missile.heading * kDegreesToRadians) * back;
    sprite.angle = missile.heading;
    sprite.SetPosition(sx, sy);
    if (!sprite.IsOnScreen())
    {
        return;
    }
    float alpha = 1.0f;
    // The flare fades over the last 5 percent of the fuel: with 1000 fuel and 25 left, 0.025 /
    // 0.05 gives half alpha. Testing fuel first avoids a division by 0.
    if (missile.fuel > 0.0f && missile.fuelLeft / missile.fuel < 0.05f)
    {
        alpha = std::clamp(missile.fuelLeft / missile.fuel / 0.05f, 0.0f, 1.0f);
    }
    sprite.SetColor(static_cast<int>(alpha * 255.0f), 255, 255, 255);
    GlobalVertexBuffer().AddVertices(sprite.vertices.data(), 4);
}

void GUI_MissileRenderer::RenderMissiles(SIM_Battle& battle)
{
    // Must change before the visits, which copy it into the trails: a trail with an older number
    // afterwards belongs to a missile not collected this frame.
    ++frame_;
    lastBodies_ = 0;
    lastPuffs_ = 0;
    missiles_.clear();
    for (SIM_MissileModule* module : battle.MissileModules())
    {
        if (module != nullptr && !module->missile.drawnWithLauncher)
        {
            Collect(module->missile, missiles_);
        }
    }
    const float frameTime = GetEffectClock().frameTime;
    for (SIM_Missile* missile : missiles_)
    {
        Visit(*missile, frameTime);
    }
    // Missiles no launcher holds any more (a submunition made anew) are forgotten.
    std::erase_if(trails_, [this](const auto& entry) { return entry.second.seenFrame != frame_; });
    // Tested after the erase, so old trails go even in a frame without missiles.
    if (missiles_.empty())
    {
        return;
    }
    // Looked up by name each frame: handles may be replaced between battles.
    CLoadedTexture* contrails = FindOrLoadTexture("contrails.dds");
    CLoadedTexture* flare = FindOrLoadTexture("missile_flare.dds");
    CLoadedTexture* particles = FindOrLoadTexture("particles.dds");
    CLoadedTexture* body = FindOrLoadTexture("missile.dds");
    SetBatchTexture(&contrails);
    for (SIM_Missile* missile : missiles_)
    {
        Trail& trail = trails_[missile];
        if (trail.ribbon && (missile->active || missile->trailVisible))
        {
            trail.ribbon->Render();
        }
    }
    GlobalVertexBuffer().FlushWith(0);
    SetBatchTexture(&particles);
    for (SIM_Missile* missile : missiles_)
    {
        Trail& trail = trails_[missile];
        // Smoke ignores trailVisible and runs until its own puffs are gone. Update also moves and
        // ages them, so call it once a frame, even for a missile off screen.
        if (trail.smoke && trail.smoke->IsActive())
        {
            lastPuffs_ += trail.smoke->Update(frameTime);
        }
    }
    GlobalVertexBuffer().FlushWith(0);
    SetBatchTexture(&body);
    for (SIM_Missile* missile : missiles_)
    {
        DrawBody(*missile);
    }
    GlobalVertexBuffer().FlushWith(0);
    SetBatchTexture(&flare);
    for (SIM_Missile* missile : missiles_)
    {
        DrawFlare(*missile, trails_[missile]);
    }
    GlobalVertexBuffer().FlushWith(1);
    SetBatchTexture(nullptr);
}
