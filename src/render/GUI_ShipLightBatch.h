#pragma once
#include <array>
#include <vector>

#include "engine/GVertex.h"

class CLoadedTexture;

// The lights and trails of one draw layer's ships, gathered while the layer's ships draw and
// then sent in one draw per texture: the engine glows and contrails under every hull of the
// layer, the power glows and running lights over them. One ship at a time they took a draw
// call each, several a ship. Within a ship the order stays (glows under its trails, both
// under its hull, its lights over its hull and shield); between ships of one layer the
// trails and glows of all lie under all hulls and the lights of all over them.
class GUI_ShipLightBatch
{
public:
    // Starts gathering: lights and trails drawn from now on wait for the two passes.
    void Begin();
    bool IsGathering() const { return gathering_; }

    // Under the hulls: an engine glow (its shape, its colour band and the two-texture quad in
    // strip order) and a run of contrail quads (four vertices each).
    void AddEngineGlow(CLoadedTexture* shape, CLoadedTexture* colours,
                       const std::array<GVertex2, 4>& quad);
    void AddTrail(CLoadedTexture* texture, const GVertex* vertices, int count);
    // Over the hulls, added to the picture: a power glow or running light quad.
    void AddLight(CLoadedTexture* texture, const std::array<GVertex, 4>& quad);

    // The glows, then the trails; each list is emptied.
    void DrawUnderHulls();
    // The lights; gathering ends.
    void DrawOverHulls();

private:
    // The quads of one texture (glows: of one pair of textures) in the order they came; the
    // glows already as the two triangles of each quad's strip.
    struct GlowRun
    {
        CLoadedTexture* shape = nullptr;
        CLoadedTexture* colours = nullptr;
        std::vector<GVertex2> triangles;
    };
    struct QuadRun
    {
        CLoadedTexture* texture = nullptr;
        std::vector<GVertex> vertices;
    };
    static std::vector<GVertex>& RunOf(std::vector<QuadRun>& runs, CLoadedTexture* texture);
    // Sends each run in a draw (more when it outgrows the global batch) with that blend.
    static void DrawRuns(std::vector<QuadRun>& runs, int blendMode);

    std::vector<GlowRun> glows_;
    std::vector<QuadRun> trails_;
    std::vector<QuadRun> lights_;
    bool gathering_ = false;
};

GUI_ShipLightBatch& GetShipLightBatch();
