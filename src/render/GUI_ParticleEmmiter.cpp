/*
 * Runs particle sprays: each emitter owns a fixed set of particle slots with four vertices apiece,
 * and spawns, ages, draws and retires particles in them. Render moves and draws the living
 * particles, flushes them, and only then emits new ones; UpdateOnly does the same without drawing.
 * The free functions at the end manage shared effects, which move from the active list to a pool
 * when they finish and are restarted from there by name. Time comes from the effect clock and
 * chance from the effect random source.
 */
#include "render/GUI_ParticleEmmiter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ErrorFunctions.h"
#include "engine/GVertexBuffer.h"
#include "engine/MathFunctions.h"
#include "engine/ScreenSize.h"
#include "render/GUI_EffectClock.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_Map.h"
#include "render/GUI_ParticleConfig.h"

namespace
{
float Range(float a, float b)
{
    return GetEffectRandom().Range(a, b);
}

std::vector<std::unique_ptr<GUI_ParticleEmmiter>>& ActiveEffects()
{
    static std::vector<std::unique_ptr<GUI_ParticleEmmiter>> effects;
    return effects;
}

// Finished effects wait here with their slots still allocated, ready for another effect of the
// same name.
std::vector<std::unique_ptr<GUI_ParticleEmmiter>>& PooledEffects()
{
    static std::vector<std::unique_ptr<GUI_ParticleEmmiter>> effects;
    return effects;
}
} // namespace

GUI_ParticleEmmiter::GUI_ParticleEmmiter(const std::string& name, float startX, float startY,
                                         float startBiasX, float startBiasY)
    : x(startX), y(startY), biasX(startBiasX), biasY(startBiasY)
{
    config = FindParticleConfig(name);
    capacity = config->maxParticles;
    particles.resize(static_cast<std::size_t>(capacity));
    vertices.resize(static_cast<std::size_t>(capacity) * 4);
    for (int i = 0; i < capacity; ++i)
    {
        // These pointers reach into the vertices vector, so it must not be resized after this
        // loop.
        particles[static_cast<std::size_t>(i)].vertices =
            &vertices[static_cast<std::size_t>(i) * 4];
    }
    // The burst writes through the vertex pointers, so it has to follow the loop that sets them.
    SpawnInitialBurst();
    // The type chooses the blend mode Render flushes with; any name but these two ends the
    // program.
    if (config->type == "BURN")
    {
        additive = 1;
    }
    else if (config->type == "STANDARD")
    {
        additive = 0;
    }
    else
    {
        FatalError("GUI_Particles", 477, "invalid particle type");
    }
}

// The caller owns this emitter and has to render it: it is in neither shared list, so
// UpdateParticleEffects does not reach it.
std::unique_ptr<GUI_ParticleEmmiter> CreateParticleEmmiter(const std::string& name, float x,
                                                           float y, float biasX, float biasY)
{
    return std::make_unique<GUI_ParticleEmmiter>(name, x, y, biasX, biasY);
}

void GUI_ParticleEmmiter::SpawnInitialBurst()
{
    const int n = std::min(capacity, config->initialParticles);
    for (int i = 0; i < n; ++i)
    {
        Spawn(i);
    }
}

// Reuses the slots and the configuration for a new spray. The old particles are marked dead and
// both counters zeroed before the burst, because Spawn raises liveCount and usedSlots itself.
void GUI_ParticleEmmiter::Restart(float newX, float newY, float newBiasX, float newBiasY)
{
    age = 0.0f;
    rateMultiplier = 1.0f;
    alphaMultiplier = 1.0f;
    x = newX;
    y = newY;
    biasX = newBiasX;
    biasY = newBiasY;
    active = true;
    usedSlots = 0;
    for (GUI_Particle& p : particles)
    {
        p.alive = false;
    }
    liveCount = 0;
    SpawnInitialBurst();
    accumulator = 0.0f;
}

