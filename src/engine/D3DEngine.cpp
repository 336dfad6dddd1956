/*
 * Runs the graphics device from creation to release and owns the textures and render targets,
 * which are found by name. Init creates the device, ScanTextureFolder lists the folders that
 * GetTexture searches when a name is not loaded yet, and a frame goes from BeginScene through the
 * drawing to Flip. The blend mode is remembered so that the blend setters can skip the device when
 * nothing changes. Restore drops the textures before it resets the device, and the handles get
 * theirs back when ReloadAllTextures asks for them by name.
 */
#include "engine/D3DEngine.h"
#include "engine/TextFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/BaseSprite.h"
#include "engine/CLoadedTexture.h"
#include "engine/GDebugLog.h"
#include "engine/GUI_ShaderManager.h"
#include "engine/GVertex.h"
#include "engine/GVertexBuffer.h"
#include "engine/MathFunctions.h"
#include "engine/ScreenSize.h"
#include "platform/FileSystem.h"
#include "platform/ImageFile.h"
#include "platform/Window.h"

using platform::GfxResult;

namespace
{
// Texture names come from data files: they may name sub-folders but never leave the
// texture folder.
bool IsSafeTextureName(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\')
        return false;
    size_t start = 0;
    // start may equal the size: "ab/" leaves an empty last part at 3, where substr is still valid,
    // and the step to 4 then ends the loop.
    while (start <= name.size())
    {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = name.size();
        // Parts are compared whole, so "a/../b" is refused while "a..b/c" passes.
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// Does nothing when told to release. It is the initial target of textRendererRelease_, so Restore
// can call through that without testing for a text renderer first.
class NullTextRelease final : public D3DEngine::TextRendererHooks
{
public:
    void ReleaseForReset() override {}
};

D3DEngine::TextRendererHooks& TheNullTextRelease()
{
    static GImmortal<NullTextRelease> null;
    return null.Get();
}
} // namespace

D3DEngine::D3DEngine() : textRendererRelease_("text renderer release", TheNullTextRelease())
{
    // The engine's destructor still logs and clears texture handles, so both must outlive it.
    GetDebugLog();
    // Calling this completes the registry's construction before the engine's own. Function statics
    // are destroyed in reverse order, so the registry still exists when the engine's destructor
    // clears the handles.
    LoadedTextureRegistry();
}

D3DEngine::~D3DEngine()
{
    Release();
}

D3DEngine& GetD3DEngine()
{
    static D3DEngine engine;
    return engine;
}

// Gives text for the log only. A result without a case of its own, such as Failed, gets the
// default text.
std::string D3DEngine::ResultName(GfxResult result)
{
    switch (result)
    {
    case GfxResult::OutOfVideoMemory:
        return "D3DERR_OUTOFVIDEOMEMORY";
    case GfxResult::WrongTextureFormat:
        return "D3DERR_WRONGTEXTUREFORMAT";
    case GfxResult::UnsupportedColorOperation:
        return "D3DERR_UNSUPPORTEDCOLOROPERATION";
    case GfxResult::UnsupportedColorArg:
        return "D3DERR_UNSUPPORTEDCOLORARG";
    case GfxResult::UnsupportedAlphaOperation:
        return "D3DERR_UNSUPPORTEDALPHAOPERATION ";
    case GfxResult::UnsupportedAlphaArg:
        return "D3DERR_UNSUPPORTEDALPHAARG";
    case GfxResult::DriverInternalError:
        return "D3DERR_DRIVERINTERNALERROR";
    case GfxResult::DeviceLost:
        return "D3DERR_DEVICELOST";
    case GfxResult::DeviceNotReset:
        return "D3DERR_DEVICENOTRESET ";
    case GfxResult::NotAvailable:
        return "D3DERR_NOTAVAILABLE";
    case GfxResult::InvalidDevice:
        return "D3DERR_INVALIDDEVICE";
    case GfxResult::InvalidCall:
        return "D3DERR_INVALIDCALL";
    case GfxResult::DeviceRemoved:
        return "D3DERR_DEVICEREMOVED";
    case GfxResult::DeviceHung:
        return "D3DERR_DEVICEHUNG";
    default:
        return "Untranslated HRESULT";
    }
}

// Writes two entries, the result's name first and the step that failed after it.
void D3DEngine::LogError(std::string_view context, GfxResult result)
{
    GetDebugLog().LogError(ResultName(result));
    GetDebugLog().LogError(context);
}

// ---------------------------------------------------------------------------------------
// Device

bool D3DEngine::Init(int width, int height, bool windowed)
{
    // Without a window there is nothing to size or draw into, so this returns before any member
    // changes.
    if (!platform::HasPlatformWindow())
        return false;
    WriteDrawDebug(windowed ? "Initialising 3D Engine in windowed mode"
                            : "Initialising 3D Engine in fullscreen mode");
    hasWindow_ = true;

    const platform::GfxCaps caps = platform::GfxDevice::QueryCaps();
    WriteDrawDebug("Driver : " + caps.version);
    WriteDrawDebug("Description : " + caps.renderer);
    WriteDrawDebug("DeviceName : " + caps.vendor);

    // The back buffer always has the asked size; in a window the window is made to match.
    if (windowed)
        platform::SetWindowSize(width, height, false);
    else
    {
        GetRefreshRate(width, height);
        platform::SetWindowSize(width, height, true);
    }

    // Has to come before the log line on vertex processing, which reads the flag set here.
    CheckShaderSupport();
    WriteDrawDebug(
        FormatText("About to Create 3D Device with width: %d and height : %d", width, height));
    WriteDrawDebug(hardwareVertexProcessing_ ? "Attempting hardware Vertex Processing"
                                             : "Attempting software Vertex Processing");
    std::string error;
    device_ = platform::GfxDevice::Create(width, height, error);
    if (!device_)
    {
        LogError("CreateDevice", GfxResult::NotAvailable);
        WriteDrawDebug("Attempting software Vertex Processing");
        WriteDrawDebug(error);
        device_ = platform::GfxDevice::Create(width, height, error);
        if (!device_)
        {
            LogError("CreateDevice failed again", GfxResult::NotAvailable);
            WriteDrawDebug(error);
            return false;
        }
    }

    // Stored only once a device exists, so a failed Init leaves the old size here and in
    // ScreenSize(), although the window has been resized by then.
    windowed_ = windowed;
    width_ = width;
    height_ = height;
    ScreenSize().width = width;
    ScreenSize().height = height;
    sceneOpen_ = false;
    SetDefaultRenderStates();
    WriteDrawDebug("Finished initialising 3D Engine");
    return true;
}

// Returns the highest rate among the modes of exactly this size, or 0 when none matches. With 1920
// x 1080 listed at 60 and 144, it gives 144; a 1920 x 1200 mode is passed over.
int D3DEngine::GetRefreshRate(int width, int height)
{
    WriteDrawDebug("Getting fullscreen refresh rate");
    const auto modes = platform::ListDisplayModes();
    WriteDrawDebug(
        FormatText("Found %d adapter modes at %d x %d", int(modes.size()), width, height));
    int best = 0;
    for (const auto& mode : modes)
    {
        if (mode.width != width || mode.height != height)
            continue;
        WriteDrawDebug(FormatText("Found adapter modes at %d x %d refresh[%d]", width, height,
                                  mode.refreshRate));
        best = std::max(best, mode.refreshRate);
    }
    WriteDrawDebug(FormatText("Using %d as refresh rate", best));
    return best;
}

// Queries the driver without needing a device, so Init can call it before creating one. The
// power-of-two and render target limits are only logged; caps.shaders alone decides
// shaderSupport_.
void D3DEngine::CheckShaderSupport()
{
    WriteDrawDebug("Checking For Shader Support");
    shaderSupport_ = false;
    const platform::GfxCaps caps = platform::GfxDevice::QueryCaps();
    if (caps.powerOfTwoOnly)
    {
        WriteDrawDebug("hal_caps.D3DPTEXTURECAPS_POW2 is true");
    }
    WriteDrawDebug(FormatText("NumSimultaneousRTs:%d", caps.maxRenderTargets));
    if (!caps.shaders)
        WriteDrawDebug("hal_caps.PixelShaderVersion < D3DPS_VERSION(2, 0)");
    else
    {
        WriteDrawDebug("hal_caps.PixelShaderVersion >= D3DPS_VERSION(2, 0)");
        shaderSupport_ = true;
    }
    hardwareVertexProcessing_ = true;
}

void D3DEngine::ListDisplayModes()
{
    displayModes_.clear();
    // The platform:: prefix is needed, since the bare name would find this method itself.
    for (const auto& mode : platform::ListDisplayModes())
        displayModes_.push_back({mode.width, mode.height, mode.refreshRate, mode.format});
}

// Sets the filters for shrinking and enlarging on stage 0 only; its mip filter and all of stage 1
// keep what they had.
void D3DEngine::SetTextureFilter(platform::TextureFilter filter)
{
    if (!device_)
        return;
    device_->SetSamplerFilter(0, platform::SamplerState::MinFilter, filter);
    device_->SetSamplerFilter(0, platform::SamplerState::MagFilter, filter);
}

// Brings the device and the members that mirror it to a known state. Init and Restore call it once
// the device is ready, as a new or reset device has none of these settings.
void D3DEngine::SetDefaultRenderStates()
{
    if (!device_)
        return;
    auto& device = *device_;
    device.SetAlphaFunc(platform::CompareFunc::Greater);
    device.SetTexture(0, nullptr);
    // The call above goes straight to the device, past SetTexture, so the member is cleared by
    // hand.
    currentTexture_ = nullptr;
    for (int stage = 0; stage < 2; ++stage)
    {
        device.SetSamplerFilter(stage, platform::SamplerState::MagFilter,
                                platform::TextureFilter::Linear);
        device.SetSamplerFilter(stage, platform::SamplerState::MinFilter,
                                platform::TextureFilter::Linear);
    }
    device.SetSamplerAddress(0, platform::TextureAddress::Clamp, platform::TextureAddress::Clamp);
    device.SetSamplerFilter(0, platform::SamplerState::MipFilter, platform::TextureFilter::Linear);
    device.SetSamplerFilter(1, platform::SamplerState::MipFilter, platform::TextureFilter::Linear);
    device.SetAlphaBlendEnable(true);
    device.SetAlphaTestEnable(true);
    device.SetBlendFactors(platform::BlendFactor::SrcAlpha, platform::BlendFactor::InvSrcAlpha);
    // The factors were just set to normal blending. Were the mode left at 1, the next
    // SetAdditiveBlending would take it as already set and skip the device.
    if (blendMode_ == 1)
        blendMode_ = 0;
    device.SetStageOp(0, platform::StageOp::Alpha, platform::TextureOp::Modulate);
    device.SetStageArg(0, platform::StageArg::Alpha1, platform::TextureArg::Texture);
    device.SetStageArg(0, platform::StageArg::Alpha2, platform::TextureArg::Diffuse);
    device.SetVertexFormat(platform::VertexFormat::Textured);
}

// Frees what lives on the device, resets it and sets the default states again. It loads nothing
// back: the caller still has to run ReloadAllTextures for the handles and CreateGameRenderTargets
// for the render targets. False means there is no device or the reset failed.
bool D3DEngine::Restore()
{
    if (!device_)
        return false;
    // When a failed reset is tried again, textures_ is already empty and this block is skipped,
    // unless something was loaded in between.
    if (!textures_.empty())
    {
        GetShaderManager().ReleaseEffects();
        // File textures are parked in keptPictures_ here, not freed, so DropTextures has to follow
        // before the reset.
        ReleaseTextures();
        textRendererRelease_->ReleaseForReset();
        GlobalVertexBuffer().Release();
    }
    // A reset wants every device texture gone.
    keptPictures_.DropTextures();
    WriteDrawDebug("D3DEngine Restore called");
    const GfxResult result = device_->Reset();
    if (result != GfxResult::Ok)
    {
        LogError("D3DEngine Restore Failed", result);
        return false;
    }
    WriteDrawDebug("D3DEngine Restore worked ok");
    sceneOpen_ = false;
    SetDefaultRenderStates();
    return true;
}

void D3DEngine::Release()
{
    // With nothing left to free this returns without logging, so a second call, such as the one
    // from the destructor, does no harm.
    if (!device_ && textures_.empty() && textureFolders_.empty())
        return;
    WriteDrawDebug("releasing D3D engine");
    prefetch_.Clear();
    // Has to run while the device still exists, because each parked texture is first reported to
    // it with ForgetTexture.
    ReleaseTextures();
    keptPictures_.DropTextures();
    // After this no file texture can be found until ScanTextureFolder has run again.
    textureFolders_.clear();
    device_.reset();
    WriteDrawDebug("D3D released");
}

platform::GfxResult D3DEngine::TestCooperativeLevel() const
{
    return device_ ? device_->TestCooperativeLevel() : GfxResult::InvalidDevice;
}

void D3DEngine::SimulateDeviceLoss()
{
    if (device_)
        device_->SimulateDeviceLoss();
}

void D3DEngine::BeginScene()
{
    if (!device_)
    {
        LogError("Begin Scene", GfxResult::InvalidDevice);
        return;
    }
    sceneOpen_ = true;
    // Every frame starts in normal blending, on the device as well as in the memo.
    blendMode_ = 0;
    // SetNormalBlending would not do here: with the mode already at 0 it returns without touching
    // the device.
    device_->SetBlendFactors(platform::BlendFactor::SrcAlpha, platform::BlendFactor::InvSrcAlpha);
}

void D3DEngine::EndScene()
{
    if (!device_)
    {
        LogError("End Scene", GfxResult::InvalidDevice);
        return;
    }
    // Presents nothing; the finished picture reaches the screen in Flip.
    sceneOpen_ = false;
}

void D3DEngine::Flip()
{
    if (!device_)
        return;
    // Read before Present, while the back buffer holds the frame just drawn. SaveScreenshot clears
    // the flag, so one request gives one picture.
    if (screenshotPending_)
        SaveScreenshot(screenshotPath_);
    const GfxResult result = device_->Present();
    if (result != GfxResult::Ok)
        LogError("Flip", result);
}

// Adds the source, scaled by its alpha, to what is already there. A red of 200 at half alpha over
// a red of 100 gives about 200, where normal blending gives about 150.
void D3DEngine::SetAdditiveBlending()
{
    // Without a device the mode is left alone too, so it never names a blend that no device was
    // given.
    if (blendMode_ == 1 || !device_)
        return;
    blendMode_ = 1;
    device_->SetBlendFactors(platform::BlendFactor::SrcAlpha, platform::BlendFactor::One);
}

void D3DEngine::SetNormalBlending()
{
    if (blendMode_ == 0 || !device_)
        return;
    blendMode_ = 0;
    device_->SetBlendFactors(platform::BlendFactor::SrcAlpha, platform::BlendFactor::InvSrcAlpha);
}

// Leaves stage 0 multiplying the texture by the vertex colour, in colour and in alpha, and turns
// stage 1 off. A texel alpha of 0x80 under a vertex alpha of 0x80 comes out near 0x40. The blend
// mode and the texture on stage 0 are not touched.
void D3DEngine::SetPlainStages()
{
    if (!device_)
        return;
    using platform::StageArg;
    using platform::StageOp;
    using platform::TextureArg;
    using platform::TextureOp;
    device_->SetStageOp(1, StageOp::Color, TextureOp::Disable);
    device_->SetStageOp(1, StageOp::Alpha, TextureOp::Disable);
    device_->SetTexture(1, nullptr);
    device_->SetTextureFactor(0xFFFFFFFFu);
    device_->SetStageOp(0, StageOp::Color, TextureOp::Modulate);
    device_->SetStageArg(0, StageArg::Color1, TextureArg::Texture);
    device_->SetStageArg(0, StageArg::Color2, TextureArg::Diffuse);
    device_->SetStageOp(0, StageOp::Alpha, TextureOp::Modulate);
    device_->SetStageArg(0, StageArg::Alpha1, TextureArg::Texture);
    device_->SetStageArg(0, StageArg::Alpha2, TextureArg::Diffuse);
}

// ---------------------------------------------------------------------------------------
// Textures

void D3DEngine::ScanTextureFolder(const std::string& folder)
{
    // A folder already listed is skipped along with its sub-folders, so a repeated scan adds no
    // duplicates.
    if (std::find(textureFolders_.begin(), textureFolders_.end(), folder) != textureFolders_.end())
        return;
    // The parent is listed before its sub-folders, and LoadTextureFile takes the first folder that
    // has the file. A picture directly in the scanned folder therefore wins over one of the same
    // name deeper down.
    textureFolders_.push_back(folder);
    for (const auto& entry : platform::FindEntries(folder + "/*.*"))
    {
        // Names that start with a dot are left out, "." and ".." among them. Following "." would
        // build a longer path each time, which the check above would not recognise, and the
        // recursion would not end.
        if (entry.isDirectory && !entry.name.empty() && entry.name[0] != '.')
            ScanTextureFolder(folder + "/" + entry.name);
    }
}

// Walks the list in the order of loading and compares the whole name, with its case and any
// sub-folder. The entry stays owned by textures_, so the pointer is good only until
// ReleaseTextures.
GTexture9* D3DEngine::FindTexture(std::string_view name) const
{
    for (const auto& texture : textures_)
        if (texture->name == name)
            return texture.get();
    return nullptr;
}

// Empty for an unknown name and also for a render target, which has no file.
std::string D3DEngine::TextureFile(std::string_view name) const
{
    const GTexture9* found = FindTexture(name);
    return found != nullptr ? found->file : std::string();
}

platform::GfxTexture* D3DEngine::GetTexture(std::string_view name)
{
    // A file that was found but could not be turned into a texture has an entry as well, so null
    // comes back here without another read. A name with no file gets no entry and is searched for
    // again on the next call.
    if (const GTexture9* found = FindTexture(name))
        return found->Texture();
    if (!LoadTextureFile(name))
        return nullptr;
    const GTexture9* loaded = FindTexture(name);
    return loaded ? loaded->Texture() : nullptr;
}

bool D3DEngine::HasTexture(std::string_view name) const
{
    // True for an entry without a texture too, such as a render target that could not be created.
    return FindTexture(name) != nullptr;
}

bool D3DEngine::LoadTextureFile(std::string_view name)
{
    if (name.empty())
    {
        WriteDrawDebug("Attempt to create blank texture");
        return false;
    }
    const std::string text(name);
    if (IsSafeTextureName(name))
    {
        for (const auto& folder : textureFolders_)
        {
            // The overload with an error code reports a path that can't be examined as no regular
            // file, where the other one would throw.
            std::error_code error;
            const std::string path = platform::ResolvePath(folder + "/" + text);
            if (std::filesystem::is_regular_file(path, error))
            {
                CreateTextureFromFile(folder, text);
                // True says only that the file was found; decoding or creating the texture may
                // still have failed.
                return true;
            }
        }
    }
    WriteDrawDebug("Failed to create texture: " + text + " ");
    return false;
}

void D3DEngine::CreateTextureFromFile(const std::string& folder, const std::string& name)
{
    const std::string path = platform::ResolvePath(folder + "/" + name);
    // A texture parked by ReleaseTextures comes back without decoding its file again. A pending
    // prefetch of the same path goes first: the parked texture is then left where it is and the
    // prefetched picture is taken below.
    if (!prefetch_.Pending(path))
    {
        if (auto parked = keptPictures_.TakeTexture(path))
        {
            WriteDrawDebug(name);
            AddTexture(std::move(parked));
            return;
        }
    }
    auto texture = std::make_unique<GTexture9>();
    texture->name = name;
    texture->file = path;
    // The file's stamp before its bytes are read: a change while decoding can't be kept.
    keptPictures_.Made(path);
    std::string error;
    std::optional<platform::DecodedImage> image;
    // A prefetched picture brings its own error text, so a failure while prefetching is logged
    // just like one while decoding here.
    if (auto prefetched = prefetch_.Take(path))
    {
        image = std::move(prefetched->image);
        error = std::move(prefetched->error);
    }
    else
    {
        image = platform::DecodeImageFile(path, error);
    }
    // The test is case-sensitive and matches anywhere in the name: "sky.jpg" passes true,
    // "SKY.JPG" false.
    if (image && device_)
        texture->texture =
            device_->CreateTextureFromImage(*image, name.find(".jpg") != std::string::npos);
    // The logged result separates two cases: Failed when the file gave no picture, with the
    // decoder's text after it, and OutOfVideoMemory when there was a picture but no texture, which
    // includes having no device.
    if (!texture->texture)
    {
        LogError("Error creating texture:[" + name + "]",
                 image ? GfxResult::OutOfVideoMemory : GfxResult::Failed);
        if (!image)
            WriteDrawDebug(name + ": " + error);
    }
    WriteDrawDebug(name);
    AddTexture(std::move(texture));
}

void D3DEngine::PrefetchTexture(const std::string& folder, const std::string& name)
{
    if (!IsSafeTextureName(name))
        return;
    // Has to be built just as in CreateTextureFromFile, because the resolved path is the key under
    // which the picture is later taken.
    const std::string path = platform::ResolvePath(folder + "/" + name);
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error))
        prefetch_.Start(path);
}

