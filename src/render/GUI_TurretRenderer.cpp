/*
 * Draws turrets as textured quads through the global vertex buffer. RenderLayer empties the runs,
 * hands the modules that pass ShowsTurrets to Gather, then sends the filled runs texture by
 * texture. Gather takes its sprites from the cache behind LookFor and files the finished quads
 * under their texture with RunFor. DrawPicture uses the same cache but skips the runs and adds its
 * quads straight to the batch. Looks and runs hold texture pointers from frame to frame until
 * Release drops them.
 */
#include "render/GUI_TurretRenderer.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_Ship.h"
#include "battle/SIM_TargetedModule.h"
#include "data/SIM_Race.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/GVertexBuffer.h"
#include "render/GUI_Map.h"
#include "render/GUI_SelectionHighlight.h"
#include "render/GUI_Ship.h"

namespace
{
// fmod keeps the sign of its input, so -30 stays -30 and is lifted to 330, while 750 comes out as
// 30.
float WrapDegrees(float angle)
{
    angle = std::fmod(angle, 360.0f);
    return angle < 0.0f ? angle + 360.0f : angle;
}
} // namespace

GUI_TurretRenderer& GetTurretRenderer()
{
    static GUI_TurretRenderer renderer;
    return renderer;
}

std::vector<GUI_TurretRenderer::Piece> GUI_TurretRenderer::PiecesFor(float fade, float alpha)
{
    if (fade >= 1.0f)
    {
        return {{false, alpha}};
    }
    if (fade <= 0.0f)
    {
        return {{true, alpha}};
    }
    // Gather draws the pieces in list order, so the destroyed one must come first to lie
    // underneath. At fade 0.25 and alpha 0.8 it keeps 0.8 while the intact one gets 0.2.
    return {{true, alpha}, {false, alpha * fade}};
}

float GUI_TurretRenderer::SpriteAngle(const SIM_TargetedModule& module, int turret, float heading)
{
    // A turret index outside the slots borrows the angle of slot 0 instead of reading past the
    // array.
    const auto slot = static_cast<std::size_t>(
        turret < SIM_TargetedModule::kTurretSlots && turret >= 0 ? turret : 0);
    // The tracked angle is used as it is, without the heading. The relative one turns with the
    // hull: heading 350 and relative angle 30 make 380, wrapped to 20.
    if (module.turretFade >= 1.0f)
    {
        return module.turretAngle[slot];
    }
    return WrapDegrees(heading + module.turretRelAngle[slot]);
}

bool GUI_TurretRenderer::ShowsTurrets(const SIM_TargetedModule& module)
{
    // Written as a negated comparison, so a NaN size is turned away along with zero and negative
    // ones. The null test guards the dereference below.
    if (!(module.turretSize > 0.0f) || module.ship == nullptr)
    {
        return false;
    }
    const SIM_Ship& ship = *module.ship;
    if (ship.docked || ship.IsOutOfPlay() || ship.IsFighter())
    {
        return false;
    }
    if (ship.state != SIM_ShipState::ACTIVE && ship.state != SIM_ShipState::DYING &&
        ship.state != SIM_ShipState::WARPING)
    {
        return false;
    }
    return module.ShipIsFullyVisible();
}

const GUI_TurretRenderer::Look* GUI_TurretRenderer::LookFor(const SIM_TargetedModule& module)
{
    if (module.type == nullptr || module.ship == nullptr || module.ship->design == nullptr ||
        module.ship->design->hull == nullptr)
    {
        return nullptr;
    }
    const std::string& key = module.type->GetConfig().GetString("turret_sprite");
    const std::string raceName = module.ship->design->hull->GetRaceName();
    // The entry is made even when no sprite is found, so a failed lookup is remembered as invalid
    // and not repeated until Release. Map entries stay in place on later inserts, so the returned
    // pointer holds until then too.
    auto [it, isNew] = looks_.try_emplace({raceName, key});
    if (isNew && !key.empty() && !raceName.empty())
    {
        if (const SIM_Race* race = SIM_Race::GetRace(raceName, false))
        {
            race->ApplyTurretTexture(it->second.intact, it->second.destroyed, key);
            it->second.valid = it->second.intact.texture != nullptr;
        }
    }
    return it->second.valid ? &it->second : nullptr;
}

void GUI_TurretRenderer::Gather(const SIM_TargetedModule& module, float alpha, float offsetX,
                                float offsetY)
{
    const Look* look = LookFor(module);
    if (look == nullptr)
    {
        return;
    }
    const GUI_Map& map = GetBattleMap();
    const SIM_Ship& ship = *module.ship;
    // A module without turret positions still gets one pass of the loop, which then uses the
    // module's own position.
    const int count = std::max(1, module.GetTurretCount());
    const float side = module.turretSize * map.zoom;
    for (int i = 0; i < count; ++i)
    {
        float wx = 0.0f;
        float wy = 0.0f;
        if (module.GetTurretCount() == 0)
        {
            module.GetWorldPosition(wx, wy);
        }
        else
        {
            module.GetTurretWorldPosition(i, wx, wy);
        }
        wx += offsetX;
        wy += offsetY;
        // A cheap test on the centre point, before any sprite is built; the sprite itself is
        // tested once it has been placed.
        if (map.IsOffScreen(wx, wy, kOffScreenMargin))
        {
            continue;
        }
        const float angle = SpriteAngle(module, i, ship.heading);
        for (const Piece& piece : PiecesFor(module.turretFade, alpha))
        {
            const CTexturedSprite& source = piece.destroyed ? look->destroyed : look->intact;
            // Works on a copy, since the look is shared by every module with the same race and
            // key. The texture is still read from the source.
            BaseSprite sprite = source;
            sprite.width = side;
            sprite.height = side;
            sprite.angle = angle;
            sprite.SetColor(static_cast<int>(piece.alpha * 255.0f), 255, 255, 255);
            sprite.SetPosition(map.ToScreenX(wx), map.ToScreenY(wy));
            if (!sprite.IsOnScreen())
            {
                continue;
            }
            // While a turret fades, both of its pieces reach the highlight, because this runs once
            // for each piece.
            if (module.selected)
            {
                GetSelectionHighlight().AddSprite(sprite, source.texture);
            }
            RunFor(source.texture).quads.push_back(sprite.vertices);
        }
    }
}

