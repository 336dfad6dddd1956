/*
 * Prepares an offscreen graphics device for tests and builds small image files in memory. The
 * device is kept between tests that want the same size, so the fixture's SetUp and TearDown put
 * the shared textures, render states and screen size back around each case. The image builders
 * return whole files as byte strings, a little-endian header followed by the pixel or block data.
 */
#include "GfxTestSupport.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/CLoadedTexture.h"
#include "engine/D3DEngine.h"
#include "engine/GDebugLog.h"
#include "engine/GVertexBuffer.h"
#include "engine/GameWindow.h"
#include "engine/MathFunctions.h"
#include "engine/ScreenSize.h"
#include "platform/GfxTexture.h"

// Mesa and SDL keep a few allocations until process exit; they are not ours.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer calls this hook by its exact C name, and ignores a leak when a module or
    // function in its stack matches one of these patterns.
    return "leak:libGLX_mesa\nleak:libEGL_mesa\nleak:libgallium\nleak:swrast_dri\n"
           "leak:libLLVM\nleak:libSDL2\nleak:libdrm\nleak:libglapi\nleak:libEGL\nleak:libGLX\n"
           "leak:libopenal\n";
}

namespace testsupport
{
namespace
{
// Writes the low byte first whatever the host's byte order: 0x1234 becomes 34 12. Put32 builds on
// this, so 0x11223344 becomes 44 33 22 11.
void Put16(std::string& out, uint32_t value)
{
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}
void Put32(std::string& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

std::string DdsHeader(int width, int height, int mipCount, uint32_t pfFlags, uint32_t fourCC,
                      int bitCount, const uint32_t masks[4])
{
    // The result is 128 bytes, four of magic and the 124 of the header proper. The fields go by
    // position, so leaving out one of the zero fields would shift all that follow.
    std::string out = "DDS ";
    Put32(out, 124);
    Put32(out, 0x1007 | (mipCount > 1 ? 0x20000 : 0));
    Put32(out, uint32_t(height));
    Put32(out, uint32_t(width));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, uint32_t(mipCount));
    for (int i = 0; i < 11; ++i)
        Put32(out, 0);
    Put32(out, 32);
    Put32(out, pfFlags);
    Put32(out, fourCC);
    Put32(out, uint32_t(bitCount));
    for (int i = 0; i < 4; ++i)
        Put32(out, masks[i]);
    Put32(out, 0x1000);
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    return out;
}
} // namespace

void EnsureHeadlessEngine(int width, int height)
{
    // The size of the last device that came up. It is stored only after Init succeeds, so a failed
    // attempt is repeated by the next caller instead of being taken as ready.
    static int readyWidth = 0;
    static int readyHeight = 0;
    // Cases release their textures and make them again: make each one of the install's once
    // a run.
    GetD3DEngine().KeepFileTextures("data");
    if (readyWidth == width && readyHeight == height)
        return;
    // These must be set before the window is made, because SDL reads its driver choice when its
    // video part starts. They let the tests run with no display or sound card.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    CreateGameWindow(true);
    if (!GetD3DEngine().Init(width, height, true))
        throw std::runtime_error("no headless device");
    readyWidth = width;
    readyHeight = height;
}

void GfxFixture::SetUp()
{
    UserRootFixture::SetUp();
    EnsureHeadlessEngine();
    // A test without this fixture (one that reads a font's widths, say) may have looked
    // textures up before their folder was known and left empty handles behind.
    DeleteAllLoadedTextures();
    InitTrigTables();
    ScreenSize() = {kGfxWidth, kGfxHeight};
    auto& device = Device();
    device.SetRenderTarget(nullptr);
    device.Clear(0xFF000000);
    device.ResetStats();
}

void GfxFixture::TearDown()
{
    auto& engine = GetD3DEngine();
    GlobalVertexBuffer().Release();
    engine.ReleaseTextures();
    engine.ResetTextureFolders();
    DeleteAllLoadedTextures();
    if (engine.Device())
    {
        // A test may leave the device lost; it is reset first, so that the default states below
        // are set on a working device.
        if (engine.Device()->TestCooperativeLevel() != platform::GfxResult::Ok)
            engine.Device()->Reset();
        engine.Device()->SetRenderTarget(nullptr);
        engine.Device()->SetProgram(nullptr);
        engine.SetDefaultRenderStates();
        engine.SetNormalBlending();
    }
    ScreenSize() = {kGfxWidth, kGfxHeight};
    GetDebugLog().CloseDrawLog();
    UserRootFixture::TearDown();
}

platform::GfxDevice& GfxFixture::Device()
{
    return *GetD3DEngine().Device();
}

uint32_t GfxFixture::Pixel(int x, int y, platform::GfxTexture* surface)
{
    std::vector<uint8_t> rgba;
    // The rectangle's right and bottom edges are exclusive, so this reads one pixel. A failed read
    // gives a fixed odd value instead of a plain black.
    if (Device().ReadPixels(surface, {x, y, x + 1, y + 1}, rgba) != platform::GfxResult::Ok)
        return 0xDEADBEEF;
    // The bytes come as red, green, blue, alpha and are packed with alpha on top: FF 80 00 FF
    // becomes 0xFFFF8000.
    return uint32_t(rgba[3]) << 24 | uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
}

std::string GfxFixture::DrawLog() const
{
    return ReadFile(UserRoot() + "/debug/drawdebug.txt");
}
std::string GfxFixture::ErrorText() const
{
    return ReadFile(ErrorLog());
}

int WorstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int worst = 0;
    // Widened to int before subtracting, so bytes 10 and 250 differ by 240. Bytes beyond the
    // shorter picture are not looked at, and an empty one gives 0; compare the sizes separately
    // where they matter.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
}

