#pragma once
#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/GVertex.h"
#include "platform/AudioChannel.h"
#include "render/GUI_ShipModuleKinds.h"

class CLoadedTexture;
class SIM_Battle;
class SIM_BeamWeaponModule;
class SIM_ECMBeamModule;
class SIM_ECMShockModule;
class SIM_LightningGunModule;
class SIM_PointDefenceModule;
class SIM_Ship;
class SIM_ShieldSupportBeam;
class SIM_TargetPainterModule;
class SIM_TargetedModule;
class SIM_TractorProjector;

// Draws the instant weapons and support beams between ships: laser beams with their muzzle
// flare, grain, miss glow and shield splash; lightning arcs; paint beams; ECM shock and
// jammer beams; point-defence beams; shield-support beams; and the tractor projectors'
// beams, whose hum it starts and stops. It walks the battle's ships after the simulation's
// step and only reads the modules' fields, so a drawn battle plays as an undrawn one.
class GUI_BeamRenderer
{
public:
    // One quad between two screen points: the texture runs along from the start to the end
    // (along0 at the start, along1 at the end) and across from one side to the other.
    struct Band
    {
        float startX = 0.0f;
        float startY = 0.0f;
        float endX = 0.0f;
        float endY = 0.0f;
        float width = 0.0f; // screen pixels
        float along0 = 0.0f;
        float along1 = 1.0f;
        float across0 = 0.0f;
        float across1 = 1.0f;
        // The texture's u runs along the band (lightning); otherwise its v does.
        bool alongU = false;
        std::uint32_t colour = 0xFFFFFFFFu;
    };

    static constexpr int kArcRows = 8;
    static constexpr float kTractorHalfWidth = 8.0f;
    static constexpr float kTractorRepeat = 256.0f;

    // The band's corners in the batch's order (top-left, top-right, bottom-left,
    // bottom-right, the top being the end).
    static std::array<GVertex, 4> BandQuad(const Band& band);
    // The arc texture's row shown by a turret, and how often it repeats along an arc.
    static int ArcRow(int frame, int turret);
    static int ArcRepeats(float length, float arcWidth);
    // How far a beam segment has grown: it starts `delay` ms after firing and reaches its
    // end over `growTime` ms (at once when that is 0).
    static float GrowFraction(float elapsed, float delay, float growTime);
    // Whether the module draws at all (its ship is in play and not hiding under a cloak).
    static bool ShipShowsBeams(const SIM_Ship& ship);
    static bool IsBeamShown(const SIM_BeamWeaponModule& module);
    static bool IsArcShown(const SIM_LightningGunModule& module);
    // A tractor projector's beam from one world point to another, at the projector's scroll.
    static std::array<GVertex2, 4> TractorQuad(float fromX, float fromY, float toX, float toY,
                                               float scroll);

    // Everything for one frame; fancy adds the beams' grain.
    void Render(SIM_Battle& battle, bool fancy);
    // The battle is over: every tractor hum stops.
    void StopSounds();
    // The battle screen is left: the hums stop and the texture handles are looked up again
    // next time (the device may have let them go).
    void Release();
    // Quads drawn by the last Render (tests and the frame statistics).
    int LastQuadCount() const { return quadCount_; }

private:
    // The module kinds of this frame's ships drawn by something other than the battle screen.
    std::deque<GUI_ShipModuleKinds> unkept_;
    // The turret hardpoints' world points, or the module's own without hardpoints.
    static std::vector<std::array<float, 2>> Muzzles(const SIM_TargetedModule& module);
    CLoadedTexture* Texture(const std::string& name);
    void Add(CLoadedTexture* texture, const Band& band);
    void DrawBeam(const SIM_BeamWeaponModule& module, bool grainPass);
    void DrawSegment(const SIM_BeamWeaponModule& module, float fromX, float fromY, float toX,
                     float toY, float fraction, float grainOffset, bool grainPass);
    void DrawArc(const SIM_LightningGunModule& module);
    void DrawPainter(const SIM_TargetPainterModule& module);
    void DrawShock(const SIM_ECMShockModule& module);
    void DrawJammer(const SIM_ECMBeamModule& module);
    void DrawPointDefence(const SIM_PointDefenceModule& module);
    void DrawSupport(const SIM_ShieldSupportBeam& module);
    void DrawTractor(const SIM_TractorProjector& projector);
    void UpdateTractorSound(const SIM_TractorProjector& projector, bool holding);

    std::map<std::string, CLoadedTexture*> textures_;
    CLoadedTexture* tractorColour_ = nullptr;
    CLoadedTexture* tractorAlpha_ = nullptr;
    // The hum of each holding projector; the key is only compared, never followed.
    std::map<const SIM_TractorProjector*, platform::AudioChannel> hums_;
    std::vector<const SIM_TractorProjector*> heard_;
    int quadCount_ = 0;
};

GUI_BeamRenderer& GetBeamRenderer();
