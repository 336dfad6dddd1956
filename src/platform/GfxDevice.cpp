/*
 * Draws two-stage, fixed-function style primitives through OpenGL 3.3, keeping all render state in
 * shadow copies until a draw needs it. The setters only record values and raise dirty flags; a
 * draw checks its arguments, works out what is known of its alpha, tries to skip or cut itself
 * against the occluders, then binds its vertices and lets ApplyState send what changed.
 * Fixed-state draws use a program compiled for the exact stage states, with a uniform-driven
 * program as fallback. Buffers, textures and programs share a life record with the device, which
 * tells their destructors whether GL may still be called and counts the objects that block Reset.
 * Code that binds another framebuffer or texture for its own use must restore the binding or clear
 * the matching shadow entry.
 */
#include "platform/GfxDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/GfxIndexBuffer.h"
#include "platform/GfxProgram.h"
#include "platform/GfxTexture.h"
#include "platform/GfxVertexBuffer.h"
#include "platform/ImageFile.h"
#include "platform/Window.h"

namespace platform
{
namespace
{
// Render targets made without memory yet (see RealiseStorage).
std::unordered_set<const GfxTexture*>& PendingStorage()
{
    // The set is one per process, not per device, and holds bare addresses. An entry must
    // therefore leave the set before its address can be reused, or a new texture would be taken
    // for a target still waiting for memory.
    static std::unordered_set<const GfxTexture*> pending;
    return pending;
}

// The texture stages as one program; the uniforms carry the stage states.
const char* const kFixedStateUniforms = R"(
uniform int uColorOp[2];
uniform int uColorArg0[2];
uniform int uColorArg1[2];
uniform int uColorArg2[2];
uniform int uAlphaOp[2];
uniform int uAlphaArg0[2];
uniform int uAlphaArg1[2];
uniform int uAlphaArg2[2];
uniform int uTexIndex[2];
uniform int uBound[2];
uniform int uAlphaTest;
uniform int uAlphaFunc;
)";

// The numbers tested here are the integer values of the stage enums, which are passed without a
// lookup table, so enum and shader must change together. Stages run in order and the first with
// colour op 0 ends the loop; alpha op 0 alone keeps the alpha so far. The alpha test works on 0 to
// 255 values: an alpha of 0.5 becomes floor(127.5 + 0.5) = 128 before it meets uAlphaRef. The
// inputs, samplers and fragColor are not declared in this string, so GfxProgram::Build has to
// supply them.
const char* const kFixedFragmentCode = R"(
uniform vec4 uFactor;
uniform float uAlphaRef;

vec4 Arg(int which, vec4 diffuse, vec4 current, vec4 tex)
{
    if (which == 0) return diffuse;
    if (which == 1) return current;
    if (which == 2) return tex;
    return uFactor;
}

vec4 Combine(int op, vec4 a0, vec4 a1, vec4 a2, vec4 diffuse, vec4 current, vec4 tex)
{
    if (op == 11) return min(a0 + a1 * a2, 1.0);
    if (op == 12) return mix(a2, a1, current.a);
    if (op == 1) return a1;
    if (op == 2) return a2;
    if (op == 3) return a1 * a2;
    if (op == 4) return min(a1 * a2 * 2.0, 1.0);
    if (op == 5) return min(a1 * a2 * 4.0, 1.0);
    if (op == 6) return min(a1 + a2, 1.0);
    if (op == 7) return clamp(a1 + a2 - 0.5, 0.0, 1.0);
    if (op == 8) return clamp(a1 - a2, 0.0, 1.0);
    if (op == 9) return mix(a2, a1, diffuse.a);
    if (op == 10) return mix(a2, a1, tex.a);
    return a1;
}

bool Passes(int func, float value, float reference)
{
    if (func == 0) return false;
    if (func == 1) return value < reference;
    if (func == 2) return value == reference;
    if (func == 3) return value <= reference;
    if (func == 4) return value > reference;
    if (func == 5) return value != reference;
    if (func == 6) return value >= reference;
    return true;
}

void main()
{
    vec4 diffuse = vColor;
    vec4 current = diffuse;
    for (int s = 0; s < 2; ++s)
    {
        if (uColorOp[s] == 0)
            break;
        vec2 uv = uTexIndex[s] == 0 ? vTex0 : vTex1;
        vec4 tex = vec4(1.0);
        if (uBound[s] != 0)
            tex = s == 0 ? texture(Texture0, uv) : texture(Texture1, uv);
        vec3 rgb = Combine(uColorOp[s], Arg(uColorArg0[s], diffuse, current, tex),
                           Arg(uColorArg1[s], diffuse, current, tex),
                           Arg(uColorArg2[s], diffuse, current, tex), diffuse, current, tex).rgb;
        float alpha = current.a;
        if (uAlphaOp[s] != 0)
            alpha = Combine(uAlphaOp[s], Arg(uAlphaArg0[s], diffuse, current, tex),
                            Arg(uAlphaArg1[s], diffuse, current, tex),
                            Arg(uAlphaArg2[s], diffuse, current, tex), diffuse, current, tex).a;
        current = vec4(rgb, alpha);
    }
    if (uAlphaTest != 0 && !Passes(uAlphaFunc, floor(current.a * 255.0 + 0.5), uAlphaRef))
        discard;
    fragColor = current;
}
)";

// The fixed program with the stage states as constants: the compiler folds the stage
// loop, the unused branches and (with the alpha test off) the discard away, which the
// software rasteriser pays for on every pixel when they are uniforms.
// A stage's fields in the fixed program's key, in this order; the alpha test's two follow
// both stages.
constexpr size_t kStageKeyFields = 10;

// Declares constants under the same names as the uniforms of the fallback program, so one shader
// body serves both. uFactor and uAlphaRef stay uniforms and are not in the key; a fading factor
// thus needs no new program for each value.
std::string FixedVariantSource(const std::array<uint8_t, 2 * kStageKeyFields + 2>& key)
{
    // Pairs one field of both stages, which lie kStageKeyFields apart. With key[0] = 3 and key[10]
    // = 0, field 0 gives "int[2](3, 0)": stage 0 modulates and stage 1 is off.
    const auto pair = [&key](size_t field)
    {
        return "int[2](" + std::to_string(key[field]) + ", " +
               std::to_string(key[kStageKeyFields + field]) + ")";
    };
    // The order must match the indices CurrentFixedKey writes, k[0] to k[9]. A swap on one side
    // only would still compile but give stages each other's settings.
    const char* const names[kStageKeyFields] = {
        "uColorOp",   "uColorArg1", "uColorArg2", "uAlphaOp",   "uAlphaArg1",
        "uAlphaArg2", "uTexIndex",  "uBound",     "uColorArg0", "uAlphaArg0"};
    std::string source = "\n";
    for (size_t field = 0; field < kStageKeyFields; ++field)
        source += std::string("const int ") + names[field] + "[2] = " + pair(field) + ";\n";
    source += "const int uAlphaTest = " + std::to_string(key[2 * kStageKeyFields]) + ";\n";
    source += "const int uAlphaFunc = " + std::to_string(key[2 * kStageKeyFields + 1]) + ";\n";
    return source + kFixedFragmentCode;
}

// Also the largest draw DrawPrimitiveUP accepts. At 28 bytes a vertex it holds 149796 vertices.
constexpr size_t kStreamBytes = 4 * 1024 * 1024;

GLenum GlBlend(BlendFactor factor)
{
    switch (factor)
    {
    case BlendFactor::Zero:
        return GL_ZERO;
    case BlendFactor::One:
        return GL_ONE;
    case BlendFactor::SrcColor:
        return GL_SRC_COLOR;
    case BlendFactor::InvSrcColor:
        return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha:
        return GL_SRC_ALPHA;
    case BlendFactor::InvSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DestAlpha:
        return GL_DST_ALPHA;
    case BlendFactor::InvDestAlpha:
        return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::DestColor:
        return GL_DST_COLOR;
    case BlendFactor::InvDestColor:
        return GL_ONE_MINUS_DST_COLOR;
    }
    // Reached only by a value outside the enumerators, as the switch returns for each of them; the
    // other mapping functions end in the same kind of fallback.
    return GL_ONE;
}

GLenum GlAddress(TextureAddress address)
{
    switch (address)
    {
    case TextureAddress::Wrap:
        return GL_REPEAT;
    case TextureAddress::Mirror:
        return GL_MIRRORED_REPEAT;
    case TextureAddress::Clamp:
        return GL_CLAMP_TO_EDGE;
    }
    return GL_REPEAT;
}

// GL has one minification setting for both the filter within a level and the choice between
// levels, so the two are merged: Linear with Point mips gives GL_LINEAR_MIPMAP_NEAREST. With mip
// None, only the base level is sampled.
GLenum GlMinFilter(TextureFilter min, TextureFilter mip)
{
    const bool linear = min == TextureFilter::Linear;
    switch (mip)
    {
    case TextureFilter::None:
        return linear ? GL_LINEAR : GL_NEAREST;
    case TextureFilter::Point:
        return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    case TextureFilter::Linear:
        return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    }
    return GL_LINEAR;
}

// Returns 0 for formats that are uploaded as plain RGBA bytes. IsCompressed relies on that 0, so a
// new compressed format has to be added here to be treated as one.
GLenum GlCompressedFormat(PixelFormat format)
{
    switch (format)
    {
    case PixelFormat::DXT1:
        return GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
    case PixelFormat::DXT3:
        return GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
    case PixelFormat::DXT5:
        return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    default:
        return 0;
    }
}

bool IsCompressed(PixelFormat format)
{
    return GlCompressedFormat(format) != 0;
}

// Errors left by earlier calls must not be taken for the next operation's.
void ClearGlErrors()
{
    // The limit of 16 keeps the loop finite should glGetError go on returning errors.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i)
    {
    }
}

// Gives 512 for 300 and leaves 256 as it is. Zero and negative values are raised to 1 first, as
// the cast to unsigned would turn a negative one into a huge number.
int NextPowerOfTwo(int value)
{
    return int(std::bit_ceil(unsigned(std::max(1, value))));
}

