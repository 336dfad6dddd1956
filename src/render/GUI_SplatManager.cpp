#include "render/GUI_SplatManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/SIM_Ship.h"
#include "data/SIM_ShipTargetData.h"
#include "engine/CLoadedTexture.h"
#include "engine/GVertexBuffer.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_Map.h"

GUI_SplatManager::GUI_SplatManager(SIM_Ship& ship) : ship_(ship) {}

void GUI_SplatManager::AddArmourGlow(const SIM_ShipTargetData* point)
{
    for (ArmourGlow& glow : glows_)
    {
        if (glow.point == point)
        {
            glow.active = true;
            glow.timer = 0.0f;
            return;
        }
    }
    if (!spare_.empty())
    {
        glows_.splice(glows_.end(), spare_, spare_.begin());
    }
    else
    {
        glows_.emplace_back();
    }
    glows_.back() = ArmourGlow{true, 0.0f, point, 1.0f, 2.0f};
}

void GUI_SplatManager::AddRadiationMark(const SIM_ShipTargetData* point)
{
    for (RadiationMark& mark : marks_)
    {
        if (mark.point == point)
        {
            mark.active = true;
            mark.elapsed = 0.0f;
            return;
        }
    }
    GUI_EffectRandom& random = GetEffectRandom();
    RadiationMark mark;
    mark.active = true;
    mark.cell = std::clamp(static_cast<int>(random.Range(0.0f, 4.0f)), 0, 3);
    mark.targetSize = random.Next() * 48.0f + 16.0f;
    mark.point = point;
    marks_.push_back(mark);
}

void GUI_SplatManager::Update(float dt)
{
    for (auto it = glows_.begin(); it != glows_.end();)
    {
        it->timer += dt;
        const float t = std::clamp(it->timer / kArmourGlowMs, 0.0f, 1.0f);
        it->intensity = 1.0f - t;
        if (it->intensity <= 0.0f)
        {
            it->active = false;
            auto finished = it++;
            spare_.splice(spare_.end(), glows_, finished);
            continue;
        }
        it->size = 2.0f + 48.0f * t;
        ++it;
    }
    for (RadiationMark& mark : marks_)
    {
        mark.elapsed += dt;
        const float t = std::clamp(mark.elapsed / kRadiationMs, 0.0f, 1.0f);
        mark.brightness = std::clamp(2.0f * std::sin(std::numbers::pi_v<float> * t), 0.0f, 1.0f);
        mark.active = t < 1.0f;
        if (mark.active)
        {
            mark.size = mark.targetSize;
        }
    }
    std::erase_if(marks_, [](const RadiationMark& m) { return !m.active; });
}

void GUI_SplatManager::DrawSplat(const SIM_ShipTargetData* point, float size, float alpha)
{
    const float lx = point != nullptr ? point->x : 0.0f;
    const float ly = point != nullptr ? point->y : 0.0f;
    float wx = 0.0f;
    float wy = 0.0f;
    ship_.LocalToWorld(lx, ly, wx, wy);
    const GUI_Map& map = GetBattleMap();
    sprite_.width = sprite_.height = size * map.zoom;
    sprite_.angle = ship_.heading;
    sprite_.SetPosition(map.ToScreenX(wx), map.ToScreenY(wy));
    if (!sprite_.IsOnScreen())
    {
        return;
    }
    sprite_.SetColor(static_cast<int>(alpha * 255.0f), 255, 255, 255);
    GlobalVertexBuffer().AddVertices(sprite_.vertices.data(), 4);
}

void GUI_SplatManager::Render(float dt)
{
    Update(dt);
    if (glows_.empty() && marks_.empty())
    {
        return;
    }
    if (glowTexture_ == nullptr)
    {
        LoadTexture("armourglow.dds", glowTexture_);
        LoadTexture("radiation.dds", radiationTexture_);
    }
    GVertexBuffer& batch = GlobalVertexBuffer();
    const int old = batch.blendMode;
    batch.Flush();
    batch.blendMode = 1; // hot metal and radiation add light
    SetBatchTexture(&glowTexture_);
    sprite_.SetTextureCoords(0.0f, 0.0f, 1.0f, 1.0f);
    for (const ArmourGlow& glow : glows_)
    {
        DrawSplat(glow.point, glow.size, glow.intensity);
    }
    SetBatchTexture(&radiationTexture_);
    for (const RadiationMark& mark : marks_)
    {
        BaseSprite::SetFrame(mark.cell, sprite_, 4);
        DrawSplat(mark.point, mark.size, mark.brightness);
    }
    batch.Flush();
    batch.blendMode = old;
}
