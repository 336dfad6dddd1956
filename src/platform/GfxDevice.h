#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/GfxOccluders.h"
#include "platform/GfxTypes.h"

namespace platform
{
class GfxTexture;
class GfxVertexBuffer;
class GfxIndexBuffer;
class GfxProgram;
struct DecodedImage;

// Shared between the device and what it made, so that objects outliving the device do not
// touch GL, and so that a reset can see whether every device-pool object was released.
struct GfxDeviceLife
{
    int devicePoolObjects = 0;
    class GfxDevice* device = nullptr;
};

// What the GL driver offers, read from the current context.
struct GfxCaps
{
    std::string renderer;
    std::string vendor;
    std::string version;
    int maxRenderTargets = 1;
    bool shaders = false;
    bool powerOfTwoOnly = false;
    bool compressedTextures = false;
};

// The drawing device: an OpenGL 3.3 core context behind the calls and states of a fixed-
// function 2D renderer with pre-transformed vertices.
//
// Conventions kept for the callers:
// - Screen pixel centres lie on whole coordinates: a quad from (0,0) to (10,10) covers
//   pixels 0..9.
// - Every surface (back buffer, render targets, textures) is stored top row first and
//   v = 0 is the top of a texture. The image is flipped only when presented.
// - Colours are ARGB words; the vertex fetch reorders them.
// - The texture stages are emulated by one fragment program, compiled for each combination
//   of stage operations met (the uniform-driven program stands in when that fails); an
//   unbound stage samples opaque white. States are shadowed and set on GL only when they change.
// - GL cannot lose its device; SimulateDeviceLoss makes this one behave as lost until Reset.
class GfxDevice
{
public:
    ~GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    // Needs a current GL 3.3 context. The back buffer is an offscreen surface of that size.
    static std::unique_ptr<GfxDevice> Create(int backBufferWidth, int backBufferHeight,
                                             std::string& error);

    // Called when a texture or program dies, so that no state refers to it.
    void ForgetTexture(const GfxTexture* texture);
    void ForgetProgram(const GfxProgram* program);

    // Needs a current GL context.
    static GfxCaps QueryCaps();

    // Resources.
    std::unique_ptr<GfxTexture> CreateTexture(int width, int height, PixelFormat format,
                                              bool renderTarget);
    // Uploads a decoded image into a texture enlarged to powers of two, image at the top
    // left. With fullMipChain the mip levels are generated, otherwise the image's own are
    // used (only when its size already is a power of two).
    std::unique_ptr<GfxTexture> CreateTextureFromImage(const DecodedImage& image,
                                                       bool fullMipChain);
    std::unique_ptr<GfxVertexBuffer> CreateVertexBuffer(size_t bytes);
    std::unique_ptr<GfxIndexBuffer> CreateIndexBuffer(size_t indexCount);

    // Render target 0: a render-target texture, or nullptr for the back buffer.
    GfxResult SetRenderTarget(GfxTexture* target);
    GfxTexture* GetRenderTarget() const { return renderTarget_; }
    int TargetWidth() const;
    int TargetHeight() const;
    int BackBufferWidth() const { return backWidth_; }
    int BackBufferHeight() const { return backHeight_; }
    GfxResult Clear(uint32_t argb);

    // Copies a rectangle of a surface (nullptr = back buffer) into a rectangle of a
    // render-target texture, scaling with linear or point filtering.
    GfxResult StretchRect(GfxTexture* source, const PixelRect& sourceRect, GfxTexture& target,
                          const PixelRect& targetRect, bool linear);
    // Reads a rectangle of a surface (nullptr = back buffer) as RGBA bytes, top row first.
    GfxResult ReadPixels(GfxTexture* source, const PixelRect& rect, std::vector<uint8_t>& rgba);
    // Reads the top level of a texture, compressed ones decoded, as RGBA bytes, top row first
    // (its whole stored size: an image enlarged to powers of two lies at the top left).
    GfxResult ReadTexture(const GfxTexture& texture, std::vector<uint8_t>& rgba);

    // Fixed-function states.
    void SetAlphaBlendEnable(bool enable);
    void SetBlendFactors(BlendFactor source, BlendFactor destination);
    BlendFactor SourceBlend() const { return state_.srcBlend; }
    BlendFactor DestinationBlend() const { return state_.dstBlend; }
    void SetAlphaTestEnable(bool enable);
    void SetAlphaFunc(CompareFunc func);
    void SetFillMode(FillMode mode);
    void SetTextureFactor(uint32_t argb);
    void SetTexture(int stage, GfxTexture* texture);
    GfxTexture* GetTexture(int stage) const;
    void SetStageOp(int stage, StageOp which, TextureOp op);
    void SetStageArg(int stage, StageArg which, TextureArg arg);
    void SetStageTexCoordIndex(int stage, int index);
    void SetSamplerFilter(int stage, SamplerState which, TextureFilter filter);
    void SetSamplerAddress(int stage, TextureAddress u, TextureAddress v);
    void SetVertexFormat(VertexFormat format);
    // While set, draws use this program instead of the texture-stage emulation.
    void SetProgram(GfxProgram* program);

