/*
 * Keeps a list of flashes that are described by age against duration alone. Update ages them and
 * removes the finished ones, and Render works out size, fade and colour afresh from the age, so
 * drawing changes no flash. The texture is fetched at the first draw that has a flash to show and
 * kept until Clear.
 */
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
    // Looked up again on the next draw: the texture table may be emptied between battles.
    flashTexture_ = nullptr;
}

void GUI_BattleEffects::Update(float frameTime)
{
    for (Explosion& e : explosions_)
    {
        e.age += frameTime;
    }
    // A flash goes as soon as its age reaches its duration.
    std::erase_if(explosions_, [](const Explosion& e) { return e.age >= e.duration; });
}

void GUI_BattleEffects::Render()
{
    if (explosions_.empty())
    {
        return;
    }
    if (flashTexture_ == nullptr)
    {
        LoadTexture("explosion_flash.dds", flashTexture_);
    }
    const GUI_Map& map = GetBattleMap();
    GVertexBuffer& batch = GlobalVertexBuffer();
    // Quads already waiting are drawn under the old blend mode before it changes; the flush at the
    // end does the same for the flashes before the mode is put back.
    batch.Flush();
    const int oldBlend = batch.blendMode;
    batch.blendMode = 1; // fire and light add up
    BaseSprite sprite;
    SetBatchTexture(&flashTexture_);
    for (const Explosion& e : explosions_)
    {
        if (map.IsOffScreen(e.x, e.y, e.radius))
        {
            continue;
        }
        // At a quarter of its life, a flash of radius 100 at zoom 1 has grow 0.675 and is 135
        // wide; its fade is 0.9375, which gives alpha 239.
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
