/*
 * Animates one ship's shield through three phases, raised, collapsing and collapsed, with Render
 * advancing the timers and drawing what the phase shows. Flash, AddImpact and ShowPenetratingHit
 * only fill slots or reset timers, and the picture follows at the next Render. StartCollapse
 * leaves the raised phase and RenderCollapse ends the collapse; no call leads back. Impacts and
 * hit flashes live in fixed slot arrays, and an event that finds no free slot is dropped. Bubble,
 * impacts and sparks go through the shared vertex batch, while hit flashes are drawn straight on
 * the device.
 */
#include "render/GUI_Shield.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_BattleView.h"
#include "battle/SIM_Ship.h"
#include "engine/CLoadedTexture.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/GShaderEffect.h"
#include "engine/GVertexBuffer.h"
#include "engine/MathFunctions.h"
#include "gui/GUI_SoundManager.h"
#include "render/GUI_DistortionManager.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_EffectSettings.h"
#include "render/GUI_Map.h"

namespace
{
constexpr float kHitFlashWindow = 45.0f;
constexpr float kSoundMargin = 128.0f;
constexpr const char* kFailSound = "data/sounds/shields_fail.ogg";
constexpr const char* kBlastEffect = "data/shaders/shieldblast.fx";

// The smaller way round between two directions, in degrees.
float AngleApart(float a, float b)
{
    // Directions 350 and 10 differ by 340, which is more than 180, so the result is 360 - 340 =
    // 20.
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}
} // namespace

GUI_Shield::GUI_Shield(SIM_Ship& ship, const std::string& bubbleTexture, int collapseCell)
    : ship_(ship), particles_(kCollapseParticles)
{
    // A ship of 40 by 100 gets 100 * 0.5 * 1.4 * 0.95 = 66.5 world units. GUI_Ship::InitFromDesign
    // works out its shieldRadius_ with the same factors, so change both together.
    radius_ = std::max(ship.width, ship.height) * 0.5f * 1.4f * 0.95f;
    if (!bubbleTexture.empty())
    {
        LoadTexture(bubbleTexture, bubbleTexture_);
    }
    // Must come after radius_ is set, because the sparks' offsets are scaled by it.
    PlaceCollapseParticles(collapseCell);
}

GUI_Shield::~GUI_Shield()
{
    // ripple_ is a member of this object, so the manager must let go of it before it is destroyed.
    if (ripple_.active)
    {
        GetDistortionManager().Detach(ripple_);
    }
}

void GUI_Shield::PlaceCollapseParticles(int cell)
{
    // A ring of sparks as dense as the hull is wide, at most one per world unit of width
    // up to 256; each waits a little before it falls in.
    collapseCount_ =
        static_cast<int>(std::clamp(ship_.width / 256.0f, 0.0f, 1.0f) * kCollapseParticles);
    // A hull 64 wide gets 64 sparks and one 300 wide gets 256. Leaving at zero also keeps the
    // division for step from dividing by zero.
    if (collapseCount_ < 1)
    {
        return;
    }
    GUI_EffectRandom& random = GetEffectRandom();
    const float step = 360.0f / static_cast<float>(collapseCount_);
    BaseSprite::SetFrame(std::clamp(cell, 0, 3), spark_, 4);
    for (int i = 0; i < collapseCount_; ++i)
    {
        CollapseParticle& p = particles_[static_cast<std::size_t>(i)];
        // Each spark is shifted by at most half a step either way when Next gives 0 to 1: with 64
        // sparks the step is 5.625 degrees and the shift at most 2.8125, so neighbours keep their
        // order around the ring.
        p.angle = static_cast<float>(i) * step + (random.Next() * step - step / 2.0f);
        // Angle 0 gives the offset (0, -radius) and angle 90 gives (radius, 0).
        p.offsetX = std::sin(p.angle * kDegreesToRadians) * radius_;
        p.offsetY = -std::cos(p.angle * kDegreesToRadians) * radius_;
        // The delay and the fall have to fit into the collapse: 500 ms of waiting plus kImplodeMs
        // of 500 is just kCollapseMs. A longer delay would cut sparks off in mid-fall.
        p.startDelay = random.Next() * 500.0f;
        p.size = random.Range(5.0f, 10.0f);
    }
}

void GUI_Shield::Flash()
{
    // A hit during a running flash starts the second over instead of adding to it.
    bubbleFlash_ = true;
    bubbleElapsed_ = 0.0f;
}

