/*
 * Keeps the blast rings in one static list that owns them, and advances and draws them once per
 * frame. CreateShockWave appends a ring; RenderAll steps each one through its wait, growth and
 * end, then erases those whose alive flag Render has cleared. Time is in milliseconds and sizes
 * are in world units until Render applies the map zoom.
 */
#include "render/GUI_ShockWave.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/BaseSprite.h"
#include "engine/CLoadedTexture.h"
#include "engine/GVertexBuffer.h"
#include "render/GUI_Map.h"

std::vector<std::unique_ptr<GUI_ShockWave>>& GUI_ShockWave::AllShockWaves()
{
    static std::vector<std::unique_ptr<GUI_ShockWave>> waves;
    return waves;
}

GUI_ShockWave::GUI_ShockWave(float waveSize, float durationMs, bool immediate, float wx, float wy)
    : size(waveSize), duration(durationMs), x(wx), y(wy)
{
    // A size of 300 over 600 ms starts at 0.5 units per ms; a duration of 0 gives no growth
    // instead of a division by zero.
    growthSpeed = durationMs > 0.0f ? waveSize / durationMs : 0.0f;
    startDelay = immediate ? 0.0f : 400.0f;
}

GUI_ShockWave* CreateShockWave(float size, float durationMs, bool immediate, float x, float y)
{
    auto& waves = GUI_ShockWave::AllShockWaves();
    waves.push_back(std::make_unique<GUI_ShockWave>(size, durationMs, immediate, x, y));
    // The list keeps ownership. The pointer survives later additions, since only the unique_ptrs
    // move, but dangles once RenderAll or DeleteAll removes the wave.
    return waves.back().get();
}

void GUI_ShockWave::Render(float frameTime)
{
    drawn = false;
    elapsed += frameTime;
    if (!started)
    {
        if (elapsed >= startDelay)
        {
            started = true;
            // Time beyond the delay counts towards the life: 410 ms against a delay of 400 leaves
            // 10. Drawing begins with the next frame, even for an immediate wave.
            elapsed -= startDelay;
        }
        return;
    }
    if (elapsed > duration)
    {
        alive = false;
        return;
    }
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    brightness = std::sin(std::numbers::pi_v<float> * t);
    currentSize += growthSpeed * frameTime;
    // The ring slows down, so it never quite reaches its size.
    growthSpeed *= 1.0f - frameTime * 0.0008f;
    const GUI_Map& map = GetBattleMap();
    screenSize = currentSize * map.zoom;
    // Looked up each time: a handle kept across battles may belong to a released device.
    CLoadedTexture* ringTexture = FindOrLoadTexture("shockwave2.dds");
    SetBatchTexture(&ringTexture);
    BaseSprite sprite;
    sprite.width = sprite.height = screenSize;
    sprite.SetColor(static_cast<int>(brightness * 255.0f), 255, 255, 255);
    sprite.SetPosition(map.ToScreenX(x), map.ToScreenY(y));
    GlobalVertexBuffer().AddVertices(sprite.vertices.data(), 4);
    drawn = true;
}

void GUI_ShockWave::RenderAll(float frameTime)
{
    auto& waves = AllShockWaves();
    if (waves.empty())
    {
        return;
    }
    GVertexBuffer& batch = GlobalVertexBuffer();
    // Sends out what is queued before the blend mode changes.
    batch.Flush();
    const int oldBlend = batch.blendMode;
    batch.blendMode = 1; // the ring is light
    for (const auto& wave : waves)
    {
        wave->Render(frameTime);
    }
    batch.Flush();
    batch.blendMode = oldBlend;
    // Erased only after the loop, which must not have its vector changed under it.
    std::erase_if(waves, [](const auto& wave) { return !wave->alive; });
}

void GUI_ShockWave::DeleteAll()
{
    AllShockWaves().clear();
}
