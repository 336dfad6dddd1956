/*
 * Turns the state of the ships' beam modules into glowing quads for one frame. Render collects the
 * ships that may show beams, then walks their modules once per texture addressing mode, because
 * addressing is device state shared by a whole batch. The Draw methods find muzzles and end points
 * in world units, BandAt and BandBetween convert them to a screen Band, and Add culls it and
 * queues it in the global vertex buffer. Tractor beams come last through a two-texture path of
 * their own, and that walk also keeps their hums in step.
 */
#include "render/GUI_BeamRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_BeamWeaponModule.h"
#include "battle/SIM_CamoflageShieldModule.h"
#include "battle/SIM_DrawnShip.h"
#include "battle/SIM_ECMBeamModule.h"
#include "battle/SIM_ECMShockModule.h"
#include "battle/SIM_LightningGunModule.h"
#include "battle/SIM_Missile.h"
#include "battle/SIM_PointDefenceModule.h"
#include "battle/SIM_ShieldSupportBeam.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_TargetPainterModule.h"
#include "battle/SIM_TractorModule.h"
#include "battle/SIM_TractorProjector.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/CLoadedTexture.h"
#include "engine/D3DEngine.h"
#include "engine/GVertexBuffer.h"
#include "engine/MathFunctions.h"
#include "engine/ScreenSize.h"
#include "gui/GUI_SoundManager.h"
#include "platform/GfxDevice.h"
#include "render/GUI_Map.h"
#include "render/GUI_ShipModuleKinds.h"
#include "render/GUI_TwoTextureQuad.h"

namespace
{
constexpr const char* kTractorSound = "data/sounds/tractorbeam.ogg";

// Texture regions of the beam sheets: the body and the muzzle flare on the right half, the
// grain on the left.
constexpr float kBodyU0 = 0.5f;
constexpr float kBodyV0 = 0.51f;
constexpr float kFlareV1 = 0.5f;
constexpr float kPointDefenceV0 = 0.52f;

std::uint32_t White(float alpha)
{
    // The clamp comes before the cast, so an alpha of 1.2 gives 255 and cannot overflow its byte.
    // The cast truncates: 0.5 gives 127.
    const auto a = static_cast<std::uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
    return a << 24 | 0xFFFFFFu;
}

// The stage-0 texture addressing of the quads that follow (pending quads are drawn first).
void SetAddressing(platform::TextureAddress u, platform::TextureAddress v)
{
    GlobalVertexBuffer().Flush();
    if (platform::GfxDevice* device = GetD3DEngine().Device())
    {
        device->SetSamplerAddress(0, u, v);
    }
}

// A band of the given world length and width centred on a world point, pointing along the
// angle (degrees, 0 up).
GUI_BeamRenderer::Band BandAt(float centreX, float centreY, float angle, float length, float width)
{
    const GUI_Map& map = GetBattleMap();
    // Screen y grows downwards, hence the minus on the cosine. At angle 90 and length 100, dx is
    // 50 and dy about 0, so the band runs from centreX - 50 to centreX + 50.
    const float dx = std::sin(angle * kDegreesToRadians) * 0.5f * length;
    const float dy = -std::cos(angle * kDegreesToRadians) * 0.5f * length;
    GUI_BeamRenderer::Band band;
    band.startX = map.ToScreenX(centreX - dx);
    band.startY = map.ToScreenY(centreY - dy);
    band.endX = map.ToScreenX(centreX + dx);
    band.endY = map.ToScreenY(centreY + dy);
    // The length is scaled by converting both ends through the map, but the width has to be scaled
    // by hand.
    band.width = width * map.zoom;
    return band;
}

GUI_BeamRenderer::Band BandBetween(float fromX, float fromY, float toX, float toY, float width)
{
    const GUI_Map& map = GetBattleMap();
    GUI_BeamRenderer::Band band;
    band.startX = map.ToScreenX(fromX);
    band.startY = map.ToScreenY(fromY);
    band.endX = map.ToScreenX(toX);
    band.endY = map.ToScreenY(toY);
    band.width = width * map.zoom;
    return band;
}

bool BandOnScreen(const GUI_BeamRenderer::Band& band)
{
    // The box around both ends is widened by a full width, while the quad reaches only half a
    // width to each side, so a visible band is not dropped. A slanted band may pass although it
    // misses the screen, which costs one unseen quad.
    const float margin = band.width;
    const float w = static_cast<float>(ScreenSize().width);
    const float h = static_cast<float>(ScreenSize().height);
    return std::max(band.startX, band.endX) + margin >= 0.0f &&
           std::min(band.startX, band.endX) - margin <= w &&
           std::max(band.startY, band.endY) + margin >= 0.0f &&
           std::min(band.startY, band.endY) - margin <= h;
}
} // namespace

