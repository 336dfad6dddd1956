#pragma once
#include <cstdint>

// The vocabulary of the drawing device: the states, formats and results the game's 2D
// drawing relies on, in the device's own words.
namespace platform
{
enum class GfxResult
{
    Ok,
    OutOfVideoMemory,
    WrongTextureFormat,
    UnsupportedColorOperation,
    UnsupportedColorArg,
    UnsupportedAlphaOperation,
    UnsupportedAlphaArg,
    DriverInternalError,
    DeviceLost,
    DeviceNotReset,
    NotAvailable,
    InvalidDevice,
    InvalidCall,
    DeviceRemoved,
    DeviceHung,
    Failed // anything else
};

enum class PixelFormat
{
    A8R8G8B8,
    X8R8G8B8,
    DXT1,
    DXT3,
    DXT5
};

enum class PrimitiveType
{
    PointList,
    LineList,
    LineStrip,
    TriangleList,
    TriangleStrip,
    TriangleFan
};

// Pre-transformed vertex layouts: x, y, z, 1/w, ARGB colour, then none, one or two (u, v).
enum class VertexFormat
{
    Colored,  // 20 bytes
    Textured, // 28 bytes
    Textured2 // 36 bytes
};
int VertexStride(VertexFormat format);

enum class BlendFactor
{
    Zero,
    One,
    SrcColor,
    InvSrcColor,
    SrcAlpha,
    InvSrcAlpha,
    DestAlpha,
    InvDestAlpha,
    DestColor,
    InvDestColor
};

enum class CompareFunc
{
    Never,
    Less,
    Equal,
    LessEqual,
    Greater,
    NotEqual,
    GreaterEqual,
    Always
};

enum class FillMode
{
    Solid,
    Wireframe
};

// Texture stage operations. Processing stops at the first stage whose colour operation is
// Disable.
enum class TextureOp
{
    Disable,
    SelectArg1,
    SelectArg2,
    Modulate,
    Modulate2x,
    Modulate4x,
    Add,
    AddSigned,
    Subtract,
    BlendDiffuseAlpha,
    BlendTextureAlpha,
    MultiplyAdd,      // argument 0 + argument 1 x argument 2
    BlendCurrentAlpha // argument 1 over argument 2 by the alpha of the stages before
};

enum class TextureArg
{
    Diffuse,
    Current,
    Texture,
    Constant // the texture factor colour
};

enum class StageOp
{
    Color,
    Alpha
};

enum class StageArg
{
    Color1,
    Color2,
    Alpha1,
    Alpha2,
    Color0, // the third argument, of MultiplyAdd only
    Alpha0
};

enum class TextureFilter
{
    None,
    Point,
    Linear
};

enum class TextureAddress
{
    Wrap,
    Mirror,
    Clamp
};

enum class SamplerState
{
    MinFilter,
    MagFilter,
    MipFilter
};

struct PixelRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// Counters the device keeps so tests and benchmarks can see what reached the driver.
struct DeviceStats
{
    uint64_t drawCalls = 0;
    uint64_t blendChanges = 0; // blend factor changes that were not redundant
    uint64_t textureBinds = 0; // stage bindings that were not redundant
    // While fill counting is on: the pixels the triangles cover on their target, and of those
    // the ones drawn with blending on (each costs a read of the target as well as a write).
    uint64_t pixelsCovered = 0;
    uint64_t pixelsBlended = 0;
    // Draws left out because they could not change a pixel (alpha 0 throughout and blended, or
    // failing the alpha test throughout).
    uint64_t drawsSkipped = 0;
    // Draws the occluders hid whole, and draws they cut to the parts that show.
    uint64_t drawsHidden = 0;
    uint64_t drawsCut = 0;
};
} // namespace platform