// Counts the device vertices a draw of that many primitives reads.
int VertexCountFor(PrimitiveType type, int primitives)
{
    // Two triangles need 6 vertices as a list but 4 as a strip or fan, where each triangle after
    // the first adds one vertex. For an indexed draw the result is the number of indices.
    switch (type)
    {
    case PrimitiveType::PointList:
        return primitives;
    case PrimitiveType::LineList:
        return primitives * 2;
    case PrimitiveType::LineStrip:
        return primitives + 1;
    case PrimitiveType::TriangleList:
        return primitives * 3;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan:
        return primitives + 2;
    }
    return 0;
}

GLenum GlPrimitive(PrimitiveType type)
{
    switch (type)
    {
    case PrimitiveType::PointList:
        return GL_POINTS;
    case PrimitiveType::LineList:
        return GL_LINES;
    case PrimitiveType::LineStrip:
        return GL_LINE_STRIP;
    case PrimitiveType::TriangleList:
        return GL_TRIANGLES;
    case PrimitiveType::TriangleStrip:
        return GL_TRIANGLE_STRIP;
    case PrimitiveType::TriangleFan:
        return GL_TRIANGLE_FAN;
    }
    return GL_TRIANGLES;
}

// The area of a triangle inside the rectangle [0, width] x [0, height]: the triangle is clipped
// edge by edge and the polygon left is measured.
double GfxCoveredArea(const std::array<float, 6>& triangle, float width, float height)
{
    // For example, (-10, 0), (10, 0), (-10, 20) in a 100 x 100 target is cut at x = 0 to (0, 0),
    // (10, 0), (0, 10). The cross products sum to 100, so the area is 50.
    std::vector<std::array<float, 2>> polygon = {
        {triangle[0], triangle[1]}, {triangle[2], triangle[3]}, {triangle[4], triangle[5]}};
    std::vector<std::array<float, 2>> next;
    // Keeps the side where axis coordinate * sign <= limit * sign.
    const auto clip = [&](int axis, float limit, float sign)
    {
        // Walks the edges a to b of the polygon, the last one leading back to the first corner.
        // Inside corners are kept and each crossing adds a point, so the result stays in order
        // around the outline and can be clipped again.
        next.clear();
        for (size_t i = 0; i < polygon.size(); ++i)
        {
            const auto& a = polygon[i];
            const auto& b = polygon[(i + 1) % polygon.size()];
            const bool inA = a[size_t(axis)] * sign <= limit * sign;
            const bool inB = b[size_t(axis)] * sign <= limit * sign;
            if (inA)
                next.push_back(a);
            if (inA != inB)
            {
                // The divisor cannot be zero: one end is inside and the other outside, so their
                // coordinates on this axis differ.
                const float t = (limit - a[size_t(axis)]) / (b[size_t(axis)] - a[size_t(axis)]);
                next.push_back({a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t});
            }
        }
        polygon.swap(next);
    };
    // A sign of -1 turns the comparison round, so this keeps x >= 0 and the next line keeps x <=
    // width. The y axis follows in the same way.
    clip(0, 0.0f, -1.0f);
    clip(0, width, 1.0f);
    clip(1, 0.0f, -1.0f);
    clip(1, height, 1.0f);
    double twice = 0.0;
    // The shoelace sum gives twice the signed area. The sign depends on the winding and is dropped
    // at the end; a triangle wholly outside leaves no corners, so the loop does not run and the
    // area is 0.
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const auto& a = polygon[i];
        const auto& b = polygon[(i + 1) % polygon.size()];
        twice += double(a[0]) * double(b[1]) - double(b[0]) * double(a[1]);
    }
    return std::abs(twice) * 0.5;
}
} // namespace

// 16 bytes of position and 4 of colour make 20, and each texture coordinate pair adds 8.
// BindVertexLayout uses the matching offsets 16, 20 and 28, so both must change together.
int VertexStride(VertexFormat format)
{
    switch (format)
    {
    case VertexFormat::Colored:
        return 20;
    case VertexFormat::Textured:
        return 28;
    case VertexFormat::Textured2:
        return 36;
    }
    return 28;
}

// A GL context must be current before this is called. On failure the half-built device is
// destroyed here, its destructor freeing the GL names made so far, and error says why.
std::unique_ptr<GfxDevice> GfxDevice::Create(int width, int height, std::string& error)
{
    std::unique_ptr<GfxDevice> device(new GfxDevice());
    if (!device->Initialise(width, height, error))
        return nullptr;
    return device;
}

bool GfxDevice::Initialise(int width, int height, std::string& error)
{
    life_->device = this;
    // epoxy_gl_version reports ten times the major version plus the minor one, so 33 means 3.3.
    if (epoxy_gl_version() < 33)
    {
        error = "OpenGL 3.3 is not available";
        return false;
    }
    // DXT images are handed to GL still compressed, with no path here that unpacks them first, so
    // the device cannot do without the extension.
    if (!epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc"))
    {
        error = "S3TC texture compression is not available";
        return false;
    }
    // One vertex array object serves every draw. Its attribute settings persist from draw to draw,
    // which is why BindVertexLayout sets all four attributes each time.
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &streamBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kStreamBytes), nullptr, GL_STREAM_DRAW);
    streamSize_ = kStreamBytes;
    // A sampler object bound to a unit overrides the filter and wrap settings of the texture
    // there. Those settings thus belong to the stage, and the same texture can be sampled
    // differently by two stages. The texture's own level limit still counts.
    glGenSamplers(2, samplers_.data());
    for (int stage = 0; stage < 2; ++stage)
        glBindSampler(GLuint(stage), samplers_[size_t(stage)]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // With culling off, the winding of a triangle does not matter; CutByOccluders depends on this
    // when it turns strips into lists.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);

    backWidth_ = std::max(1, width);
    backHeight_ = std::max(1, height);
    // backBuffer_ is still null during this call, which is how CreateTexture knows to give this
    // target its memory at once instead of deferring it.
    backBuffer_ = CreateTexture(backWidth_, backHeight_, PixelFormat::X8R8G8B8, true);
    if (!backBuffer_)
    {
        error = "cannot create the back buffer";
        return false;
    }
    // The back buffer is the device's own, not something a reset waits for.
    backBuffer_->countsForReset_ = false;
    // Takes back the count CreateTexture added. Without this the total could not fall to 0 and
    // Reset would refuse every time. The cleared flag above keeps the destructor from subtracting
    // a second time.
    --life_->devicePoolObjects;
    // The state is reset before the target is set, as ResetShadowState leaves renderTarget_ alone.
    // Reset uses the same order.
    ResetShadowState();
    SetRenderTarget(nullptr);
    while (glGetError() != GL_NO_ERROR)
    {
    }
    return true;
}

// Built on first need, when a specialised program could not be compiled, and then kept. If this
// build fails too, fixed_ stays null and the next draw that needs it tries again.
GfxProgram* GfxDevice::UniformDrivenProgram()
{
    if (fixed_)
        return fixed_.get();
    std::string error;
    fixed_ =
        GfxProgram::Build("", std::string(kFixedStateUniforms) + kFixedFragmentCode, life_, error);
    if (!fixed_)
        return nullptr;
    const GLuint program = fixed_->GlProgram();
    // For an array the plain name gives the location of element 0, from which ApplyState sets both
    // stages in one call. A uniform the GLSL compiler dropped has location -1, which glUniform
    // calls ignore.
    uniforms_.colorOp = glGetUniformLocation(program, "uColorOp");
    uniforms_.colorArg0 = glGetUniformLocation(program, "uColorArg0");
    uniforms_.colorArg1 = glGetUniformLocation(program, "uColorArg1");
    uniforms_.colorArg2 = glGetUniformLocation(program, "uColorArg2");
    uniforms_.alphaOp = glGetUniformLocation(program, "uAlphaOp");
    uniforms_.alphaArg0 = glGetUniformLocation(program, "uAlphaArg0");
    uniforms_.alphaArg1 = glGetUniformLocation(program, "uAlphaArg1");
    uniforms_.alphaArg2 = glGetUniformLocation(program, "uAlphaArg2");
    uniforms_.texIndex = glGetUniformLocation(program, "uTexIndex");
    uniforms_.bound = glGetUniformLocation(program, "uBound");
    uniforms_.factor = glGetUniformLocation(program, "uFactor");
    uniforms_.alphaTest = glGetUniformLocation(program, "uAlphaTest");
    uniforms_.alphaFunc = glGetUniformLocation(program, "uAlphaFunc");
    uniforms_.alphaRef = glGetUniformLocation(program, "uAlphaRef");
    return fixed_.get();
}

GfxDevice::~GfxDevice()
{
    // Cleared first so that textures destroyed from here on, beginning with the back buffer, do
    // not call ForgetTexture on a device being taken apart. The life record itself stays until the
    // end, since their destructors need it to release their GL names.
    life_->device = nullptr;
    backBuffer_.reset();
    // Points into variants_ or fixed_, so it is dropped before either is destroyed.
    fixedInUse_ = nullptr;
    variants_.clear();
    fixed_.reset();
    if (vao_)
        glDeleteVertexArrays(1, &vao_);
    if (streamBuffer_)
        glDeleteBuffers(1, &streamBuffer_);
    // Both names come from one glGenSamplers call, so the first stands for the pair. The zero
    // tests cover a device whose Initialise stopped before making its objects.
    if (samplers_[0])
        glDeleteSamplers(2, samplers_.data());
    // Whatever is still alive must no longer touch GL.
    life_.reset();
}

GfxCaps GfxDevice::QueryCaps()
{
    GfxCaps caps;
    const auto text = [](GLenum name)
    {
        // glGetString returns null on an error, and a std::string must not be built from null, so
        // that case gives an empty string.
        const auto* value = glGetString(name);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
    };
    caps.renderer = text(GL_RENDERER);
    caps.vendor = text(GL_VENDOR);
    caps.version = text(GL_VERSION);
    GLint drawBuffers = 1;
    glGetIntegerv(GL_MAX_DRAW_BUFFERS, &drawBuffers);
    caps.maxRenderTargets = drawBuffers;
    caps.shaders = epoxy_gl_version() >= 33;
    caps.compressedTextures = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    return caps;
}