// Takes ownership and ignores null. Names are not checked for duplicates: FindTexture stops at the
// first match, so a second entry of the same name would not be reached.
void D3DEngine::AddTexture(std::unique_ptr<GTexture9> texture)
{
    if (texture)
        textures_.push_back(std::move(texture));
}

void D3DEngine::SetTexture(platform::GfxTexture* texture)
{
    currentTexture_ = texture;
    // Compares with what the device really has on stage 0, not with currentTexture_, so a binding
    // made directly on the device is noticed.
    if (!device_ || device_->GetTexture(0) == texture)
        return;
    device_->SetTexture(0, texture);
}

void D3DEngine::SetTextureByName(std::string_view name)
{
    platform::GfxTexture* texture = GetTexture(name);
    if (!texture)
    {
        // On failure the texture bound before stays bound.
        WriteDrawDebug("Failed to locate texture: " + std::string(name));
        return;
    }
    SetTexture(texture);
}

void D3DEngine::ReleaseTextures()
{
    // Handles must not keep pointers into what is freed here; ReloadAllTextures refills them.
    ForgetAllLoadedTextures();
    // Only entries with both a texture and a file are parked for later use. Render targets and
    // failed loads are destroyed by the clear below, which also removes the empty pointers the
    // parked ones leave behind.
    for (auto& texture : textures_)
        if (texture->Texture() && !texture->file.empty())
        {
            if (device_)
                device_->ForgetTexture(texture->Texture());
            // Copied first, because the entry that holds the string is moved away in the next
            // call.
            const std::string file = texture->file;
            keptPictures_.Park(file, std::move(texture));
        }
    textures_.clear();
    currentTexture_ = nullptr;
}

