#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

class CLoadedTexture;
class GUI_ParticleEmmiter;
class SIM_Battle;
class SIM_Limpet;
class SIM_Plasma;

// Draws the slow ordnance the simulation steps inside its launchers: plasma torpedoes and
// limpet mines. Torpedoes glow additively from "plasma.dds" (a 2 x 2 sheet: the plain core,
// its halo, the fragmented core and its wide halo) or from a launcher's own texture; a
// fragmented torpedo also trails sparks from an emitter kept here. Limpets come from
// "limpet_mine.dds" (four spin frames a row: bodies above, their drive glows below); the
// glow shows while a limpet drifts or chases. Reads the simulation and never changes it.
class GUI_OrdnanceRenderer
{
public:
    // Cells of "plasma.dds".
    static constexpr int kCoreCell = 0;
    static constexpr int kHaloCell = 1;
    static constexpr int kFragmentedCoreCell = 2;
    static constexpr int kFragmentedHaloCell = 3;

    GUI_OrdnanceRenderer();
    ~GUI_OrdnanceRenderer();
    GUI_OrdnanceRenderer(const GUI_OrdnanceRenderer&) = delete;
    GUI_OrdnanceRenderer& operator=(const GUI_OrdnanceRenderer&) = delete;

    void Render(SIM_Battle& battle);
    // A new battle: the sparks of the last one are dropped.
    void Clear();

    int LastTorpedoCount() const { return lastTorpedoes_; }
    int LastLimpetCount() const { return lastLimpets_; }
    // The spark emitters kept for fragmented torpedoes (one per torpedo that ever flew).
    int EmitterCount() const { return static_cast<int>(emitters_.size()); }

    // The four corners of a square sprite of side size (pixels) at a screen point turned by
    // angle degrees, with the texture rectangle; in the batch's corner order.
    static void Quad(float sx, float sy, float size, float angle, float u0, float v0, float u1,
                     float v1, unsigned colour, void* vertices);

private:
    void CollectTorpedoes(SIM_Battle& battle);
    void CollectLimpets(SIM_Battle& battle);
    void DrawTorpedo(const SIM_Plasma& torpedo, bool fragmentedHalo);
    void DrawLimpet(const SIM_Limpet& limpet, bool glow);

    std::vector<const SIM_Plasma*> torpedoes_;
    std::vector<const SIM_Limpet*> limpets_;
    std::map<const SIM_Plasma*, std::unique_ptr<GUI_ParticleEmmiter>> emitters_;
    std::map<std::string, CLoadedTexture*> ownTextures_;
    int lastTorpedoes_ = 0;
    int lastLimpets_ = 0;
};

GUI_OrdnanceRenderer& GetOrdnanceRenderer();