GUI_BeamRenderer& GetBeamRenderer()
{
    static GUI_BeamRenderer renderer;
    return renderer;
}

std::array<GVertex, 4> GUI_BeamRenderer::BandQuad(const Band& band)
{
    float dx = band.endX - band.startX;
    float dy = band.endY - band.startY;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > 0.0f)
    {
        dx /= length;
        dy /= length;
    }
    else
    {
        // A band of no length gets the direction up, which avoids dividing by zero. Its start and
        // end corners then coincide, so the quad has no area but finite coordinates.
        dx = 0.0f;
        dy = -1.0f;
    }
    // Across: the right-hand side of the direction of travel, in screen axes (y down).
    const float rx = -dy * 0.5f * band.width;
    const float ry = dx * 0.5f * band.width;
    std::array<GVertex, 4> quad;
    // For a band pointing up with width 10, rx is 5 and ry is 0, so the end corners lie 5 pixels
    // to either side of endX. All four tables must keep the same corner order.
    const float xs[4] = {band.endX - rx, band.endX + rx, band.startX - rx, band.startX + rx};
    const float ys[4] = {band.endY - ry, band.endY + ry, band.startY - ry, band.startY + ry};
    const float along[4] = {band.along1, band.along1, band.along0, band.along0};
    const float across[4] = {band.across0, band.across1, band.across0, band.across1};
    for (std::size_t k = 0; k < 4; ++k)
    {
        GVertex& v = quad[k];
        v.x = xs[k];
        v.y = ys[k];
        v.z = 0.0f;
        v.rhw = 1.0f;
        v.color = band.colour;
        v.u = band.alongU ? along[k] : across[k];
        v.v = band.alongU ? across[k] : along[k];
    }
    return quad;
}

int GUI_BeamRenderer::ArcRow(int frame, int turret)
{
    // Adding the turret number makes neighbouring turrets show different rows in the same frame:
    // frame 6 and turret 3 give row 1. The remainder keeps the sign of a negative sum, so -1 stays
    // -1 and is moved up to 7.
    const int row = (frame + turret) % kArcRows;
    return row < 0 ? row + kArcRows : row;
}

int GUI_BeamRenderer::ArcRepeats(float length, float arcWidth)
{
    // The negated comparisons also catch NaN, which would pass a plain test for zero or less.
    if (!(arcWidth > 0.0f) || !(length > 0.0f))
    {
        return 1;
    }
    // One repeat covers up to four arc widths, and the count is rounded up to a whole number. A
    // length of 100 with width 10 gives 2.5, so 3 repeats, each slightly squeezed.
    return std::max(1, static_cast<int>(std::ceil(length / (4.0f * arcWidth))));
}

float GUI_BeamRenderer::GrowFraction(float elapsed, float delay, float growTime)
{
    // Without a grow time the segment jumps to full length at the delay, and the division below is
    // avoided.
    if (growTime <= 0.0f)
    {
        return elapsed >= delay ? 1.0f : 0.0f;
    }
    // With delay 200 and grow time 100, an elapsed time of 250 gives 0.5. Before 200 the value is
    // negative and clamps to 0, which DrawSegment takes as nothing to draw.
    return std::clamp((elapsed - delay) / growTime, 0.0f, 1.0f);
}

bool GUI_BeamRenderer::ShipShowsBeams(const SIM_Ship& ship)
{
    if (ship.docked || ship.IsOutOfPlay())
    {
        return false;
    }
    // A dying ship still shows its beams; the other states hide them.
    if (ship.state != SIM_ShipState::ACTIVE && ship.state != SIM_ShipState::DYING)
    {
        return false;
    }
    // A ship without a cloak module counts as uncloaked. With one, the beams show only in the
    // UNCLOAKED state itself, so a state in between hides them as well.
    return ship.cloakModule == nullptr || ship.cloakModule->cloakState == SIM_CloakState::UNCLOAKED;
}

bool GUI_BeamRenderer::IsBeamShown(const SIM_BeamWeaponModule& module)
{
    return module.beamOn && module.target != nullptr && module.ship != nullptr &&
           ShipShowsBeams(*module.ship);
}

bool GUI_BeamRenderer::IsArcShown(const SIM_LightningGunModule& module)
{
    return module.arcOn && module.target != nullptr && module.ship != nullptr &&
           ShipShowsBeams(*module.ship);
}

