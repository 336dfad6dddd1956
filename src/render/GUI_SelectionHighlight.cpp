/*
 * Gathers hull silhouettes over a frame, paints them as flat gold or black shapes into an
 * off-screen picture, and lays that picture over the screen through an effect. AddSprite and
 * AddOccluder fill one queue, and its order is the drawing order, so a later silhouette covers an
 * earlier one. RenderToTarget empties the queue into the picture and sets drawn_, which Composite
 * needs and then spends. A frame therefore queues first, renders next and composites last.
 */
#include "render/GUI_SelectionHighlight.h"

#include "engine/CLoadedTexture.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/GShaderEffect.h"
#include "engine/GVertexBuffer.h"
#include "engine/ScreenSize.h"
#include "gui/GUI_BattleTextures.h"
#include "platform/GfxDevice.h"

namespace
{
constexpr int kSelectionSlot = 17; // "rt_selection"

// Stage 0 takes its colour from the stage constant: the silhouettes keep only the texture's
// alpha, in gold or in black.
void UseConstantColour(platform::GfxDevice& device, bool on)
{
    if (on)
    {
        device.SetStageOp(0, platform::StageOp::Color, platform::TextureOp::SelectArg1);
        device.SetStageArg(0, platform::StageArg::Color1, platform::TextureArg::Constant);
    }
    else
    {
        device.SetStageOp(0, platform::StageOp::Color, platform::TextureOp::Modulate);
        device.SetStageArg(0, platform::StageArg::Color1, platform::TextureArg::Texture);
        device.SetStageArg(0, platform::StageArg::Color2, platform::TextureArg::Current);
    }
}
} // namespace

GUI_SelectionHighlight& GetSelectionHighlight()
{
    static GUI_SelectionHighlight highlight;
    return highlight;
}

GUI_SelectionHighlight::GUI_SelectionHighlight()
{
    PlaceQuad();
}

void GUI_SelectionHighlight::PlaceQuad()
{
    // The screen's share of the screen-sized render targets, which are powers of two.
    const int w = ScreenSize().width;
    const int h = ScreenSize().height;
    const float rw = static_cast<float>(D3DEngine::RenderTargetSide(w));
    const float rh = static_cast<float>(D3DEngine::RenderTargetSide(h));
    quad_.width = static_cast<float>(w);
    quad_.height = static_cast<float>(h);
    quad_.angle = 0.0f;
    // With a screen 1920 wide and a target side of 2048, u ends at 1920 / 2048 = 0.9375, so the
    // unused strip of the target is not stretched into view.
    quad_.SetTextureCoords(0.0f, 0.0f, static_cast<float>(w) / rw, static_cast<float>(h) / rh);
    quad_.SetPosition(static_cast<float>(w / 2), static_cast<float>(h / 2));
    for (GVertex& v : quad_.vertices)
    {
        v.color = kGold;
    }
}

void GUI_SelectionHighlight::Queue(const BaseSprite& sprite, CLoadedTexture* texture, bool black)
{
    // Entries are freed all together, so those in use stay at the front and the first free one is
    // next in drawing order. Freed entries are kept for reuse, and the vector grows only when a
    // frame queues more than before.
    Entry* entry = nullptr;
    for (Entry& candidate : queue_)
    {
        if (!candidate.inUse)
        {
            entry = &candidate;
            break;
        }
    }
    if (entry == nullptr)
    {
        entry = &queue_.emplace_back();
    }
    // The corners are copied, so the caller may move its sprite afterwards; the texture is only
    // pointed to and must last until RenderToTarget.
    entry->vertices = sprite.vertices;
    entry->texture = texture;
    entry->inUse = true;
    entry->black = black;
}

void GUI_SelectionHighlight::AddSprite(const BaseSprite& sprite, CLoadedTexture* texture)
{
    highlightedQueued_ = true;
    Queue(sprite, texture, false);
}