    // Draws from caller memory in the current vertex format.
    GfxResult DrawPrimitiveUP(PrimitiveType type, int primitiveCount, const void* vertices,
                              int stride);
    // Draws indexed triangles from buffers.
    GfxResult DrawIndexedPrimitive(GfxVertexBuffer& vertices, int stride, GfxIndexBuffer& indices,
                                   PrimitiveType type, int baseVertex, int startIndex,
                                   int primitiveCount);

    // Shows the back buffer in the window (flipped for GL). False while lost.
    GfxResult Present();

    // Device loss, as the game's restore path knows it. Ok when usable, DeviceNotReset when
    // lost and ready for Reset.
    GfxResult TestCooperativeLevel() const;
    void SimulateDeviceLoss() { lost_ = true; }
    // Fails with InvalidCall while render targets or buffers made by the device still live,
    // as a real reset would. Restores the default states.
    GfxResult Reset();
    std::weak_ptr<GfxDeviceLife> Life() const { return life_; }

    const DeviceStats& Stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }
    // Off by default: adds up each draw's covered area on the CPU, to see where the fill goes.
    void SetFillCounting(bool on) { fillCounting_ = on; }
    // On by default: a draw that cannot change a pixel is left out, and one that is opaque
    // throughout goes without blending and alpha test. Off, every draw goes as its states say
    // (to compare the pictures).
    void SetAlphaShortcuts(bool on) { alphaShortcuts_ = on; }
    // On by default: layers are composed with shortcuts that leave the picture as it is: draws
    // leave out the parts of the back buffer that the occluders name, and the drawers that ask
    // LayerShortcuts leave out the clear parts of their pictures and draw flat layers together
    // in one pass. Off, every layer is drawn whole, one over another (to compare the pictures).
    void SetLayerShortcuts(bool on) { layerShortcuts_ = on; }
    // True when the last draw asked for replaced every pixel it covers whatever lay there
    // (opaque texels and colours, blended normally or not at all), shortcuts on or off.
    bool LastDrawOpaque() const { return lastDrawOpaque_; }
    bool LayerShortcuts() const { return layerShortcuts_; }
    // Rectangles of the back buffer that opaque draws later in the frame cover (see
    // GfxOccluders): draws to the back buffer leave them out until they are set again (an
    // empty list ends it). Draws to render targets, in wireframe or through a program with its
    // own vertex stage go whole.
    void SetOccluders(std::vector<PixelRect> rects) { occluders_.Set(std::move(rects)); }
    const GfxOccluders& Occluders() const { return occluders_; }

private:
    GfxDevice() = default;
    bool Initialise(int width, int height, std::string& error);
    // What the current states make of a draw's alpha, from the vertex colours' alphas.
    enum class DrawAlpha : uint8_t
    {
        Unknown,
        Invisible, // changes no pixel (alpha 0 blended, or failing the alpha test): left out
        Opaque     // alpha 1 throughout: drawn without blending or alpha test, to the same pixels
    };
    // The vertices a draw reads, in its order: through its indices when it has them.
    struct DrawnVertices
    {
        const uint8_t* bytes = nullptr;
        size_t size = 0;
        int stride = 0;
        int count = 0;
        const uint16_t* indices = nullptr;
        int baseVertex = 0;
        // The width bytes at offset in the i-th vertex drawn; nullptr when they lie outside.
        const uint8_t* Field(int i, size_t offset, size_t width) const;
    };
    DrawAlpha AnalyseAlpha(const DrawnVertices& drawn) const;
    // The analysis as the draw uses it: Unknown while the alpha shortcuts are off. Notes
    // whether the draw is opaque for LastDrawOpaque either way.
    DrawAlpha AlphaOfDraw(const DrawnVertices& drawn);
    // False when no program can draw the current state (the draw is then refused). An opaque
    // draw goes without blending and alpha test, whatever the states say.
    bool ApplyState(bool opaque);
    void BindVertexLayout(VertexFormat format, int stride, size_t baseOffset);
    void BindFramebuffer(uint32_t framebuffer, int width, int height);
    void ResetShadowState();
    void CountFill(PrimitiveType type, const DrawnVertices& drawn);
    // What the occluders leave of a draw of triangles: Whole when they hide none of it, Cut
    // when the rest is in cut_ as a triangle list, Hidden when nothing is left.
    enum class CutDraw : uint8_t
    {
        Whole,
        Cut,
        Hidden
    };
    CutDraw CutByOccluders(PrimitiveType type, const DrawnVertices& drawn);
    // Draws what the occluders leave of a draw; nothing when they hide none of it.
    std::optional<GfxResult> DrawOccluded(PrimitiveType type, const DrawnVertices& drawn,
                                          DrawAlpha alpha);
    // Draws vertices from caller memory through the stream buffer.
    GfxResult DrawStreamed(PrimitiveType type, const uint8_t* vertices, int vertexCount, int stride,
                           DrawAlpha alpha);