// Called from the texture's destructor after its GL name is deleted. Each pointer the device keeps
// to the texture is cleared here; one left behind would dangle, or match a new texture at the same
// address and cause a needed bind to be skipped.
void GfxDevice::ForgetTexture(const GfxTexture* texture)
{
    PendingStorage().erase(texture);
    for (size_t s = 0; s < 2; ++s)
    {
        if (state_.stages[s].texture == texture)
        {
            state_.stages[s].texture = nullptr;
            // The stage goes from bound to unbound, which is part of the fixed program's key, so
            // the program must be chosen again.
            stateDirty_ = true;
        }
        if (glBound_[s] == texture)
        {
            glActiveTexture(GLenum(GL_TEXTURE0 + s));
            glBindTexture(GL_TEXTURE_2D, 0);
            glBound_[s] = nullptr;
        }
    }
    // Drawing falls back to the back buffer when the current target is destroyed.
    if (renderTarget_ == texture && texture != backBuffer_.get())
        SetRenderTarget(nullptr);
}

void GfxDevice::ForgetProgram(const GfxProgram* program)
{
    if (program_ == program)
        program_ = nullptr;
}

// Returns the shadow state to its defaults and unbinds both units to match. The render target and
// the occluders are not touched; callers deal with those.
void GfxDevice::ResetShadowState()
{
    state_ = State{};
    state_.stages[0].colorOp = TextureOp::Modulate;
    state_.stages[0].alphaOp = TextureOp::SelectArg1;
    state_.stages[1].texCoordIndex = 1;
    // Everything is marked dirty so that the next draw sends the whole state, whatever GL held
    // before.
    stateDirty_ = blendDirty_ = true;
    samplerDirty_ = {true, true};
    for (int stage = 0; stage < 2; ++stage)
    {
        glActiveTexture(GLenum(GL_TEXTURE0 + stage));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glBound_ = {};
    vertexFormat_ = VertexFormat::Textured;
    program_ = nullptr;
}

namespace
{
// Gives a render target made without memory its memory, cleared to transparent black as a
// target made with it is. The game makes several screen-sized targets at start that only a
// battle or a transition uses, so each waits for its first use: drawn into, copied, read or
// sampled. Every binding of the device is left as it was.
void RealiseStorage(const GfxTexture* texture)
{
    // erase returns 0 for ordinary textures and for targets that already have memory, so the call
    // costs one lookup for them. Removing the entry here is also what makes the work happen only
    // once per target.
    if (!texture || PendingStorage().erase(texture) == 0)
        return;
    GLint activeUnit = 0;
    GLint boundTexture = 0;
    GLint boundFramebuffer = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    // Unit 0 is made active before its binding is read, because GL_TEXTURE_BINDING_2D reports on
    // the active unit. Reading first could save one unit's texture and later restore it to
    // another.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundFramebuffer);

    glBindTexture(GL_TEXTURE_2D, texture->GlTexture());
    // This choice must agree with CreateTexture, which has already set opaque_ for X8R8G8B8
    // targets. Stored as GL_RGB8 they have no alpha and sample as 1, which AnalyseAlpha counts on.
    const GLenum internal = texture->Format() == PixelFormat::X8R8G8B8 ? GL_RGB8 : GL_RGBA8;
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal), texture->Width(), texture->Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, texture->GlFramebuffer());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           texture->GlTexture(), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
    {
        // glClear obeys the scissor rectangle, so with the test left on only part of the new
        // target might be cleared. The clear colour is saved as well, since it is shared GL state.
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        GLfloat clearColour[4] = {};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
        if (scissor)
            glEnable(GL_SCISSOR_TEST);
    }
    // Binding to GL_FRAMEBUFFER sets the read and the draw binding together. Callers that need two
    // different framebuffers must therefore make storage first and bind afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(boundFramebuffer));
    glBindTexture(GL_TEXTURE_2D, GLuint(boundTexture));
    glActiveTexture(GLenum(activeUnit));
}
} // namespace

// ---------------------------------------------------------------------------------------
// Resources

std::unique_ptr<GfxTexture> GfxDevice::CreateTexture(int width, int height, PixelFormat format,
                                                     bool renderTarget)
{
    // Creates an empty texture or target, returning null for sides outside 1 to kMaxImageSide, for
    // a compressed render target, or when GL reports an error.
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
        return nullptr;
    if (renderTarget && IsCompressed(format))
        return nullptr;
    // Old errors are dropped so that the check further down speaks only for this texture.
    ClearGlErrors();
    std::unique_ptr<GfxTexture> texture(new GfxTexture());
    // A texture that once lived at this address may have died with its device unrealised.
    PendingStorage().erase(texture.get());
    // Set before any GL name is made: the destructor frees names only through a live life record,
    // so a return on failure leaks nothing.
    texture->life_ = life_;
    texture->width_ = texture->imageWidth_ = width;
    texture->height_ = texture->imageHeight_ = height;
    texture->format_ = format;
    // A target without alpha is stored without it, and sampling it reads alpha 1.
    texture->opaque_ = renderTarget && format == PixelFormat::X8R8G8B8;
    glGenTextures(1, &texture->texture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture->texture_);
    // GL expects a full mip chain by default, and a texture with one level would be incomplete
    // under a mipmap filter. The limit of 0 declares the base level to be the whole chain.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    if (IsCompressed(format))
    {
        const std::vector<uint8_t> zero(CompressedLevelSize(format, width, height), 0);
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, GlCompressedFormat(format), width, height, 0,
                               GLsizei(zero.size()), zero.data());
    }
    else if (renderTarget && backBuffer_)
    {
        // Every target but the back buffer waits for its first use (RealiseStorage).
        PendingStorage().insert(texture.get());
    }
    else
    {
        const GLenum internal =
            format == PixelFormat::X8R8G8B8 && renderTarget ? GL_RGB8 : GL_RGBA8;
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal), width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    }
    // The texture bound to unit 0 has changed behind the shadow copy, so the entry is cleared and
    // a texture set on stage 0 is bound again at the next draw.
    glBound_[0] = nullptr;
    // On failure the destructor runs with the device alive and calls ForgetTexture, which also
    // takes the address out of the pending set.
    if (glGetError() != GL_NO_ERROR)
        return nullptr;
    // A deferred target gets its framebuffer name now, while RealiseStorage attaches the texture
    // later. It already counts for Reset, although it has no pixel memory yet.
    if (PendingStorage().contains(texture.get()))
    {
        glGenFramebuffers(1, &texture->framebuffer_);
        texture->countsForReset_ = true;
        ++life_->devicePoolObjects;
    }
    else if (renderTarget)
    {
        // Reached only by the back buffer, because once that exists other targets take the
        // deferred path above.
        glGenFramebuffers(1, &texture->framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, texture->framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               texture->texture_, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (complete)
        {
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        // Puts back the framebuffer that was bound before. While the back buffer itself is being
        // made there is neither a target nor a back buffer, so 0 is bound.
        GfxTexture* current = renderTarget_ ? renderTarget_ : backBuffer_.get();
        glBindFramebuffer(GL_FRAMEBUFFER, current ? current->framebuffer_ : 0);
        if (!complete)
            return nullptr;
        texture->countsForReset_ = true;
        ++life_->devicePoolObjects;
    }
    return texture;
}

namespace
{
// Whether every pixel of RGBA bytes has alpha 255.
bool AllAlphaFull(const uint8_t* rgba, size_t bytes)
{
    // Starts at byte 3, the alpha of the first pixel, and moves a pixel at a time. An empty buffer
    // counts as full.
    for (size_t i = 3; i < bytes; i += 4)
        if (rgba[i] != 0xFF)
            return false;
    return true;
}

bool AllAlphaFull(const std::vector<uint8_t>& rgba)
{
    return AllAlphaFull(rgba.data(), rgba.size());
}

// One level down a mip chain: each pixel the average of the 2 x 2 (or 2 x 1) pixels above.
std::vector<uint8_t> HalveImage(const std::vector<uint8_t>& rgba, int width, int height)
{
    const int w = std::max(1, width / 2);
    const int h = std::max(1, height / 2);
    // A side already 1 long has no second pixel to average with, so the step of 0 reads the same
    // row or column twice and stays inside the image.
    const int stepX = width > 1 ? 1 : 0;
    const int stepY = height > 1 ? 1 : 0;
    std::vector<uint8_t> half(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
    {
        const uint8_t* row0 = &rgba[size_t(2 * y) * size_t(width) * 4];
        const uint8_t* row1 = &rgba[size_t(2 * y + stepY) * size_t(width) * 4];
        uint8_t* out = &half[size_t(y) * size_t(w) * 4];
        for (int x = 0; x < w; ++x)
        {
            const size_t a = size_t(2 * x) * 4;
            const size_t b = size_t(2 * x + stepX) * 4;
            // The 2 added before dividing rounds to nearest. In a 2 x 1 image with values 10 and
            // 21 the one row is read twice: (10 + 21 + 10 + 21 + 2) / 4 = 16.
            for (int c = 0; c < 4; ++c)
                out[size_t(x) * 4 + size_t(c)] =
                    uint8_t((row0[a + c] + row0[b + c] + row1[a + c] + row1[b + c] + 2) / 4);
        }
    }
    return half;
}
} // namespace

// Uploads a decoded picture, padding it to power-of-two sides where needed. fullMipChain builds
// averaged levels for uncompressed images only; compressed ones use the levels they bring, or just
// the top one when padded.
std::unique_ptr<GfxTexture> GfxDevice::CreateTextureFromImage(const DecodedImage& image,
                                                              bool fullMipChain)
{
    if (image.levels.empty() || image.width <= 0 || image.height <= 0 ||
        image.width > kMaxImageSide || image.height > kMaxImageSide)
        return nullptr;
    // A 300 x 200 picture gets a 512 x 256 texture with the picture in its top left corner.
    // imageWidth_ and imageHeight_ keep the true size, so that texture coordinates can be worked
    // out from both.
    const int width = NextPowerOfTwo(image.width);
    const int height = NextPowerOfTwo(image.height);
    const bool exact = width == image.width && height == image.height;
    const bool compressed = IsCompressed(image.format);
    const size_t topLevelBytes = compressed
                                     ? CompressedLevelSize(image.format, image.width, image.height)
                                     : size_t(image.width) * size_t(image.height) * 4;
    // The padding code below copies rows by the stated image size without further checks, so too
    // short a top level has to be turned away here.
    if (image.levels[0].size() < topLevelBytes)
        return nullptr;
    ClearGlErrors();

    std::unique_ptr<GfxTexture> texture(new GfxTexture());
    texture->life_ = life_;
    texture->width_ = width;
    texture->height_ = height;
    texture->imageWidth_ = image.width;
    texture->imageHeight_ = image.height;
    texture->format_ = image.format;
    glGenTextures(1, &texture->texture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture->texture_);
    glBound_[0] = nullptr;

    // In the compressed loop below this runs one ahead of the level being uploaded: three good
    // levels leave it at 4, and the decrement after the loop makes it 3.
    int levels = 1;
    if (compressed)
    {
        const GLenum format = GlCompressedFormat(image.format);
        if (exact)
        {
            int w = width, h = height;
            for (const auto& level : image.levels)
            {
                // The chain ends at the first level whose size does not fit its dimensions, and
                // the levels before it are kept.
                if (level.size() != CompressedLevelSize(image.format, w, h))
                    break;
                glCompressedTexImage2D(GL_TEXTURE_2D, levels - 1, format, w, h, 0,
                                       GLsizei(level.size()), level.data());
                w = std::max(1, w / 2);
                h = std::max(1, h / 2);
                ++levels;
            }
            --levels;
        }
        else
        {
            // Blocks of the image copied into the top left of the enlarged level.
            const size_t blockBytes = image.format == PixelFormat::DXT1 ? 8 : 16;
            // Sizes are counted in 4 x 4 blocks, rounded up. A DXT1 picture 300 wide has 75 blocks
            // a row, 600 bytes, copied into rows of 128 blocks, 1024 bytes, for the 512 wide
            // texture.
            const size_t srcBlocksWide = size_t(std::max(1, (image.width + 3) / 4));
            const size_t srcBlocksHigh = size_t(std::max(1, (image.height + 3) / 4));
            const size_t dstBlocksWide = size_t(std::max(1, (width + 3) / 4));
            std::vector<uint8_t> padded(CompressedLevelSize(image.format, width, height), 0);
            const auto& source = image.levels[0];
            for (size_t row = 0; row < srcBlocksHigh; ++row)
                std::memcpy(&padded[row * dstBlocksWide * blockBytes],
                            &source[row * srcBlocksWide * blockBytes], srcBlocksWide * blockBytes);
            glCompressedTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0,
                                   GLsizei(padded.size()), padded.data());
        }
    }
    else
    {
        std::vector<uint8_t> padded;
        const std::vector<uint8_t>* top = &image.levels[0];
        // Uses the picture's own levels as they are. When a full chain is asked for, this branch
        // is skipped even for an exact size and only the top level is taken.
        if (exact && !fullMipChain)
        {
            int w = width, h = height;
            levels = 0;
            texture->opaque_ = true;
            for (const auto& level : image.levels)
            {
                if (level.size() != size_t(w) * size_t(h) * 4)
                    break;
                // One level with any transparency makes the whole texture not opaque, since a draw
                // may sample any level.
                texture->opaque_ = texture->opaque_ && AllAlphaFull(level);
                glTexImage2D(GL_TEXTURE_2D, levels, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             level.data());
                w = std::max(1, w / 2);
                h = std::max(1, h / 2);
                ++levels;
            }
        }
        else
        {
            if (!exact)
            {
                // The zero fill has alpha 0, so a padded picture is never marked opaque. That
                // matters because filtering at the picture's edge can reach into the padding.
                padded.assign(size_t(width) * size_t(height) * 4, 0);
                const auto& source = image.levels[0];
                const size_t rowBytes = size_t(image.width) * 4;
                for (size_t row = 0; row < size_t(image.height); ++row)
                    std::memcpy(&padded[row * size_t(width) * 4], &source[row * rowBytes],
                                rowBytes);
                top = &padded;
            }
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         top->data());
            // The averaged levels below keep alpha 255 where the top level has it everywhere.
            texture->opaque_ = AllAlphaFull(*top);
        }
        if (fullMipChain)
        {
            // The chain is averaged here rather than by the driver: a software renderer
            // builds it far more slowly, and start-up loads several large pictures.
            levels = 1;
            int w = width, h = height;
            // The first level is halved straight from the picture, not from a copy of it.
            std::vector<uint8_t> level;
            const std::vector<uint8_t>* above = top;
            // Runs until both sides are 1. An 8 x 2 picture gets 4 x 1, 2 x 1 and 1 x 1 below it,
            // so levels ends at 4.
            while (w > 1 || h > 1)
            {
                // From the second round on, above points at level itself. This works because
                // HalveImage returns a new vector, which replaces level only after the old pixels
                // have been read.
                level = HalveImage(*above, w, h);
                above = &level;
                w = std::max(1, w / 2);
                h = std::max(1, h / 2);
                glTexImage2D(GL_TEXTURE_2D, levels, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             level.data());
                ++levels;
            }
        }
    }
    // Keeps the level limit set below from becoming -1 when no level was accepted.
    levels = std::max(1, levels);
    texture->levels_ = levels;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    if (glGetError() != GL_NO_ERROR)
        return nullptr;
    return texture;
}

