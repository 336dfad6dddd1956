/*
 * Gathers vertices in a system-memory copy and draws them as indexed triangles when flushed.
 * AddVertices appends to the copy, and Flush binds the batch texture, sets the blending and calls
 * Render, which uploads the batch through one of two kinds of lock, draws it and empties the
 * counts. A flush also happens when the texture changes or the next vertices would not fit. Init
 * must come before gathering, because it fixes the capacity, creates the device buffers and enters
 * the object in the shared list that Release takes it out of.
 */
#include "engine/GVertexBuffer.h"

#include <algorithm>
#include <cstring>

#include "engine/D3DEngine.h"
#include "engine/GDebugLog.h"

using platform::GfxResult;

namespace
{
std::vector<GVertexBuffer*>& Buffers()
{
    static std::vector<GVertexBuffer*> buffers;
    return buffers;
}

platform::GfxTexture* TextureOf(const CLoadedTexture* handle)
{
    return handle ? handle->texture : nullptr;
}
} // namespace

const std::vector<GVertexBuffer*>& GVertexBuffer::AllBuffers()
{
    return Buffers();
}

GVertexBuffer& GlobalVertexBuffer()
{
    static GVertexBuffer buffer;
    return buffer;
}

void SetBatchTexture(CLoadedTexture* const* slot)
{
    GlobalVertexBuffer().SetBatchTexture(slot);
}

GVertexBuffer::GVertexBuffer()
{
    // The class-wide list must outlive every buffer, static ones included.
    Buffers();
}

GVertexBuffer::~GVertexBuffer()
{
    Release();
}

void GVertexBuffer::Init(int capacity, bool quadIndices)
{
    // The upper limit also keeps every quad index within 16 bits: 8000 vertices make 2000 quads,
    // whose highest index is 7999.
    capacity_ = std::clamp(capacity, 0, kMaxCapacity);
    quadIndices_ = quadIndices;
    Create();
    if (std::find(Buffers().begin(), Buffers().end(), this) == Buffers().end())
        Buffers().push_back(this);
}

// Builds the device buffers for the current capacity and then sizes the system copy. The copy
// comes last, so when an earlier step fails on a fresh or released buffer it stays empty and
// AddVertices gathers nothing.
void GVertexBuffer::Create()
{
    auto& engine = GetD3DEngine();
    auto* device = engine.Device();
    vertexBuffer_.reset();
    indexBuffer_.reset();
    if (device)
        vertexBuffer_ = device->CreateVertexBuffer(size_t(capacity_) * sizeof(GVertex));
    if (!vertexBuffer_)
    {
        engine.LogError("Vertex Buffer creation failure", GfxResult::InvalidCall);
        return;
    }
    const int quads = capacity_ / 4;
    indexBuffer_ = device->CreateIndexBuffer(size_t(quads) * 6);
    if (!indexBuffer_)
    {
        engine.LogError("Index buffer creation failure", GfxResult::InvalidCall);
        return;
    }
    locked_ = nullptr;
    indexTable_.assign(size_t(quads) * 6, 0);
    if (quadIndices_)
    {
        for (int i = 0; i < quads; ++i)
        {
            // The four corners become the triangles 0-1-2 and 2-1-3, which share the edge between
            // corners 1 and 2. Quad 3 starts at vertex 12 and gets 12, 13, 14, 14, 13, 15.
            const auto base = uint16_t(4 * i);
            uint16_t* quad = &indexTable_[size_t(i) * 6];
            quad[0] = base;
            quad[1] = uint16_t(base + 1);
            quad[2] = uint16_t(base + 2);
            quad[3] = uint16_t(base + 2);
            quad[4] = uint16_t(base + 1);
            quad[5] = uint16_t(base + 3);
        }
    }
    if (!indexBuffer_->Write(indexTable_))
    {
        engine.LogError("Locking IndexBuffer", GfxResult::InvalidCall);
        indexBuffer_.reset();
        return;
    }
    systemCopy_.assign(size_t(capacity_), GVertex{});
    nextPosition_ = 0;
}

// Also leaves the class-wide list, so Create alone does not bring the buffer back into it; Init
// does.
void GVertexBuffer::Release()
{
    if (locked_ && vertexBuffer_)
        vertexBuffer_->Unlock();
    locked_ = nullptr;
    vertexBuffer_.reset();
    indexBuffer_.reset();
    Buffers().erase(std::remove(Buffers().begin(), Buffers().end(), this), Buffers().end());
    systemCopy_.clear();
    systemCopy_.shrink_to_fit();
    // Nothing gathered can be drawn once the system copy is gone.
    pendingCount = vertexCount = 0;
    externalVertices = nullptr;
    externalCount = 0;
    nextPosition_ = 0;
}

void GVertexBuffer::AddVertices(const GVertex* source, int count)
{
    if (count <= 0 || count > capacity_ || !source)
        return;
    // Flushing empties the counts, so the new vertices then start at 0. With a capacity of 5000
    // and 4998 gathered, four more force a flush first.
    if (vertexCount + count > capacity_)
        Flush();
    if (size_t(vertexCount + count) > systemCopy_.size())
        return; // released: nowhere to gather
    std::memcpy(&systemCopy_[size_t(vertexCount)], source, size_t(count) * sizeof(GVertex));
    vertexCount += count;
    pendingCount += count;
}

void GVertexBuffer::SwitchBatchTexture(CLoadedTexture* const& texture)
{
    // Compares handles, whereas SetBatchTexture compares the textures behind them. After a flush
    // here the call below finds nothing pending and only stores the new handle.
    if (pendingCount > 0 && BatchTexture() != texture)
        Flush();
    SetBatchTexture(&texture);
}