    // The stage operations, arguments, coordinate sets and bound flags of both stages and the
    // alpha test: what the fixed program is compiled for.
    using FixedKey = std::array<uint8_t, 22>;
    struct FixedVariant
    {
        std::unique_ptr<GfxProgram> program;
        int factor = -1;
        int alphaRef = -1;
    };
    FixedKey CurrentFixedKey() const;
    // The compiled program of the key, or null (and the compiler's log) when it cannot be
    // built.
    FixedVariant* FindFixedVariant(const FixedKey& key, std::string& error);
    // The one program that reads the stage states from uniforms: slower per pixel, it only
    // stands in for a state whose own program failed, so it is built on that first need.
    GfxProgram* UniformDrivenProgram();

    struct Stage
    {
        TextureOp colorOp = TextureOp::Disable;
        TextureArg colorArg1 = TextureArg::Texture;
        TextureArg colorArg2 = TextureArg::Current;
        TextureOp alphaOp = TextureOp::Disable;
        TextureArg alphaArg1 = TextureArg::Texture;
        TextureArg alphaArg2 = TextureArg::Current;
        TextureArg colorArg0 = TextureArg::Current;
        TextureArg alphaArg0 = TextureArg::Current;
        int texCoordIndex = 0;
        TextureFilter minFilter = TextureFilter::Point;
        TextureFilter magFilter = TextureFilter::Point;
        TextureFilter mipFilter = TextureFilter::None;
        TextureAddress addressU = TextureAddress::Wrap;
        TextureAddress addressV = TextureAddress::Wrap;
        GfxTexture* texture = nullptr;
    };
    struct State
    {
        bool blend = false;
        BlendFactor srcBlend = BlendFactor::One;
        BlendFactor dstBlend = BlendFactor::Zero;
        bool alphaTest = false;
        CompareFunc alphaFunc = CompareFunc::Always;
        int alphaRef = 0;
        FillMode fillMode = FillMode::Solid;
        uint32_t textureFactor = 0xFFFFFFFF;
        std::array<Stage, 2> stages;
    };

    std::shared_ptr<GfxDeviceLife> life_ = std::make_shared<GfxDeviceLife>();
    State state_;
    bool stateDirty_ = true;
    bool blendDirty_ = true;
    std::array<bool, 2> samplerDirty_{true, true};
    std::array<GfxTexture*, 2> glBound_{};
    VertexFormat vertexFormat_ = VertexFormat::Textured;
    GfxProgram* program_ = nullptr;
    GfxTexture* renderTarget_ = nullptr;
    std::unique_ptr<GfxTexture> backBuffer_;
    int backWidth_ = 0;
    int backHeight_ = 0;
    bool lost_ = false;
    DeviceStats stats_;
    bool fillCounting_ = false;
    bool alphaShortcuts_ = true;
    bool layerShortcuts_ = true;
    bool lastDrawOpaque_ = false;
    GfxOccluders occluders_;
    std::vector<uint8_t> cut_;
    bool opaqueApplied_ = false;

    uint32_t vao_ = 0;
    uint32_t streamBuffer_ = 0;
    size_t streamSize_ = 0;
    size_t streamOffset_ = 0;
    std::unique_ptr<GfxProgram> fixed_;
    std::map<FixedKey, FixedVariant> variants_;
    GfxProgram* fixedInUse_ = nullptr;
    int fixedFactor_ = -1;
    int fixedAlphaRef_ = -1;
    std::array<uint32_t, 2> samplers_{};
    struct Uniforms
    {
        int targetSize = -1;
        int colorOp = -1, colorArg0 = -1, colorArg1 = -1, colorArg2 = -1;
        int alphaOp = -1, alphaArg0 = -1, alphaArg1 = -1, alphaArg2 = -1;
        int texIndex = -1, bound = -1;
        int factor = -1, alphaTest = -1, alphaFunc = -1, alphaRef = -1;
    } uniforms_;
};
} // namespace platform
