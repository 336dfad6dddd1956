#pragma once
#include <memory>
#include <string>

#include "platform/GfxTexture.h"

// One named device texture of the engine: a loaded file or a render target. A texture
// that failed to load keeps its name with no device texture, so it is not tried again.
class GTexture9
{
public:
    GTexture9() = default;
    virtual ~GTexture9();
    GTexture9(const GTexture9&) = delete;
    GTexture9& operator=(const GTexture9&) = delete;

    platform::GfxTexture* Texture() const { return texture.get(); }

    std::unique_ptr<platform::GfxTexture> texture;
    std::string name = "unknown";
    // The picture file it was made from; empty for a render target.
    std::string file;
};
