/*
 * Keeps one registry of texture handles, one per name, that sprites and texture slots reach
 * through plain pointers. FindOrLoadTexture adds a handle when a name is first asked for, with a
 * texture that the engine owns. Around a device reset ForgetAllLoadedTextures clears those
 * textures and ReloadAllTextures looks them up again, while the handles stay where they are.
 */
#include "engine/CLoadedTexture.h"

#include "engine/D3DEngine.h"
#include "engine/GVertexBuffer.h"

namespace
{
std::vector<std::unique_ptr<CLoadedTexture>>& Registry()
{
    static std::vector<std::unique_ptr<CLoadedTexture>> registry;
    return registry;
}
} // namespace

const std::vector<std::unique_ptr<CLoadedTexture>>& LoadedTextureRegistry()
{
    return Registry();
}

void CLoadedTexture::Bind(const CLoadedTexture* handle)
{
    auto& engine = GetD3DEngine();
    if (handle && handle->texture)
    {
        engine.SetTexture(handle->texture);
        return;
    }
    if (engine.Device() && engine.Device()->GetTexture(0))
        engine.SetTexture(nullptr);
}

CLoadedTexture* FindOrLoadTexture(const std::string& name)
{
    for (const auto& handle : Registry())
        if (handle->name == name)
            return handle.get();
    // An empty name, or one whose texture fails to load, is registered too, so later calls get the
    // same handle without another load.
    auto handle = std::make_unique<CLoadedTexture>(name);
    if (!name.empty())
        handle->texture = GetD3DEngine().GetTexture(name);
    Registry().push_back(std::move(handle));
    return Registry().back().get();
}

void LoadTexture(const std::string& name, CLoadedTexture*& slot)
{
    slot = FindOrLoadTexture(name);
}

std::string GetTextureName(const CLoadedTexture* slot)
{
    return slot ? slot->name : std::string();
}

void ReloadAllTextures()
{
    for (const auto& handle : Registry())
        handle->texture = handle->name.empty() ? nullptr : GetD3DEngine().GetTexture(handle->name);
}

void ForgetAllLoadedTextures()
{
    for (const auto& handle : Registry())
        handle->texture = nullptr;
}

void DeleteAllLoadedTextures()
{
    // The shared batch must not go on naming a texture handle that is about to go.
    GlobalVertexBuffer().SetBatchTexture(nullptr);
    Registry().clear();
}
