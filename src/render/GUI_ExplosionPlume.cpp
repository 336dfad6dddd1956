/*
 * Throws a ring of burning plumes out of a dying ship and flies them until their emitters end.
 * CreateExplosionPlumes fills the class-wide list, RenderAll moves and draws one layer of it, and
 * DeleteFinished drops plumes whose smoke and fire have both stopped. Movement happens inside
 * Render from the effect clock, so each frame should call RenderAll once per layer; a second call
 * would advance the plumes twice.
 */
#include "render/GUI_ExplosionPlume.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/MathFunctions.h"
#include "render/GUI_EffectClock.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_Map.h"
#include "render/GUI_ParticleEmmiter.h"

std::vector<std::unique_ptr<GUI_ExplosionPlume>>& GUI_ExplosionPlume::AllPlumes()
{
    static std::vector<std::unique_ptr<GUI_ExplosionPlume>> plumes;
    return plumes;
}

GUI_ExplosionPlume::GUI_ExplosionPlume(float speedFactor, float heading, float x, float y,
                                       bool under)
    : x_(x), y_(y), startHeading_(heading), under_(under)
{
    GUI_EffectRandom& random = GetEffectRandom();
    childLayer = under ? 0 : 2;
    smallestZoom = 0.0f;
    largestZoom = -1.0f;
    scale_ = random.Next() * 0.95f + 0.25f;
    if (scale_ < 1.0f)
    {
        // The smaller the plume, the closer the zoom it needs: scale 0.5 gives 2, scale 0.25 gives
        // 3.
        smallestZoom = 4.0f - 4.0f * scale_;
    }
    const float v = random.Next() * 0.8f + 0.4f;
    initialSpeed_ = currentSpeed_ = v * speedFactor * scale_;
    // Total turn in degrees over the whole life, not per millisecond, because Heading multiplies
    // it by a fraction of 0 to 1. A faster plume (larger v) may also curve more.
    turnRate_ = random.Range(-69.5f * v, 69.5f * v);
    life_ = (random.Next() * 1000.0f - 500.0f + 2800.0f) * scale_;
    smoke_ = CreateParticleEmmiter("plume", x, y, 0.0f, 0.0f);
    fire_ = CreateParticleEmmiter("plumeburn", x, y, 0.0f, 0.0f);
    smoke_->scale = scale_;
    fire_->scale = scale_;
    // Up to 300 ms of delay, so the ring does not burst all at once.
    startDelay_ = random.Next() * 300.0f;
}

GUI_ExplosionPlume::~GUI_ExplosionPlume() = default;

float GUI_ExplosionPlume::Heading() const
{
    const float t = life_ > 0.0f ? std::clamp(elapsed_ / life_, 0.0f, 1.0f) : 1.0f;
    float h = std::fmod(startHeading_ + turnRate_ * t, 360.0f);
    // fmod keeps the sign: start 10 with turn -60 at half life gives -20, returned as 340.
    return h < 0.0f ? h + 360.0f : h;
}

bool GUI_ExplosionPlume::IsFinished() const
{
    // The emitters decide the end, not life_. Past life_ the plume stands still at alpha 0 until
    // both have stopped.
    return !smoke_->IsActive() && !fire_->IsActive();
}

void GUI_ExplosionPlume::Render()
{
    const float dt = GetEffectClock().frameTime;
    elapsed_ += dt;
    if (!started_)
    {
        if (elapsed_ >= startDelay_)
        {
            started_ = true;
            // Time beyond the delay counts as flight: a delay of 100 passed at 116 leaves 16.
            elapsed_ -= startDelay_;
        }
        return;
    }
    const float t = life_ > 0.0f ? std::clamp(elapsed_ / life_, 0.0f, 1.0f) : 1.0f;
    currentSpeed_ = std::max(initialSpeed_ * (1.0f - t), 0.0f);
    const float h = Heading();
    // Heading 0 points up the screen and 90 to the right, since y grows downwards.
    x_ += std::sin(h * kDegreesToRadians) * currentSpeed_ * dt;
    y_ -= std::cos(h * kDegreesToRadians) * currentSpeed_ * dt;
    smoke_->x = fire_->x = x_;
    smoke_->y = fire_->y = y_;
    if (UpdateZoomAlpha())
    {
        smoke_->alphaMultiplier = fire_->alphaMultiplier = (1.0f - t) * zoomAlpha;
        smoke_->Render();
        fire_->Render();
    }
    else
    {
        // Plumes hidden by the zoom still advance their emitters, because IsFinished waits for
        // them.
        smoke_->UpdateOnly();
        fire_->UpdateOnly();
    }
}

void GUI_ExplosionPlume::RenderAll(bool under)
{
    for (auto& plume : AllPlumes())
    {
        if (plume->IsUnder() == under)
        {
            plume->Render();
        }
    }
}

void GUI_ExplosionPlume::DeleteFinished()
{
    std::erase_if(AllPlumes(), [](const auto& plume) { return plume->IsFinished(); });
}

int CreateExplosionPlumes(float drawnWidth, float x, float y)
{
    GUI_EffectRandom& random = GetEffectRandom();
    float start = random.Next() * 360.0f;
    // One plume per 8 pixels plus a random extra below a third: width 100 gives base 12, j 4 and
    // so 12 to 15 plumes. The minimum of 1 for j avoids a modulo by zero.
    const int base = static_cast<int>(static_cast<float>(static_cast<int>(drawnWidth)) * 0.125f);
    const int j = std::max(base / 3, 1);
    const int count = base + random.NextInt() % j;
    if (count <= 0)
    {
        return 0;
    }
    const float step = 360.0f / static_cast<float>(count);
    // Jitter reaches two thirds of a step either way, so neighbours can swap places. Even with one
    // plume it is 240 degrees, so a single wrap by 360 suffices below.
    const float jitter = step / 1.5f;
    bool under = true;
    for (int i = 0; i < count; ++i)
    {
        float angle = start + jitter * (2.0f * random.Next() - 1.0f);
        if (angle < 0.0f)
        {
            angle += 360.0f;
        }
        if (angle >= 360.0f)
        {
            angle -= 360.0f;
        }
        GUI_ExplosionPlume::AllPlumes().push_back(
            std::make_unique<GUI_ExplosionPlume>(0.125f, angle, x, y, under));
        start += step;
        if (start >= 360.0f)
        {
            start -= 360.0f;
        }
        under = !under;
    }
    return count;
}
