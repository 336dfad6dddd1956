#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GHook.h"
#include "engine/GImagePrefetch.h"
#include "engine/GKeptPictures.h"
#include "engine/GRect.h"
#include "engine/GTexture9.h"
#include "platform/GfxDevice.h"
#include "platform/GfxTypes.h"

struct DisplayMode
{
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    uint32_t format = 0;
};

// Owns the game window's drawing device and everything on it by name: textures from the
// texture folders, render targets, the blend mode, the scene brackets, the reset after a
// device loss, screenshots and a few primitives for lines and rectangles.
class D3DEngine
{
public:
    D3DEngine();
    ~D3DEngine();
    D3DEngine(const D3DEngine&) = delete;
    D3DEngine& operator=(const D3DEngine&) = delete;

    // Device.
    bool Init(int width, int height, bool windowed);
    bool Restore();
    void Release();
    void SetDefaultRenderStates();
    void LogError(std::string_view context, platform::GfxResult result);
    static std::string ResultName(platform::GfxResult result);
    void BeginScene();
    void EndScene();
    void Flip();
    // The device's cooperative level, as the frame loop tests it.
    platform::GfxResult TestCooperativeLevel() const;
    void SetAdditiveBlending();
    void SetNormalBlending();
    // Stage 0 back to texture times vertex colour (colour and alpha), stage 1 off and empty
    // and the constant colour white, as sprites expect after a draw that set the stages up.
    void SetPlainStages();
    // Stage 0's min and mag filters: point where a picture is drawn texel for texel, linear
    // (the default) elsewhere. Nothing without a device.
    void SetTextureFilter(platform::TextureFilter filter);
    uint32_t BlendMode() const { return blendMode_; }
    void ListDisplayModes();
    const std::vector<DisplayMode>& DisplayModes() const { return displayModes_; }
    int GetRefreshRate(int width, int height);
    void CheckShaderSupport();

    // Textures.
    void ScanTextureFolder(const std::string& folder);
    const std::vector<std::string>& TextureFolders() const { return textureFolders_; }
    // Forgets every texture folder (a new set of folders is scanned after this).
    void ResetTextureFolders() { textureFolders_.clear(); }
    platform::GfxTexture* GetTexture(std::string_view name);
    // The same for a name held in a string.
    platform::GfxTexture* GetTextureStr(const std::string& name) { return GetTexture(name); }
    bool HasTexture(std::string_view name) const;
    bool LoadTextureFile(std::string_view name);
    void CreateTextureFromFile(const std::string& folder, const std::string& name);
    // Starts decoding folder/name in the background, for a texture the first frames will ask
    // for; the texture itself is still made when it is first used.
    void PrefetchTexture(const std::string& folder, const std::string& name);
    // Keeps the textures made from the files below folder when they are released, so that
    // making them again neither decodes nor uploads (see GKeptPictures). An empty name, the
    // default, keeps nothing.
    void KeepFileTextures(const std::string& folder) { keptPictures_.SetFolder(folder); }
    void AddTexture(std::unique_ptr<GTexture9> texture);
    size_t TextureCount() const { return textures_.size(); }
    void SetTexture(platform::GfxTexture* texture);
    void SetTextureByName(std::string_view name);
    // The picture file a loaded texture was made of; empty for none.
    std::string TextureFile(std::string_view name) const;
    void ReleaseTextures();
    void CreateRenderTarget(const std::string& name, int width, int height,
                            platform::PixelFormat format);
    // The side of a screen-sized render target: 1024, 2048 or 4096.
    static int RenderTargetSide(int screenSide);
    // The six render targets the game draws into, sized from the screen.
    void CreateGameRenderTargets();
    // The sides of the screen-sized targets as last made (0 before); the transition divides
    // screen sizes by them to reach the render targets.
    int GameRenderTargetWidth() const { return gameRenderTargetWidth_; }
    int GameRenderTargetHeight() const { return gameRenderTargetHeight_; }

    // Primitives in the 28-byte vertex form; colours are ARGB.
    void DrawLine(uint32_t color, float x1, float y1, float x2, float y2);
    void DrawRect(uint32_t color, const GRect& rect);
    void DrawFilledRect(uint32_t color, const GRect& rect);
    void DrawThickFrame(const GRect& rect, int thickness);
    void DrawLineSprite(uint32_t color, float thickness, float x1, float y1, float x2, float y2);

    // Images.
    void SaveScreenshot(const std::string& path);
    // The next Flip saves the back buffer to this path before presenting.
    void RequestScreenshot(const std::string& path);
    bool ScreenshotPending() const { return screenshotPending_; }
    void SaveOffscreenImage(const std::string& path, const GRect& rect);

    platform::GfxDevice* Device() const { return device_.get(); }
    bool SceneOpen() const { return sceneOpen_; }
    bool Windowed() const { return windowed_; }
    bool ShaderSupport() const { return shaderSupport_; }

    // What Restore asks of the text renderer, which is built on the engine: let go of its
    // device objects, between the textures and the global vertex buffer. The text renderer
    // installs itself; the null has nothing to let go of.
    class TextRendererHooks
    {
    public:
        virtual ~TextRendererHooks() = default;
        virtual void ReleaseForReset() = 0;
    };
    GHook<TextRendererHooks>& TextRendererRelease() { return textRendererRelease_; }
    // Makes the device behave as lost, so the restore path can run without a real loss.
    void SimulateDeviceLoss();

private:
    GTexture9* FindTexture(std::string_view name) const;

    std::vector<DisplayMode> displayModes_;
    std::unique_ptr<platform::GfxDevice> device_;
    bool hasWindow_ = false;
    std::vector<std::string> textureFolders_;
    std::vector<std::unique_ptr<GTexture9>> textures_;
    GImagePrefetch prefetch_;
    GKeptPictures keptPictures_;
    bool sceneOpen_ = false;
    bool windowed_ = false;
    platform::GfxTexture* currentTexture_ = nullptr;
    uint32_t blendMode_ = 0;
    bool shaderSupport_ = false;
    bool hardwareVertexProcessing_ = true;
    bool screenshotPending_ = false;
    std::string screenshotPath_;
    int width_ = 0;
    int height_ = 0;
    int gameRenderTargetWidth_ = 0;
    int gameRenderTargetHeight_ = 0;
    GHook<TextRendererHooks> textRendererRelease_;
};

D3DEngine& GetD3DEngine();
