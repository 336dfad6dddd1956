/*
 * Sorts the quads of a layer's ships into runs by texture, so that each run goes out in as few
 * draws as fit. Begin empties the lists and opens gathering, the Add methods append to the
 * matching run or start one, and the two draw passes send and empty what they cover. The Add
 * methods do not look at the gathering flag; that is for the caller to ask.
 */
#include "render/GUI_ShipLightBatch.h"

#include <algorithm>
#include <cstddef>

#include "engine/GVertexBuffer.h"
#include "render/GUI_TwoTextureQuad.h"

namespace
{
// Two-texture quads sent in one draw at most; well inside the device's stream of vertices.
constexpr std::size_t kGlowsPerDraw = 2048;
} // namespace

GUI_ShipLightBatch& GetShipLightBatch()
{
    static GUI_ShipLightBatch batch;
    return batch;
}

void GUI_ShipLightBatch::Begin()
{
    glows_.clear();
    trails_.clear();
    lights_.clear();
    gathering_ = true;
}

// A glow joins a run only when both textures match, as the two are drawn together. Strip corners
// 0, 1, 2, 3 become triangles 0-1-2 and 2-1-3, which keeps both wound the same way.
void GUI_ShipLightBatch::AddEngineGlow(CLoadedTexture* shape, CLoadedTexture* colours,
                                       const std::array<GVertex2, 4>& quad)
{
    auto run = std::find_if(glows_.begin(), glows_.end(),
                            [&](const GlowRun& candidate)
                            { return candidate.shape == shape && candidate.colours == colours; });
    if (run == glows_.end())
    {
        run = glows_.insert(glows_.end(), GlowRun{shape, colours, {}});
    }
    // The strip's two triangles, in its vertex order.
    run->triangles.insert(run->triangles.end(),
                          {quad[0], quad[1], quad[2], quad[2], quad[1], quad[3]});
}

// The returned reference lasts only until another run is added to the same list, which may move
// the runs in memory.
std::vector<GVertex>& GUI_ShipLightBatch::RunOf(std::vector<QuadRun>& runs, CLoadedTexture* texture)
{
    auto run = std::find_if(runs.begin(), runs.end(),
                            [&](const QuadRun& candidate) { return candidate.texture == texture; });
    if (run == runs.end())
    {
        run = runs.insert(runs.end(), QuadRun{texture, {}});
    }
    return run->vertices;
}

void GUI_ShipLightBatch::AddTrail(CLoadedTexture* texture, const GVertex* vertices, int count)
{
    // Only whole quads are taken: 10 vertices give 8, and fewer than 4 do not even start a run.
    if (count >= 4)
    {
        std::vector<GVertex>& run = RunOf(trails_, texture);
        run.insert(run.end(), vertices, vertices + count / 4 * 4);
    }
}

void GUI_ShipLightBatch::AddLight(CLoadedTexture* texture, const std::array<GVertex, 4>& quad)
{
    std::vector<GVertex>& run = RunOf(lights_, texture);
    run.insert(run.end(), quad.begin(), quad.end());
}

void GUI_ShipLightBatch::DrawRuns(std::vector<QuadRun>& runs, int blendMode)
{
    if (runs.empty())
    {
        return;
    }
    GVertexBuffer& batch = GlobalVertexBuffer();
    batch.Flush();
    const int oldBlend = batch.blendMode;
    batch.blendMode = blendMode;
    // Whole quads at a time, as many as the batch holds.
    const int most = batch.Capacity() / 4 * 4;
    for (const QuadRun& run : runs)
    {
        SetBatchTexture(&run.texture);
        const int count = static_cast<int>(run.vertices.size());
        // If the batch holds 10 vertices, a slice is 8, and a run of 20 goes as 8, 8 and 4. A
        // capacity below 4 makes the slice 0; the test on it then prevents a loop that never
        // advances.
        for (int first = 0; first < count && most > 0; first += most)
        {
            batch.AddVertices(run.vertices.data() + first, std::min(most, count - first));
        }
    }
    // The last vertices must leave before the old blend mode returns and before the runs that hold
    // the textures are cleared.
    batch.Flush();
    batch.blendMode = oldBlend;
    runs.clear();
}

void GUI_ShipLightBatch::DrawUnderHulls()
{
    if (!glows_.empty())
    {
        GUI_TwoTextureQuad::Begin(GUI_TwoTextureQuad::Addressing::MIRROR,
                                  GUI_TwoTextureQuad::Colour::STAGE0);
        // Six vertices a glow make 12288 a draw, a multiple of both 3 and 6, so no triangle or
        // quad is split between draws.
        constexpr std::size_t most = kGlowsPerDraw * 6;
        for (const GlowRun& run : glows_)
        {
            for (std::size_t first = 0; first < run.triangles.size(); first += most)
            {
                const std::size_t count = std::min(most, run.triangles.size() - first);
                GUI_TwoTextureQuad::DrawTriangles(run.shape, run.colours,
                                                  run.triangles.data() + first,
                                                  static_cast<int>(count / 3));
            }
        }
        GUI_TwoTextureQuad::End();
        glows_.clear();
    }
    // The trails come after the glows so that they lie over them.
    DrawRuns(trails_, 0);
}

void GUI_ShipLightBatch::DrawOverHulls()
{
    DrawRuns(lights_, 1);
    // Gathering ends even when there were no lights to send.
    gathering_ = false;
}