void GUI_SelectionHighlight::AddOccluder(const BaseSprite& sprite, CLoadedTexture* texture)
{
    if (highlightedQueued_)
    {
        Queue(sprite, texture, true);
    }
}

int GUI_SelectionHighlight::QueuedCount() const
{
    int count = 0;
    for (const Entry& entry : queue_)
    {
        count += entry.inUse ? 1 : 0;
    }
    return count;
}

void GUI_SelectionHighlight::RenderToTarget()
{
    D3DEngine& engine = GetD3DEngine();
    platform::GfxDevice* device = engine.Device();
    platform::GfxTexture* target = engine.GetTexture("rt_selection");
    if (QueuedCount() == 0 || device == nullptr || target == nullptr)
    {
        // Without a new picture, the old one must not be composited, nor the queue carried into
        // the next frame.
        drawn_ = false;
        highlightedQueued_ = false;
        Clear();
        return;
    }
    GVertexBuffer& batch = GlobalVertexBuffer();
    // What is batched so far belongs to the current target; flushed after the switch, it would
    // land in the selection picture.
    batch.Flush();
    platform::GfxTexture* saved = device->GetRenderTarget();
    if (const platform::GfxResult result = device->SetRenderTarget(target);
        result != platform::GfxResult::Ok)
    {
        engine.LogError("Failed to set render target", result);
    }
    device->Clear(0x00000000);
    const int oldBlend = batch.blendMode;
    batch.blendMode = 0;
    UseConstantColour(*device, true);
    bool black = false;
    device->SetTextureFactor(kGold);
    for (Entry& entry : queue_)
    {
        if (!entry.inUse)
        {
            continue;
        }
        // The colour is device state, not part of the vertices, so a batch has to be flushed
        // before it changes. Gold, black, black, gold changes colour twice: two flushes here and
        // the final one after the loop.
        if (entry.black != black)
        {
            batch.Flush();
            black = entry.black;
            device->SetTextureFactor(black ? kBlack : kGold);
        }
        SetBatchTexture(&entry.texture);
        batch.AddVertices(entry.vertices.data(), 4);
        entry.inUse = false;
    }
    batch.Flush();
    if (const platform::GfxResult result = device->SetRenderTarget(saved);
        result != platform::GfxResult::Ok)
    {
        engine.LogError("Failed to set render target", result);
    }
    batch.blendMode = oldBlend;
    // Put back only after the last flush, which still draws with the constant colour.
    device->SetTextureFactor(0xFFFFFFFF);
    UseConstantColour(*device, false);
    drawn_ = true;
    highlightedQueued_ = false;
}

void GUI_SelectionHighlight::Composite(GShaderEffect& effect)
{
    if (!drawn_)
    {
        return;
    }
    CLoadedTexture* texture = GetBattleTextures().Get(kSelectionSlot);
    if (texture == nullptr || texture->texture == nullptr)
    {
        return;
    }
    GlobalVertexBuffer().Flush();
    // Placed anew each time, since the screen size may have changed since the constructor ran.
    PlaceQuad();
    GetD3DEngine().SetNormalBlending();
    const bool began = GShaderEffect::Begin(effect);
    CLoadedTexture::Bind(texture);
    // Drawn as it is: the sprite's own on-screen test counts a quad that only exactly covers
    // the screen as off it.
    if (platform::GfxDevice* device = GetD3DEngine().Device())
    {
        device->SetVertexFormat(platform::VertexFormat::Textured);
        device->DrawPrimitiveUP(platform::PrimitiveType::TriangleStrip, 2, quad_.vertices.data(),
                                sizeof(GVertex));
    }
    if (began)
    {
        GShaderEffect::End(effect);
    }
    // Spent here, so one RenderToTarget is laid over the screen at most once.
    drawn_ = false;
}

void GUI_SelectionHighlight::Clear()
{
    for (Entry& entry : queue_)
    {
        entry.inUse = false;
    }
    highlightedQueued_ = false;
}