std::string CaseName(std::string name)
{
    // Names that differ only in punctuation become equal, "a-b" and "a+b" both "a_b", while
    // GoogleTest wants the names within one suite to be unique. The cast is needed because isalnum
    // is undefined for negative values.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

std::string MakeBmp(int width, int height, const std::vector<uint32_t>& argb)
{
    // 32-bit bottom-up BMP with a version 4 header (colour masks with alpha).
    std::string pixels;
    // The last row goes first: a 2x2 picture is written as pixels 2, 3, 0, 1. argb must hold width
    // * height pixels. Four bytes a pixel need no row padding.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
            Put32(pixels, argb[size_t(y * width + x)]);
    std::string out = "BM";
    // The file header of 14 bytes and the version 4 header of 108 put the pixels at offset 122; a
    // 2x2 picture makes a file of 138 bytes.
    const uint32_t headerSize = 14 + 108;
    Put32(out, uint32_t(headerSize + pixels.size()));
    Put32(out, 0);
    Put32(out, headerSize);
    Put32(out, 108);
    Put32(out, uint32_t(width));
    Put32(out, uint32_t(height));
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 3); // bit fields
    Put32(out, uint32_t(pixels.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0x00FF0000);
    Put32(out, 0x0000FF00);
    Put32(out, 0x000000FF);
    Put32(out, 0xFF000000);
    Put32(out, 0x73524742); // sRGB
    for (int i = 0; i < 12; ++i)
        Put32(out, 0);
    return out + pixels;
}

std::string MakeDdsCompressed(const char* fourCC, int width, int height, const std::string& blocks,
                              int mipCount)
{
    const uint32_t masks[4] = {0, 0, 0, 0};
    // The first letter goes into the lowest byte, so Put32 writes the four letters in reading
    // order. fourCC must have at least four characters.
    const uint32_t code = uint32_t(uint8_t(fourCC[0])) | uint32_t(uint8_t(fourCC[1])) << 8 |
                          uint32_t(uint8_t(fourCC[2])) << 16 | uint32_t(uint8_t(fourCC[3])) << 24;
    // The blocks are appended unchecked, so the caller must supply the bytes of every level that
    // mipCount announces.
    return DdsHeader(width, height, mipCount, 0x4, code, 0, masks) + blocks;
}

std::string MakeDdsUncompressed(int bitCount, int width, int height,
                                const std::vector<uint32_t>& argb)
{
    const uint32_t masks32[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    const uint32_t masks24[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
    // Any bitCount but 32 gets the 24-bit masks and three bytes a pixel, so pass only 24 or 32.
    std::string out = DdsHeader(width, height, 1, bitCount == 32 ? 0x41 : 0x40, 0, bitCount,
                                bitCount == 32 ? masks32 : masks24);
    for (uint32_t pixel : argb)
    {
        // Blue goes first: 0xFF102030 is written 30 20 10 FF, and without the last byte at 24
        // bits, where alpha is dropped.
        out += char(pixel & 0xFF);
        out += char((pixel >> 8) & 0xFF);
        out += char((pixel >> 16) & 0xFF);
        if (bitCount == 32)
            out += char(pixel >> 24);
    }
    return out;
}
} // namespace testsupport
