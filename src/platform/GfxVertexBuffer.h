#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform
{
struct GfxDeviceLife;

// A dynamic vertex buffer on the device. Lock hands out a writable range of a system-side
// shadow; Unlock sends that range to the GL buffer.
class GfxVertexBuffer
{
public:
    ~GfxVertexBuffer();
    GfxVertexBuffer(const GfxVertexBuffer&) = delete;
    GfxVertexBuffer& operator=(const GfxVertexBuffer&) = delete;

    // Returns the range, or nullptr when it lies outside the buffer or a lock is open.
    // Discard lets the driver orphan the old contents.
    uint8_t* Lock(size_t offset, size_t bytes, bool discard);
    bool Unlock();
    bool IsLocked() const { return locked_; }
    uint32_t GlBuffer() const { return buffer_; }

private:
    friend class GfxDevice;
    GfxVertexBuffer() = default;

    std::weak_ptr<GfxDeviceLife> life_;
    uint32_t buffer_ = 0;
    std::vector<uint8_t> shadow_;
    size_t lockOffset_ = 0;
    size_t lockBytes_ = 0;
    bool locked_ = false;
    bool discard_ = false;
};
} // namespace platform
