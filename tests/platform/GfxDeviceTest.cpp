/*
 * Draws small shapes through a graphics device and checks the pixels read back, so blending,
 * texture stages, image decoding, effects and the draw-saving shortcuts are judged by their
 * visible result. Most tests follow one path: set states on the device, draw with Quad, then
 * compare Pixel or ReadPixels output with a worked-out colour. States stay on the device until
 * something sets them again, so a helper or test that changes one affects the draws after it. The
 * parameterised fixtures draw the same scene twice, with and without a shortcut, and compare both
 * the pictures and the device's counters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "GfxTestSupport.h"
#include "engine/GVertex.h"
#include "platform/GfxEffect.h"
#include "platform/GfxIndexBuffer.h"
#include "platform/GfxTexture.h"
#include "platform/GfxVertexBuffer.h"
#include "platform/ImageFile.h"

using namespace platform;
using testsupport::GfxFixture;

namespace
{
// Draws with whatever texture, stage, blend and test states are set at the moment; the vertex
// format is the one state it sets itself, and it leaves that at Textured. A failed ASSERT in here
// returns from this helper alone, so the calling test runs on to its own checks.
void Quad(GfxDevice& device, float left, float top, float right, float bottom, uint32_t color,
          float u0 = 0.0f, float v0 = 0.0f, float u1 = 1.0f, float v1 = 1.0f)
{
    // The corners go top left, top right, bottom left, bottom right: a strip makes its two
    // triangles from corners 0-1-2 and 1-2-3, which meet along the diagonal from top right to
    // bottom left. In another order the triangles would overlap and leave part of the rectangle
    // empty.
    const GVertex quad[4] = {{left, top, 0, 1, color, u0, v0},
                             {right, top, 0, 1, color, u1, v0},
                             {left, bottom, 0, 1, color, u0, v1},
                             {right, bottom, 0, 1, color, u1, v1}};
    device.SetVertexFormat(VertexFormat::Textured);
    ASSERT_EQ(device.DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, sizeof(GVertex)),
              GfxResult::Ok);
}

int Channel(uint32_t argb, int shift)
{
    return int((argb >> shift) & 0xFF);
}

// Compares red, green and blue and leaves alpha out, so a test that cares about alpha has to
// compare the whole value with EXPECT_EQ. The tolerance is per channel, in levels of 255: 0x80
// against 0x7E passes, 0x80 against 0x7D fails.
void ExpectNear(uint32_t actual, uint32_t expected, int tolerance = 2)
{
    for (int shift : {16, 8, 0})
        EXPECT_NEAR(Channel(actual, shift), Channel(expected, shift), tolerance)
            << std::hex << "actual " << actual << " expected " << expected;
}

// Turns ARGB numbers into the byte order red, green, blue, alpha: 0xFF102030 becomes 10 20 30 FF.
// The pixels run row by row from the top, and the caller must pass width times height of them, as
// the count is not checked here. The image gets a single level and keeps the default format of
// DecodedImage.
DecodedImage RgbaImage(int width, int height, const std::vector<uint32_t>& argb)
{
    DecodedImage image;
    image.width = width;
    image.height = height;
    std::vector<uint8_t> bytes;
    for (uint32_t pixel : argb)
    {
        bytes.push_back(uint8_t(pixel >> 16));
        bytes.push_back(uint8_t(pixel >> 8));
        bytes.push_back(uint8_t(pixel));
        bytes.push_back(uint8_t(pixel >> 24));
    }
    image.levels.push_back(bytes);
    return image;
}

// Takes texels unfiltered, so a test can expect the exact colour of one texel where linear
// filtering could mix in its neighbours. It covers stage 0 and stays in force for the draws that
// follow.
void PointSampling(GfxDevice& device)
{
    device.SetSamplerFilter(0, SamplerState::MinFilter, TextureFilter::Point);
    device.SetSamplerFilter(0, SamplerState::MagFilter, TextureFilter::Point);
    device.SetSamplerFilter(0, SamplerState::MipFilter, TextureFilter::None);
}
} // namespace

// The tests compare untouched pixels with 0xFF000000 without clearing first, so they depend on the
// fixture handing over a back buffer that starts opaque black.
class GfxDeviceTest : public GfxFixture
{
};

// The right and bottom edges are exclusive. A quad from 0 to 10 fills columns and rows 0 to 9 and
// leaves 10 black; an offset of half a pixel in the device would shift a border row or column and
// fail here.
TEST_F(GfxDeviceTest, QuadFromZeroToTenCoversPixelsZeroToNine)
{
    Quad(Device(), 0, 0, 10, 10, 0xFFFFFFFF);
    Quad(Device(), 20, 30, 25, 33, 0xFFFFFFFF);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(Pixel(i, 0), 0xFFFFFFFFu) << i;
        EXPECT_EQ(Pixel(0, i), 0xFFFFFFFFu) << i;
        EXPECT_EQ(Pixel(i, 9), 0xFFFFFFFFu) << i;
        EXPECT_EQ(Pixel(10, i), 0xFF000000u) << i;
        EXPECT_EQ(Pixel(i, 10), 0xFF000000u) << i;
    }
    // The second quad runs from (20, 30) to (25, 33), so its first pixel is (20, 30) and its last
    // (24, 32). The four checks after these two probe the pixel just outside each side.
    EXPECT_EQ(Pixel(20, 30), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(24, 32), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(19, 30), 0xFF000000u);
    EXPECT_EQ(Pixel(25, 30), 0xFF000000u);
    EXPECT_EQ(Pixel(20, 29), 0xFF000000u);
    EXPECT_EQ(Pixel(20, 33), 0xFF000000u);
    EXPECT_EQ(Device().Stats().drawCalls, 2u);
}

// The three channels differ in each colour, so swapping red and blue would show. With nothing
// bound the stage still multiplies by a texture, which has to count as white for the vertex colour
// to come through unchanged.
TEST_F(GfxDeviceTest, ColoursArriveInArgbOrderAndUnboundTextureIsWhite)
{
    ASSERT_EQ(Device().GetTexture(0), nullptr);
    Quad(Device(), 0, 0, 4, 4, 0xFF102030);
    Quad(Device(), 4, 0, 8, 4, 0xFFC08040);
    EXPECT_EQ(Pixel(1, 1), 0xFF102030u);
    EXPECT_EQ(Pixel(5, 1), 0xFFC08040u);
}

// Alpha 0x80 is about one half. Normal blending gives red 255/2 + 64/2 = 160 (0xA0) and green 0 +
// 64/2 = 32 (0x20). Additive blending keeps the whole background: red 128 + 64 = 192 (0xC0), green
// 0 + 64 (0x40).
TEST_F(GfxDeviceTest, NormalAndAdditiveBlending)
{
    Device().Clear(0xFF404040);
    Device().SetBlendFactors(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
    Quad(Device(), 0, 0, 4, 4, 0x80FF0000);
    Device().SetBlendFactors(BlendFactor::SrcAlpha, BlendFactor::One);
    Quad(Device(), 8, 0, 12, 4, 0x80FF0000);
    ExpectNear(Pixel(1, 1), 0xFFA02020);
    ExpectNear(Pixel(9, 1), 0xFFC04040);
}

TEST_F(GfxDeviceTest, AlphaTestDropsFullyTransparentPixels)
{
    // With blending off, a pixel of alpha 0 would be written in full red, so black at the first
    // quad can come only from the alpha test. The test relies on the alpha test being on from the
    // start with "greater than 0"; alpha 1 is the smallest value that passes.
    Device().SetAlphaBlendEnable(false);
    Quad(Device(), 0, 0, 4, 4, 0x00FF0000);
    Quad(Device(), 4, 0, 8, 4, 0x01FF0000);
    EXPECT_EQ(Pixel(1, 1), 0xFF000000u);
    EXPECT_EQ(Pixel(5, 1), 0xFFFF0000u);
}

TEST_F(GfxDeviceTest, TexturesAreEnlargedToPowersOfTwoWithTheImageTopLeft)
{
    const uint32_t r = 0xFFFF0000, g = 0xFF00FF00, b = 0xFF0000FF, w = 0xFFFFFFFF;
    // The image is 3 by 2, with rows r g b and w r g. The width goes up to 4 while the height of 2
    // is a power of two already. ImageWidth keeps the 3, and the image fills the left three
    // quarters, hence the 3/4 as right-hand texture coordinate below.
    auto texture = Device().CreateTextureFromImage(RgbaImage(3, 2, {r, g, b, w, r, g}), false);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->ImageWidth(), 3);
    PointSampling(Device());
    Device().SetTexture(0, texture.get());
    // One screen pixel per texel: the callers divide by the loaded size.
    Quad(Device(), 10, 10, 13, 12, 0xFFFFFFFF, 0.0f, 0.0f, 3.0f / 4.0f, 1.0f);
    EXPECT_EQ(Pixel(10, 10), r);
    EXPECT_EQ(Pixel(11, 10), g);
    EXPECT_EQ(Pixel(12, 10), b);
    EXPECT_EQ(Pixel(10, 11), w);
    EXPECT_EQ(Pixel(12, 11), g);
}

// Modulate multiplies channel by channel: red 0x80 x 0xFF gives 0x80, green 0xFF x 0x80 gives
// 0x80, blue 0x40 x 0 gives 0. SelectArg2 then takes the diffuse colour alone, so that result is
// compared exactly.
TEST_F(GfxDeviceTest, TextureStageModulatesTextureWithDiffuse)
{
    auto texture = Device().CreateTextureFromImage(RgbaImage(1, 1, {0xFF80FF40}), false);
    ASSERT_TRUE(texture);
    Device().SetTexture(0, texture.get());
    Quad(Device(), 0, 0, 4, 4, 0xFFFF8000);
    ExpectNear(Pixel(1, 1), 0xFF808000);
    Device().SetStageOp(0, StageOp::Color, TextureOp::SelectArg2);
    Quad(Device(), 4, 0, 8, 4, 0xFF123456);
    EXPECT_EQ(Pixel(5, 1), 0xFF123456u);
    Device().SetStageOp(0, StageOp::Color, TextureOp::Modulate);
}

TEST_F(GfxDeviceTest, StageStatesGiveTheirOwnResultsWhenSwitchedBackAndForth)
{
    // Each state set is a program of its own; coming back to one must bring its constant
    // colour and alpha reference along, whatever was drawn in between.
    auto texture = Device().CreateTextureFromImage(RgbaImage(1, 1, {0x80FF8040}), false);
    ASSERT_TRUE(texture);
    struct Case
    {
        TextureOp colorOp;
        TextureArg arg1;
        TextureArg arg2;
        uint32_t factor;
        uint32_t diffuse;
        uint32_t expected; // over black, normal blending, alpha = texture x diffuse
    };
    // The texel's alpha 0x80 halves each result over black. Modulate with white leaves FF8040,
    // halved to 804020. Add gives FF8040 + 000080 = FF80C0, halved to 804060. The two Constant
    // cases share their operations and arguments and differ in the factor alone, so a stale
    // constant colour would show up between them.
    const Case cases[] = {
        {TextureOp::Modulate, TextureArg::Texture, TextureArg::Diffuse, 0xFFFFFFFF, 0xFFFFFFFF,
         0xFF804020},
        {TextureOp::SelectArg1, TextureArg::Constant, TextureArg::Diffuse, 0xFF00FF00, 0xFFFFFFFF,
         0xFF008000},
        {TextureOp::Add, TextureArg::Texture, TextureArg::Diffuse, 0xFFFFFFFF, 0xFF000080,
         0xFF804060},
        {TextureOp::SelectArg1, TextureArg::Constant, TextureArg::Diffuse, 0xFF0000FF, 0xFFFFFFFF,
         0xFF000080},
        {TextureOp::SelectArg2, TextureArg::Texture, TextureArg::Diffuse, 0xFFFFFFFF, 0xFF204060,
         0xFF102030},
    };
    Device().SetTexture(0, texture.get());
    int x = 0;
    // The second round comes back to each state set after the others have been drawn, which is
    // where a value remembered from an earlier draw would do harm. Every draw gets four fresh
    // columns, so ten draws end at x = 40 and none blends over another.
    for (int round = 0; round < 2; ++round)
    {
        for (const Case& c : cases)
        {
            Device().SetStageOp(0, StageOp::Color, c.colorOp);
            Device().SetStageArg(0, StageArg::Color1, c.arg1);
            Device().SetStageArg(0, StageArg::Color2, c.arg2);
            Device().SetTextureFactor(c.factor);
            Quad(Device(), float(x), 0, float(x + 4), 4, c.diffuse);
            ExpectNear(Pixel(x + 1, 1), c.expected);
            x += 4;
        }
    }
    // The alpha test follows too: an opaque texel passes "greater than 0", never "less than 0".
    Device().SetStageOp(0, StageOp::Color, TextureOp::Modulate);
    Device().SetStageArg(0, StageArg::Color1, TextureArg::Texture);
    Device().SetStageArg(0, StageArg::Color2, TextureArg::Diffuse);
    Device().SetTextureFactor(0xFFFFFFFF);
    Device().SetAlphaTestEnable(true);
    // Each quad lands on columns still black, so any other colour proves that the draw got past
    // the test.
    for (const auto& [func, drawn] :
         {std::pair{CompareFunc::Greater, true}, std::pair{CompareFunc::Less, false}})
    {
        Device().SetAlphaFunc(func);
        Quad(Device(), float(x), 0, float(x + 4), 4, 0xFFFFFFFF);
        EXPECT_EQ(Pixel(x + 1, 1) != 0xFF000000u, drawn) << "against the reference 0";
        x += 4;
    }
    Device().SetAlphaFunc(CompareFunc::Greater);
    Device().SetTexture(0, nullptr);
}

// The red band is in rows 0 to 3 and the probes are in rows 1 and 12 of 16. If the target were
// stored upside down, the band would sit in rows 12 to 15 and both probes would come out swapped.
TEST_F(GfxDeviceTest, RenderTargetsKeepTheTopRowFirst)
{
    auto target = Device().CreateTexture(16, 16, PixelFormat::A8R8G8B8, true);
    ASSERT_TRUE(target);
    ASSERT_EQ(Device().SetRenderTarget(target.get()), GfxResult::Ok);
    Device().Clear(0xFF0000FF);
    Quad(Device(), 0, 0, 8, 4, 0xFFFF0000); // a red band across the top left
    EXPECT_EQ(Pixel(1, 1, target.get()), 0xFFFF0000u);
    EXPECT_EQ(Pixel(1, 12, target.get()), 0xFF0000FFu);
    Device().SetRenderTarget(nullptr);

    // Drawn as a texture, v = 0 is still the top.
    PointSampling(Device());
    Device().SetTexture(0, target.get());
    // The quad is as large as the target, so one texel falls on one pixel: (101, 101) shows texel
    // (1, 1) inside the band, (101, 114) texel (1, 14) below it, and (114, 101) texel (14, 1) to
    // its right.
    Quad(Device(), 100, 100, 116, 116, 0xFFFFFFFF);
    EXPECT_EQ(Pixel(101, 101), 0xFFFF0000u);
    EXPECT_EQ(Pixel(101, 114), 0xFF0000FFu);
    EXPECT_EQ(Pixel(114, 101), 0xFF0000FFu);
}

// A target gets its memory at its first use, whichever use that is, and starts transparent
// black as one made with its memory did; drawing elsewhere meanwhile is not disturbed.
TEST_F(GfxDeviceTest, AnUnusedRenderTargetReadsAsClearedAtItsFirstUse)
{
    Quad(Device(), 0, 0, 4, 4, 0xFF00FF00);
    // There is one target for each kind of first use: reading back, being the source of a copy,
    // and being sampled. They can't share one, since the first use would already have given it its
    // memory.
    auto read = Device().CreateTexture(8, 8, PixelFormat::A8R8G8B8, true);
    auto copied = Device().CreateTexture(8, 8, PixelFormat::A8R8G8B8, true);
    auto sampled = Device().CreateTexture(8, 8, PixelFormat::A8R8G8B8, true);
    auto green = Device().CreateTexture(8, 8, PixelFormat::A8R8G8B8, true);
    ASSERT_TRUE(read && copied && sampled && green);
    EXPECT_TRUE(read->IsRenderTarget());
    EXPECT_EQ(Pixel(2, 2, read.get()), 0x00000000u);

    // Filled with opaque green first, so the zero read after the copy must have come from the
    // source and can't be the destination's own starting content.
    ASSERT_EQ(Device().SetRenderTarget(green.get()), GfxResult::Ok);
    Device().Clear(0xFF00FF00);
    Device().SetRenderTarget(nullptr);
    ASSERT_EQ(Device().StretchRect(copied.get(), {0, 0, 8, 8}, *green, {0, 0, 8, 8}, false),
              GfxResult::Ok);
    EXPECT_EQ(Pixel(3, 3, green.get()), 0x00000000u);

    PointSampling(Device());
    Device().SetAlphaBlendEnable(false);
    Device().SetTexture(0, sampled.get());
    Quad(Device(), 40, 40, 48, 48, 0xFFFFFFFF);
    Device().SetTexture(0, nullptr);
    EXPECT_EQ(Pixel(44, 44) & 0x00FFFFFFu, 0u);
    // The quad drawn before the targets were made is still there, so giving them their memory did
    // not clear or draw over the back buffer.
    EXPECT_EQ(Pixel(1, 1), 0xFF00FF00u);
}

// A null source stands for the back buffer. Pixel (1, 1) lies in the 4 by 4 green quad, while (6,
// 6) is outside it but inside the copied 8 by 8 area, so it must bring the black background along.
TEST_F(GfxDeviceTest, StretchRectCopiesTheBackBuffer)
{
    Quad(Device(), 0, 0, 4, 4, 0xFF00FF00);
    auto target = Device().CreateTexture(8, 8, PixelFormat::X8R8G8B8, true);
    ASSERT_TRUE(target);
    ASSERT_EQ(Device().StretchRect(nullptr, {0, 0, 8, 8}, *target, {0, 0, 8, 8}, false),
              GfxResult::Ok);
    EXPECT_EQ(Pixel(1, 1, target.get()), 0xFF00FF00u);
    EXPECT_EQ(Pixel(6, 6, target.get()), 0xFF000000u);
}

// One file in memory with the format the decoder should report. The picture is a single colour
// throughout, so one pixel of the drawn quad is enough to check it.
struct DdsCase
{
    const char* name;
    std::string file;
    PixelFormat format;
    uint32_t expected;
};

TEST_F(GfxDeviceTest, DdsFilesOfEveryFormatDecodeAndDraw)
{
    using testsupport::MakeDdsCompressed;
    using testsupport::MakeDdsUncompressed;
    // Colour blocks: colour0 (565), colour1, then 2-bit indices, all 0 = colour0.
    const std::string red565("\x00\xF8\x00\x00\x00\x00\x00\x00", 8);
    // The length is passed because the bytes contain zeros: built from the literal alone, a string
    // would end at its first zero, which would leave red565 empty.
    const std::string green565("\xE0\x07\x00\x00\x00\x00\x00\x00", 8);
    const std::string blue565("\x1F\x00\x00\x00\x00\x00\x00\x00", 8);
    const std::string opaqueDxt3Alpha(8, '\xFF');
    const std::string opaqueDxt5Alpha("\xFF\x00\x00\x00\x00\x00\x00\x00", 8);
    // In DXT3 and DXT5 the alpha block comes before the colour block, hence the order of the sums.
    // The 24-bit file has no alpha to store, so 0x00405060 is expected back as opaque 0xFF405060.
    const std::vector<DdsCase> cases = {
        {"DXT1", MakeDdsCompressed("DXT1", 4, 4, red565), PixelFormat::DXT1, 0xFFFF0000},
        {"DXT3", MakeDdsCompressed("DXT3", 4, 4, opaqueDxt3Alpha + green565), PixelFormat::DXT3,
         0xFF00FF00},
        {"DXT5", MakeDdsCompressed("DXT5", 4, 4, opaqueDxt5Alpha + blue565), PixelFormat::DXT5,
         0xFF0000FF},
        {"32-bit", MakeDdsUncompressed(32, 2, 2, std::vector<uint32_t>(4, 0xFF203040)),
         PixelFormat::A8R8G8B8, 0xFF203040},
        {"24-bit", MakeDdsUncompressed(24, 2, 2, std::vector<uint32_t>(4, 0x00405060)),
         PixelFormat::X8R8G8B8, 0xFF405060},
    };
    int x = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto image =
            DecodeImageBytes(std::vector<uint8_t>(c.file.begin(), c.file.end()), error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->format, c.format);
        auto texture = Device().CreateTextureFromImage(*image, false);
        ASSERT_TRUE(texture);
        Device().SetTexture(0, texture.get());
        Quad(Device(), float(x), 0, float(x + 4), 4, 0xFFFFFFFF);
        ExpectNear(Pixel(x + 1, 1), c.expected, 8);
        // Unbound while the texture still exists, as it is released at the end of this pass of the
        // loop.
        Device().SetTexture(0, nullptr);
        x += 8;
    }
}

TEST_F(GfxDeviceTest, DdsMipLevelsAreKeptAndOddSizesPadded)
{
    std::string blocks;
    for (int i = 0; i < 4 + 1 + 1; ++i) // 8x8: four blocks, 4x4: one, 2x2: one, then 1x1 missing
        blocks += std::string("\x00\xF8\x00\x00\x00\x00\x00\x00", 8);
    // The header announces four levels, but the data holds six blocks, enough for 8x8, 4x4 and
    // 2x2. The missing smallest level must cost that level alone and not the whole image.
    const std::string file = testsupport::MakeDdsCompressed("DXT1", 8, 8, blocks, 4);
    std::string error;
    auto image = DecodeDds(std::vector<uint8_t>(file.begin(), file.end()), error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->levels.size(), 3u) << "a truncated last level is dropped";
    auto texture = Device().CreateTextureFromImage(*image, false);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Levels(), 3);

    // Compressed data comes in blocks of 4 by 4, so 6 by 5 needs two blocks each way: four blocks
    // of 8 bytes. The texture then grows to 8 by 8, while ImageWidth still tells the 6 columns of
    // the picture.
    const std::string odd = testsupport::MakeDdsCompressed("DXT1", 6, 5, std::string(4 * 8, '\0'));
    image = DecodeDds(std::vector<uint8_t>(odd.begin(), odd.end()), error);
    ASSERT_TRUE(image) << error;
    texture = Device().CreateTextureFromImage(*image, false);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 8);
    EXPECT_EQ(texture->Height(), 8);
    EXPECT_EQ(texture->ImageWidth(), 6);
}

TEST_F(GfxDeviceTest, BrokenAndOversizedImagesAreRefused)
{
    // Returns whether the bytes decoded, and on the way checks that a refusal comes with a
    // message: an empty error together with no image fails the test, whichever result the caller
    // expects.
    const auto decode = [](const std::string& bytes)
    {
        std::string error;
        auto image = DecodeImageBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), error);
        EXPECT_FALSE(error.empty() && !image);
        return image.has_value();
    };
    const std::string dxt = testsupport::MakeDdsCompressed("DXT1", 4, 4, std::string(8, '\0'));
    EXPECT_TRUE(decode(dxt));
    EXPECT_FALSE(decode(dxt.substr(0, dxt.size() - 1))) << "truncated top level";
    EXPECT_FALSE(decode(dxt.substr(0, 60))) << "truncated header";
    // 9000 by 4 is 2250 blocks of 8 bytes, which is the 18000 bytes given. The data is complete,
    // so the refusal has to come from the size. The 8193-pixel bitmap below is complete in the
    // same way.
    EXPECT_FALSE(
        decode(testsupport::MakeDdsCompressed("DXT1", 9000, 4, std::string(9000 * 2, '\0'))));
    EXPECT_FALSE(decode(testsupport::MakeDdsCompressed("ATI2", 4, 4, std::string(16, '\0'))));
    EXPECT_FALSE(decode("not an image at all"));
    EXPECT_FALSE(decode(""));
    EXPECT_TRUE(decode(testsupport::MakeBmp(2, 1, {0xFFFFFFFF, 0xFF000000})));
    EXPECT_FALSE(decode(testsupport::MakeBmp(8193, 1, std::vector<uint32_t>(8193, 0xFFFFFFFF))));
}

TEST_F(GfxDeviceTest, EffectFilesBuildTechniquesWithNamedFloats)
{
    std::string error;
    // The text before the first @ line is taken as a description and skipped. Such text alone is
    // not an effect, as the "just words" case further down shows.
    auto effect = GfxEffect::LoadText(R"(Tints everything.
@technique Tint
@fragment
uniform float Strength;
void main() { fragColor = vec4(Strength, 0.0, 0.0, 1.0); }
)",
                                      Device().Life(), error);
    ASSERT_TRUE(effect) << error;
    ASSERT_EQ(effect->Techniques().size(), 1u);
    EXPECT_EQ(effect->Techniques()[0].name, "Tint");
    EXPECT_TRUE(effect->SetFloat("Strength", 0.5f));
    EXPECT_FALSE(effect->SetFloat("Missing", 1.0f));
    // While a program is set it replaces the stage emulation, so the quad's white is ignored and
    // Strength 0.5 gives red 0x80. Setting null hands drawing back to the stages, which the green
    // quad proves.
    Device().SetProgram(effect->FirstValidTechnique());
    Quad(Device(), 0, 0, 4, 4, 0xFFFFFFFF);
    Device().SetProgram(nullptr);
    Quad(Device(), 4, 0, 8, 4, 0xFF00FF00);
    ExpectNear(Pixel(1, 1), 0xFF800000);
    EXPECT_EQ(Pixel(5, 1), 0xFF00FF00u) << "the stage emulation comes back after the effect";

    // Releasing an effect that is in use leaves the device drawing normally.
    Device().SetProgram(effect->FirstValidTechnique());
    // The program is still set on the device here, and no SetProgram(nullptr) follows. The release
    // itself must take it off, or the next draw would use a program that is gone.
    effect.reset();
    Quad(Device(), 8, 0, 12, 4, 0xFF00FF00);
    EXPECT_EQ(Pixel(9, 1), 0xFF00FF00u);

    // Four ways to fail: a shader that does not compile, a technique with a vertex part but no
    // fragment part, no directive at all, and an unknown directive. The first must also name the
    // stage in its message.
    EXPECT_FALSE(
        GfxEffect::LoadText("@fragment\nvoid main() { nonsense }\n", Device().Life(), error));
    EXPECT_NE(error.find("fragment"), std::string::npos);
    EXPECT_FALSE(
        GfxEffect::LoadText("@technique A\n@vertex\nvoid main(){}\n", Device().Life(), error));
    EXPECT_FALSE(GfxEffect::LoadText("just words\n", Device().Life(), error));
    EXPECT_FALSE(GfxEffect::LoadText("@pass\n", Device().Life(), error));
}

// A failed build names the stage and carries the compiler's or the linker's own log, read
// from the object that failed (a shader, or the program).
TEST_F(GfxDeviceTest, BuildErrorsCarryTheStageAndItsLog)
{
    struct Case
    {
        const char* effect;
        const char* stage;
    };
    const Case cases[] = {
        {"@vertex\nvoid main() { nonsense }\n@fragment\nvoid main() {}\n", "vertex program: "},
        {"@fragment\nvoid main() { nonsense }\n", "fragment program: "},
        // Declared but never defined: only the linker finds out.
        {"@fragment\nvoid Missing();\nvoid main() { Missing(); fragColor = vColor; }\n", "link: "},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_FALSE(GfxEffect::LoadText(c.effect, Device().Life(), error)) << c.stage;
        const size_t at = error.find(c.stage);
        ASSERT_NE(at, std::string::npos) << error;
        // Takes what follows the stage's prefix. A message that stops after "link: " leaves an
        // empty string, in which no letter is found, so a lost log fails even though the stage is
        // named.
        const std::string log = error.substr(at + std::string(c.stage).size());
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](char ch) { return std::isalpha(ch); }))
            << c.stage << "the log is missing: " << error;
    }
}

// Reset is refused as long as one object created on the device lives. With a target and a vertex
// buffer, releasing the target is not enough; after the buffer goes as well, Reset succeeds and
// the device reports Ok again.
TEST_F(GfxDeviceTest, SimulatedLossHoldsUntilEveryDeviceObjectIsReleased)
{
    auto target = Device().CreateTexture(8, 8, PixelFormat::A8R8G8B8, true);
    auto buffer = Device().CreateVertexBuffer(280);
    ASSERT_TRUE(target && buffer);
    Device().SimulateDeviceLoss();
    EXPECT_EQ(Device().TestCooperativeLevel(), GfxResult::DeviceNotReset);
    EXPECT_EQ(Device().Present(), GfxResult::DeviceLost);
    EXPECT_EQ(Device().Reset(), GfxResult::InvalidCall);
    target.reset();
    EXPECT_EQ(Device().Reset(), GfxResult::InvalidCall);
    buffer.reset();
    EXPECT_EQ(Device().Reset(), GfxResult::Ok);
    EXPECT_EQ(Device().TestCooperativeLevel(), GfxResult::Ok);
}

// The same texture is the render target and is bound to stage 1 when it is destroyed. Both places
// must drop their pointer; drawing then goes to the back buffer, which the white pixel confirms.
TEST_F(GfxDeviceTest, DeletedTexturesAndTargetsAreForgottenByTheDevice)
{
    auto target = Device().CreateTexture(8, 8, PixelFormat::A8R8G8B8, true);
    Device().SetRenderTarget(target.get());
    Device().SetTexture(1, target.get());
    target.reset();
    EXPECT_EQ(Device().GetRenderTarget(), nullptr);
    EXPECT_EQ(Device().GetTexture(1), nullptr);
    Quad(Device(), 0, 0, 2, 2, 0xFFFFFFFF);
    EXPECT_EQ(Pixel(0, 0), 0xFFFFFFFFu);
}

namespace
{
// A draw over a patterned target, with the blending, alpha test and vertex alpha of the case.
struct ShortcutCase
{
    const char* name;
    bool blend;
    BlendFactor destination;
    bool alphaTest;
    CompareFunc alphaFunc;
    uint32_t colour;
    bool opaqueTexture; // false: a texture with translucent texels; unbound when colour only
    bool textured;
    bool leftOut; // expected: the draw changes nothing and is not sent
};

// With SrcAlpha as source factor, alpha 0 adds nothing, and both InvSrcAlpha and One keep the
// destination whole, so such a draw can be left out. The vertex alpha multiplies the texel's, so 0
// wins over translucent texels too. Without blending or an alpha test the same colour is written
// as it stands, which is why the last case must still be sent.
const ShortcutCase kShortcutCases[] = {
    {"alpha 0 blended", true, BlendFactor::InvSrcAlpha, true, CompareFunc::Greater, 0x00FF8040,
     true, true, true},
    {"alpha 0 added", true, BlendFactor::One, false, CompareFunc::Always, 0x00FF8040, false, true,
     true},
    {"alpha 0 over translucent texels", true, BlendFactor::InvSrcAlpha, false, CompareFunc::Always,
     0x0020C020, false, true, true},
    {"alpha 1 failing the test", true, BlendFactor::InvSrcAlpha, true, CompareFunc::Less,
     0xFFFF8040, true, true, true},
    {"opaque picture blended", true, BlendFactor::InvSrcAlpha, true, CompareFunc::Greater,
     0xFFC0A080, true, true, false},
    {"opaque colour blended", true, BlendFactor::InvSrcAlpha, true, CompareFunc::Greater,
     0xFF3060C0, true, false, false},
    {"opaque picture added", true, BlendFactor::One, true, CompareFunc::Greater, 0xFFC0A080, true,
     true, false},
    {"translucent texels", true, BlendFactor::InvSrcAlpha, true, CompareFunc::Greater, 0xFFFFFFFF,
     false, true, false},
    {"half alpha", true, BlendFactor::InvSrcAlpha, true, CompareFunc::Greater, 0x80FFFFFF, true,
     true, false},
    {"alpha 0 unblended", false, BlendFactor::InvSrcAlpha, false, CompareFunc::Always, 0x00FF8040,
     true, true, false},
};

class GfxShortcutTest : public GfxFixture, public ::testing::WithParamInterface<ShortcutCase>
{
protected:
    // The whole back buffer after the case's draw over a pattern, with or without the
    // shortcuts; counts the draws sent and left out.
    std::vector<uint8_t> Picture(bool shortcuts, uint64_t& sent, uint64_t& leftOut)
    {
        const ShortcutCase& c = GetParam();
        GfxDevice& device = Device();
        device.SetAlphaShortcuts(shortcuts);
        device.SetAlphaBlendEnable(false);
        device.SetAlphaTestEnable(false);
        device.SetTexture(0, nullptr);
        device.Clear(0xFF204060);
        // Eight stripes, each 16 wide and 64 high, fill exactly the 128 by 64 area read back
        // below. Their colours differ, so a wrong blend shows against at least some of them.
        for (int i = 0; i < 8; ++i)
            Quad(device, float(i * 16), 0, float(i * 16 + 16), 64,
                 0xFF000000 | uint32_t(i * 0x1F2F3F));

        std::vector<uint32_t> texels(16 * 16, 0xFFFFFFFF);
        // In the translucent texture the alpha grows by 16 with each column, from 0 to 240, and
        // starts again in the next row. The remainder keeps the colour within 24 bits: from texel
        // 254 on the product would otherwise spill into the alpha.
        for (size_t i = 0; i < texels.size(); ++i)
            texels[i] = (c.opaqueTexture ? 0xFF000000 : uint32_t(i * 16 % 256) << 24) |
                        uint32_t(i * 0x010305) % 0x1000000;
        auto texture = device.CreateTextureFromImage(RgbaImage(16, 16, texels), true);
        EXPECT_TRUE(texture);
        EXPECT_EQ(texture->IsOpaque(), c.opaqueTexture);
        device.SetTexture(0, c.textured ? texture.get() : nullptr);
        device.SetAlphaBlendEnable(c.blend);
        device.SetBlendFactors(BlendFactor::SrcAlpha, c.destination);
        device.SetAlphaTestEnable(c.alphaTest);
        device.SetAlphaFunc(c.alphaFunc);
        // Reset after the pattern, so the counters hold the one draw of the case. That draw has
        // edges between pixels and texture coordinates beyond 1, so partly covered pixels and
        // addressing outside the texture are compared as well.
        device.ResetStats();
        Quad(device, 5.5f, 3.25f, 100.0f, 50.5f, c.colour, 0.1f, 0.0f, 1.7f, 1.3f);
        sent = device.Stats().drawCalls;
        leftOut = device.Stats().drawsSkipped;
        device.SetTexture(0, nullptr);
        std::vector<uint8_t> rgba;
        EXPECT_EQ(device.ReadPixels(nullptr, {0, 0, 128, 64}, rgba), GfxResult::Ok);
        device.SetAlphaShortcuts(true);
        return rgba;
    }
};

TEST_P(GfxShortcutTest, TheShortcutsLeaveEveryPixelAsTheStatesDrawIt)
{
    uint64_t sent = 0, leftOut = 0;
    // Without the shortcuts every case sends its draw, including those that change nothing. This
    // is the reference picture, and its counts are checked before the second call overwrites them.
    const std::vector<uint8_t> plain = Picture(false, sent, leftOut);
    EXPECT_EQ(sent, 1u);
    EXPECT_EQ(leftOut, 0u);
    const std::vector<uint8_t> cut = Picture(true, sent, leftOut);
    EXPECT_EQ(leftOut, GetParam().leftOut ? 1u : 0u);
    EXPECT_EQ(sent, GetParam().leftOut ? 0u : 1u);
    EXPECT_EQ(plain, cut);
}

// Test names in gtest may not contain spaces, as these case names do, so they go through CaseName.
INSTANTIATE_TEST_SUITE_P(Cases, GfxShortcutTest, ::testing::ValuesIn(kShortcutCases),
                         [](const ::testing::TestParamInfo<ShortcutCase>& info)
                         { return testsupport::CaseName(info.param.name); });
} // namespace

namespace
{
// Where the windows lie over the picture in a case of the occluders.
// What the occluders save of the layers' pixels.
enum class Saving
{
    Some,
    None, // beside the draws
    All   // every layer hidden whole
};

// The rectangles serve twice: as occluders while the layers are drawn, and as the opaque windows
// drawn over them afterwards.
struct OccluderCase
{
    const char* name;
    std::vector<PixelRect> rects;
    Saving saving = Saving::Some;
};

// One case reaches past the 256 by 256 picture, at -10 and at 300. The overlapping pair shares the
// area from (60, 40) to (80, 80), which must not be cut out twice. The rectangle beside the draws
// starts at row 200, while the lowest corner of any layer is at 180, so nothing is saved there.
const OccluderCase kOccluderCases[] = {
    {"one inside", {{30, 20, 90, 60}}},
    {"across the edges", {{-10, -5, 40, 30}, {100, 50, 300, 300}}},
    {"overlapping", {{20, 20, 80, 80}, {60, 40, 140, 100}}},
    {"covering all", {{0, 0, 256, 256}}, Saving::All},
    {"beside the draws", {{200, 200, 256, 256}}, Saving::None},
};

class GfxOccluderTest : public GfxFixture, public ::testing::WithParamInterface<OccluderCase>
{
protected:
    // Layers blended over a pattern (a textured quad, a turned one, a fan and a strip of
    // another colour per corner), then the windows drawn opaque over them; with or without the
    // occluders during the layers. Counts the pixels the layers covered.
    std::vector<uint8_t> Picture(bool occluded, uint64_t& covered)
    {
        GfxDevice& device = Device();
        device.SetAlphaBlendEnable(false);
        device.SetTexture(0, nullptr);
        device.Clear(0xFF204060);
        std::vector<uint32_t> texels(16 * 16);
        // The alpha runs from 40 to 239, so no texel is fully transparent or fully opaque and the
        // layers really blend with what lies under them.
        for (size_t i = 0; i < texels.size(); ++i)
            texels[i] = uint32_t(40 + i % 200) << 24 | uint32_t(i * 0x010305) % 0x1000000;
        auto texture = device.CreateTextureFromImage(RgbaImage(16, 16, texels), true);
        EXPECT_TRUE(texture);
        device.SetAlphaBlendEnable(true);
        device.SetBlendFactors(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
        device.ResetStats();
        device.SetFillCounting(true);
        if (occluded)
            device.SetOccluders(GetParam().rects);
        device.SetTexture(0, texture.get());
        Quad(device, 5.5f, 3.25f, 200.0f, 150.5f, 0xC0FFFFFF, 0.1f, 0.0f, 1.7f, 1.3f);
        // No edge of this quad is parallel to the axes, so cutting a rectangle out of it makes new
        // corners in the middle of its edges and their texture coordinates have to be worked out.
        const GVertex turned[4] = {{120, 10, 0, 1, 0xA0FFFFFF, 0, 0},
                                   {250, 60, 0, 1, 0xA0FFFFFF, 1, 0},
                                   {70, 130, 0, 1, 0xA0FFFFFF, 0, 1},
                                   {200, 180, 0, 1, 0xA0FFFFFF, 1, 1}};
        EXPECT_EQ(device.DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, turned, sizeof(GVertex)),
                  GfxResult::Ok);
        device.SetTexture(0, nullptr);
        // Five corners around (60, 60) make three triangles, so the wedge between the last corner
        // and the first stays open. The colours differ per corner, which tests that a cut carries
        // colour along as well.
        const GVertex fan[5] = {{60, 60, 0, 1, 0x80FF0000, 0, 0},
                                {10, 10, 0, 1, 0x8000FF00, 0, 0},
                                {110, 20, 0, 1, 0x800000FF, 0, 0},
                                {120, 110, 0, 1, 0x80FFFF00, 0, 0},
                                {15, 100, 0, 1, 0x8000FFFF, 0, 0}};
        EXPECT_EQ(device.DrawPrimitiveUP(PrimitiveType::TriangleFan, 3, fan, sizeof(GVertex)),
                  GfxResult::Ok);
        // Read before the windows are drawn, so that their own pixels don't count as the layers'.
        covered = device.Stats().pixelsCovered;
        device.SetFillCounting(false);
        // The occluders must be lifted before the windows are drawn, or the windows would be cut
        // away by their own rectangles and the pattern would show through.
        device.SetOccluders({});
        for (const PixelRect& rect : GetParam().rects)
            Quad(device, float(rect.left), float(rect.top), float(rect.right), float(rect.bottom),
                 0xFF305070);
        std::vector<uint8_t> rgba;
        EXPECT_EQ(device.ReadPixels(nullptr, {0, 0, 256, 256}, rgba), GfxResult::Ok);
        return rgba;
    }
};

TEST_P(GfxOccluderTest, LayersUnderLaterOpaqueDrawsAreLeftOutAndThePictureStays)
{
    uint64_t plainCovered = 0;
    uint64_t cutCovered = 0;
    const std::vector<uint8_t> plain = Picture(false, plainCovered);
    const std::vector<uint8_t> cut = Picture(true, cutCovered);
    ASSERT_EQ(plain.size(), cut.size());
    // The parts left are drawn from corners carried along the cut edges, which may round a
    // sampling weight the other way: a level at most, here and there.
    EXPECT_LE(testsupport::WorstDifference(plain, cut), 1);
    // Every occluder but the one beside the draws saves the pixels under it.
    if (GetParam().saving == Saving::None)
        EXPECT_EQ(cutCovered, plainCovered);
    else
        EXPECT_LT(cutCovered, plainCovered);
    if (GetParam().saving == Saving::All)
    {
        EXPECT_EQ(cutCovered, 0u);
        // The three are the textured quad, the turned one and the fan. The counters start again in
        // each Picture call, so these come from the second, occluded run.
        EXPECT_EQ(Device().Stats().drawsHidden, 3u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GfxOccluderTest, ::testing::ValuesIn(kOccluderCases),
                         [](const ::testing::TestParamInfo<OccluderCase>& info)
                         { return testsupport::CaseName(info.param.name); });

TEST_F(GfxDeviceTest, OccludersLeaveRenderTargetsWholeAndWaitForTheirDrawsToEnd)
{
    GfxDevice& device = Device();
    auto target = device.CreateTexture(64, 64, PixelFormat::A8R8G8B8, true);
    ASSERT_TRUE(target);
    // Set before the target is chosen and left in place through the switch: they must not touch
    // the target's draw, yet still apply once the back buffer is current again.
    device.SetOccluders({{0, 0, 32, 32}});
    ASSERT_EQ(device.SetRenderTarget(target.get()), GfxResult::Ok);
    device.Clear(0xFF000000);
    Quad(device, 0, 0, 64, 64, 0xFFFF0000);
    EXPECT_EQ(Pixel(5, 5, target.get()), 0xFFFF0000u);
    ASSERT_EQ(device.SetRenderTarget(nullptr), GfxResult::Ok);
    device.Clear(0xFF000000);
    Quad(device, 0, 0, 64, 64, 0xFF00FF00);
    // Nothing opaque is drawn here afterwards, so the gap stays visible. An occluder is the
    // caller's promise to cover that area later; the device leaves the pixels out without checking
    // that it happens.
    EXPECT_EQ(Pixel(5, 5), 0xFF000000u);
    EXPECT_EQ(Pixel(40, 5), 0xFF00FF00u);
    EXPECT_EQ(Pixel(5, 40), 0xFF00FF00u);
    // Counts the back buffer's quad alone; the one on the render target went through whole.
    EXPECT_EQ(device.Stats().drawsCut, 1u);
    // Off, the draw goes whole again.
    device.SetLayerShortcuts(false);
    Quad(device, 0, 0, 64, 64, 0xFF0000FF);
    EXPECT_EQ(Pixel(5, 5), 0xFF0000FFu);
    device.SetLayerShortcuts(true);
    device.SetOccluders({});
    Quad(device, 0, 0, 64, 64, 0xFFFFFFFF);
    EXPECT_EQ(Pixel(5, 5), 0xFFFFFFFFu);
}
} // namespace

TEST_F(GfxDeviceTest, TexturesReadBackDecoded)
{
    // One DXT1 block: colour 0 red, colour 1 blue, the top row of texels all colour 1.
    const std::string block("\x00\xF8\x1F\x00\x55\x00\x00\x00", 8);
    const std::string path = home_ / "block.dds";
    testsupport::WriteFile(path, testsupport::MakeDdsCompressed("DXT1", 4, 4, block));
    std::string error;
    const std::optional<DecodedImage> image = DecodeImageFile(path, error);
    ASSERT_TRUE(image) << error;
    auto texture = Device().CreateTextureFromImage(*image, false);
    ASSERT_TRUE(texture);
    std::vector<uint8_t> rgba;
    ASSERT_EQ(Device().ReadTexture(*texture, rgba), GfxResult::Ok);
    ASSERT_EQ(rgba.size(), 4u * 4u * 4u);
    EXPECT_EQ((std::vector<uint8_t>(rgba.begin(), rgba.begin() + 4)),
              (std::vector<uint8_t>{0, 0, 255, 255}));
    // Byte 16 is the first texel of the second row, as a row is four texels of four bytes. It is
    // red while the top row is blue, so both the row order and the red-blue order are checked.
    EXPECT_EQ((std::vector<uint8_t>(rgba.begin() + 16, rgba.begin() + 20)),
              (std::vector<uint8_t>{255, 0, 0, 255}));
}

namespace
{
// Two stages combined in one draw, over black without blending: a texel for each stage and the
// states of stage 0's colour and alpha and stage 1's colour.
struct StagePair
{
    const char* name;
    uint32_t first;
    uint32_t second;
    TextureOp colorOp0;
    TextureArg color0Arg1;
    TextureArg color0Arg2;
    TextureOp alphaOp0;
    TextureOp colorOp1;
    TextureArg color1Arg0;
    TextureArg color1Arg1;
    TextureArg color1Arg2;
    uint32_t factor;
    uint32_t diffuse;
    uint32_t expected;
};

// Multiply add: 804020 mixed half with black gives 402010; the second texel times the diffuse
// quarter gives 102020, and the sum is 504030. Blend current alpha: white times the diffuse is
// E0C0A0, and the alpha is a half times a half, a quarter. Red is then 224/4 + 32 x 3/4 = 80
// (0x50); green and blue come to 0x60 and 0x88 the same way.
const StagePair kStagePairs[] = {
    // A dialog's middle: the first picture half way to black, the second's quarter added.
    {"multiply add", 0xFF804020, 0xFF408080, TextureOp::BlendDiffuseAlpha, TextureArg::Constant,
     TextureArg::Texture, TextureOp::SelectArg1, TextureOp::MultiplyAdd, TextureArg::Current,
     TextureArg::Texture, TextureArg::Diffuse, 0xFF000000, 0x80404040, 0xFF504030},
    // The star map's backdrop: the grid's colour, at its texel's alpha times the colour's, over
    // the second picture.
    {"blend current alpha", 0x80FFFFFF, 0xFF204080, TextureOp::Modulate, TextureArg::Texture,
     TextureArg::Diffuse, TextureOp::Modulate, TextureOp::BlendCurrentAlpha, TextureArg::Current,
     TextureArg::Current, TextureArg::Texture, 0xFFFFFFFF, 0x80E0C0A0, 0xFF506088},
};

class GfxStagePairTest : public GfxFixture, public ::testing::WithParamInterface<StagePair>
{
};

TEST_P(GfxStagePairTest, TheSecondStageCombinesWithTheFirst)
{
    const StagePair& c = GetParam();
    GfxDevice& device = Device();
    auto first = device.CreateTextureFromImage(RgbaImage(1, 1, {c.first}), false);
    auto second = device.CreateTextureFromImage(RgbaImage(1, 1, {c.second}), false);
    ASSERT_TRUE(first && second);
    // Off, because the second case leaves stage 0 with an alpha of about a quarter. Blending would
    // apply that once more against the black background and darken the result.
    device.SetAlphaBlendEnable(false);
    device.SetTexture(0, first.get());
    device.SetTexture(1, second.get());
    device.SetTextureFactor(c.factor);
    device.SetStageOp(0, StageOp::Color, c.colorOp0);
    device.SetStageArg(0, StageArg::Color1, c.color0Arg1);
    device.SetStageArg(0, StageArg::Color2, c.color0Arg2);
    device.SetStageOp(0, StageOp::Alpha, c.alphaOp0);
    device.SetStageArg(0, StageArg::Alpha1, TextureArg::Texture);
    device.SetStageArg(0, StageArg::Alpha2, TextureArg::Diffuse);
    // Stage 1 reads the second pair of texture coordinates, which exists only in the Textured2
    // format with its larger GVertex2; format and stride must change together.
    device.SetStageTexCoordIndex(1, 1);
    device.SetStageOp(1, StageOp::Color, c.colorOp1);
    device.SetStageArg(1, StageArg::Color0, c.color1Arg0);
    device.SetStageArg(1, StageArg::Color1, c.color1Arg1);
    device.SetStageArg(1, StageArg::Color2, c.color1Arg2);
    device.SetVertexFormat(VertexFormat::Textured2);
    const GVertex2 quad[4] = {{0, 0, 0, 1, c.diffuse, 0, 0, 0, 0},
                              {8, 0, 0, 1, c.diffuse, 1, 0, 1, 0},
                              {0, 8, 0, 1, c.diffuse, 0, 1, 0, 1},
                              {8, 8, 0, 1, c.diffuse, 1, 1, 1, 1}};
    ASSERT_EQ(device.DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, sizeof(GVertex2)),
              GfxResult::Ok);
    ExpectNear(Pixel(3, 3), c.expected);
    // Stage 1 is switched off and both textures are unbound before they are released at the end of
    // the test, and the vertex format goes back to the one-texture layout.
    device.SetStageOp(1, StageOp::Color, TextureOp::Disable);
    device.SetStageArg(1, StageArg::Color0, TextureArg::Current);
    device.SetStageOp(0, StageOp::Color, TextureOp::Modulate);
    device.SetStageArg(0, StageArg::Color1, TextureArg::Texture);
    device.SetStageArg(0, StageArg::Color2, TextureArg::Diffuse);
    device.SetStageOp(0, StageOp::Alpha, TextureOp::SelectArg1);
    device.SetTexture(1, nullptr);
    device.SetTexture(0, nullptr);
    device.SetTextureFactor(0xFFFFFFFF);
    device.SetVertexFormat(VertexFormat::Textured);
}

INSTANTIATE_TEST_SUITE_P(Cases, GfxStagePairTest, ::testing::ValuesIn(kStagePairs),
                         [](const ::testing::TestParamInfo<StagePair>& info)
                         { return testsupport::CaseName(info.param.name); });
} // namespace