// The buffer keeps a copy of its bytes in shadow_. Lock hands out memory from that copy, and
// indexed draws read it to learn the alpha and position of their vertices without asking GL.
std::unique_ptr<GfxVertexBuffer> GfxDevice::CreateVertexBuffer(size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    std::unique_ptr<GfxVertexBuffer> buffer(new GfxVertexBuffer());
    buffer->life_ = life_;
    buffer->shadow_.assign(bytes, 0);
    glGenBuffers(1, &buffer->buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer->buffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), nullptr, GL_DYNAMIC_DRAW);
    ++life_->devicePoolObjects;
    return buffer;
}

std::unique_ptr<GfxIndexBuffer> GfxDevice::CreateIndexBuffer(size_t indexCount)
{
    if (indexCount == 0)
        return nullptr;
    std::unique_ptr<GfxIndexBuffer> buffer(new GfxIndexBuffer());
    buffer->life_ = life_;
    buffer->count_ = indexCount;
    glGenBuffers(1, &buffer->buffer_);
    // The element array binding belongs to the bound vertex array object, so the device's own is
    // bound first.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer->buffer_);
    // Indices are 16 bits wide, hence two bytes each.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount * 2), nullptr, GL_STATIC_DRAW);
    ++life_->devicePoolObjects;
    return buffer;
}

// Without a live record the device and its GL objects are beyond reach, so nothing is called.
// Otherwise the GL names go first, and the device is told last, and only if it is not itself being
// destroyed.
GfxTexture::~GfxTexture()
{
    const auto life = life_.lock();
    if (!life)
        return;
    if (framebuffer_)
        glDeleteFramebuffers(1, &framebuffer_);
    if (texture_)
        glDeleteTextures(1, &texture_);
    if (countsForReset_)
        --life->devicePoolObjects;
    if (life->device)
        life->device->ForgetTexture(this);
}

GfxVertexBuffer::~GfxVertexBuffer()
{
    const auto life = life_.lock();
    if (!life)
        return;
    glDeleteBuffers(1, &buffer_);
    --life->devicePoolObjects;
}

uint8_t* GfxVertexBuffer::Lock(size_t offset, size_t bytes, bool discard)
{
    // Only one lock may be open at a time. Comparing bytes with the space left avoids the overflow
    // that offset + bytes could have: in a 100 byte buffer, 20 bytes at offset 90 fail because 20
    // > 10.
    if (locked_ || bytes == 0 || offset > shadow_.size() || bytes > shadow_.size() - offset)
        return nullptr;
    locked_ = true;
    lockOffset_ = offset;
    lockBytes_ = bytes;
    discard_ = discard;
    return shadow_.data() + offset;
}

// Sends just the locked range from the shadow copy to GL. The lock is released even when the
// device is gone, but the result is then false.
bool GfxVertexBuffer::Unlock()
{
    if (!locked_)
        return false;
    locked_ = false;
    if (life_.expired())
        return false;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Giving the buffer new storage lets draws already queued finish with the old one instead of
    // making the upload wait. GL keeps none of the old contents, so after a discard only the
    // locked range is defined in the GL copy.
    if (discard_)
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(shadow_.size()), nullptr, GL_DYNAMIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(lockOffset_), GLsizeiptr(lockBytes_),
                    shadow_.data() + lockOffset_);
    return true;
}

GfxIndexBuffer::~GfxIndexBuffer()
{
    const auto life = life_.lock();
    if (!life)
        return;
    glDeleteBuffers(1, &buffer_);
    --life->devicePoolObjects;
}

bool GfxIndexBuffer::Write(const std::vector<uint16_t>& indices)
{
    // A shorter list than the buffer holds is accepted and goes to its start.
    if (indices.size() > count_ || life_.expired())
        return false;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer_);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indices.size() * 2), indices.data());
    // The shadow takes the length of the latest write. After 6 indices are written over 12, a draw
    // that reaches past the sixth still runs, but no longer counts as known and gets no alpha or
    // occluder shortcuts.
    shadow_ = indices;
    return true;
}

// ---------------------------------------------------------------------------------------
// Targets

void GfxDevice::BindFramebuffer(uint32_t framebuffer, int width, int height)
{
    // The viewport is set along with the framebuffer, as GL does not adjust it to the size of a
    // newly bound target.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
}