void D3DEngine::CreateRenderTarget(const std::string& name, int width, int height,
                                   platform::PixelFormat format)
{
    WriteDrawDebug(
        FormatText("Initialising Render target of %d X %d %s", width, height, name.c_str()));
    // A second entry would be hidden behind the first in FindTexture. After ReleaseTextures the
    // names are free again, so the targets can be recreated once the device is reset.
    if (HasTexture(name))
    {
        GetDebugLog().LogError("Error!, render target duplicate name [" + name + "]");
        return;
    }
    auto texture = std::make_unique<GTexture9>();
    texture->name = name;
    if (device_)
        texture->texture = device_->CreateTexture(width, height, format, true);
    if (!texture->texture)
        LogError("Error creating texture:[" + name + "]", GfxResult::OutOfVideoMemory);
    // Added even when creation failed, so the name counts as taken until the next ReleaseTextures.
    AddTexture(std::move(texture));
    WriteDrawDebug(name);
}

// Rounds a side up to 1024, 2048 or 4096: 800 gives 1024, 1080 gives 2048 and 2560 gives 4096. A
// larger side gets 4096 as well.
int D3DEngine::RenderTargetSide(int screenSide)
{
    if (screenSide <= 1024)
        return 1024;
    if (screenSide <= 2048)
        return 2048;
    return 4096;
}

