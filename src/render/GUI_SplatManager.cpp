/*
 * Keeps the marks that hits leave on one ship and draws them masked by its hull picture. The Add
 * methods start a mark or restart the one already at that point; Render first ages everything
 * through Update, which drops what has run out, then draws the rest through DrawSplat. Marks are
 * tied to a target point on the ship, so they move and turn with it. The points are kept as plain
 * pointers and must outlive their marks.
 */
#include "render/GUI_SplatManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/SIM_Ship.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipTargetData.h"
#include "engine/CLoadedTexture.h"
#include "engine/ScreenSize.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_Map.h"

GUI_SplatManager::GUI_SplatManager(SIM_Ship& ship) : ship_(ship) {}

void GUI_SplatManager::AddArmourGlow(const SIM_ShipTargetData* point)
{
    // One glow per point: a repeated hit rewinds the running glow instead of stacking a second
    // one.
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
        // Reuses a list node that Update has retired, which avoids an allocation; its old contents
        // are overwritten below.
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
            // A restarted mark keeps its picture and size, so only its brightness begins again.
            mark.active = true;
            mark.elapsed = 0.0f;
            return;
        }
    }
    GUI_EffectRandom& random = GetEffectRandom();
    RadiationMark mark;
    mark.active = true;
    // Picks one of four pictures; the clamp covers a draw of exactly 4.0, which would otherwise
    // give cell 4.
    mark.cell = std::clamp(static_cast<int>(random.Range(0.0f, 4.0f)), 0, 3);
    // Between 16 and 64 world units.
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
            // The iterator steps on before the splice, because the moved node then belongs to
            // spare_ and stepping from it would walk the wrong list.
            auto finished = it++;
            spare_.splice(spare_.end(), glows_, finished);
            continue;
        }
        // The glow spreads as it fades: halfway through it is 26 units wide at half intensity.
        it->size = 2.0f + 48.0f * t;
        ++it;
    }
    for (RadiationMark& mark : marks_)
    {
        mark.elapsed += dt;
        const float t = std::clamp(mark.elapsed / kRadiationMs, 0.0f, 1.0f);
        // Doubling and clamping the sine makes a plateau: full brightness from a sixth of the life
        // to five sixths, with a ramp at either end.
        mark.brightness = std::clamp(2.0f * std::sin(std::numbers::pi_v<float> * t), 0.0f, 1.0f);
        mark.active = t < 1.0f;
        if (mark.active)
        {
            mark.size = mark.targetSize;
        }
    }
    std::erase_if(marks_, [](const RadiationMark& m) { return !m.active; });
}

bool GUI_SplatManager::DrawSplat(const SIM_ShipTargetData* point, float size, float alpha,
                                 const CLoadedTexture* splat)
{
    // A null point stands for the ship's centre.
    const float lx = point != nullptr ? point->x : 0.0f;
    const float ly = point != nullptr ? point->y : 0.0f;
    float wx = 0.0f;
    float wy = 0.0f;
    ship_.LocalToWorld(lx, ly, wx, wy);
    const GUI_Map& map = GetBattleMap();
    sprite_.width = sprite_.height = size * map.zoom;
    sprite_.angle = ship_.heading;
    sprite_.SetPositionSinCos(map.ToScreenX(wx), map.ToScreenY(wy), ship_.sinHeading,
                              ship_.cosHeading);
    const float w = static_cast<float>(ScreenSize().width);
    const float h = static_cast<float>(ScreenSize().height);
    // At least one corner must lie strictly inside the screen for the splat to be drawn.
    const bool onScreen = std::any_of(sprite_.vertices.begin(), sprite_.vertices.end(),
                                      [w, h](const GVertex& v)
                                      { return v.x > 0.0f && v.x < w && v.y > 0.0f && v.y < h; });
    // The size check also guards the divisions below.
    if (!onScreen || ship_.width <= 0.0f || ship_.height <= 0.0f)
    {
        return false;
    }
    quad_.SetCorners(sprite_);
    quad_.SetColour(static_cast<uint32_t>(static_cast<int>(alpha * 255.0f)) << 24 | 0xFFFFFFu);
    // The hull picture under the splat, as the mask.
    const float cu = lx / ship_.width + 0.5f;
    // Local coordinates have their origin at the ship's centre, hence the 0.5. Across a ship 200
    // wide, a splat of size 20 at x = 50 is centred on 0.75 and spans 0.70 to 0.80 of the hull
    // picture.
    const float cv = ly / ship_.height + 0.5f;
    const float half = size / ship_.width / 2.0f;
    quad_.SetFirstCoords(cu - half, cv - half, cu + half, cv + half);
    quad_.Draw(hullTexture_, splat);
    return true;
}

void GUI_SplatManager::Render(float dt)
{
    Update(dt);
    if (glows_.empty() && marks_.empty())
    {
        return;
    }
    // Textures are loaded at the first mark to show, so an undamaged ship loads none; the glow
    // texture stands for all three in this test.
    if (glowTexture_ == nullptr)
    {
        LoadTexture("armourglow.dds", glowTexture_);
        LoadTexture("radiation.dds", radiationTexture_);
        const SIM_ShipHull* hull = ship_.design ? ship_.design->hull : nullptr;
        if (hull != nullptr)
        {
            LoadTexture(hull->GetSprite(), hullTexture_);
        }
    }
    GUI_TwoTextureQuad::Begin(GUI_TwoTextureQuad::Addressing::CLAMP,
                              GUI_TwoTextureQuad::Colour::STAGE1_TEXTURE);
    // Glows use their whole texture, while the marks below change these coordinates one by one.
    quad_.SetSecondCoords(0.0f, 0.0f, 1.0f, 1.0f);
    for (const ArmourGlow& glow : glows_)
    {
        DrawSplat(glow.point, glow.size, glow.intensity, glowTexture_);
    }
    for (const RadiationMark& mark : marks_)
    {
        // The texture is a grid of two by two: cell 2 starts at (0, 0.5) and cell 3 at (0.5, 0.5).
        const float left = static_cast<float>(mark.cell % 2) / 2.0f;
        const float top = static_cast<float>(mark.cell / 2) / 2.0f;
        quad_.SetSecondCoords(left, top, left + 0.5f, top + 0.5f);
        DrawSplat(mark.point, mark.size, mark.brightness, radiationTexture_);
    }
    GUI_TwoTextureQuad::End();
}
