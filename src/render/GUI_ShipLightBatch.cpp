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

void GUI_ShipLightBatch::AddEngineGlow(CLoadedTexture* shape, CLoadedTexture* colours,
                                       const std::array<GVertex2, 4>& quad)
{
    glows_.push_back({shape, colours, quad});
}

void GUI_ShipLightBatch::AddTrail(CLoadedTexture* texture, const GVertex* vertices, int count)
{
    for (int i = 0; i + 4 <= count; i += 4)
    {
        Quad& quad = trails_.emplace_back();
        quad.texture = texture;
        std::copy_n(vertices + i, 4, quad.quad.begin());
    }
}

void GUI_ShipLightBatch::AddLight(CLoadedTexture* texture, const std::array<GVertex, 4>& quad)
{
    lights_.push_back({texture, quad});
}

void GUI_ShipLightBatch::DrawQuads(std::vector<Quad>& quads, int blendMode)
{
    if (quads.empty())
    {
        return;
    }
    std::stable_sort(quads.begin(), quads.end(),
                     [](const Quad& a, const Quad& b) { return a.texture < b.texture; });
    GVertexBuffer& batch = GlobalVertexBuffer();
    batch.Flush();
    const int oldBlend = batch.blendMode;
    batch.blendMode = blendMode;
    for (const Quad& quad : quads)
    {
        SetBatchTexture(&quad.texture);
        batch.AddVertices(quad.quad.data(), 4);
    }
    batch.Flush();
    batch.blendMode = oldBlend;
    quads.clear();
}

void GUI_ShipLightBatch::DrawUnderHulls()
{
    if (!glows_.empty())
    {
        std::stable_sort(glows_.begin(), glows_.end(),
                         [](const Glow& a, const Glow& b) {
                             return a.shape != b.shape ? a.shape < b.shape : a.colours < b.colours;
                         });
        GUI_TwoTextureQuad::Begin(GUI_TwoTextureQuad::Addressing::MIRROR,
                                  GUI_TwoTextureQuad::Colour::STAGE0);
        // Each quad as the two triangles its strip makes, in the strip's vertex order.
        const auto send = [this](const Glow& group)
        {
            GUI_TwoTextureQuad::DrawTriangles(group.shape, group.colours, strip_.data(),
                                              static_cast<int>(strip_.size() / 3));
            strip_.clear();
        };
        for (std::size_t i = 0; i < glows_.size(); ++i)
        {
            const Glow& glow = glows_[i];
            const auto& v = glow.quad;
            strip_.insert(strip_.end(), {v[0], v[1], v[2], v[2], v[1], v[3]});
            const bool last = i + 1 == glows_.size();
            if (last || glows_[i + 1].shape != glow.shape ||
                glows_[i + 1].colours != glow.colours || strip_.size() >= kGlowsPerDraw * 6)
            {
                send(glow);
            }
        }
        GUI_TwoTextureQuad::End();
        glows_.clear();
    }
    DrawQuads(trails_, 0);
}

void GUI_ShipLightBatch::DrawOverHulls()
{
    DrawQuads(lights_, 1);
    gathering_ = false;
}