// Needs the size that Init stores in ScreenSize(). Each side is rounded on its own, so a 1280 x
// 720 screen gets targets of 2048 x 1024.
void D3DEngine::CreateGameRenderTargets()
{
    const int width = RenderTargetSide(ScreenSize().width);
    const int height = RenderTargetSide(ScreenSize().height);
    gameRenderTargetWidth_ = width;
    gameRenderTargetHeight_ = height;
    using platform::PixelFormat;
    // The A8 formats keep an alpha channel, here for the ship and the selection; the X8 targets
    // have none.
    CreateRenderTarget("rt_ship", 512, 512, PixelFormat::A8R8G8B8);
    CreateRenderTarget("rt_offscreen1", width, height, PixelFormat::X8R8G8B8);
    CreateRenderTarget("rt_offscreen2", width, height, PixelFormat::X8R8G8B8);
    CreateRenderTarget("rt_transition", width, height, PixelFormat::X8R8G8B8);
    CreateRenderTarget("rt_distortion", width, height, PixelFormat::X8R8G8B8);
    CreateRenderTarget("rt_selection", width, height, PixelFormat::A8R8G8B8);
}

// ---------------------------------------------------------------------------------------
// Primitives

void D3DEngine::DrawLine(uint32_t color, float x1, float y1, float x2, float y2)
{
    if (!device_)
        return;
    // With no texture bound, the line shows its plain vertex colour. Both the member and the
    // device are asked, since either may still hold a texture when the other does not.
    if (currentTexture_ || device_->GetTexture(0))
        SetTexture(nullptr);
    const GVertex vertices[2] = {{x1, y1, 0.0f, 1.0f, color, 0.0f, 0.0f},
                                 {x2, y2, 0.0f, 1.0f, color, 0.0f, 0.0f}};
    device_->SetVertexFormat(platform::VertexFormat::Textured);
    device_->DrawPrimitiveUP(platform::PrimitiveType::LineList, 1, vertices, sizeof(GVertex));
}

