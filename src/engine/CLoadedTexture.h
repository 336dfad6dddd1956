#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/GfxTexture.h"

// A handle to a named texture, shared by everyone who asks for that name and kept for the
// whole run, so texture slots (pointers to handles) never dangle. The texture is looked up
// again after a device reset.
class CLoadedTexture
{
public:
    explicit CLoadedTexture(std::string textureName) : name(std::move(textureName)) {}
    virtual ~CLoadedTexture() = default;
    CLoadedTexture(const CLoadedTexture&) = delete;
    CLoadedTexture& operator=(const CLoadedTexture&) = delete;

    // Binds the handle's texture to stage 0, or unbinds stage 0 for a handle without one.
    static void Bind(const CLoadedTexture* handle);

    std::string name;
    platform::GfxTexture* texture = nullptr;
};

// The registered handle of that exact name, or a new one whose texture is loaded now.
CLoadedTexture* FindOrLoadTexture(const std::string& name);
void LoadTexture(const std::string& name, CLoadedTexture*& slot);
std::string GetTextureName(const CLoadedTexture* slot);
// Looks every handle's texture up again (after a device reset), in registry order.
void ReloadAllTextures();
// Clears every handle's texture; the engine calls it when it frees its textures.
void ForgetAllLoadedTextures();
// Deletes every handle (shutdown and tests only: slots become invalid).
void DeleteAllLoadedTextures();
const std::vector<std::unique_ptr<CLoadedTexture>>& LoadedTextureRegistry();