// Null selects the back buffer. Other methods call this with renderTarget_ itself to put
// framebuffer and viewport back after they have bound something else, so it does not return early
// when the target is unchanged.
GfxResult GfxDevice::SetRenderTarget(GfxTexture* target)
{
    if (target && !target->IsRenderTarget())
        return GfxResult::InvalidCall;
    RealiseStorage(target);
    renderTarget_ = target;
    GfxTexture* surface = target ? target : backBuffer_.get();
    BindFramebuffer(surface->framebuffer_, surface->width_, surface->height_);
    return GfxResult::Ok;
}

int GfxDevice::TargetWidth() const
{
    return renderTarget_ ? renderTarget_->width_ : backWidth_;
}
int GfxDevice::TargetHeight() const
{
    return renderTarget_ ? renderTarget_->height_ : backHeight_;
}

GfxResult GfxDevice::Clear(uint32_t argb)
{
    // Drawing and clearing on a lost device report success and do nothing; the loss is reported by
    // Present and TestCooperativeLevel.
    if (lost_)
        return GfxResult::Ok;
    // The colour word is ARGB while GL takes red first: 0x80FF0000 becomes 1, 0, 0 and an alpha of
    // 128 / 255, about 0.5.
    glClearColor(float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f,
                 float(argb & 0xFF) / 255.0f, float(argb >> 24) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return GfxResult::Ok;
}

GfxResult GfxDevice::StretchRect(GfxTexture* source, const PixelRect& sourceRect,
                                 GfxTexture& target, const PixelRect& targetRect, bool linear)
{
    // A null source stands for the back buffer, here and in ReadPixels.
    GfxTexture* from = source ? source : backBuffer_.get();
    if (!from->IsRenderTarget() || !target.IsRenderTarget())
        return GfxResult::InvalidCall;
    if (lost_)
        return GfxResult::Ok;
    // Both targets get their storage before the read and draw framebuffers are bound, because
    // RealiseStorage rebinds the two together.
    RealiseStorage(from);
    RealiseStorage(&target);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from->framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer_);
    glBlitFramebuffer(sourceRect.left, sourceRect.top, sourceRect.right, sourceRect.bottom,
                      targetRect.left, targetRect.top, targetRect.right, targetRect.bottom,
                      GL_COLOR_BUFFER_BIT, linear ? GL_LINEAR : GL_NEAREST);
    SetRenderTarget(renderTarget_);
    return GfxResult::Ok;
}

GfxResult GfxDevice::ReadPixels(GfxTexture* source, const PixelRect& rect,
                                std::vector<uint8_t>& rgba)
{
    GfxTexture* from = source ? source : backBuffer_.get();
    // The rectangle must lie wholly inside the source and is not clipped to it. GL leaves pixels
    // read from outside a framebuffer undefined.
    if (!from->IsRenderTarget() || rect.left < 0 || rect.top < 0 || rect.Width() <= 0 ||
        rect.Height() <= 0 || rect.right > from->width_ || rect.bottom > from->height_)
        return GfxResult::InvalidCall;
    ClearGlErrors();
    rgba.assign(size_t(rect.Width()) * size_t(rect.Height()) * 4, 0);
    RealiseStorage(from);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from->framebuffer_);
    glReadPixels(rect.left, rect.top, rect.Width(), rect.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    // The read framebuffer was changed, so the current target is bound again.
    SetRenderTarget(renderTarget_);
    return glGetError() == GL_NO_ERROR ? GfxResult::Ok : GfxResult::Failed;
}

GfxResult GfxDevice::ReadTexture(const GfxTexture& texture, std::vector<uint8_t>& rgba)
{
    if (texture.texture_ == 0 || texture.width_ <= 0 || texture.height_ <= 0)
        return GfxResult::InvalidCall;
    ClearGlErrors();
    // Sized by the texture, not by the picture in it: a 300 x 200 picture in a 512 x 256 texture
    // gives 524288 bytes. GL unpacks compressed formats to RGBA during the read.
    rgba.assign(size_t(texture.width_) * size_t(texture.height_) * 4, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.texture_);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Stage 0 is bound again at the next draw.
    glBound_[0] = nullptr;
    return glGetError() == GL_NO_ERROR ? GfxResult::Ok : GfxResult::Failed;
}

// ---------------------------------------------------------------------------------------
// States

void GfxDevice::SetAlphaBlendEnable(bool enable)
{
    // Like the other setters, this only touches the shadow state. blendDirty_ covers what
    // ApplyState sends as blend and polygon state, stateDirty_ covers the fixed program and its
    // uniforms, and samplerDirty_ covers one stage's sampler. A setting must raise the flag of the
    // block that sends it.
    if (state_.blend != enable)
    {
        state_.blend = enable;
        blendDirty_ = true;
    }
}

void GfxDevice::SetBlendFactors(BlendFactor source, BlendFactor destination)
{
    if (state_.srcBlend == source && state_.dstBlend == destination)
        return;
    state_.srcBlend = source;
    state_.dstBlend = destination;
    blendDirty_ = true;
    ++stats_.blendChanges;
}

void GfxDevice::SetAlphaTestEnable(bool enable)
{
    if (state_.alphaTest != enable)
    {
        state_.alphaTest = enable;
        stateDirty_ = true;
    }
}

void GfxDevice::SetAlphaFunc(CompareFunc func)
{
    if (state_.alphaFunc != func)
    {
        state_.alphaFunc = func;
        stateDirty_ = true;
    }
}

void GfxDevice::SetFillMode(FillMode mode)
{
    if (state_.fillMode != mode)
    {
        state_.fillMode = mode;
        // The polygon mode is sent in the same block as the blend state, so it shares that flag.
        blendDirty_ = true;
    }
}

void GfxDevice::SetTextureFactor(uint32_t argb)
{
    if (state_.textureFactor != argb)
    {
        state_.textureFactor = argb;
        // The factor is not part of the key, so the next draw finds the same program again and
        // only sends the new value.
        stateDirty_ = true;
    }
}

void GfxDevice::SetTexture(int stage, GfxTexture* texture)
{
    if (stage < 0 || stage > 1)
        return;
    auto& current = state_.stages[size_t(stage)].texture;
    if (current == texture)
        return;
    // The fixed program depends on whether a stage has a texture, not on which one. Swapping one
    // texture for another therefore keeps the program and its uniforms.
    if ((current == nullptr) != (texture == nullptr))
        stateDirty_ = true;
    current = texture;
    samplerDirty_[size_t(stage)] = true;
    ++stats_.textureBinds;
}

GfxTexture* GfxDevice::GetTexture(int stage) const
{
    return stage >= 0 && stage <= 1 ? state_.stages[size_t(stage)].texture : nullptr;
}

void GfxDevice::SetStageOp(int stage, StageOp which, TextureOp op)
{
    if (stage < 0 || stage > 1)
        return;
    auto& target = which == StageOp::Color ? state_.stages[size_t(stage)].colorOp
                                           : state_.stages[size_t(stage)].alphaOp;
    if (target != op)
    {
        target = op;
        stateDirty_ = true;
    }
}

void GfxDevice::SetStageArg(int stage, StageArg which, TextureArg arg)
{
    if (stage < 0 || stage > 1)
        return;
    auto& s = state_.stages[size_t(stage)];
    TextureArg* target = &s.colorArg1;
    switch (which)
    {
    case StageArg::Color1:
        target = &s.colorArg1;
        break;
    case StageArg::Color2:
        target = &s.colorArg2;
        break;
    case StageArg::Alpha1:
        target = &s.alphaArg1;
        break;
    case StageArg::Alpha2:
        target = &s.alphaArg2;
        break;
    case StageArg::Color0:
        target = &s.colorArg0;
        break;
    case StageArg::Alpha0:
        target = &s.alphaArg0;
        break;
    }
    if (*target != arg)
    {
        *target = arg;
        stateDirty_ = true;
    }
}

void GfxDevice::SetStageTexCoordIndex(int stage, int index)
{
    if (stage < 0 || stage > 1)
        return;
    // Vertices carry at most two coordinate sets, so an index of 5 becomes 1 and a negative one
    // becomes 0.
    index = std::clamp(index, 0, 1);
    if (state_.stages[size_t(stage)].texCoordIndex != index)
    {
        state_.stages[size_t(stage)].texCoordIndex = index;
        stateDirty_ = true;
    }
}

void GfxDevice::SetSamplerFilter(int stage, SamplerState which, TextureFilter filter)
{
    if (stage < 0 || stage > 1)
        return;
    auto& s = state_.stages[size_t(stage)];
    // A filter that is neither for minification nor for magnification is taken as the mip filter.
    TextureFilter& target = which == SamplerState::MinFilter
                                ? s.minFilter
                                : (which == SamplerState::MagFilter ? s.magFilter : s.mipFilter);
    if (target != filter)
    {
        target = filter;
        samplerDirty_[size_t(stage)] = true;
    }
}

void GfxDevice::SetSamplerAddress(int stage, TextureAddress u, TextureAddress v)
{
    if (stage < 0 || stage > 1)
        return;
    auto& s = state_.stages[size_t(stage)];
    if (s.addressU != u || s.addressV != v)
    {
        s.addressU = u;
        s.addressV = v;
        samplerDirty_[size_t(stage)] = true;
    }
}

void GfxDevice::SetVertexFormat(VertexFormat format)
{
    // Needs no dirty flag, since every draw reads it when it sets up the vertex layout. It has to
    // be set before the draw, whose stride is checked against it.
    vertexFormat_ = format;
}

void GfxDevice::SetProgram(GfxProgram* program)
{
    // Null goes back to the fixed program.
    program_ = program;
}

// ---------------------------------------------------------------------------------------
// Drawing

