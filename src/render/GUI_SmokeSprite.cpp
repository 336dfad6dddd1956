/*
 * Spawns, ages and draws the smoke left by explosions. The spawn functions put randomised clouds
 * into a static list that owns them; RenderAll takes the frame time from the effect clock, lets
 * each cloud update and queue its quad, flushes them together and erases the finished ones. A
 * cloud moves one way through its states, from WAITING to SHOWN to FINISHED, and its age restarts
 * at 0 when it is first shown.
 */
#include "render/GUI_SmokeSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/CLoadedTexture.h"
#include "engine/GVertexBuffer.h"
#include "engine/MathFunctions.h"
#include "gui/GUI_BattleTextures.h"
#include "render/GUI_EffectClock.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_Map.h"

namespace
{
constexpr int kSmokeSlot = 9; // "smokeclouds.dds" of the shared battle textures
constexpr float kFadeInMs = 1000.0f;
constexpr float kFullUntilMs = 8000.0f;
} // namespace

std::vector<std::unique_ptr<GUI_SmokeSprite>>& GUI_SmokeSprite::AllClouds()
{
    static std::vector<std::unique_ptr<GUI_SmokeSprite>> all;
    return all;
}

GUI_SmokeSprite::GUI_SmokeSprite(float x, float y, float depthValue, float baseSize, float delayMs,
                                 float spinLimit)
    : size(baseSize), delay(delayMs)
{
    worldX = x;
    worldY = y;
    depth = depthValue;
    GUI_EffectRandom& random = GetEffectRandom();
    angle = 360.0f * random.Next();
    spin = random.Range(-spinLimit, spinLimit);
    // Added to the base size, this makes the full extent 1.25 to 1.7 times baseSize.
    growth = (0.25f + 0.45f * random.Next()) * baseSize;
    // Must stay above kFullUntilMs, because Update divides by the difference when fading out.
    lifetime = 15000.0f + 7000.0f * random.Next();
    peakAlpha = 72.0f + 108.0f * random.Next();
}

void GUI_SmokeSprite::Update(float frameTime)
{
    age += frameTime;
    if (state == State::WAITING)
    {
        if (age <= delay)
        {
            return;
        }
        // The overshoot past the delay is dropped, so the cloud starts at zero size and zero fade
        // in this same frame.
        age = 0.0f;
        state = State::SHOWN;
    }
    if (state == State::FINISHED)
    {
        return;
    }
    if (age < kFadeInMs)
    {
        fade = age / kFadeInMs;
    }
    else if (age < kFullUntilMs)
    {
        fade = 1.0f;
    }
    else
    {
        // With a lifetime of 15000 ms, an age of 11500 gives t = 0.5 and half the opacity.
        const float t = (age - kFullUntilMs) / (lifetime - kFullUntilMs);
        if (t > 1.0f)
        {
            state = State::FINISHED;
            return;
        }
        fade = 1.0f - t;
    }
    const float g = age / lifetime;
    // Reaches 1 at a twelfth of the life. For a lifetime of 18000 ms that is 1500 ms; at 500 ms c
    // is a third and the sine already gives half the full extent.
    const float c = std::clamp(12.0f * g, 0.0f, 1.0f);
    const float extent = std::sin(c * kPi / 2.0f) * (size + growth);
    const GUI_Map& map = GetBattleMap();
    sprite.width = extent * map.zoom;
    sprite.height = extent * map.zoom;
    Project();
    // The cosine would reach zero at half the life and then turn negative, reversing the spin; the
    // floor keeps a slow turn in the same direction.
    const float factor = std::max(std::cos(g * kPi), 0.1f);
    angle = std::fmod(angle + frameTime * spin * factor, 360.0f);
    // fmod keeps the sign of its input, so a cloud turning backwards can give -10, which becomes
    // 350.
    if (angle < 0.0f)
    {
        angle += 360.0f;
    }
    sprite.angle = angle;
    sprite.SetPositionFast(screenX, screenY);
}

bool GUI_SmokeSprite::Draw(float frameTime)
{
    Update(frameTime);
    if (state == State::FINISHED)
    {
        return false;
    }
    if (state == State::SHOWN && sprite.IsOnScreen())
    {
        // The peak differs per cloud, from 72 to 180; a peak of 180 at half fade gives an alpha of
        // 90.
        const auto a = static_cast<std::uint32_t>(std::clamp(peakAlpha * fade, 0.0f, 255.0f));
        for (GVertex& v : sprite.vertices)
        {
            v.color = (a << 24) | 0x808080u;
        }
        GlobalVertexBuffer().AddVertices(sprite.vertices.data(), 4);
    }
    return true;
}

void GUI_SmokeSprite::RenderAll()
{
    auto& all = AllClouds();
    if (all.empty())
    {
        return;
    }
    GVertexBuffer& batch = GlobalVertexBuffer();
    const int oldBlend = batch.blendMode;
    // The shared battle texture, looked up by name: the handle may be replaced between
    // battles.
    CLoadedTexture* texture = FindOrLoadTexture(GUI_BattleTextures::SlotName(kSmokeSlot));
    SetBatchTexture(&texture);
    batch.blendMode = 0;
    const float frameTime = GetEffectClock().frameTime;
    bool anyFinished = false;
    for (const auto& cloud : all)
    {
        // Draw stands first in the condition on purpose: with anyFinished in front,
        // short-circuiting would skip the clouds after the first finished one.
        anyFinished = !cloud->Draw(frameTime) || anyFinished;
    }
    batch.Flush();
    batch.blendMode = oldBlend;
    SetBatchTexture(nullptr);
    if (anyFinished)
    {
        std::erase_if(all, [](const auto& cloud) { return cloud->state == State::FINISHED; });
    }
}

void SpawnSmokeSprite(float size, float scatter, float spin, float delayMin, float delayMax,
                      float x, float y)
{
    GUI_EffectRandom& random = GetEffectRandom();
    // The offset is drawn per axis, so clouds fill a square, not a circle.
    const float px = x + random.Range(-scatter, scatter);
    const float py = y + random.Range(-scatter, scatter);
    const float depth = 0.9f + 0.2f * random.Next();
    const float delay = random.Range(delayMin, delayMax);
    GUI_SmokeSprite::AllClouds().push_back(
        std::make_unique<GUI_SmokeSprite>(px, py, depth, size, delay, spin));
}

void SpawnSmokeBurst(float size, int count, float x, float y)
{
    // For size 100 and count 3, this loop makes 3 clouds of size 100 offset by up to 25, and the
    // next makes 15 of size 20 offset by up to 50.
    for (int i = 0; i < count; ++i)
    {
        SpawnSmokeSprite(size, size * 0.25f, 0.025f, 0.0f, 300.0f, x, y);
    }
    for (int i = 0; i < 5 * count; ++i)
    {
        SpawnSmokeSprite(size / 5.0f, size * 0.5f, 0.1f, 200.0f, 2000.0f, x, y);
    }
}