std::array<GVertex2, 4> GUI_BeamRenderer::TractorQuad(float fromX, float fromY, float toX,
                                                      float toY, float scroll)
{
    const GUI_Map& map = GetBattleMap();
    Band band;
    band.startX = map.ToScreenX(fromX);
    band.startY = map.ToScreenY(fromY);
    band.endX = map.ToScreenX(toX);
    band.endY = map.ToScreenY(toY);
    band.width = 2.0f * kTractorHalfWidth * map.zoom;
    const std::array<GVertex, 4> corners = BandQuad(band);
    // The alpha texture is laid once over the beam; the colour texture repeats every 256
    // world units along it and moves one whole repeat a second.
    const float v0 = scroll / 1000.0f;
    // The length is measured in world units, so zooming does not change the number of repeats. A
    // scroll of 250 and a beam of 512 units give v0 0.25 and v1 2.25, which is two repeats.
    const float v1 = v0 + Distance(fromX, fromY, toX, toY) / kTractorRepeat;
    // These tables follow BandQuad's corner order, with the two end corners first, so v grows from
    // the start to the end in both textures.
    const float firstU[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    const float firstV[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    const float secondV[4] = {v1, v1, v0, v0};
    std::array<GVertex2, 4> quad;
    for (std::size_t k = 0; k < 4; ++k)
    {
        GVertex2& v = quad[k];
        v.x = corners[k].x;
        v.y = corners[k].y;
        v.color = 0xFFFFFFFFu;
        v.u = firstU[k];
        v.v = firstV[k];
        v.u2 = firstU[k];
        v.v2 = secondV[k];
    }
    return quad;
}

std::vector<std::array<float, 2>> GUI_BeamRenderer::Muzzles(const SIM_TargetedModule& module)
{
    std::vector<std::array<float, 2>> points;
    const int n = module.GetTurretCount();
    // The module's own position stands in when there are no turrets, so the list is not empty
    // then. DrawBeam relies on this, as it divides by the list's size.
    if (n == 0)
    {
        std::array<float, 2> p{};
        module.GetWorldPosition(p[0], p[1]);
        points.push_back(p);
        return points;
    }
    for (int i = 0; i < n; ++i)
    {
        std::array<float, 2> p{};
        module.GetTurretWorldPosition(i, p[0], p[1]);
        points.push_back(p);
    }
    return points;
}

CLoadedTexture* GUI_BeamRenderer::Texture(const std::string& name)
{
    if (name.empty())
    {
        return nullptr;
    }
    // The first use of a name stores a null entry and loads into it. If the load leaves it null,
    // the name is not tried again until Release empties the map, and Add skips its bands
    // meanwhile.
    auto [it, isNew] = textures_.try_emplace(name, nullptr);
    if (isNew)
    {
        LoadTexture(name, it->second);
    }
    return it->second;
}

void GUI_BeamRenderer::Add(CLoadedTexture* texture, const Band& band)
{
    if (texture == nullptr || !BandOnScreen(band))
    {
        return;
    }
    // The texture has to be set before the vertices go in, so that the quad is drawn with it and
    // not with the previous band's.
    SetBatchTexture(&texture);
    const std::array<GVertex, 4> quad = BandQuad(band);
    GlobalVertexBuffer().AddVertices(quad.data(), 4);
    ++quadCount_;
}

void GUI_BeamRenderer::Render(SIM_Battle& battle, bool fancy)
{
    quadCount_ = 0;
    heard_.clear();
    // Each ship's modules with their kinds, only the ships with something drawn here.
    using Kind = GUI_ShipModuleKinds;
    constexpr std::uint16_t kDrawnKinds = Kind::BEAM | Kind::POINT_DEFENCE | Kind::SHIELD_SUPPORT |
                                          Kind::LIGHTNING | Kind::TARGET_PAINTER | Kind::ECM_SHOCK |
                                          Kind::ECM_BEAM | Kind::TRACTOR;
    std::vector<const std::vector<Kind::Entry>*> ships;
    unkept_.clear();
    for (SIM_Ship* ship : battle.ShipsInBattle())
    {
        if (ship == nullptr || !ShipShowsBeams(*ship))
        {
            continue;
        }
        GUI_ShipModuleKinds* kinds = GUI_ShipModuleKinds::Kept(*ship);
        if (kinds == nullptr)
        {
            // The ships list holds pointers into these entries. Adding to the end of a deque
            // leaves its earlier elements where they are; a vector could move them and leave those
            // pointers dangling.
            kinds = &unkept_.emplace_back();
        }
        const std::vector<Kind::Entry>& modules = kinds->Of(*ship);
        if (kinds->HasAny(kDrawnKinds))
        {
            ships.push_back(&modules);
        }
    }
    GVertexBuffer& batch = GlobalVertexBuffer();
    // Quads already waiting were queued for the old blend mode, so they are drawn before it
    // changes.
    batch.Flush();
    const int oldBlend = batch.blendMode;
    batch.blendMode = 1; // every beam glows
    using platform::TextureAddress;

    // Clamped sheets: the laser bodies and flares, point defence, shield support.
    SetAddressing(TextureAddress::Clamp, TextureAddress::Clamp);
    for (const std::vector<Kind::Entry>* modules : ships)
    {
        for (const Kind::Entry& module : *modules)
        {
            if (module.Is(Kind::BEAM))
            {
                DrawBeam(module.As<SIM_BeamWeaponModule>(), false);
            }
            else if (module.Is(Kind::POINT_DEFENCE))
            {
                DrawPointDefence(module.As<SIM_PointDefenceModule>());
            }
            else if (module.Is(Kind::SHIELD_SUPPORT))
            {
                DrawSupport(module.As<SIM_ShieldSupportBeam>());
            }
        }
    }
    // Repeating textures: the grain over the laser bodies and the lightning arcs.
    SetAddressing(TextureAddress::Wrap, TextureAddress::Wrap);
    for (const std::vector<Kind::Entry>* modules : ships)
    {
        for (const Kind::Entry& module : *modules)
        {
            if (module.Is(Kind::BEAM))
            {
                // The grain is a second walk over the same lasers because its coordinates run past
                // 1 and need wrapping, while the bodies need clamping. Coming later, it lands on
                // top of the bodies. Without fancy only the grain is dropped.
                if (fancy)
                {
                    DrawBeam(module.As<SIM_BeamWeaponModule>(), true);
                }
            }
            else if (module.Is(Kind::LIGHTNING))
            {
                DrawArc(module.As<SIM_LightningGunModule>());
            }
        }
    }
    // Mirrored along the beam: paint, ECM shock and jammer beams.
    SetAddressing(TextureAddress::Clamp, TextureAddress::Mirror);
    for (const std::vector<Kind::Entry>* modules : ships)
    {
        for (const Kind::Entry& module : *modules)
        {
            if (module.Is(Kind::TARGET_PAINTER))
            {
                DrawPainter(module.As<SIM_TargetPainterModule>());
            }
            else if (module.Is(Kind::ECM_SHOCK))
            {
                DrawShock(module.As<SIM_ECMShockModule>());
            }
            else if (module.Is(Kind::ECM_BEAM))
            {
                DrawJammer(module.As<SIM_ECMBeamModule>());
            }
        }
    }
    // This call also flushes the mirrored quads while the glow mode is still set, so it has to
    // stay ahead of the line that restores the old mode.
    SetAddressing(TextureAddress::Clamp, TextureAddress::Clamp);
    batch.blendMode = oldBlend;

    // Tractor beams: an alpha texture shapes a colour texture that scrolls along the beam.
    bool begun = false;
    for (const std::vector<Kind::Entry>* modules : ships)
    {
        for (const Kind::Entry& module : *modules)
        {
            if (!module.Is(Kind::TRACTOR))
            {
                continue;
            }
            auto* tractor = &module.As<SIM_TractorModule>();
            for (const auto& projector : tractor->projectors)
            {
                const bool holding =
                    projector->enabled && projector->IsHolding() && projector->target != nullptr;
                // Called before the drawing, which skips beams off the screen, so a hum goes on
                // when the camera looks elsewhere.
                UpdateTractorSound(*projector, holding);
                if (!holding)
                {
                    continue;
                }
                // The two-texture state is set up at the first holding projector, so a frame
                // without tractor beams does not touch it. The flag also pairs Begin with End.
                if (!begun)
                {
                    GUI_TwoTextureQuad::Begin(GUI_TwoTextureQuad::Addressing::MIRROR,
                                              GUI_TwoTextureQuad::Colour::STAGE1_TEXTURE);
                    begun = true;
                }
                DrawTractor(*projector);
            }
        }
    }
    if (begun)
    {
        GUI_TwoTextureQuad::End();
    }
    // Hums of projectors that let go, or whose ship left, stop.
    for (auto it = hums_.begin(); it != hums_.end();)
    {
        // UpdateTractorSound refilled heard_ during this frame's walk. A projector missing from it
        // was not seen holding, which includes one whose ship has cloaked, since Render skips that
        // ship.
        if (std::find(heard_.begin(), heard_.end(), it->first) == heard_.end())
        {
            if (it->second.IsValid())
            {
                it->second.Stop();
            }
            // Erasing returns the next element, so the iterator is advanced only in the other
            // branch.
            it = hums_.erase(it);
        }
        else
        {
            ++it;
        }
    }
    GetD3DEngine().SetNormalBlending();
}

void GUI_BeamRenderer::StopSounds()
{
    for (auto& [projector, channel] : hums_)
    {
        if (channel.IsValid())
        {
            channel.Stop();
        }
    }
    // With the map empty, a projector that is still holding at the next Render starts a new hum.
    hums_.clear();
}

void GUI_BeamRenderer::Release()
{
    StopSounds();
    textures_.clear();
    // DrawTractor checks only tractorColour_ before loading the pair, so both handles are cleared
    // together.
    tractorColour_ = nullptr;
    tractorAlpha_ = nullptr;
}

void GUI_BeamRenderer::DrawBeam(const SIM_BeamWeaponModule& module, bool grainPass)
{
    if (!IsBeamShown(module))
    {
        return;
    }
    if (grainPass && !module.hasGrain)
    {
        return;
    }
    const std::vector<std::array<float, 2>> muzzles = Muzzles(module);
    const float delay = module.fireDelay;
    // Each muzzle's grain is shifted by an equal share of one repeat, so parallel beams do not
    // show the same pattern. Four muzzles get offsets 0, 0.25, 0.5 and 0.75.
    const float perTurret = 1.0f / static_cast<float>(muzzles.size());
    float grainOffset = 0.0f;
    if (module.converging)
    {
        for (std::size_t i = 0; i < muzzles.size(); ++i)
        {
            // The feeding beams grow one after another, and the joint beam starts once the last
            // has reached the meeting point. With three muzzles and a fireDelay of 100, the
            // feeders grow during 0-100, 100-200 and 200-300, and the joint beam during 300-400.
            const float fraction =
                GrowFraction(module.beamElapsed, static_cast<float>(i) * delay, delay);
            DrawSegment(module, muzzles[i][0], muzzles[i][1], module.convergeX, module.convergeY,
                        fraction, grainOffset, grainPass);
            grainOffset += perTurret;
        }
        float endX = 0.0f;
        float endY = 0.0f;
        module.GetEndPoint(module.convergeX, module.convergeY, endX, endY);
        const float fraction =
            GrowFraction(module.beamElapsed, static_cast<float>(muzzles.size()) * delay, delay);
        DrawSegment(module, module.convergeX, module.convergeY, endX, endY, fraction, grainOffset,
                    grainPass);
    }
    else
    {
        // Parallel beams all grow together from the moment of firing, so one fraction serves every
        // muzzle. Here fireDelay is only the grow time.
        const float fraction = GrowFraction(module.beamElapsed, 0.0f, delay);
        for (const auto& muzzle : muzzles)
        {
            float endX = 0.0f;
            float endY = 0.0f;
            module.GetEndPoint(muzzle[0], muzzle[1], endX, endY);
            DrawSegment(module, muzzle[0], muzzle[1], endX, endY, fraction, grainOffset, grainPass);
            grainOffset += perTurret;
        }
    }
    // A hit keeps the target's bubble glowing while the beam plays on it.
    if (!grainPass && module.isHit && module.hitShip != nullptr && !module.ignoreShields &&
        module.hitShip->shield != nullptr)
    {
        // Flashed in the body pass only, so a beam with grain does it once a frame like a plain
        // one, and turning fancy off makes no difference.
        module.hitShip->GetDrawnShip().FlashShield();
    }
}

void GUI_BeamRenderer::DrawSegment(const SIM_BeamWeaponModule& module, float fromX, float fromY,
                                   float toX, float toY, float fraction, float grainOffset,
                                   bool grainPass)
{
    // A segment whose turn has not come draws nothing at all, not even its flare.
    if (fraction <= 0.0f)
    {
        return;
    }
    const float fullLength = Distance(fromX, fromY, toX, toY);
    const float length = fullLength * fraction;
    const float angle = GetAngleBetween(fromX, fromY, toX, toY);
    const float dirX = std::sin(angle * kDegreesToRadians);
    const float dirY = -std::cos(angle * kDegreesToRadians);
    const float w = module.beamWidth;
    // The factor swings between 0.5 and 1: a pulse of 0.5 gives 1, and 1.5 gives 0.5. It scales
    // both the width and the alpha, so the beam thins as it dims.
    const float p = 0.75f + 0.25f * std::sin(module.pulse * kPi);
    const float alpha = p * module.beamAlpha;
    // One beam width stays free at each end. With length 100 and width 10 the body is 80 long and
    // centred at 50, so it covers 10 to 90. A beam of two widths or less has no body, and the
    // value turns negative when it is shorter still.
    const float bodyLength = length - 2.0f * w;
    // The body starts one width out of the muzzle.
    const float bodyCentre = w + 0.5f * bodyLength;
    if (grainPass)
    {
        if (bodyLength <= 0.0f)
        {
            return;
        }
        Band grain =
            BandAt(fromX + dirX * bodyCentre, fromY + dirY * bodyCentre, angle, bodyLength, p * w);
        grain.across0 = 0.0f;
        grain.across1 = 0.5f;
        // One repeat every 256 x grainScale (four beam widths) of drawn length.
        grain.along0 = module.grainScroll / 64.0f + grainOffset;
        // A scale of zero or less counts as 1, which avoids dividing by zero. With scale 0.5, a
        // drawn length of 256 gives two repeats. Because the drawn length is used, the grain is
        // not stretched while the beam grows.
        const float scale = module.grainScale > 0.0f ? module.grainScale : 1.0f;
        grain.along1 = grain.along0 + length / (256.0f * scale);
        grain.colour = White(0.5f * alpha);
        Add(Texture(module.grainTexture), grain);
        return;
    }
    CLoadedTexture* body = Texture(module.texture);
    if (bodyLength > 0.0f)
    {
        Band band =
            BandAt(fromX + dirX * bodyCentre, fromY + dirY * bodyCentre, angle, bodyLength, p * w);
        // across1 and along1 keep the Band default of 1, so the body shows the sheet from 0.5 to 1
        // across and from 0.51 to 1 along.
        band.across0 = kBodyU0;
        band.along0 = kBodyV0;
        band.colour = White(alpha);
        Add(body, band);
    }
    // The muzzle flare.
    Band flare = BandAt(fromX, fromY, angle, 2.0f * w, p * w);
    // The flare is centred on the muzzle and two widths long, so its front edge meets the start of
    // the body one width out.
    flare.across0 = kBodyU0;
    flare.along0 = 0.0f;
    flare.along1 = kFlareV1;
    flare.colour = White(alpha);
    Add(Texture(module.blastTexture), flare);
    if (!module.isHit)
    {
        // A miss ends in a glow in empty space.
        Band glow = BandAt(fromX + dirX * length, fromY + dirY * length, angle, p * w, p * w);
        // The glow sits at the drawn length and not at the final end point, so it rides on the tip
        // while the beam is still growing.
        glow.across0 = kBodyU0;
        glow.along0 = kBodyV0;
        glow.colour = White(alpha);
        Add(body, glow);
    }
    else if (module.stoppedByShield && module.beamElapsed >= module.GetDamageTime())
    {
        // The beam splashes off the bubble, back towards the shooter and a little aside.
        const float splash = angle + 180.0f + module.splashAngle;
        // The band is 64 long and its centre lies 32 out from the impact, so it starts exactly at
        // the impact point. The two numbers have to change together.
        const float sx = module.impactX + std::sin(splash * kDegreesToRadians) * 32.0f;
        const float sy = module.impactY - std::cos(splash * kDegreesToRadians) * 32.0f;
        Band band = BandAt(sx, sy, splash, 64.0f, p * w);
        band.across0 = kBodyU0;
        band.along0 = kBodyV0;
        band.colour = White(alpha);
        Add(body, band);
    }
}

void GUI_BeamRenderer::DrawArc(const SIM_LightningGunModule& module)
{
    if (!IsArcShown(module))
    {
        return;
    }
    CLoadedTexture* texture = Texture(module.texture);
    int turret = 0;
    for (const auto& muzzle : Muzzles(module))
    {
        float endX = 0.0f;
        float endY = 0.0f;
        module.GetEndPoint(muzzle[0], muzzle[1], endX, endY);
        Band band = BandBetween(muzzle[0], muzzle[1], endX, endY, module.arcWidth);
        const int row = ArcRow(module.frame, turret);
        band.alongU = true;
        band.along0 = 0.0f;
        band.along1 = static_cast<float>(
            ArcRepeats(Distance(muzzle[0], muzzle[1], endX, endY), module.arcWidth));
        // Each row is an eighth of the sheet: row 1 covers 0.125 to 0.25 across. Since alongU is
        // set, across is the texture's v here, and the wrapping u carries the repeats.
        band.across0 = static_cast<float>(row) / kArcRows;
        band.across1 = static_cast<float>(row + 1) / kArcRows;
        band.colour = White(module.arcAlpha);
        Add(texture, band);
        ++turret;
    }
}

void GUI_BeamRenderer::DrawPainter(const SIM_TargetPainterModule& module)
{
    // Unlike DrawBeam and DrawArc, this checks only the module's own state. The ship was already
    // tested when Render collected the list, and the same holds for the Draw methods below.
    if (!module.painting || module.target == nullptr)
    {
        return;
    }
    CLoadedTexture* texture = Texture(module.type->GetConfig().GetString("texture"));
    for (const auto& muzzle : Muzzles(module))
    {
        Band band = BandBetween(muzzle[0], muzzle[1], module.target->x, module.target->y, 1.0f);
        // The offset shifts both ends alike, so it slides the pattern without stretching it. A
        // beam 512 units long shows four repeats, and mirrored addressing makes neighbouring
        // repeats meet at the same edge.
        band.along0 = module.flickerOffset;
        band.along1 = band.along0 +
                      Distance(muzzle[0], muzzle[1], module.target->x, module.target->y) / 128.0f;
        // Between flickers the beam stays faintly visible, at alpha 32 of 255.
        band.colour = module.flickerOn ? 0xFFFFFFFFu : 0x20FFFFFFu;
        Add(texture, band);
    }
}

void GUI_BeamRenderer::DrawShock(const SIM_ECMShockModule& module)
{
    if (!module.shockFiring || module.target == nullptr)
    {
        return;
    }
    CLoadedTexture* texture = Texture(module.beamTexture);
    for (const auto& muzzle : Muzzles(module))
    {
        // The shock ends at the module's aim point, not at the target's position; the target only
        // has to exist.
        Band band = BandBetween(muzzle[0], muzzle[1], module.aimWorldX, module.aimWorldY,
                                module.shockBeamWidth);
        // Scroll and length use different divisors: a scroll of 64 and a length of 512 give 0.5 to
        // 2.5, so two repeats moved on by half a repeat.
        band.along0 = module.shockScroll / 128.0f;
        band.along1 = band.along0 +
                      Distance(muzzle[0], muzzle[1], module.aimWorldX, module.aimWorldY) / 256.0f;
        Add(texture, band);
    }
}

void GUI_BeamRenderer::DrawJammer(const SIM_ECMBeamModule& module)
{
    if (module.jamState != SIM_JamState::JAMMING || module.jammedMissile == nullptr)
    {
        return;
    }
    const SIM_Missile& missile = *module.jammedMissile;
    CLoadedTexture* texture = Texture(module.beamTexture);
    for (const auto& muzzle : Muzzles(module))
    {
        Band band = BandBetween(muzzle[0], muzzle[1], missile.x, missile.y, module.jamBeamWidth);
        // The timer moves the pattern along the beam while pulseAlpha sets its brightness. A timer
        // of 128 and a length of 256 give 0.5 to 1.5.
        band.along0 = module.pulseTimer / 256.0f;
        band.along1 = band.along0 + Distance(muzzle[0], muzzle[1], missile.x, missile.y) / 256.0f;
        band.colour = White(module.pulseAlpha);
        Add(texture, band);
    }
}

void GUI_BeamRenderer::DrawPointDefence(const SIM_PointDefenceModule& module)
{
    if (module.pdState != SIM_PointDefenceState::ENGAGING || module.engagedMissile == nullptr)
    {
        return;
    }
    const SIM_Missile& missile = *module.engagedMissile;
    CLoadedTexture* texture = Texture(module.beamTexture);
    for (const auto& muzzle : Muzzles(module))
    {
        Band band = BandBetween(muzzle[0], muzzle[1], missile.x, missile.y, module.pdBeamWidth);
        // along1 stays at 1, so this part of the sheet is stretched once over the whole beam,
        // however long it is. That is why the beam can be drawn in the clamped pass.
        band.across0 = kBodyU0;
        band.along0 = kPointDefenceV0;
        Add(texture, band);
    }
}

void GUI_BeamRenderer::DrawSupport(const SIM_ShieldSupportBeam& module)
{
    if (!module.supporting || module.target == nullptr)
    {
        return;
    }
    const SIM_Ship& friendShip = *module.target;
    const float radius = friendShip.GetDrawnShip().GetShieldRadius();
    CLoadedTexture* texture = Texture(module.texture);
    const float w = module.beamWidth;
    std::size_t turret = 0;
    for (const auto& muzzle : Muzzles(module))
    {
        // The beam pours into the friend's bubble where it meets it.
        GVector2 end{friendShip.x, friendShip.y};
        if (!IntersectLineCircle(end, radius, friendShip.x, friendShip.y, muzzle[0], muzzle[1],
                                 friendShip.x, friendShip.y))
        {
            // When no crossing with the bubble is found, the beam runs to the friend's centre.
            end = GVector2{friendShip.x, friendShip.y};
        }
        // Turrets beyond the last stored phase share that one: with two phases, the third turret
        // uses the second.
        const float phase = module.pulsePhase[std::min(turret, module.pulsePhase.size() - 1)];
        float b = 1.0f;
        if (module.pulseDuration > 0.0f)
        {
            // Brightness swings between 0.7 and 1. Phase 0 gives a sine of -1 and so 0.7; half of
            // pulseDuration gives a sine of 1 and so 1.
            b = 0.7f + 0.15f * (std::sin((360.0f * phase / module.pulseDuration - 90.0f) *
                                         kDegreesToRadians) +
                                1.0f);
        }
        // Below 60 the timer scales the brightness down in proportion: at 30 it is halved, at 0
        // the beam is invisible.
        if (module.beamTimer < 60.0f)
        {
            b *= module.beamTimer / 60.0f;
        }
        const std::uint32_t colour = White(b);
        const float length = Distance(muzzle[0], muzzle[1], end.x, end.y);
        const float angle = GetAngleBetween(muzzle[0], muzzle[1], end.x, end.y);
        const float dirX = std::sin(angle * kDegreesToRadians);
        const float dirY = -std::cos(angle * kDegreesToRadians);
        const float midX = 0.5f * (muzzle[0] + end.x);
        const float midY = 0.5f * (muzzle[1] + end.y);
        // The body leaves one width at each end for the caps. With length 100 and width 10 it
        // covers 10 to 90, and the caps fill 0 to 10 and 90 to 100. A beam of two widths or less
        // is drawn as caps alone.
        if (length > 2.0f * w)
        {
            Band body = BandAt(midX, midY, angle, length - 2.0f * w, w);
            body.across0 = kBodyU0;
            body.along0 = kBodyV0;
            body.colour = colour;
            Add(texture, body);
        }
        // Round caps: the end one half a width before the end, the start one after the start.
        Band endCap = BandAt(end.x - dirX * 0.5f * w, end.y - dirY * 0.5f * w, angle, w, w);
        endCap.across0 = kBodyU0;
        endCap.along1 = kFlareV1;
        endCap.colour = colour;
        Add(texture, endCap);
        Band startCap =
            BandAt(muzzle[0] + dirX * 0.5f * w, muzzle[1] + dirY * 0.5f * w, angle, w, w);
        startCap.across0 = kBodyU0;
        startCap.along1 = kFlareV1;
        startCap.colour = colour;
        Add(texture, startCap);
        ++turret;
    }
}

void GUI_BeamRenderer::DrawTractor(const SIM_TractorProjector& projector)
{
    // Both textures are loaded at the first beam drawn, and again after Release has cleared the
    // handles.
    if (tractorColour_ == nullptr)
    {
        LoadTexture("tractor_beam.dds", tractorColour_);
        LoadTexture("tractor_beam_alpha.dds", tractorAlpha_);
    }
    // Render calls this only for a holding projector with a target, so the pointer is followed
    // without a test.
    const SIM_Ship& held = *projector.target;
    for (const auto& muzzle : Muzzles(projector.GetParentModule()))
    {
        const std::array<GVertex2, 4> corners =
            TractorQuad(muzzle[0], muzzle[1], held.x, held.y, projector.beamScroll);
        // This band is never drawn. It has the beam's ends and width and serves only the screen
        // test, because these quads bypass Add and its culling.
        Band bounds = BandBetween(muzzle[0], muzzle[1], held.x, held.y, 2.0f * kTractorHalfWidth);
        if (!BandOnScreen(bounds))
        {
            continue;
        }
        GUI_TwoTextureQuad quad;
        quad.vertices = corners;
        // The order matches TractorQuad's coordinates: the alpha texture uses the first pair, laid
        // once over the beam, and the colour texture the second, which scrolls.
        quad.Draw(tractorAlpha_, tractorColour_);
        ++quadCount_;
    }
}

void GUI_BeamRenderer::UpdateTractorSound(const SIM_TractorProjector& projector, bool holding)
{
    if (!holding)
    {
        return;
    }
    // Noted before the check for a running hum; otherwise a hum already playing would be missing
    // from heard_ and Render would stop it in the same frame.
    heard_.push_back(&projector);
    if (hums_.contains(&projector))
    {
        return;
    }
    const SIM_Ship* ship = projector.ship;
    const float x = ship != nullptr ? ship->x : 0.0f;
    const float y = ship != nullptr ? ship->y : 0.0f;
    // The channel is stored even if it is not valid, so a failed start is not repeated each frame
    // while the projector holds. The position is the ship's at the start of the hold, and nothing
    // here moves the sound later.
    hums_[&projector] = GetSoundManager().PlayBattleSound(
        true, GUI_SoundManager::kWeaponBank, kTractorSound, 1.0f, SIM_BattleView::kNearSound, x, y);
}