void GVertexBuffer::SetBatchTexture(CLoadedTexture* const* slot)
{
    const bool pending = pendingCount > 0;
    if (!slot)
    {
        if (pending)
            Flush();
        hasBatchTexture_ = false;
        batchTexture_ = nullptr;
        return;
    }
    // The slot is read once and not kept, so a later change to it does not affect the batch.
    CLoadedTexture* handle = *slot;
    // Two handles to the same texture can share a batch. Quads gathered with no batch texture set
    // are drawn first, as they belong to whatever the device has bound.
    if (pending && (!hasBatchTexture_ || TextureOf(handle) != TextureOf(batchTexture_)))
        Flush();
    hasBatchTexture_ = true;
    batchTexture_ = handle;
}

void GVertexBuffer::Flush()
{
    if (pendingCount <= 0 && !externalVertices)
        return;
    if (locked_)
        Unlock();
    // Without a handle the device keeps the texture it already has.
    if (hasBatchTexture_ && batchTexture_)
        CLoadedTexture::Bind(batchTexture_);
    auto& engine = GetD3DEngine();
    if (blendMode == 0)
        engine.SetNormalBlending();
    else if (blendMode == 1)
        engine.SetAdditiveBlending();
    Render();
}

void GVertexBuffer::FlushWith(int mode)
{
    const int own = blendMode;
    blendMode = mode;
    Flush();
    blendMode = own;
}

void GVertexBuffer::Render()
{
    if (pendingCount <= 0 && !externalVertices)
        return;
    Upload();
    // Four vertices make two triangles, so the triangle count is half the vertex count: 400
    // vertices give 200.
    if (!lockFailed_)
        DrawIndexed(vertexCount / 2);
    // The counts are cleared even after a failed upload, so that batch is dropped and not tried
    // again.
    vertexCount = pendingCount = 0;
    externalVertices = nullptr;
    externalCount = 0;
}

void GVertexBuffer::Upload()
{
    // Assumes failure until the copy is finished, so each early return makes Render skip the draw.
    lockFailed_ = true;
    const int count = vertexCount;
    const int available = externalVertices ? externalCount : int(systemCopy_.size());
    if (count <= 0 || count > capacity_ || count > available || !vertexBuffer_)
    {
        GetD3DEngine().LogError("Error locking VB", GfxResult::InvalidCall);
        return;
    }
    // The comparison is strict: at position 4900 of 5000, 99 vertices are appended, but 100
    // restart the buffer at 0.
    const bool locked =
        count + nextPosition_ < capacity_ ? LockNoOverwrite(count) : LockDiscard(count);
    if (!locked)
        return;
    // Scaling changes the system copy in place, so it has to happen before the copy below and once
    // per batch.
    if (scaleFlag)
        ApplyScale();
    const GVertex* source = externalVertices ? externalVertices : systemCopy_.data();
    std::memcpy(locked_, source, size_t(count) * sizeof(GVertex));
    Unlock();
    lockFailed_ = false;
}

// Appends behind the vertices of earlier draws, which the device may still be reading. At position
// 400, 40 vertices lock 1120 bytes from byte 11200; the base vertex becomes 400, so that indices
// counted from 0 reach them, and the next position is 440.
bool GVertexBuffer::LockNoOverwrite(int count)
{
    locked_ = vertexBuffer_ ? vertexBuffer_->Lock(size_t(nextPosition_) * sizeof(GVertex),
                                                  size_t(count) * sizeof(GVertex), false)
                            : nullptr;
    if (!locked_)
    {
        GetD3DEngine().LogError("Error locking VB", GfxResult::InvalidCall);
        return false;
    }
    baseVertex_ = nextPosition_;
    nextPosition_ += count;
    return true;
}

// Starts again at the front and discards the old contents, so the device need not finish with them
// first.
bool GVertexBuffer::LockDiscard(int count)
{
    locked_ =
        vertexBuffer_ ? vertexBuffer_->Lock(0, size_t(count) * sizeof(GVertex), true) : nullptr;
    if (!locked_)
    {
        GetD3DEngine().LogError("Error locking VB", GfxResult::InvalidCall);
        return false;
    }
    baseVertex_ = 0;
    nextPosition_ = count;
    return true;
}

void GVertexBuffer::Unlock()
{
    if (!locked_)
        return;
    if (!vertexBuffer_ || !vertexBuffer_->Unlock())
        GetD3DEngine().LogError("Unlock VB", GfxResult::InvalidCall);
    locked_ = nullptr;
}

void GVertexBuffer::DrawIndexed(int triangles)
{
    if (triangles < 1)
        return;
    auto& engine = GetD3DEngine();
    auto* device = engine.Device();
    if (!device || !vertexBuffer_ || !indexBuffer_)
        return;
    device->SetVertexFormat(platform::VertexFormat::Textured);
    const GfxResult result = device->DrawIndexedPrimitive(
        *vertexBuffer_, sizeof(GVertex), *indexBuffer_, platform::PrimitiveType::TriangleList,
        baseVertex_, 0, triangles);
    if (result != GfxResult::Ok)
        engine.LogError("DrawIndexedPrimitive()", result);
}

// The origin is subtracted and not added back, so it lands on 0: with origin 100 and factor 2, x =
// 110 becomes 20.
void GVertexBuffer::ApplyScale()
{
    const int count = std::min(vertexCount, int(systemCopy_.size()));
    for (int i = 0; i < count; ++i)
    {
        systemCopy_[size_t(i)].x = (systemCopy_[size_t(i)].x - scaleOriginX) * scaleFactor;
        systemCopy_[size_t(i)].y = (systemCopy_[size_t(i)].y - scaleOriginY) * scaleFactor;
    }
}