float GUI_Shield::BubbleAlpha() const
{
    // Repeats the fade of RenderRaised without advancing it: 250 ms after a hit t is 0.25 and the
    // alpha 48 out of 255.
    const float t = std::max(bubbleElapsed_ / kBubbleMs, 0.0f);
    return IsBubbleShowing() && t < 1.0f ? (1.0f - t) * 64.0f : 0.0f;
}

bool GUI_Shield::AddImpact(float size, float x, float y)
{
    for (Impact& impact : impacts_)
    {
        if (!impact.active)
        {
            // The size given is tripled for the fully grown sprite, so 10 becomes 30 world units.
            // A slot is free again once Render has aged its impact past kImpactMs.
            impact = Impact{true, x, y, 3.0f * size, 0.0f, kImpactMs};
            impactsPresent_ = true;
            return true;
        }
    }
    return false;
}

void GUI_Shield::ShowPenetratingHit(float x, float y)
{
    // The shot's heat haze: one ring around the ship, restarted by each hit.
    if (ripple_.sprite.texture == nullptr)
    {
        // The texture is set at the first penetrating hit, so a shield that never lets a shot
        // through does not ask for it.
        ripple_.sprite.SetTexture("shield_distortion2.dds");
    }
    ripple_.ship = &ship_;
    ripple_.size = radius_;
    ripple_.duration = 400.0f;
    GetDistortionManager().Attach(ripple_);
    const float a = GetAngleBetween(ship_.x, ship_.y, x, y);
    for (HitFlash& flash : flashes_)
    {
        // A restarted flash keeps its own angle: with one running at 10 degrees, a hit at 340 is
        // 30 degrees away and only resets its timer.
        if (flash.active && AngleApart(flash.angle, a) < kHitFlashWindow)
        {
            flash.elapsed = 0.0f;
            return;
        }
    }
    // With all four flashes running in other directions, the new one is dropped; the ripple above
    // plays regardless.
    for (HitFlash& flash : flashes_)
    {
        if (!flash.active)
        {
            flash = HitFlash{true, 0.0f, a};
            return;
        }
    }
}

void GUI_Shield::StartCollapse()
{
    raised_ = false;
    // Only the first call finds the shield RAISED, so a repeated call cannot restart the collapse.
    // The sound below stands outside this test and can be heard again.
    if (drawState_ == DrawState::RAISED)
    {
        collapseElapsed_ = 0.0f;
        drawState_ = DrawState::COLLAPSING;
        for (int i = 0; i < collapseCount_; ++i)
        {
            CollapseParticle& p = particles_[static_cast<std::size_t>(i)];
            // The ring is fixed in the world where the ship is now. The sparks fall towards that
            // point even if the ship moves on, while the shrinking bubble follows the ship.
            p.x = ship_.x + p.offsetX;
            p.y = ship_.y + p.offsetY;
            p.elapsed = 0.0f;
            p.state = CollapseParticle::State::WAITING;
        }
    }
    GUI_SoundManager& sound = GetSoundManager();
    if (!GetBattleMap().IsOffScreen(ship_.x, ship_.y, kSoundMargin) &&
        !sound.IsSoundThrottled(kFailSound))
    {
        sound.PlayBattleSound(false, GUI_SoundManager::kImpactBank, kFailSound, 1.0f,
                              SIM_BattleView::kNearSound, ship_.x, ship_.y);
    }
}

void GUI_Shield::Render(float dt)
{
    switch (drawState_)
    {
    case DrawState::RAISED:
        RenderRaised(dt);
        break;
    case DrawState::COLLAPSING:
        RenderCollapse(dt);
        break;
    case DrawState::COLLAPSED:
        // Impacts still run out so that their slots free up.
        for (Impact& impact : impacts_)
        {
            impact.elapsed += dt;
            impact.active = impact.active && impact.elapsed < impact.duration;
        }
        break;
    }
}

void GUI_Shield::DrawBubble(float side, int alpha)
{
    const GUI_Map& map = GetBattleMap();
    bubble_.width = bubble_.height = side;
    bubble_.angle = ship_.heading;
    bubble_.SetPosition(map.ToScreenX(ship_.x), map.ToScreenY(ship_.y));
    // The alpha can reach 0 before the fade is over: at t = 0.99 it is 0.64, which is cut to 0,
    // and nothing is drawn.
    if (!bubble_.IsOnScreen() || alpha <= 0)
    {
        return;
    }
    bubble_.SetColor(alpha, 255, 255, 255);
    SetBatchTexture(&bubbleTexture_);
    GlobalVertexBuffer().AddVertices(bubble_.vertices.data(), 4);
    GlobalVertexBuffer().FlushWith(1);
}