// The slot must be below capacity and not alive, since each call adds one to liveCount.
void GUI_ParticleEmmiter::Spawn(int slot)
{
    const GUI_ParticleConfig& c = *config;
    GUI_Particle& p = particles[static_cast<std::size_t>(slot)];
    const float offsetX = Range(-c.xScatter * scale, c.xScatter * scale);
    const float offsetY = Range(-c.yScatter * scale, c.yScatter * scale);
    p.size = Range(c.minSize * scale, c.maxSize * scale);
    p.owner = this;
    p.alphaFalloff = c.alphaFalloff;
    p.sizeFalloff = c.sizeFalloff;
    p.speedFalloff = c.speedFalloff;
    p.x = x + offsetX;
    p.y = y + offsetY;
    p.alpha = 1.0f;
    p.alive = true;
    p.age = 0.0f;

    // A bitwise AND on purpose: a span of 2 gives only the first frame and first + 2.
    int frame = c.firstFrame;
    if (c.frameSpan != 0)
    {
        frame += GetEffectRandom().NextInt() & c.frameSpan;
    }
    // The atlas has eight frames to a row and four rows: frame 10 is column 2 of row 1, so both u0
    // and v0 are 0.25.
    const float u0 = static_cast<float>(frame % 8) / 8.0f;
    const float v0 = static_cast<float>(frame / 8) / 4.0f;
    const float u[4] = {u0, u0 + 0.125f, u0, u0 + 0.125f};
    const float v[4] = {v0, v0, v0 + 0.25f, v0 + 0.25f};
    for (int k = 0; k < 4; ++k)
    {
        p.vertices[k].z = 0.0f;
        p.vertices[k].rhw = 1.0f;
        // Alpha starts at zero; DrawParticle writes the real colour.
        p.vertices[k].color = 0x00FFFFFFu;
        p.vertices[k].u = u[k];
        p.vertices[k].v = v[k];
    }

    p.angle = 360.0f * GetEffectRandom().Next();
    p.sine = std::sin(p.angle * kDegreesToRadians);
    p.cosine = std::cos(p.angle * kDegreesToRadians);
    float vx = 0.0f;
    float vy = 0.0f;
    if (c.angled != 0)
    {
        // The particle flies the way its sprite is turned: angle 0 goes straight up the screen and
        // 90 to the right.
        const float speed = Range(c.minXVelocity, c.maxXVelocity);
        vx = speed * p.sine;
        vy = -speed * p.cosine;
    }
    else
    {
        vx = Range(c.minXVelocity, c.maxXVelocity);
        vy = Range(c.minYVelocity, c.maxYVelocity);
    }
    vx *= scale;
    vy *= scale;
    if (velocityRotation != 0.0f)
    {
        // The rotation comes before the bias, so the bias keeps its own direction.
        const float s = std::sin(velocityRotation * kDegreesToRadians);
        const float co = std::cos(velocityRotation * kDegreesToRadians);
        const float rx = vx * co - vy * s;
        vy = vx * s + vy * co;
        vx = rx;
    }
    p.spin = (c.minSpinSpeed != 0.0f || c.maxSpinSpeed != 0.0f)
                 ? Range(c.minSpinSpeed, c.maxSpinSpeed)
                 : 0.0f;
    ++liveCount;
    // One past the highest slot used so far, which spares Advance the slots that were never
    // filled.
    usedSlots = std::max(usedSlots, slot + 1);
    if (c.angled == 0 && (biasX != 0.0f || biasY != 0.0f))
    {
        // The push grows with the particle's own speed, measured before either component changes.
        // A velocity of (3, 4) has speed 5, so a bias of (1, 0) with biasScalar 1 makes it (8, 4).
        const float speed = std::sqrt(vx * vx + vy * vy);
        vx += speed * c.biasScalar * biasX;
        vy += speed * c.biasScalar * biasY;
    }
    p.vx = vx;
    p.vy = vy;
}

// A step of 1 stands for 12 ms, and the falloffs are amounts per step. Fading and shrinking start
// after the first 100 ms, and false means the particle died in this step.
bool GUI_ParticleEmmiter::UpdateParticle(GUI_Particle& p, float step)
{
    p.age += 12.0f * step;
    if (p.age > 100.0f)
    {
        p.alpha -= step * p.alphaFalloff;
        p.size -= step * p.sizeFalloff;
        if (p.alpha <= 0.0f || p.size < 0.5f)
        {
            p.alive = false;
            return false;
        }
    }
    p.x += step * p.vx;
    p.y += step * p.vy;
    if (p.speedFalloff != 0.0f)
    {
        // The position has already moved at the old speed. With speedFalloff 0.05 a step of 1
        // leaves 95 percent for the next move.
        const float keep = 1.0f - step * p.speedFalloff;
        p.vx *= keep;
        p.vy *= keep;
    }
    return true;
}

void GUI_ParticleEmmiter::DrawParticle(GUI_Particle& p, float step)
{
    float opacity = p.alpha;
    float size = p.size;
    // A new particle grows and brightens over its first 100 ms: at age 50 it is drawn at half its
    // size and opacity. The stored values stay as they are.
    if (p.age < 100.0f)
    {
        opacity *= p.age / 100.0f;
        size *= p.age / 100.0f;
    }
    const GUI_Map& map = GetBattleMap();
    p.screenX = map.ToScreenX(p.x);
    p.screenY = map.ToScreenY(p.y);
    const ScreenSizeInfo& screen = ScreenSize();
    // The margin is the unzoomed size, as the particle's own extent at zoom 1.
    if (p.screenY < -size || p.screenY > static_cast<float>(screen.height) + size ||
        p.screenX < -size || p.screenX > static_cast<float>(screen.width) + size)
    {
        return;
    }
    if (p.spin != 0.0f)
    {
        p.angle += step * p.spin;
        // Brings the angle back into one turn for either direction of spin: -10 becomes 350.
        // Particles off the screen have returned by now, so their spin stands still.
        p.angle -= 360.0f * std::floor(p.angle / 360.0f);
        LookupSinCos(static_cast<int>(p.angle), p.sine, p.cosine);
    }
    // alphaMultiplier can lift the product above 1; the clamp keeps the alpha within its eight
    // bits.
    const float a = std::clamp(alphaMultiplier * opacity, 0.0f, 1.0f);
    const auto alpha = static_cast<std::uint32_t>(a * 255.0f);
    const std::uint32_t colour = (alpha << 24) | 0xFFFFFFu;
    // Size is half the side here: at zoom 1 a particle of size 8 covers 16 pixels.
    const float ca = map.zoom * size * p.cosine;
    const float sb = map.zoom * size * p.sine;
    const float dx[4] = {sb - ca, ca + sb, -ca - sb, ca - sb};
    const float dy[4] = {-sb - ca, sb - ca, ca - sb, sb + ca};
    for (int k = 0; k < 4; ++k)
    {
        p.vertices[k].x = p.screenX + dx[k];
        p.vertices[k].y = p.screenY + dy[k];
        p.vertices[k].color = colour;
    }
    GlobalVertexBuffer().AddVertices(p.vertices, 4);
}

