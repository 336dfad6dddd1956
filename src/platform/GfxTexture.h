#pragma once
#include <cstdint>
#include <memory>

#include "platform/GfxTypes.h"

namespace platform
{
struct GfxDeviceLife;

// One device texture: a GL texture object, and for render targets also the framebuffer
// that draws into it. Rows are stored top row first so that v = 0 is the top everywhere.
// Made only by GfxDevice; releasing it after the device is gone is safe.
class GfxTexture
{
public:
    ~GfxTexture();
    GfxTexture(const GfxTexture&) = delete;
    GfxTexture& operator=(const GfxTexture&) = delete;

    // The allocated size (powers of two for loaded files) and the size of the image in it.
    int Width() const { return width_; }
    int Height() const { return height_; }
    int ImageWidth() const { return imageWidth_; }
    int ImageHeight() const { return imageHeight_; }
    int Levels() const { return levels_; }
    PixelFormat Format() const { return format_; }
    bool IsRenderTarget() const { return framebuffer_ != 0; }
    // Every texel of every level has alpha 255 (known for uncompressed pictures and for targets
    // without alpha), so whatever samples it reads alpha 1.
    bool IsOpaque() const { return opaque_; }

    uint32_t GlTexture() const { return texture_; }
    uint32_t GlFramebuffer() const { return framebuffer_; }

private:
    friend class GfxDevice;
    GfxTexture() = default;

    std::weak_ptr<GfxDeviceLife> life_;
    uint32_t texture_ = 0;
    uint32_t framebuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
    int imageWidth_ = 0;
    int imageHeight_ = 0;
    int levels_ = 1;
    PixelFormat format_ = PixelFormat::A8R8G8B8;
    bool countsForReset_ = false;
    bool opaque_ = false;
};
} // namespace platform