void GUI_Shield::RenderRaised(float dt)
{
    // Hit flashes are drawn only together with a showing bubble, because they are fitted to its
    // position and side.
    if (bubbleFlash_ && raised_)
    {
        bubbleElapsed_ += dt;
        const float t = std::max(bubbleElapsed_ / kBubbleMs, 0.0f);
        if (t >= 1.0f)
        {
            bubbleFlash_ = false;
        }
        else
        {
            const GUI_Map& map = GetBattleMap();
            // The radius is in world units: 66.5 at zoom 2 gives a side of 266 on the screen.
            const float side = 2.0f * radius_ * map.zoom;
            DrawBubble(side, static_cast<int>((1.0f - t) * 64.0f));
            RenderHitFlashes(dt, map.ToScreenX(ship_.x), map.ToScreenY(ship_.y), side);
        }
    }
    else
    {
        // Flashes age while the bubble is hidden, so none outlives its 800 ms.
        for (HitFlash& flash : flashes_)
        {
            flash.elapsed += dt;
            flash.active = flash.active && flash.elapsed < kHitFlashMs;
        }
    }
    // Impacts do not depend on the bubble; the flag spares a walk through 25 slots when none is
    // running.
    if (impactsPresent_)
    {
        RenderImpacts(dt);
    }
}

GShaderEffect& GUI_Shield::BlastEffect()
{
    static GShaderEffect effect;
    return effect;
}

bool GUI_Shield::PrepareBlastEffect()
{
    // Loaded again whenever a device reset let go of it, so the flashes survive a second
    // battle; a file that failed once is not read every frame.
    static std::string failedFile;
    GShaderEffect& effect = BlastEffect();
    // The effect and the name of the failed file are shared by all shields, so one failed load
    // stops the attempts for every ship.
    if (!effect.effect && failedFile != kBlastEffect)
    {
        GShaderEffect::Load(kBlastEffect, effect);
        if (!effect.effect)
        {
            failedFile = kBlastEffect;
        }
    }
    return effect.effect != nullptr;
}

void GUI_Shield::RenderHitFlashes(float dt, float x, float y, float side)
{
    // Without shaders the loop below still runs, so the flashes age and free their slots undrawn.
    const bool shaders = GetEffectSettings().shaders && PrepareBlastEffect();
    if (shaders)
    {
        // One test serves for both textures, as they are loaded together.
        if (blastTexture_ == nullptr)
        {
            LoadTexture("shield_blast2.dds", blastTexture_);
            LoadTexture("shield_scroll.dds", scrollTexture_);
        }
        // The flashes bypass the batch, so sprites batched earlier must be drawn first to stay
        // beneath them.
        GlobalVertexBuffer().Flush();
    }
    for (HitFlash& flash : flashes_)
    {
        if (!flash.active)
        {
            continue;
        }
        flash.elapsed += dt;
        const float t = std::clamp(flash.elapsed / kHitFlashMs, 0.0f, 1.0f);
        if (t >= 1.0f)
        {
            flash.active = false;
            continue;
        }
        if (shaders)
        {
            DrawHitFlash(flash, t, x, y, side);
        }
    }
}

void GUI_Shield::DrawHitFlash(const HitFlash& flash, float t, float x, float y, float side)
{
    D3DEngine& engine = GetD3DEngine();
    platform::GfxDevice* device = engine.Device();
    if (device == nullptr)
    {
        return;
    }
    // The blast on the side that was hit, swept by the scroll bands as it fades.
    BaseSprite quad;
    quad.width = quad.height = side;
    quad.angle = flash.angle;
    quad.SetPosition(x, y);
    GShaderEffect& effect = BlastEffect();
    engine.SetAdditiveBlending();
    CLoadedTexture::Bind(blastTexture_);
    device->SetTexture(1, scrollTexture_ != nullptr ? scrollTexture_->texture : nullptr);
    // The two values mirror each other: 200 ms into a flash t is 0.25, so global_alpha is 0.75 and
    // scroll_progress 0.25.
    GShaderEffect::SetVariable(effect, "global_alpha", 1.0f - t);
    GShaderEffect::SetVariable(effect, "scroll_progress", t);
    if (GShaderEffect::Begin(effect))
    {
        device->DrawPrimitiveUP(platform::PrimitiveType::TriangleStrip, 2, quad.vertices.data(),
                                sizeof(GVertex));
    }
    // Stage 1 is emptied again so that later drawing does not pick up the scroll texture.
    device->SetTexture(1, nullptr);
    GShaderEffect::End(effect);
    engine.SetTexture(nullptr);
}