void D3DEngine::DrawRect(uint32_t color, const GRect& rect)
{
    if (!device_)
        return;
    if (currentTexture_ || device_->GetTexture(0))
        SetTexture(nullptr);
    const float l = float(rect.left), t = float(rect.top), r = float(rect.right),
                b = float(rect.bottom);
    // The first corner is repeated at the end, so that the strip's four lines close the outline.
    const GVertex vertices[5] = {{l, t, 0.0f, 1.0f, color, 0.0f, 0.0f},
                                 {r, t, 0.0f, 1.0f, color, 0.0f, 0.0f},
                                 {r, b, 0.0f, 1.0f, color, 0.0f, 0.0f},
                                 {l, b, 0.0f, 1.0f, color, 0.0f, 0.0f},
                                 {l, t, 0.0f, 1.0f, color, 0.0f, 0.0f}};
    device_->SetVertexFormat(platform::VertexFormat::Textured);
    device_->DrawPrimitiveUP(platform::PrimitiveType::LineStrip, 4, vertices, sizeof(GVertex));
}

void D3DEngine::DrawFilledRect(uint32_t color, const GRect& rect)
{
    if (!device_)
        return;
    if (currentTexture_ || device_->GetTexture(0))
        SetTexture(nullptr);
    // Direct3D 9 puts pixel centres on whole coordinates, so the half-pixel shift lays the edges
    // between pixels. A rect from 10 to 20 runs from 9.5 to 19.5 and fills pixels 10 to 19.
    const float l = float(rect.left) - 0.5f, t = float(rect.top) - 0.5f,
                r = float(rect.right) - 0.5f, b = float(rect.bottom) - 0.5f;
    // The corners go left to right, top row and then bottom row, as a triangle strip needs; the
    // round-the-edge order of DrawRect would not fill the rectangle with two triangles.
    const GVertex vertices[4] = {{l, t, 0.0f, 1.0f, color, 0.0f, 0.0f},
                                 {r, t, 0.0f, 1.0f, color, 1.0f, 0.0f},
                                 {l, b, 0.0f, 1.0f, color, 0.0f, 1.0f},
                                 {r, b, 0.0f, 1.0f, color, 1.0f, 1.0f}};
    device_->SetVertexFormat(platform::VertexFormat::Textured);
    device_->DrawPrimitiveUP(platform::PrimitiveType::TriangleStrip, 2, vertices, sizeof(GVertex));
}

