/*
 * Gathers the torpedoes in flight and the limpets that are not free, then draws them through the
 * global vertex batch in passes split by texture and blend mode. Render is the entry point: it
 * refills both lists first, draws the torpedoes with their sparks, and puts the limpets over them.
 * The lists hold bare pointers into the launchers, so they are good only until the simulation next
 * changes. Spark emitters and the launchers' own textures are kept from frame to frame, while the
 * lists and the two counters start afresh on each call.
 */
#include "render/GUI_OrdnanceRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "battle/SIM_Battle.h"
#include "battle/SIM_LimpetLauncherModule.h"
#include "battle/SIM_PlasmaLauncherModule.h"
#include "battle/SIM_Ship.h"
#include "engine/CLoadedTexture.h"
#include "engine/GVertex.h"
#include "engine/GVertexBuffer.h"
#include "engine/MathFunctions.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_Map.h"
#include "render/GUI_ParticleEmmiter.h"
#include "render/GUI_ShipModuleKinds.h"

namespace
{
constexpr unsigned kWhite = 0xFFFFFFFFu;
constexpr unsigned kFaintWhite = 0x40FFFFFFu; // the fragmented halo at alpha 64
constexpr float kHaloScale = 2.5f;
constexpr float kFragmentedHaloScale = 6.0f;
constexpr float kLimpetGlowScale = 1.75f;
constexpr float kLimpetMargin = 128.0f;
constexpr const char* kSparks = "fragmented_plasma_torpedo";

// The texture rectangle of a cell of the 2 x 2 plasma sheet.
void PlasmaCell(int cell, float& u0, float& v0)
{
    // The remainder picks the column and the whole division the row: cell 2 starts at (0, 0.5) and
    // cell 3 at (0.5, 0.5). Callers add 0.5 to reach the far corner.
    u0 = static_cast<float>(cell % 2) * 0.5f;
    v0 = static_cast<float>(cell / 2) * 0.5f;
}
} // namespace

GUI_OrdnanceRenderer& GetOrdnanceRenderer()
{
    static GUI_OrdnanceRenderer renderer;
    return renderer;
}

GUI_OrdnanceRenderer::GUI_OrdnanceRenderer() = default;
GUI_OrdnanceRenderer::~GUI_OrdnanceRenderer() = default;

void GUI_OrdnanceRenderer::Clear()
{
    emitters_.clear();
}

// The output must have room for four GVertex. Corners run top left, top right, bottom left, bottom
// right, and positive angles turn clockwise because screen y grows downwards: with size 20 and
// angle 90 the first corner moves from (-10, -10) to (10, -10) around the centre.
void GUI_OrdnanceRenderer::Quad(float sx, float sy, float size, float angle, float u0, float v0,
                                float u1, float v1, unsigned colour, void* out)
{
    auto* v = static_cast<GVertex*>(out);
    const float h = 0.5f * size;
    const float s = std::sin(angle * kDegreesToRadians);
    const float c = std::cos(angle * kDegreesToRadians);
    const float cx[4] = {-h, h, -h, h};
    const float cy[4] = {-h, -h, h, h};
    const float us[4] = {u0, u1, u0, u1};
    const float vs[4] = {v0, v0, v1, v1};
    for (int k = 0; k < 4; ++k)
    {
        v[k].x = sx + cx[k] * c - cy[k] * s;
        v[k].y = sy + cx[k] * s + cy[k] * c;
        v[k].z = 0.0f;
        v[k].rhw = 1.0f;
        v[k].color = colour;
        v[k].u = us[k];
        v[k].v = vs[k];
    }
}

void GUI_OrdnanceRenderer::CollectTorpedoes(SIM_Battle& battle)
{
    torpedoes_.clear();
    std::set<const SIM_Plasma*> reachable;
    for (SIM_PlasmaLauncherModule* launcher : battle.PlasmaLaunchers())
    {
        if (launcher == nullptr)
        {
            continue;
        }
        // The clamp turns a negative count into no torpedoes and keeps the index below
        // kMaxTorpedoes.
        const int count =
            std::clamp(launcher->simultaneousCount, 0, SIM_PlasmaLauncherModule::kMaxTorpedoes);
        for (int i = 0; i < count; ++i)
        {
            const SIM_Plasma& torpedo = launcher->torpedoes[static_cast<std::size_t>(i)];
            // Inactive torpedoes count as reachable too, so an emitter outlives a single flight
            // and is dropped only when its torpedo can no longer be found through a launcher.
            reachable.insert(&torpedo);
            if (torpedo.active)
            {
                torpedoes_.push_back(&torpedo);
            }
        }
    }
    // The sparks of torpedoes whose launcher is gone go with it.
    std::erase_if(emitters_,
                  [&reachable](const auto& entry) { return !reachable.contains(entry.first); });
}