void GUI_TurretRenderer::RenderLayer(const std::vector<GUI_Ship*>& ships, bool enabled)
{
    // Reset before the option is checked, so a disabled layer reports zero quads and not the count
    // of the layer before.
    quadCount_ = 0;
    if (!enabled)
    {
        return;
    }
    // Only the quads are emptied. The runs keep their texture and storage, so lastRun_ still
    // points at a valid entry.
    for (Run& run : runs_)
    {
        run.quads.clear();
    }
    for (const GUI_Ship* drawn : ships)
    {
        // Turrets fade with their hull, and ride on it where a warp slides it.
        float alpha = 0.0f;
        float offsetX = 0.0f;
        float offsetY = 0.0f;
        if (!drawn->TurretView(alpha, offsetX, offsetY))
        {
            continue;
        }
        for (const SIM_TargetedModule* module : drawn->GetShip().targetedModules)
        {
            if (module != nullptr && ShowsTurrets(*module))
            {
                Gather(*module, alpha, offsetX, offsetY);
            }
        }
    }
    // One texture switch per sheet, the sheets in a fixed order; turrets do not overlap
    // each other on a hull.
    order_.clear();
    // Pointers into runs_ are taken only now that gathering is over: a new run added by RunFor may
    // move the whole vector.
    for (Run& run : runs_)
    {
        if (!run.quads.empty())
        {
            order_.push_back(&run);
        }
    }
    if (order_.empty())
    {
        return;
    }
    std::sort(order_.begin(), order_.end(),
              [](const Run* a, const Run* b) { return a->texture < b->texture; });
    GVertexBuffer& batch = GlobalVertexBuffer();
    // Quads already waiting in the batch belong to the old blend mode, so they must go out before
    // it changes. The flush after the loop does the same for the turrets before the mode is put
    // back.
    batch.Flush();
    const int oldBlend = batch.blendMode;
    batch.blendMode = 0;
    for (const Run* run : order_)
    {
        SetBatchTexture(&run->texture);
        for (const std::array<GVertex, 4>& quad : run->quads)
        {
            batch.AddVertices(quad.data(), 4);
        }
        quadCount_ += static_cast<int>(run->quads.size());
    }
    batch.Flush();
    batch.blendMode = oldBlend;
}

GUI_TurretRenderer::Run& GUI_TurretRenderer::RunFor(CLoadedTexture* texture)
{
    // A handful of sheets: the one before is usually the one again.
    if (!runs_.empty() && runs_[lastRun_].texture == texture)
    {
        return runs_[lastRun_];
    }
    for (std::size_t i = 0; i < runs_.size(); ++i)
    {
        if (runs_[i].texture == texture)
        {
            lastRun_ = i;
            return runs_[i];
        }
    }
    // This may move the runs, so a reference from an earlier call is good only until the next one;
    // Gather uses it at once.
    runs_.push_back({texture, {}});
    lastRun_ = runs_.size() - 1;
    return runs_.back();
}

void GUI_TurretRenderer::DrawPicture(const SIM_Ship& ship, float scale, float centreX,
                                     float centreY)
{
    if (!shown || ship.IsFighter())
    {
        return;
    }
    GVertexBuffer& batch = GlobalVertexBuffer();
    for (const SIM_TargetedModule* module : ship.targetedModules)
    {
        if (module == nullptr || !(module->turretSize > 0.0f))
        {
            continue;
        }
        const Look* look = LookFor(*module);
        if (look == nullptr)
        {
            continue;
        }
        // The picture has no cross-fade: the sprite switches to the destroyed one as soon as the
        // health ratio is no longer above zero.
        const CTexturedSprite& source = module->healthRatio > 0.0f ? look->intact : look->destroyed;
        std::vector<std::pair<float, float>> points = module->turretOffsets;
        // Without turret offsets the module's own offset stands in, so one turret is drawn there.
        if (points.empty())
        {
            points.emplace_back(module->offsetX, module->offsetY);
        }
        for (const auto& [x, y] : points)
        {
            BaseSprite sprite = source;
            sprite.angle = 0.0f;
            sprite.width = module->turretSize * scale;
            sprite.height = sprite.width;
            sprite.SetColor(255, 255, 255, 255);
            // Offsets are scaled around the centre: (10, -4) at scale 2 around (64, 64) lands at
            // (84, 56).
            sprite.SetPosition(centreX + scale * x, centreY + scale * y);
            CLoadedTexture* texture = source.texture;
            SetBatchTexture(&texture);
            batch.AddVertices(sprite.vertices.data(), 4);
        }
    }
}

void GUI_TurretRenderer::Release()
{
    // All of these go together: order_ points into runs_, and lastRun_ is an index into it.
    looks_.clear();
    runs_.clear();
    order_.clear();
    lastRun_ = 0;
    quadCount_ = 0;
}
