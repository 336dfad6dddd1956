#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace platform
{
struct GfxDeviceLife;

// A buffer of 16-bit indices on the device, written whole.
class GfxIndexBuffer
{
public:
    ~GfxIndexBuffer();
    GfxIndexBuffer(const GfxIndexBuffer&) = delete;
    GfxIndexBuffer& operator=(const GfxIndexBuffer&) = delete;

    size_t Count() const { return count_; }
    // Replaces the contents from the first index on; false when they do not fit.
    bool Write(const std::vector<uint16_t>& indices);
    uint32_t GlBuffer() const { return buffer_; }

private:
    friend class GfxDevice;
    GfxIndexBuffer() = default;

    std::weak_ptr<GfxDeviceLife> life_;
    uint32_t buffer_ = 0;
    size_t count_ = 0;
    // What was written: the device reads the vertices a draw uses (their alphas, their area).
    std::vector<uint16_t> shadow_;
};
} // namespace platform