GfxDevice::FixedKey GfxDevice::CurrentFixedKey() const
{
    // Starts as all zeros, so stages after a disabled one look alike whatever was set on them.
    // States that draw the same picture then share one compiled program.
    FixedKey key{};
    for (size_t s = 0; s < 2; ++s)
    {
        const Stage& stage = state_.stages[s];
        if (stage.colorOp == TextureOp::Disable)
            break; // the program stops at the first disabled stage; the rest does not count
        // Stage 0 fills entries 0 to 9 and stage 1 fills 10 to 19; the alpha test takes 20 and 21.
        uint8_t* k = key.data() + s * kStageKeyFields;
        k[0] = uint8_t(stage.colorOp);
        k[1] = uint8_t(stage.colorArg1);
        k[2] = uint8_t(stage.colorArg2);
        k[3] = uint8_t(stage.alphaOp);
        k[4] = uint8_t(stage.alphaArg1);
        k[5] = uint8_t(stage.alphaArg2);
        k[6] = uint8_t(stage.texCoordIndex);
        k[7] = stage.texture ? 1 : 0;
        k[8] = uint8_t(stage.colorArg0);
        k[9] = uint8_t(stage.alphaArg0);
    }
    // An opaque draw has already been shown to pass the test, so its program can leave the discard
    // out. ApplyState must update opaqueApplied_ before it asks for the key.
    const bool alphaTest = state_.alphaTest && !opaqueApplied_;
    key[2 * kStageKeyFields] = alphaTest ? 1 : 0;
    // With the test off, the function is stored as 0, so that a leftover setting does not lead to
    // a second program with the same output.
    key[2 * kStageKeyFields + 1] = alphaTest ? uint8_t(state_.alphaFunc) : 0;
    return key;
}

namespace
{
// What is known of an alpha value over a whole draw.
enum class KnownAlpha : uint8_t
{
    Unknown,
    Zero,
    One
};

// Repeats the shader's Passes on the processor. The two must agree, or draws could be dropped that
// the shader would have let through.
bool PassesAlphaTest(CompareFunc func, int value, int reference)
{
    switch (func)
    {
    case CompareFunc::Never:
        return false;
    case CompareFunc::Less:
        return value < reference;
    case CompareFunc::Equal:
        return value == reference;
    case CompareFunc::LessEqual:
        return value <= reference;
    case CompareFunc::Greater:
        return value > reference;
    case CompareFunc::NotEqual:
        return value != reference;
    case CompareFunc::GreaterEqual:
        return value >= reference;
    case CompareFunc::Always:
        return true;
    }
    return true;
}

KnownAlpha KnownAlphaOfByte(uint32_t alpha)
{
    return alpha == 0 ? KnownAlpha::Zero : alpha == 255 ? KnownAlpha::One : KnownAlpha::Unknown;
}
} // namespace

const uint8_t* GfxDevice::DrawnVertices::Field(int i, size_t offset, size_t width) const
{
    // Indexed draws add the base vertex to the index, others use i directly. With base 4, index 2,
    // stride 28 and offset 16, the field starts at byte 6 * 28 + 16 = 184.
    const int vertex = indices ? baseVertex + indices[i] : i;
    const size_t at = size_t(std::max(vertex, 0)) * size_t(stride) + offset;
    // Null means the field would run past the end of the vertex bytes. Callers that look for
    // shortcuts then give up and let the draw go its normal way.
    return at + width <= size ? bytes + at : nullptr;
}

GfxDevice::DrawAlpha GfxDevice::AlphaOfDraw(const DrawnVertices& drawn)
{
    // The analysis runs, and lastDrawOpaque_ is recorded, even with the shortcuts off. Only the
    // returned value changes then, to Unknown, which leaves the draw unaltered.
    const DrawAlpha alpha = AnalyseAlpha(drawn);
    lastDrawOpaque_ = alpha == DrawAlpha::Opaque;
    return alphaShortcuts_ ? alpha : DrawAlpha::Unknown;
}

// Follows alpha through the stages using three values: zero, one and unknown. A wrong Opaque or
// Invisible would change the picture while Unknown merely costs time, so each doubtful case ends
// as Unknown.
GfxDevice::DrawAlpha GfxDevice::AnalyseAlpha(const DrawnVertices& drawn) const
{
    // What a custom program does to alpha cannot be told from the stage states.
    if (program_ || drawn.count <= 0)
        return DrawAlpha::Unknown;
    const bool normalBlend = state_.blend && state_.srcBlend == BlendFactor::SrcAlpha &&
                             state_.dstBlend == BlendFactor::InvSrcAlpha;
    const bool additiveBlend = state_.blend && state_.srcBlend == BlendFactor::SrcAlpha &&
                               state_.dstBlend == BlendFactor::One;
    // Under other blend factors neither an alpha of 0 nor of 1 settles the result. A failing alpha
    // test still hides the draw, so the analysis goes on if the test is on.
    if (state_.blend && !normalBlend && !additiveBlend && !state_.alphaTest)
        return DrawAlpha::Unknown;

    // The vertex colours' alphas (the colour word is ARGB, after x, y, z and 1/w).
    constexpr size_t kColourOffset = 16;
    KnownAlpha diffuse = KnownAlpha::Unknown;
    for (int i = 0; i < drawn.count; ++i)
    {
        const uint8_t* field = drawn.Field(i, kColourOffset, 4);
        if (field == nullptr)
            return DrawAlpha::Unknown;
        uint32_t colour = 0;
        std::memcpy(&colour, field, 4);
        const KnownAlpha alpha = KnownAlphaOfByte(colour >> 24);
        // All vertices must share an alpha of 0 or all of 255, as only then is the interpolated
        // value the same over every pixel. Alphas of 255, 255 and 128 end the search at the third
        // vertex.
        if (alpha == KnownAlpha::Unknown || (i > 0 && alpha != diffuse))
            return DrawAlpha::Unknown;
        diffuse = alpha;
    }

    // The alpha the stages make of it, as the fixed program computes it.
    const auto argument = [&](TextureArg arg, KnownAlpha current, const Stage& stage)
    {
        switch (arg)
        {
        case TextureArg::Diffuse:
            return diffuse;
        case TextureArg::Current:
            return current;
        case TextureArg::Texture:
            // An unbound stage samples opaque white.
            return !stage.texture || stage.texture->opaque_ ? KnownAlpha::One : KnownAlpha::Unknown;
        case TextureArg::Constant:
            // A factor of 0x00FFFFFF is known to be zero, whatever its colour.
            return KnownAlphaOfByte(state_.textureFactor >> 24);
        }
        return KnownAlpha::Unknown;
    };
    KnownAlpha current = diffuse;
    for (const Stage& stage : state_.stages)
    {
        if (stage.colorOp == TextureOp::Disable)
            break;
        // Mirrors the shader: the stage may still change the colour, but alpha passes through.
        if (stage.alphaOp == TextureOp::Disable)
            continue;
        const KnownAlpha a1 = argument(stage.alphaArg1, current, stage);
        const KnownAlpha a2 = argument(stage.alphaArg2, current, stage);
        switch (stage.alphaOp)
        {
        case TextureOp::SelectArg1:
            current = a1;
            break;
        case TextureOp::SelectArg2:
            current = a2;
            break;
        case TextureOp::Modulate:
            // Zero times anything is zero, so one known zero is enough even when the other
            // argument is unknown. A result of one needs both.
            current = a1 == KnownAlpha::Zero || a2 == KnownAlpha::Zero ? KnownAlpha::Zero
                      : a1 == KnownAlpha::One && a2 == KnownAlpha::One ? KnownAlpha::One
                                                                       : KnownAlpha::Unknown;
            break;
        default:
            current = KnownAlpha::Unknown;
            break;
        }
    }

    // Both blends multiply the source by its alpha, here 0, and multiply the target by 1: either 1
    // - 0 or the fixed One.
    if (current == KnownAlpha::Zero && (normalBlend || additiveBlend))
        return DrawAlpha::Invisible; // the target keeps every colour and alpha it had
    if (current != KnownAlpha::One)
        return DrawAlpha::Unknown;
    // A known alpha of one is 255 on the test's scale. If that fails, all pixels of the draw are
    // discarded, whatever the blend state.
    if (state_.alphaTest && !PassesAlphaTest(state_.alphaFunc, 255, state_.alphaRef))
        return DrawAlpha::Invisible;
    // Blended at alpha 1, the source replaces the target exactly.
    return !state_.blend || normalBlend ? DrawAlpha::Opaque : DrawAlpha::Unknown;
}

// Looks up the program for a key, compiling it the first time the key is seen.
GfxDevice::FixedVariant* GfxDevice::FindFixedVariant(const FixedKey& key, std::string& error)
{
    const auto found = variants_.find(key);
    // A failed build leaves its entry behind without a program, so the same state goes straight to
    // the fallback later and is not compiled again at every draw.
    if (found != variants_.end())
        return found->second.program ? &found->second : nullptr;
    FixedVariant& variant = variants_[key];
    variant.program = GfxProgram::Build("", FixedVariantSource(key), life_, error);
    if (!variant.program)
        return nullptr; // the uniform-driven program draws this state instead
    variant.factor = variant.program->UniformLocation("uFactor");
    variant.alphaRef = variant.program->UniformLocation("uAlphaRef");
    return &variant;
}