void GUI_ParticleEmmiter::Advance(bool draw)
{
    const float step = GetEffectClock().FrameStep();
    // The count is rebuilt on each pass, so particles that die in this step drop out of it.
    liveCount = 0;
    for (int i = 0; i < usedSlots; ++i)
    {
        GUI_Particle& p = particles[static_cast<std::size_t>(i)];
        if (!p.alive || !UpdateParticle(p, step))
        {
            continue;
        }
        if (draw)
        {
            DrawParticle(p, step);
        }
        ++liveCount;
    }
}

void GUI_ParticleEmmiter::Render()
{
    if (!active)
    {
        return;
    }
    SetBatchTexture(&config->texture);
    Advance(true);
    if (liveCount > 0)
    {
        // The batch applies its blend mode when it flushes; the drawn ship's pass keeps its
        // own mode for what follows.
        GlobalVertexBuffer().FlushWith(additive != 0 ? 1 : 0);
    }
    // New particles come after the drawing, so they are first drawn by the next Render.
    ControlEmission();
}

void GUI_ParticleEmmiter::UpdateOnly()
{
    if (!active)
    {
        return;
    }
    Advance(false);
    ControlEmission();
}

// A positive lifetime limits how long the emitter emits; otherwise it emits on every call. The
// check for the end follows Emit, so particles just spawned keep the emitter active. With a
// negative lifetime it does not switch itself off, even when no particle is alive.
void GUI_ParticleEmmiter::ControlEmission()
{
    const float lifetime = config->lifetime;
    if (lifetime > 0.0f)
    {
        age += GetEffectClock().frameTime;
        if (age < lifetime)
        {
            Emit();
        }
    }
    else
    {
        Emit();
    }
    if (liveCount <= 0 && lifetime >= 0.0f)
    {
        active = false;
        usedSlots = 0;
    }
}

void GUI_ParticleEmmiter::Emit()
{
    // Time is saved up until a whole particle is due. At 25 per second and 16 ms frames the counts
    // are 0.4, 0.8 and 1.2, so the third frame spawns one and the saved time returns to zero.
    accumulator += GetEffectClock().frameTime;
    const int n =
        static_cast<int>(config->particlesPerSecond * rateMultiplier * accumulator / 1000.0f);
    if (n <= 0)
    {
        return;
    }
    accumulator = 0.0f;
    int slot = 0;
    for (int k = 0; k < n; ++k)
    {
        // The search continues from the last slot, because the slots before it are all alive.
        while (slot < capacity && particles[static_cast<std::size_t>(slot)].alive)
        {
            ++slot;
        }
        if (slot >= capacity)
        {
            return; // every slot is alive: the rest is dropped
        }
        Spawn(slot);
    }
}

// Restarts a pooled emitter with the same configuration name if there is one, and allocates a new
// emitter only when there is none.
void SpawnParticleEffect(const std::string& name, float x, float y, float biasX, float biasY)
{
    auto& pool = PooledEffects();
    for (auto it = pool.begin(); it != pool.end(); ++it)
    {
        if ((*it)->config->name == name)
        {
            (*it)->Restart(x, y, biasX, biasY);
            ActiveEffects().push_back(std::move(*it));
            // The move left an empty pointer in the pool. Erasing it makes the iterator invalid,
            // so the function returns at once.
            pool.erase(it);
            return;
        }
    }
    ActiveEffects().push_back(CreateParticleEmmiter(name, x, y, biasX, biasY));
}

void UpdateParticleEffects()
{
    auto& active = ActiveEffects();
    for (const auto& effect : active)
    {
        effect->Render();
    }
    // Finished effects are moved in a second loop, so the list does not change while it is being
    // drawn. The erase returns the next element, so only the other branch steps forward.
    for (auto it = active.begin(); it != active.end();)
    {
        if (!(*it)->IsActive())
        {
            PooledEffects().push_back(std::move(*it));
            it = active.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

// Pooled emitters point to their configurations as well, so both lists have to be emptied before
// DeleteParticleConfigs.
void DeleteParticleEffects()
{
    ActiveEffects().clear();
    PooledEffects().clear();
}

int CountActiveParticleEffects()
{
    return static_cast<int>(ActiveEffects().size());
}

int CountPooledParticleEffects()
{
    return static_cast<int>(PooledEffects().size());
}