// Walks the modules only on ships that carry a limpet launcher. Each module's kind is tested
// before it is read as a launcher, and empty slots are passed over.
void GUI_OrdnanceRenderer::CollectLimpets(SIM_Battle& battle)
{
    limpets_.clear();
    for (SIM_Ship* ship : battle.AllShips())
    {
        GUI_ShipModuleKinds& kinds = GUI_ShipModuleKinds::For(*ship);
        if (!kinds.HasAny(GUI_ShipModuleKinds::LIMPET_LAUNCHER))
        {
            continue;
        }
        for (const GUI_ShipModuleKinds::Entry& module : kinds.Of(*ship))
        {
            if (!module.Is(GUI_ShipModuleKinds::LIMPET_LAUNCHER))
            {
                continue;
            }
            for (const auto& limpet : module.As<SIM_LimpetLauncherModule>().limpets)
            {
                if (limpet && limpet->state != SIM_LimpetState::FREE)
                {
                    limpets_.push_back(limpet.get());
                }
            }
        }
    }
}

// Adds one torpedo's quads to the batch without flushing; the caller has already set the plasma
// sheet. With spriteSize 20 at zoom 0.5 the core is 10 pixels wide, a plain halo 25 and a
// fragmented halo 60.
void GUI_OrdnanceRenderer::DrawTorpedo(const SIM_Plasma& torpedo, bool fragmentedHalo)
{
    const GUI_Map& map = GetBattleMap();
    const float sx = map.ToScreenX(torpedo.x);
    const float sy = map.ToScreenY(torpedo.y);
    const float core = torpedo.spriteSize * map.zoom;
    GVertexBuffer& batch = GlobalVertexBuffer();
    GVertex quad[4];
    float u0 = 0.0f;
    float v0 = 0.0f;
    if (torpedo.style == SIM_PlasmaStyle::FRAGMENTED)
    {
        // A wide faint halo that flickers to a new angle every frame, the core over it.
        if (fragmentedHalo)
        {
            PlasmaCell(kFragmentedHaloCell, u0, v0);
            // The flicker angle comes from the effects' random source, so it takes no numbers from
            // the battle.
            Quad(sx, sy, core * kFragmentedHaloScale, 360.0f * GetEffectRandom().Next(), u0, v0,
                 u0 + 0.5f, v0 + 0.5f, kFaintWhite, quad);
            batch.AddVertices(quad, 4);
        }
        PlasmaCell(kFragmentedCoreCell, u0, v0);
        Quad(sx, sy, core, torpedo.heading, u0, v0, u0 + 0.5f, v0 + 0.5f, kWhite, quad);
        batch.AddVertices(quad, 4);
        return;
    }
    // The core, then its halo three times over at the layers' own angles.
    PlasmaCell(kCoreCell, u0, v0);
    Quad(sx, sy, core, torpedo.coreAngle, u0, v0, u0 + 0.5f, v0 + 0.5f, kWhite, quad);
    batch.AddVertices(quad, 4);
    PlasmaCell(kHaloCell, u0, v0);
    for (float layer : torpedo.layerAngles)
    {
        Quad(sx, sy, core * kHaloScale, layer, u0, v0, u0 + 0.5f, v0 + 0.5f, kWhite, quad);
        batch.AddVertices(quad, 4);
    }
}

void GUI_OrdnanceRenderer::DrawLimpet(const SIM_Limpet& limpet, bool glow)
{
    const GUI_Map& map = GetBattleMap();
    const float sx = map.ToScreenX(limpet.x);
    const float sy = map.ToScreenY(limpet.y);
    // The four spin frames are each a quarter of the sheet wide, so frame 2 covers u 0.5 to 0.75.
    // The clamp keeps a frame number outside 0 to 3 on the sheet.
    const float u0 = 0.25f * static_cast<float>(std::clamp(limpet.animationFrame, 0, 3));
    GVertex quad[4];
    if (glow)
    {
        // The drive's glow sits behind the mine, along its heading.
        const float size = limpet.size * kLimpetGlowScale * map.zoom;
        // Heading 0 points up the screen, so the glow shifts down. A mine of size 32 at zoom 1
        // gets a glow 56 pixels wide, moved 0.4 * 56 = 22.4 pixels back.
        const float h = limpet.heading * kDegreesToRadians;
        const float gx = sx - 0.4f * size * std::sin(h);
        const float gy = sy + 0.4f * size * std::cos(h);
        Quad(gx, gy, size, limpet.heading, u0, 0.5f, u0 + 0.25f, 1.0f, kWhite, quad);
    }
    else
    {
        Quad(sx, sy, limpet.size * map.zoom, limpet.heading, u0, 0.0f, u0 + 0.25f, 0.5f, kWhite,
             quad);
    }
    GlobalVertexBuffer().AddVertices(quad, 4);
}