// Brings GL in line with the shadow state just before a draw. The caller says whether this draw is
// known to be opaque, in which case blending and the alpha test are left out. False means there is
// no program to draw with.
bool GfxDevice::ApplyState(bool opaque)
{
    if (opaque != opaqueApplied_)
    {
        // Opaqueness changes both the program's key and the blend switch, so both blocks must run
        // again. Runs of draws with the same answer cost nothing extra.
        opaqueApplied_ = opaque;
        stateDirty_ = blendDirty_ = true;
    }
    if (!program_ && (stateDirty_ || fixedInUse_ == nullptr))
    {
        std::string error;
        FixedVariant* variant = FindFixedVariant(CurrentFixedKey(), error);
        fixedInUse_ = variant ? variant->program.get() : UniformDrivenProgram();
        fixedFactor_ = variant ? variant->factor : uniforms_.factor;
        fixedAlphaRef_ = variant ? variant->alphaRef : uniforms_.alphaRef;
    }
    GfxProgram* program = program_ ? program_ : fixedInUse_;
    if (!program)
        return false; // no program of this context can draw the state
    glUseProgram(program->GlProgram());
    // The size is sent on every draw, because the target can change without raising a dirty flag.
    const GfxTexture* surface = renderTarget_ ? renderTarget_ : backBuffer_.get();
    if (program->TargetSizeLocation() >= 0)
        glUniform2f(program->TargetSizeLocation(), float(surface->width_), float(surface->height_));

    // The stage states are constants in a specialised program, so the factor and the alpha
    // reference are all that is left to send.
    if (!program_ && stateDirty_ && program != fixed_.get())
    {
        const uint32_t f = state_.textureFactor;
        glUniform4f(fixedFactor_, float((f >> 16) & 0xFF) / 255.0f, float((f >> 8) & 0xFF) / 255.0f,
                    float(f & 0xFF) / 255.0f, float(f >> 24) / 255.0f);
        // Sent on the 0 to 255 scale, the same one the shader rounds alpha to.
        glUniform1f(fixedAlphaRef_, float(state_.alphaRef));
        stateDirty_ = false;
    }
    else if (!program_ && stateDirty_)
    {
        // The fallback program takes each state as a pair, one entry per stage, so the enum values
        // go out as plain integers in the form the shader compares.
        GLint colorOp[2], colorArg0[2], colorArg1[2], colorArg2[2], alphaOp[2], alphaArg0[2],
            alphaArg1[2], alphaArg2[2], texIndex[2], bound[2];
        for (size_t s = 0; s < 2; ++s)
        {
            const auto& stage = state_.stages[s];
            colorOp[s] = GLint(stage.colorOp);
            colorArg0[s] = GLint(stage.colorArg0);
            colorArg1[s] = GLint(stage.colorArg1);
            colorArg2[s] = GLint(stage.colorArg2);
            alphaOp[s] = GLint(stage.alphaOp);
            alphaArg0[s] = GLint(stage.alphaArg0);
            alphaArg1[s] = GLint(stage.alphaArg1);
            alphaArg2[s] = GLint(stage.alphaArg2);
            texIndex[s] = stage.texCoordIndex;
            bound[s] = stage.texture ? 1 : 0;
        }
        glUniform1iv(uniforms_.colorOp, 2, colorOp);
        glUniform1iv(uniforms_.colorArg0, 2, colorArg0);
        glUniform1iv(uniforms_.colorArg1, 2, colorArg1);
        glUniform1iv(uniforms_.colorArg2, 2, colorArg2);
        glUniform1iv(uniforms_.alphaOp, 2, alphaOp);
        glUniform1iv(uniforms_.alphaArg0, 2, alphaArg0);
        glUniform1iv(uniforms_.alphaArg1, 2, alphaArg1);
        glUniform1iv(uniforms_.alphaArg2, 2, alphaArg2);
        glUniform1iv(uniforms_.texIndex, 2, texIndex);
        glUniform1iv(uniforms_.bound, 2, bound);
        const uint32_t f = state_.textureFactor;
        glUniform4f(uniforms_.factor, float((f >> 16) & 0xFF) / 255.0f,
                    float((f >> 8) & 0xFF) / 255.0f, float(f & 0xFF) / 255.0f,
                    float(f >> 24) / 255.0f);
        glUniform1i(uniforms_.alphaTest, state_.alphaTest && !opaqueApplied_ ? 1 : 0);
        glUniform1i(uniforms_.alphaFunc, GLint(state_.alphaFunc));
        glUniform1f(uniforms_.alphaRef, float(state_.alphaRef));
        stateDirty_ = false;
    }
    else if (program_)
        stateDirty_ = true; // the fixed program's uniforms are sent again after an effect

    if (blendDirty_)
    {
        // With a source alpha of 1 the normal blend would write the source unchanged, so switching
        // it off gives the same pixels without reading the target.
        if (state_.blend && !opaqueApplied_)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        glBlendFunc(GlBlend(state_.srcBlend), GlBlend(state_.dstBlend));
        glPolygonMode(GL_FRONT_AND_BACK,
                      state_.fillMode == FillMode::Wireframe ? GL_LINE : GL_FILL);
        blendDirty_ = false;
    }

    // Before any binding below: making storage rebinds stage 0.
    for (const auto& stage : state_.stages)
        RealiseStorage(stage.texture);
    for (size_t s = 0; s < 2; ++s)
    {
        const auto& stage = state_.stages[s];
        // Skips the bind when the unit already holds the texture. This is only right while
        // glBound_ follows each change to the units made elsewhere.
        if (glBound_[s] != stage.texture)
        {
            glActiveTexture(GLenum(GL_TEXTURE0 + s));
            glBindTexture(GL_TEXTURE_2D, stage.texture ? stage.texture->texture_ : 0);
            glBound_[s] = stage.texture;
        }
        if (samplerDirty_[s])
        {
            const GLuint sampler = samplers_[s];
            glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                                GLint(GlMinFilter(stage.minFilter, stage.mipFilter)));
            glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                                stage.magFilter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST);
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GLint(GlAddress(stage.addressU)));
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GLint(GlAddress(stage.addressV)));
            samplerDirty_[s] = false;
        }
    }
    return true;
}

// Describes the vertices in the buffer now bound to GL_ARRAY_BUFFER, from baseOffset on. GL
// records that buffer with each attribute, so it has to be bound before this call.
void GfxDevice::BindVertexLayout(VertexFormat format, int stride, size_t baseOffset)
{
    const auto at = [baseOffset](size_t offset)
    { return reinterpret_cast<const void*>(baseOffset + offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, at(0));
    glEnableVertexAttribArray(1);
    // An ARGB word lies in little-endian memory as B, G, R, A. GL_BGRA puts the channels back in
    // order, and normalising maps 0 to 255 onto 0 to 1.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(16));
    if (format == VertexFormat::Colored)
    {
        // The array must be switched off explicitly, or one enabled by an earlier draw would read
        // past the 20 byte vertices. The shader gets the constant 0, 0 instead.
        glDisableVertexAttribArray(2);
        glVertexAttrib2f(2, 0.0f, 0.0f);
    }
    else
    {
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(20));
    }
    if (format == VertexFormat::Textured2)
    {
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(28));
    }
    else if (format == VertexFormat::Textured)
    {
        // One coordinate set: a stage asking for the second reads the first.
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(20));
    }
    else
    {
        glDisableVertexAttribArray(3);
        glVertexAttrib2f(3, 0.0f, 0.0f);
    }
}

// Adds up the area of each triangle within the target. Overlapping triangles count more than once,
// and pixels dropped by the alpha test are included, so this measures raster work rather than
// visible pixels.
void GfxDevice::CountFill(PrimitiveType type, const DrawnVertices& drawn)
{
    const float width = float(TargetWidth());
    const float height = float(TargetHeight());
    const int vertexCount = drawn.count;
    const auto position = [&](int i, float* out)
    {
        if (const uint8_t* field = drawn.Field(i, 0, 2 * sizeof(float)))
            std::memcpy(out, field, 2 * sizeof(float));
    };
    double area = 0.0;
    const auto triangle = [&](int a, int b, int c)
    {
        std::array<float, 6> corners{};
        position(a, &corners[0]);
        position(b, &corners[2]);
        position(c, &corners[4]);
        area += GfxCoveredArea(corners, width, height);
    };
    switch (type)
    {
    case PrimitiveType::TriangleList:
        for (int i = 0; i + 2 < vertexCount; i += 3)
            triangle(i, i + 1, i + 2);
        break;
    case PrimitiveType::TriangleStrip:
        // Each vertex from the third on closes a triangle, so the step is 1 where the list above
        // steps by 3.
        for (int i = 0; i + 2 < vertexCount; ++i)
            triangle(i, i + 1, i + 2);
        break;
    case PrimitiveType::TriangleFan:
        for (int i = 1; i + 1 < vertexCount; ++i)
            triangle(0, i, i + 1);
        break;
    default:
        // Points and lines: about a pixel for each point or pixel of length.
        area = double(vertexCount);
        break;
    }
    // Adding a half rounds to the nearest whole pixel; the area cannot be negative.
    const auto pixels = uint64_t(area + 0.5);
    stats_.pixelsCovered += pixels;
    if (state_.blend && !opaqueApplied_)
        stats_.pixelsBlended += pixels;
}

// Decides whether a draw is hidden by the occluders, partly hidden, or to be drawn as it stands.
// For Cut the remaining triangles are in cut_, which stays valid until the next call that gets
// that far.
GfxDevice::CutDraw GfxDevice::CutByOccluders(PrimitiveType type, const DrawnVertices& drawn)
{
    // Gives up where vertex positions may not say what is covered: with a target other than the
    // back buffer, with wireframe, or with a program that has its own vertex stage. The stride
    // must match the format exactly, as whole vertices are handed on to be cut.
    if (!layerShortcuts_ || occluders_.Empty() || renderTarget_ != nullptr ||
        state_.fillMode == FillMode::Wireframe || drawn.stride != VertexStride(vertexFormat_) ||
        (program_ != nullptr && !program_->StandardVertexStage()))
        return CutDraw::Whole;
    const bool triangles = type == PrimitiveType::TriangleList ||
                           type == PrimitiveType::TriangleStrip ||
                           type == PrimitiveType::TriangleFan;
    // The box of every vertex drawn first: most draws lie clear of every occluder.
    GfxOccluders::Box box;
    for (int i = 0; i < drawn.count; ++i)
    {
        const uint8_t* field = drawn.Field(i, 0, 2 * sizeof(float));
        if (field == nullptr)
            return CutDraw::Whole;
        float xy[2];
        std::memcpy(xy, field, sizeof(xy));
        // The first vertex sets all four sides, so the box does not depend on any starting value.
        if (i == 0)
            box = {xy[0], xy[1], xy[0], xy[1]};
        box.left = std::min(box.left, xy[0]);
        box.right = std::max(box.right, xy[0]);
        box.top = std::min(box.top, xy[1]);
        box.bottom = std::max(box.bottom, xy[1]);
    }
    if (!occluders_.Touches(box))
        return CutDraw::Whole;
    // Tested before any triangle is looked at: if the box around the draw is hidden, so is all of
    // it.
    if (occluders_.Hides(box))
        return CutDraw::Hidden;
    // Points and lines can be skipped whole, but there is no way here to cut them.
    if (!triangles)
        return CutDraw::Whole;
    const size_t stride = size_t(drawn.stride);
    const auto vertex = [&](int i) { return drawn.Field(i, 0, stride); };
    cut_.clear();
    bool anyCut = false;
    const auto triangle = [&](int a, int b, int c)
    {
        const uint8_t* va = vertex(a);
        const uint8_t* vb = vertex(b);
        const uint8_t* vc = vertex(c);
        // Cut stands to the left of the || so that it runs for every triangle. The other way
        // round, it would be skipped after the first cut and later triangles would be missing from
        // cut_.
        if (va != nullptr && vb != nullptr && vc != nullptr)
            anyCut = occluders_.Cut(va, vb, vc, drawn.stride, cut_) || anyCut;
    };
    switch (type)
    {
    case PrimitiveType::TriangleList:
        for (int i = 0; i + 2 < drawn.count; i += 3)
            triangle(i, i + 1, i + 2);
        break;
    case PrimitiveType::TriangleStrip:
        // Every other triangle of a strip is wound the other way; no culling, so order is free.
        for (int i = 0; i + 2 < drawn.count; ++i)
            triangle(i, i + 1, i + 2);
        break;
    default:
        for (int i = 1; i + 1 < drawn.count; ++i)
            triangle(0, i, i + 1);
        break;
    }
    // If nothing was cut, the original vertices are drawn and the contents of cut_ are ignored.
    if (!anyCut)
        return CutDraw::Whole;
    return cut_.empty() ? CutDraw::Hidden : CutDraw::Cut;
}