void D3DEngine::DrawThickFrame(const GRect& rect, int thickness)
{
    // Half the thickness lies on each side of the rect's edge. With a left edge at 100, a
    // thickness of 4 gives a bar from 98 to 102; a thickness of 3 gives 98.5 to 101.5, cut to 98
    // and 101, still 3 wide.
    const float t = float(thickness) * 0.5f;
    const float l = float(rect.left), top = float(rect.top), r = float(rect.right),
                b = float(rect.bottom);
    const auto bar = [](float left, float up, float right, float down) {
        return GRect{int(left), int(up), int(right), int(down)};
    };
    constexpr uint32_t kFrameColor = 0xC0E3B101;
    // The bars run past the edges by half the thickness at both ends, so the corners are filled
    // without gaps.
    DrawFilledRect(kFrameColor, bar(l - t, top - t, r + t, top + t));
    DrawFilledRect(kFrameColor, bar(l - t, b - t, r + t, b + t));
    DrawFilledRect(kFrameColor, bar(l - t, top - t, l + t, b + t));
    DrawFilledRect(kFrameColor, bar(r - t, top - t, r + t, b + t));
}

// Draws the line as a sprite as wide as the line is thick and as tall as it is long, turned to its
// direction and centred on its midpoint. From (0, 0) to (30, 40) the height is 50 and the centre
// (15, 20).
void D3DEngine::DrawLineSprite(uint32_t color, float thickness, float x1, float y1, float x2,
                               float y2)
{
    BaseSprite sprite;
    sprite.width = thickness;
    sprite.height = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    sprite.angle = GetAngleBetween(x1, y1, x2, y2);
    // Splits the ARGB value into alpha, red, green and blue: 0x80FF4000 gives 128, 255, 64 and 0.
    sprite.SetColor(int(color >> 24), int((color >> 16) & 0xFF), int((color >> 8) & 0xFF),
                    int(color & 0xFF));
    sprite.SetPosition((x1 + x2) * 0.5f, (y1 + y2) * 0.5f);
    sprite.Draw();
}

