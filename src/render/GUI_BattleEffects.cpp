#include "render/GUI_BattleEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/BaseSprite.h"
#include "engine/CLoadedTexture.h"
#include "engine/GVertexBuffer.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_Map.h"

GUI_BattleEffects& GetBattleEffects()
{
    static GUI_BattleEffects effects;
    return effects;
}

void GUI_BattleEffects::AddExplosion(float x, float y, float radius, float durationMs)
{
    explosions_.push_back(
        Explosion{x, y, radius, durationMs, 0.0f, GetEffectRandom().Next() * 360.0f});
}

void GUI_BattleEffects::Clear()
{
    explosions_.clear();
    shockWaves_.clear();
    // Looked up again on the next draw: the texture table may be emptied between battles.
    flashTexture_ = nullptr;
    ringTexture_ = nullptr;
}

void GUI_BattleEffects::Update(float frameTime)
{
    for (Explosion& e : explosions_)
    {
        e.age += frameTime;
    }
    for (ShockWaveRing& s : shockWaves_)
    {
        s.elapsed += frameTime;
    }
    std::erase_if(explosions_, [](const Explosion& e) { return e.age >= e.duration; });
    std::erase_if(shockWaves_,
                  [](const ShockWaveRing& s) { return s.elapsed >= s.delay + s.duration; });
}

void GUI_BattleEffects::Render()
{
    if (explosions_.empty() && shockWaves_.empty())
    {
        return;
    }
    if (flashTexture_ == nullptr)
    {
        LoadTexture("explosion_flash.dds", flashTexture_);
        LoadTexture("shockwave_ring.dds", ringTexture_);
    }
    const GUI_Map& map = GetBattleMap();
    GVertexBuffer& batch = GlobalVertexBuffer();
    batch.Flush();
    const int oldBlend = batch.blendMode;
    batch.blendMode = 1; // fire and light add up
    BaseSprite sprite;
    SetBatchTexture(&ringTexture_);
    for (const ShockWaveRing& s : shockWaves_)
    {
        const float t = s.elapsed - s.delay;
        if (t < 0.0f || map.IsOffScreen(s.x, s.y, s.size))
        {
            continue;
        }
        const float f = std::clamp(t / s.duration, 0.0f, 1.0f);
        const float size = s.size * std::sqrt(f) * 2.0f * map.zoom;
        sprite.width = sprite.height = size;
        sprite.angle = 0.0f;
        const int alpha = static_cast<int>(200.0f * (1.0f - f));
        sprite.SetColor(alpha, 170, 210, 255);
        sprite.SetPosition(map.ToScreenX(s.x), map.ToScreenY(s.y));
        batch.AddVertices(sprite.vertices.data(), 4);
    }
    SetBatchTexture(&flashTexture_);
    for (const Explosion& e : explosions_)
    {
        if (map.IsOffScreen(e.x, e.y, e.radius))
        {
            continue;
        }
        const float f = std::clamp(e.age / e.duration, 0.0f, 1.0f);
        // Swells fast, then fades while it still grows a little.
        const float grow = 0.35f + 0.65f * std::sqrt(f);
        const float size = 2.0f * e.radius * grow * map.zoom;
        sprite.width = sprite.height = size;
        sprite.angle = e.angle;
        const float fade = f < 0.2f ? 1.0f : 1.0f - (f - 0.2f) / 0.8f;
        const int alpha = static_cast<int>(255.0f * std::clamp(fade, 0.0f, 1.0f));
        sprite.SetColor(alpha, 255, static_cast<int>(255.0f - 90.0f * f),
                        static_cast<int>(220.0f - 200.0f * f));
        sprite.SetPosition(map.ToScreenX(e.x), map.ToScreenY(e.y));
        batch.AddVertices(sprite.vertices.data(), 4);
    }
    batch.Flush();
    batch.blendMode = oldBlend;
}