void GUI_Shield::RenderImpacts(float dt)
{
    if (impactTexture_ == nullptr)
    {
        LoadTexture("shield_impact.dds", impactTexture_);
    }
    const GUI_Map& map = GetBattleMap();
    SetBatchTexture(&impactTexture_);
    // Worked out anew on each pass: every impact still running sets it again, even one off screen,
    // so the passes stop once the last has expired.
    impactsPresent_ = false;
    bool drawn = false;
    BaseSprite sprite;
    for (Impact& impact : impacts_)
    {
        if (!impact.active)
        {
            continue;
        }
        impact.elapsed += dt;
        const float t = impact.elapsed / impact.duration;
        if (t >= 1.0f)
        {
            impact.active = false;
            continue;
        }
        impactsPresent_ = true;
        // An impact grows during its first quarter: with 400 ms in all it is at half size after 50
        // ms and full size from 100 ms on.
        const float grow = std::clamp(impact.elapsed / (impact.duration * 0.25f), 0.0f, 1.0f);
        sprite.width = sprite.height = impact.fullSize * grow * map.zoom;
        sprite.SetPosition(map.ToScreenX(impact.x), map.ToScreenY(impact.y));
        if (!sprite.IsOnScreen())
        {
            continue;
        }
        // Opaque until 70 percent of the time, then fading: at 340 of 400 ms t is 0.85, fade is
        // 0.5 and the alpha about 127.
        const float fade = t > 0.7f ? std::clamp((t - 0.7f) / 0.3f, 0.0f, 1.0f) : 0.0f;
        sprite.SetColor(static_cast<int>(255.0f - fade * 255.0f), 255, 255, 255);
        GlobalVertexBuffer().AddVertices(sprite.vertices.data(), 4);
        drawn = true;
    }
    if (drawn)
    {
        GlobalVertexBuffer().FlushWith(1);
    }
}

void GUI_Shield::RenderCollapse(float dt)
{
    collapseElapsed_ += dt;
    if (collapseElapsed_ > kCollapseMs)
    {
        drawState_ = DrawState::COLLAPSED;
        return;
    }
    const GUI_Map& map = GetBattleMap();
    const float t = std::clamp(collapseElapsed_ / kCollapseMs, 0.0f, 1.0f);
    angle_ = ship_.heading;
    // Side and alpha shrink together: half-way through, the bubble is half as wide as when raised
    // and its alpha is 32.
    DrawBubble(radius_ * (1.0f - t) * 2.0f * map.zoom, static_cast<int>((1.0f - t) * 64.0f));
    if (collapseTexture_ == nullptr)
    {
        LoadTexture("shield_collapse.dds", collapseTexture_);
    }
    SetBatchTexture(&collapseTexture_);
    bool drawn = false;
    for (int i = 0; i < collapseCount_; ++i)
    {
        CollapseParticle& p = particles_[static_cast<std::size_t>(i)];
        if (p.state == CollapseParticle::State::WAITING)
        {
            p.elapsed += dt;
            if (p.elapsed > p.startDelay)
            {
                p.state = CollapseParticle::State::IMPLODING;
                // The time beyond the delay counts towards the fall: with a delay of 120 and 130
                // ms elapsed, the spark starts 10 ms in. It is first drawn in the next frame.
                p.elapsed -= p.startDelay;
            }
            continue;
        }
        if (p.state != CollapseParticle::State::IMPLODING)
        {
            continue;
        }
        p.elapsed += dt;
        const float c = p.elapsed / kImplodeMs;
        if (c > 1.0f)
        {
            p.state = CollapseParticle::State::DONE;
            continue;
        }
        spark_.width = spark_.height = p.size * (1.0f - c);
        spark_.angle = p.angle;
        // c runs from 0 on the ring to 1 at its centre, so at 250 ms the spark is half-way in, at
        // half its size.
        spark_.SetPosition(map.ToScreenX(p.x - c * p.offsetX), map.ToScreenY(p.y - c * p.offsetY));
        if (spark_.IsOnScreen())
        {
            spark_.SetColor(static_cast<int>((1.0f - c) * 255.0f), 255, 255, 255);
            GlobalVertexBuffer().AddVertices(spark_.vertices.data(), 4);
            drawn = true;
        }
    }
    if (drawn)
    {
        GlobalVertexBuffer().FlushWith(1);
    }
}