// ---------------------------------------------------------------------------------------
// Images

void D3DEngine::RequestScreenshot(const std::string& path)
{
    // Only notes the request, and the next Flip saves the picture. A second request before then
    // replaces the first one's path.
    screenshotPath_ = path;
    screenshotPending_ = true;
}

void D3DEngine::SaveScreenshot(const std::string& path)
{
    // Cleared before anything can fail, so a failed screenshot is not tried again on each Flip.
    screenshotPending_ = false;
    if (!device_)
    {
        LogError("Error getting backbuffer", GfxResult::InvalidDevice);
        return;
    }
    std::vector<uint8_t> pixels;
    // Starts at 0, 0, so right and bottom also serve as the width and height when saving.
    const platform::PixelRect whole{0, 0, device_->BackBufferWidth(), device_->BackBufferHeight()};
    GfxResult result = device_->ReadPixels(nullptr, whole, pixels);
    if (result != GfxResult::Ok)
    {
        LogError("Error getting backbuffer", result);
        return;
    }
    if (!platform::SaveBmp(path, whole.right, whole.bottom, pixels))
        LogError("Error saving screenshot", GfxResult::Failed);
}

void D3DEngine::SaveOffscreenImage(const std::string& path, const GRect& rect)
{
    // Reads the render target rather than the back buffer, so it depends on
    // CreateGameRenderTargets having run and on the picture having been drawn there.
    const GTexture9* target = FindTexture("rt_offscreen2");
    if (!target || !target->Texture() || !device_)
    {
        WriteDrawDebug("Failed to find image texture for saving");
        return;
    }
    std::vector<uint8_t> pixels;
    const platform::PixelRect area{rect.left, rect.top, rect.right, rect.bottom};
    GfxResult result = device_->ReadPixels(target->texture.get(), area, pixels);
    // Saves only after a good read. A failed save becomes Failed, while a failed read keeps its
    // own result for the log.
    if (result == GfxResult::Ok && !platform::SaveJpeg(path, area.Width(), area.Height(), pixels))
        result = GfxResult::Failed;
    if (result != GfxResult::Ok)
        LogError("Error saving image", result);
}