// Both counters take in only what passes the screen test, and they are reset before the early
// return so that a frame without ordnance reads zero.
void GUI_OrdnanceRenderer::Render(SIM_Battle& battle)
{
    CollectTorpedoes(battle);
    CollectLimpets(battle);
    lastTorpedoes_ = 0;
    lastLimpets_ = 0;
    const GUI_Map& map = GetBattleMap();
    GVertexBuffer& batch = GlobalVertexBuffer();
    if (!torpedoes_.empty())
    {
        CLoadedTexture* plasma = FindOrLoadTexture("plasma.dds");
        SetBatchTexture(&plasma);
        for (const SIM_Plasma* torpedo : torpedoes_)
        {
            // The margin is taken from the widest halo, so a torpedo just past the edge still
            // shows the part of its halo that reaches the screen.
            const float margin = torpedo->spriteSize * kFragmentedHaloScale;
            if (torpedo->style == SIM_PlasmaStyle::CUSTOM ||
                map.IsOffScreen(torpedo->x, torpedo->y, margin))
            {
                continue;
            }
            DrawTorpedo(*torpedo, true);
            ++lastTorpedoes_;
        }
        // Everything from the shared sheet has to leave the batch here, before the next loop
        // changes the texture.
        GlobalVertexBuffer().FlushWith(1);
        for (const SIM_Plasma* torpedo : torpedoes_)
        {
            if (torpedo->style != SIM_PlasmaStyle::CUSTOM ||
                map.IsOffScreen(torpedo->x, torpedo->y, torpedo->spriteSize))
            {
                continue;
            }
            // The name is looked up once per torpedo but loaded only when its entry is new. Map
            // entries stay at their address as others are added, so the handle's address can be
            // given to the batch.
            auto [it, isNew] = ownTextures_.try_emplace(torpedo->texture, nullptr);
            if (isNew)
            {
                LoadTexture(torpedo->texture, it->second);
            }
            SetBatchTexture(&it->second);
            GVertex quad[4];
            Quad(map.ToScreenX(torpedo->x), map.ToScreenY(torpedo->y),
                 torpedo->spriteSize * map.zoom, torpedo->heading, 0.0f, 0.0f, 1.0f, 1.0f, kWhite,
                 quad);
            batch.AddVertices(quad, 4);
            // Each of these torpedoes may have a different texture, so each is flushed by itself.
            GlobalVertexBuffer().FlushWith(1);
            ++lastTorpedoes_;
        }
        SetBatchTexture(nullptr);
        // Fragmented torpedoes shed sparks, made on their first flight and kept.
        for (const SIM_Plasma* torpedo : torpedoes_)
        {
            if (torpedo->style != SIM_PlasmaStyle::FRAGMENTED)
            {
                continue;
            }
            // There is no screen test here: a torpedo out of view still moves its emitter and
            // sheds sparks, and those may drift into view.
            auto& emitter = emitters_[torpedo];
            if (!emitter)
            {
                emitter = CreateParticleEmmiter(kSparks, torpedo->x, torpedo->y, 0.0f, 0.0f);
            }
            emitter->x = torpedo->x;
            emitter->y = torpedo->y;
            emitter->Render();
        }
    }
    if (limpets_.empty())
    {
        return;
    }
    CLoadedTexture* mine = FindOrLoadTexture("limpet_mine.dds");
    SetBatchTexture(&mine);
    for (const SIM_Limpet* limpet : limpets_)
    {
        // Limpets in the other collected states get a body but no glow.
        const bool moving =
            limpet->state == SIM_LimpetState::DRIFTING || limpet->state == SIM_LimpetState::SEEKING;
        if (moving && !map.IsOffScreen(limpet->x, limpet->y, kLimpetMargin))
        {
            DrawLimpet(*limpet, true);
        }
    }
    // The glows are blended additively and flushed first, so the bodies of the next pass, drawn in
    // the ordinary mode, cover them.
    GlobalVertexBuffer().FlushWith(1);
    for (const SIM_Limpet* limpet : limpets_)
    {
        if (!map.IsOffScreen(limpet->x, limpet->y, kLimpetMargin))
        {
            DrawLimpet(*limpet, false);
            ++lastLimpets_;
        }
    }
    GlobalVertexBuffer().FlushWith(0);
    SetBatchTexture(nullptr);
}