// Returns a result when the occluders have settled the draw, and nullopt when the caller still has
// to draw it unchanged.
std::optional<GfxResult> GfxDevice::DrawOccluded(PrimitiveType type, const DrawnVertices& drawn,
                                                 DrawAlpha alpha)
{
    switch (CutByOccluders(type, drawn))
    {
    case CutDraw::Hidden:
        ++stats_.drawsHidden;
        return GfxResult::Ok;
    case CutDraw::Cut:
        ++stats_.drawsCut;
        // The pieces form a plain triangle list whatever the original type was. The alpha result
        // still holds for them, since it was only known if all vertices had the same alpha.
        return DrawStreamed(PrimitiveType::TriangleList, cut_.data(),
                            int(cut_.size() / size_t(drawn.stride)), drawn.stride, alpha);
    case CutDraw::Whole:
        break;
    }
    return std::nullopt;
}

GfxResult GfxDevice::DrawStreamed(PrimitiveType type, const uint8_t* vertices, int vertexCount,
                                  int stride, DrawAlpha alpha)
{
    const size_t bytes = size_t(vertexCount) * size_t(stride);
    if (bytes > streamSize_)
    {
        // Only a cut draw grows past the stream: it is a triangle list, sent in parts.
        if (type != PrimitiveType::TriangleList)
            return GfxResult::InvalidCall;
        // Rounded down to whole triangles, so that none is split between parts. At a stride of 28
        // that is 4194304 / 84 = 49932 triangles, or 149796 vertices.
        const int part = int(streamSize_ / (size_t(stride) * 3)) * 3;
        for (int first = 0; first < vertexCount; first += part)
        {
            // Each part fits the stream, so the inner call does not split again.
            const GfxResult result =
                DrawStreamed(type, vertices + size_t(first) * size_t(stride),
                             std::min(part, vertexCount - first), stride, alpha);
            if (result != GfxResult::Ok)
                return result;
        }
        return GfxResult::Ok;
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    // When the rest of the stream is too small, the buffer gets new storage and writing starts
    // again at 0. Queued draws keep reading the old storage, so their vertices are not
    // overwritten.
    if (streamOffset_ + bytes > streamSize_)
    {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(streamSize_), nullptr, GL_STREAM_DRAW);
        streamOffset_ = 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(streamOffset_), GLsizeiptr(bytes), vertices);
    BindVertexLayout(vertexFormat_, stride, streamOffset_);
    // Moves on to the next multiple of 16 once the layout has used the old offset. Three vertices
    // of 28 bytes take 84, and the next draw starts 96 bytes further on.
    streamOffset_ += (bytes + 15) & ~size_t(15);
    if (!ApplyState(alpha == DrawAlpha::Opaque))
        return GfxResult::InvalidCall;
    glDrawArrays(GlPrimitive(type), 0, vertexCount);
    ++stats_.drawCalls;
    if (fillCounting_)
        CountFill(type, DrawnVertices{vertices, bytes, stride, vertexCount});
    return GfxResult::Ok;
}

GfxResult GfxDevice::DrawPrimitiveUP(PrimitiveType type, int primitiveCount, const void* vertices,
                                     int stride)
{
    // A stride larger than the format is allowed, and the extra bytes are skipped; a smaller one
    // would make attributes overlap the next vertex.
    if (primitiveCount <= 0 || !vertices || stride < VertexStride(vertexFormat_))
        return GfxResult::InvalidCall;
    if (lost_)
        return GfxResult::Ok;
    const int vertexCount = VertexCountFor(type, primitiveCount);
    const size_t bytes = size_t(vertexCount) * size_t(stride);
    // Refused here because DrawStreamed can split only triangle lists, and this draw may be of any
    // type.
    if (bytes > streamSize_)
        return GfxResult::InvalidCall;
    const DrawnVertices drawn{static_cast<const uint8_t*>(vertices), bytes, stride, vertexCount};
    const DrawAlpha alpha = AlphaOfDraw(drawn);
    // The cheap alpha check comes before the occluder test, so an invisible draw is dropped
    // without any cutting.
    if (alpha == DrawAlpha::Invisible)
    {
        ++stats_.drawsSkipped;
        return GfxResult::Ok;
    }
    if (const std::optional<GfxResult> done = DrawOccluded(type, drawn, alpha))
        return *done;
    return DrawStreamed(type, drawn.bytes, vertexCount, stride, alpha);
}

GfxResult GfxDevice::DrawIndexedPrimitive(GfxVertexBuffer& vertices, int stride,
                                          GfxIndexBuffer& indices, PrimitiveType type,
                                          int baseVertex, int startIndex, int primitiveCount)
{
    // While the buffer is locked its shadow may hold bytes that GL has not been given, so the draw
    // is refused.
    if (primitiveCount <= 0 || stride < VertexStride(vertexFormat_) || vertices.IsLocked())
        return GfxResult::InvalidCall;
    const int indexCount = VertexCountFor(type, primitiveCount);
    // Added as size_t so that a large start and count cannot overflow an int and slip past the
    // check.
    if (startIndex < 0 || size_t(startIndex) + size_t(indexCount) > indices.Count())
        return GfxResult::InvalidCall;
    if (lost_)
        return GfxResult::Ok;
    // What the draw reads is known when every index it uses was written through this buffer.
    const bool known = size_t(startIndex + indexCount) <= indices.shadow_.size();
    const DrawnVertices drawn{vertices.shadow_.data(),
                              vertices.shadow_.size(),
                              stride,
                              indexCount,
                              known ? indices.shadow_.data() + startIndex : nullptr,
                              baseVertex};
    // Cleared here because AlphaOfDraw, which normally sets it, is not called when the indices are
    // unknown; the value of an earlier draw would otherwise remain.
    lastDrawOpaque_ = false;
    const DrawAlpha alpha = known ? AlphaOfDraw(drawn) : DrawAlpha::Unknown;
    if (alpha == DrawAlpha::Invisible)
    {
        ++stats_.drawsSkipped;
        return GfxResult::Ok;
    }
    if (known)
    {
        if (const std::optional<GfxResult> done = DrawOccluded(type, drawn, alpha))
            return *done;
    }
    // The vertex array object comes first, since the index buffer binding below is stored in it.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices.GlBuffer());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.GlBuffer());
    // The layout starts at 0 because the draw call adds baseVertex to every index itself. The
    // index position is given in bytes, so a startIndex of 6 becomes 12.
    BindVertexLayout(vertexFormat_, stride, 0);
    if (!ApplyState(alpha == DrawAlpha::Opaque))
        return GfxResult::InvalidCall;
    glDrawElementsBaseVertex(GlPrimitive(type), indexCount, GL_UNSIGNED_SHORT,
                             reinterpret_cast<const void*>(size_t(startIndex) * 2), baseVertex);
    ++stats_.drawCalls;
    if (fillCounting_ && known)
        CountFill(type, drawn);
    return GfxResult::Ok;
}

// Shows the back buffer in the window, scaled to the window's size. Without a window there is
// nothing to show, and the call succeeds.
GfxResult GfxDevice::Present()
{
    if (lost_)
        return GfxResult::DeviceLost;
    if (HasPlatformWindow())
    {
        int width = 0, height = 0;
        GetWindowSize(width, height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer_->framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Our surfaces keep the top row first; the window's first row is its bottom.
        glBlitFramebuffer(0, 0, backWidth_, backHeight_, 0, height, width, 0, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        SwapWindow();
        // The window's framebuffer was bound for drawing, so the current target is bound again
        // before anything else is drawn.
        SetRenderTarget(renderTarget_);
    }
    return GfxResult::Ok;
}

GfxResult GfxDevice::TestCooperativeLevel() const
{
    return lost_ ? GfxResult::DeviceNotReset : GfxResult::Ok;
}

GfxResult GfxDevice::Reset()
{
    // Render targets, vertex buffers and index buffers must all be destroyed before a reset;
    // ordinary textures are not counted and may stay.
    if (life_->devicePoolObjects > 0)
        return GfxResult::InvalidCall;
    lost_ = false;
    ResetShadowState();
    // Occluders describe what was drawn before the reset, so they must not hide anything drawn
    // after it.
    occluders_.Clear();
    SetRenderTarget(nullptr);
    return GfxResult::Ok;
}
} // namespace platform
