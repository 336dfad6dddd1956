#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/CLoadedTexture.h"
#include "engine/GVertex.h"
#include "platform/GfxIndexBuffer.h"
#include "platform/GfxVertexBuffer.h"

// Batches quads into a dynamic device vertex buffer with a fixed index buffer of two
// triangles per quad and draws each batch in one call. The device buffer is filled front to
// back and restarted (discarding) when full, so it never waits for a buffer in use.
class GVertexBuffer
{
public:
    static constexpr int kMaxCapacity = 8000; // the index table holds 2000 quads

    GVertexBuffer();
    virtual ~GVertexBuffer();
    GVertexBuffer(const GVertexBuffer&) = delete;
    GVertexBuffer& operator=(const GVertexBuffer&) = delete;

    void Init(int capacity, bool quadIndices);
    void Create();
    void Release();
    void AddVertices(const GVertex* source, int count);
    void Flush();
    // Flushes with that blend mode for this one draw; the batch keeps its own mode after.
    void FlushWith(int mode);
    void Render();
    void Upload();
    bool LockNoOverwrite(int count);
    bool LockDiscard(int count);
    void Unlock();
    void DrawIndexed(int triangles);
    void ApplyScale();

    // Sets the batch texture (a handle or none); see SetBatchTexture.
    void SetBatchTexture(CLoadedTexture* const* slot);
    // Draws what is pending first when it used another texture handle, then batches with this
    // one (the star map's layers, each drawn with one texture).
    void SwitchBatchTexture(CLoadedTexture* const& texture);
    CLoadedTexture* BatchTexture() const { return batchTexture_; }
    int Capacity() const { return capacity_; }
    bool HasDeviceBuffers() const { return vertexBuffer_ && indexBuffer_; }
    int FreeVertices() const { return capacity_ - vertexCount; }

    static const std::vector<GVertexBuffer*>& AllBuffers();

    int pendingCount = 0;
    int vertexCount = 0;
    int blendMode = 2; // 0 normal, 1 additive, 2 leave the device as it is
    bool scaleFlag = false;
    float scaleOriginX = 0.0f;
    float scaleOriginY = 0.0f;
    float scaleFactor = 1.0f;
    // A caller's own vertices to draw instead of the system copy.
    const GVertex* externalVertices = nullptr;
    int externalCount = 0;

private:
    uint8_t* locked_ = nullptr;
    int nextPosition_ = 0;
    std::unique_ptr<platform::GfxVertexBuffer> vertexBuffer_;
    std::unique_ptr<platform::GfxIndexBuffer> indexBuffer_;
    std::vector<uint16_t> indexTable_;
    std::vector<GVertex> systemCopy_;
    int capacity_ = 0;
    bool quadIndices_ = false;
    bool lockFailed_ = false;
    bool hasBatchTexture_ = false;
    CLoadedTexture* batchTexture_ = nullptr;
    int baseVertex_ = 0;
    float vertexSize_ = 28.0f;
};

// The batch most drawing shares: 5000 vertices with quad indices.
GVertexBuffer& GlobalVertexBuffer();
// Sets the global batch texture, flushing pending quads first when the texture changes; a
// slot of none flushes whenever quads are pending.
void SetBatchTexture(CLoadedTexture* const* slot);
