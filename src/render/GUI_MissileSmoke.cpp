/*
 * Keeps a ring of smoke puffs laid at even steps along a missile's path and writes them as quads
 * into the shared vertex buffer. Start opens a flight, EmitAlongPath adds puffs and ages them by
 * distance flown, and Update draws them and lets them die. Once StartDrift has been called, Update
 * does the ageing itself, from the last speed EmitAlongPath measured.
 */
#include "render/GUI_MissileSmoke.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/GVertexBuffer.h"
#include "engine/MathFunctions.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_Map.h"

namespace
{
// Puffs use the smoke cells of the particle atlas (8 x 4 cells).
constexpr int kFirstSmokeCell = 8;
// Cells 8 to 11 are the left half of the atlas's second row.
constexpr int kSmokeCells = 4;
} // namespace

// Sets the vertex fields that stay fixed; UpdatePuff later writes only position and colour. A ring
// slot thus keeps its smoke picture for good: cell 10 starts at u 0.25, v 0.25. The corners run
// top left, top right, bottom left, bottom right.
GUI_MissileSmoke::GUI_MissileSmoke()
{
    GUI_EffectRandom& random = GetEffectRandom();
    for (int i = 0; i < kPuffCount; ++i)
    {
        const int cell = kFirstSmokeCell + random.NextInt() % kSmokeCells;
        const float u0 = static_cast<float>(cell % 8) / 8.0f;
        const float v0 = static_cast<float>(cell / 8) / 4.0f;
        GVertex* v = &vertices_[static_cast<std::size_t>(i) * 4];
        const float us[4] = {u0, u0 + 0.125f, u0, u0 + 0.125f};
        const float vs[4] = {v0, v0, v0 + 0.25f, v0 + 0.25f};
        for (int k = 0; k < 4; ++k)
        {
            v[k].z = 0.0f;
            v[k].rhw = 1.0f;
            v[k].color = 0xFFFFFFFFu;
            v[k].u = us[k];
            v[k].v = vs[k];
        }
    }
}

// Puffs of an earlier flight are not cleared: they fade on until they die or their slot is reused.
void GUI_MissileSmoke::Start(float x, float y)
{
    accumulator_ = 0.0f;
    next_ = 0;
    driftMode_ = false;
    active_ = true;
    waitingForFirstPuff_ = true;
    lastX_ = x;
    lastY_ = y;
}

// The ring overwrites its oldest slot. 200 puffs at 1.28 units cover the 256 units a puff lives,
// so that slot's puff is about spent by then.
void GUI_MissileSmoke::SpawnPuff(float x, float y)
{
    GUI_EffectRandom& random = GetEffectRandom();
    Puff& p = puffs_[static_cast<std::size_t>(next_)];
    next_ = (next_ + 1) % kPuffCount;
    p.alive = true;
    p.x = x;
    p.y = y;
    p.alpha = 1.0f;
    p.angle = 360.0f * random.Next();
    p.baseSize = 1.2f + 0.8f * random.Next();
    p.age = 0.0f;
    p.driftX = random.Range(-0.008f, 0.008f);
    p.driftY = random.Range(-0.008f, 0.008f);
}

// Distance short of a full step is carried over. With 0.5 left and d = 3 the sum is 3.5: puffs go
// 1.28 and 2.56 units from the last position, and 0.94 stays for the next frame.
void GUI_MissileSmoke::EmitAlongPath(float d, float heading, float x, float y, float frameTime)
{
    accumulator_ += d;
    float placed = 0.0f;
    const float s = std::sin(heading * kDegreesToRadians);
    const float c = std::cos(heading * kDegreesToRadians);
    while (accumulator_ - kSpacing > placed)
    {
        placed += kSpacing;
        SpawnPuff(lastX_ + placed * s, lastY_ - placed * c);
        waitingForFirstPuff_ = false;
    }
    accumulator_ -= placed;
    // Dead puffs age as well, which does no harm since SpawnPuff sets the age back to 0.
    for (Puff& p : puffs_)
    {
        p.age += d;
    }
    // A paused frame keeps the last speed: the trail neither freezes at 0 nor divides by 0.
    if (frameTime > 0.0f)
    {
        lastSpeed_ = d / frameTime;
    }
    lastX_ = x;
    lastY_ = y;
}

int GUI_MissileSmoke::LivePuffs() const
{
    int n = 0;
    for (const Puff& p : puffs_)
    {
        n += p.alive ? 1 : 0;
    }
    return n;
}

// Fades and grows the puff by its share of the lifetime: at age 128 alpha is 0.5 and the size
// twice baseSize. Off screen it neither drifts nor gets new vertices, so Update must repeat the
// same test before adding them.
void GUI_MissileSmoke::UpdatePuff(int i, float frameTime)
{
    Puff& p = puffs_[static_cast<std::size_t>(i)];
    const float f = p.age / kLength;
    if (f > 1.0f)
    {
        p.alive = false;
        return;
    }
    p.alpha = 1.0f - f;
    const GUI_Map& map = GetBattleMap();
    if (map.IsOffScreen(p.x, p.y, 8.0f))
    {
        return;
    }
    p.x += p.driftX * frameTime;
    p.y += p.driftY * frameTime;
    const float extent = p.baseSize * (1.0f + 2.0f * f) * map.zoom;
    // The extent is half the quad's side. The corners are turned by the puff's angle here and keep
    // the order of the texture coordinates set in the constructor.
    const float a = extent * std::cos(p.angle * kDegreesToRadians);
    const float b = extent * std::sin(p.angle * kDegreesToRadians);
    const float sx = map.ToScreenX(p.x);
    const float sy = map.ToScreenY(p.y);
    GVertex* v = &vertices_[static_cast<std::size_t>(i) * 4];
    const auto colour = (static_cast<std::uint32_t>(p.alpha * 255.0f) << 24) | 0xFFFFFFu;
    const float cx[4] = {b - a, a + b, -a - b, a - b};
    const float cy[4] = {-b - a, b - a, a - b, b + a};
    for (int k = 0; k < 4; ++k)
    {
        v[k].x = sx + cx[k];
        v[k].y = sy + cy[k];
        v[k].color = colour;
    }
}

int GUI_MissileSmoke::Update(float frameTime)
{
    if (!active_)
    {
        return 0;
    }
    int drawn = 0;
    const GUI_Map& map = GetBattleMap();
    GVertexBuffer& batch = GlobalVertexBuffer();
    bool anyAlive = false;
    for (int i = 0; i < kPuffCount; ++i)
    {
        Puff& p = puffs_[static_cast<std::size_t>(i)];
        if (!p.alive)
        {
            continue;
        }
        UpdatePuff(i, frameTime);
        if (p.alive && !map.IsOffScreen(p.x, p.y, 8.0f))
        {
            batch.AddVertices(&vertices_[static_cast<std::size_t>(i) * 4], 4);
            ++drawn;
        }
        anyAlive = anyAlive || p.alive;
    }
    // Waiting for the first puff counts as active; otherwise a missile that has not yet flown one
    // spacing would switch its smoke off.
    if (!anyAlive && !waitingForFirstPuff_)
    {
        active_ = false;
    }
    // Turns time into distance: at 0.5 units per ms a 16 ms frame adds 8 units of age. During
    // flight EmitAlongPath does this, so doing it here too would age the puffs twice.
    if (driftMode_)
    {
        for (Puff& p : puffs_)
        {
            p.age += lastSpeed_ * frameTime;
        }
    }
    return drawn;
}
