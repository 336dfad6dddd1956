/*
 * Checks the engine's sprites by drawing them on the fixture's device and reading back pixels,
 * corner positions and draw call counts. A sprite takes its size and angle as plain fields, and a
 * placing call such as SetPosition then works out the corners, so a new size or angle shows after
 * the next placing. Textures are reached through handles shared by name, and the global vertex
 * buffer gathers quads until a flush draws them. The last part checks CoverScreenCoords by
 * arithmetic alone, without drawing.
 */
#include <gtest/gtest.h>

#include "GfxTestSupport.h"
#include "engine/BaseSprite.h"
#include "engine/CLoadedTexture.h"
#include "engine/CTexturedSprite.h"
#include "engine/D3DEngine.h"
#include "engine/GVertexBuffer.h"
#include "engine/SpriteFunctions.h"

using testsupport::GfxFixture;
using testsupport::MakeBmp;
using testsupport::WriteFile;

class SpriteTest : public GfxFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, then its folder is scanned. Tests write their bitmaps after
        // this scan and still load them by bare name.
        GfxFixture::SetUp();
        GetD3DEngine().ScanTextureFolder(home_.str());
    }
    // Sampling texel for texel.
    void PointSampling()
    {
        // With both filters set to point, a pixel read back has the exact colour of one texel and
        // can be compared for equality. Linear filtering would mix red and green near the edge of
        // a cell.
        for (auto which : {platform::SamplerState::MinFilter, platform::SamplerState::MagFilter})
            Device().SetSamplerFilter(0, which, platform::TextureFilter::Point);
    }
    // This is a running total, so a test takes it before a step and checks the difference.
    uint64_t DrawCalls() { return Device().Stats().drawCalls; }
};

// The position is the centre, corner 0 the top left and corner 3 the bottom right: a sprite 10 by
// 20 at (100, 100) runs from (95, 90) to (105, 110).
TEST_F(SpriteTest, VerticesSitWhereDocumented)
{
    BaseSprite sprite;
    EXPECT_EQ(sprite.vertices[0].color, 0xFFFFFFFFu);
    EXPECT_EQ(sprite.vertices[3].u, 1.0f);
    sprite.width = 10;
    sprite.height = 20;
    sprite.SetPosition(100, 100);
    EXPECT_FLOAT_EQ(sprite.vertices[0].x, 95);
    EXPECT_FLOAT_EQ(sprite.vertices[0].y, 90);
    EXPECT_FLOAT_EQ(sprite.vertices[3].x, 105);
    EXPECT_FLOAT_EQ(sprite.vertices[3].y, 110);
    EXPECT_TRUE(sprite.IsInside(100, 100));
    // A point right on the left edge counts as outside.
    EXPECT_FALSE(sprite.IsInside(95, 100));

    sprite.angle = 90;
    // At 90 degrees an offset (x, y) from the centre becomes (-y, x): corner 0 goes from (-5, -10)
    // to (10, -5) and lands at (110, 95). Both placing methods must agree on that.
    for (auto place : {&BaseSprite::SetPosition, &BaseSprite::SetPositionFast})
    {
        (sprite.*place)(100, 100);
        EXPECT_NEAR(sprite.vertices[0].x, 110, 1e-4);
        EXPECT_NEAR(sprite.vertices[0].y, 95, 1e-4);
        EXPECT_NEAR(sprite.vertices[3].x, 90, 1e-4);
        EXPECT_NEAR(sprite.vertices[3].y, 105, 1e-4);
    }
    // With noRotate set, SetPosition passes over the angle, which is still 90. SetPositionSinCos
    // takes the turn from its sine and cosine arguments and turns the sprite all the same.
    sprite.noRotate = true;
    sprite.SetPosition(100, 100);
    EXPECT_FLOAT_EQ(sprite.vertices[0].x, 95);
    sprite.SetPositionSinCos(100, 100, 1.0f, 0.0f);
    EXPECT_NEAR(sprite.vertices[0].x, 110, 1e-4);
}

TEST_F(SpriteTest, FramesAndColours)
{
    BaseSprite sprite;
    // Sixteen frames form a 4 by 4 grid counted from 0 along the rows. Frame 5 is 5 % 4 = 1 across
    // and 5 / 4 = 1 down, hence u and v from 0.25 to 0.5.
    BaseSprite::SetFrame(5, sprite, 16);
    EXPECT_FLOAT_EQ(sprite.vertices[0].u, 0.25f);
    EXPECT_FLOAT_EQ(sprite.vertices[0].v, 0.25f);
    EXPECT_FLOAT_EQ(sprite.vertices[3].u, 0.5f);
    EXPECT_FLOAT_EQ(sprite.vertices[3].v, 0.5f);
    sprite.SetColor(0x80, 0x10, 0x20, 0x30);
    for (const auto& vertex : sprite.vertices)
        EXPECT_EQ(vertex.color, 0x80102030u);
}

TEST_F(SpriteTest, SpriteSheetFrameShowsItsCell)
{
    const uint32_t r = 0xFFFF0000, g = 0xFF00FF00, b = 0xFF0000FF, w = 0xFFFFFFFF;
    // Four 2x2 cells: red, green / blue, white.
    WriteFile(home_ / "sheet.bmp", MakeBmp(4, 4, {r, r, g, g, r, r, g, g, b, b, w, w, b, b, w, w}));
    PointSampling();
    const uint32_t expected[4] = {r, g, b, w};
    for (int cell = 0; cell < 4; ++cell)
    {
        CTexturedSprite sprite;
        sprite.SetTexture("sheet.bmp");
        sprite.width = sprite.height = 8;
        BaseSprite::SetFrame(cell, sprite, 4);
        // The first sprite covers 6 to 14 both ways. The probes at its centre and at (7, 7), near
        // its top left corner, must both show the chosen cell.
        sprite.SetPosition(float(10 + cell * 10), 10);
        sprite.Draw();
        EXPECT_EQ(Pixel(10 + cell * 10, 10), expected[cell]) << cell;
        EXPECT_EQ(Pixel(7 + cell * 10, 7), expected[cell]) << cell;
    }
}

TEST_F(SpriteTest, RotatedSpriteCoversTheTurnedArea)
{
    BaseSprite sprite;
    sprite.width = 20;
    sprite.height = 4;
    sprite.angle = 90;
    // The turned bar covers x 48 to 52 and y 40 to 60. The probes at y 42 and 58 are lit because
    // of the turn; those at x 42 and 58 would be lit without it.
    sprite.SetPosition(50, 50);
    sprite.Draw();
    GetD3DEngine().EndScene();
    EXPECT_EQ(Pixel(50, 42), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(50, 58), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(42, 50), 0xFF000000u);
    EXPECT_EQ(Pixel(58, 50), 0xFF000000u);
}

TEST_F(SpriteTest, OffScreenSpritesAreSkippedOnlyByTheBaseDraw)
{
    CTexturedSprite sprite;
    sprite.width = sprite.height = 10;
    sprite.SetPosition(-50, 20);
    EXPECT_FALSE(sprite.IsOnScreen());
    const auto before = DrawCalls();
    // The qualified call picks the base version, which leaves out a sprite lying from x -55 to
    // -45. The textured version sends its quad to the device regardless.
    sprite.BaseSprite::Draw();
    EXPECT_EQ(DrawCalls(), before);
    sprite.Draw();
    EXPECT_EQ(DrawCalls(), before + 1);

    // A quad larger than the screen in both directions is on it.
    BaseSprite huge;
    // The quad runs from -900 to 1100 both ways and has no corner on the screen, so looking for a
    // corner within the screen would miss it.
    huge.width = huge.height = 2000;
    huge.SetPosition(100, 100);
    EXPECT_TRUE(huge.IsOnScreen());
    huge.angle = 45;
    huge.SetPosition(100, 100);
    EXPECT_TRUE(huge.IsOnScreen());
    // Half the diagonal of the turned square is about 1414, so its rightmost point is near x
    // -1586.
    huge.SetPosition(-3000, 100);
    EXPECT_FALSE(huge.IsOnScreen());
}

TEST_F(SpriteTest, ClippedDrawingCutsTexture)
{
    // Left half red, right half green.
    WriteFile(home_ / "halves.bmp", MakeBmp(2, 1, {0xFFFF0000, 0xFF00FF00}));
    PointSampling();
    CTexturedSprite sprite;
    sprite.SetTexture("halves.bmp");
    sprite.width = 20;
    sprite.height = 10;
    sprite.SetPosition(50, 50);
    // The sprite covers x 40 to 60 and the clip begins at 50. The texture has to be cut along with
    // the quad, so u starts at 0.5 and the rest is green; squeezing the whole picture into the
    // remaining width would make pixel 51 red.
    sprite.DrawClipped(50, 0, 1000, 1000);
    EXPECT_EQ(Pixel(45, 50), 0xFF000000u);
    EXPECT_EQ(Pixel(51, 50), 0xFF00FF00u);
    EXPECT_EQ(Pixel(59, 50), 0xFF00FF00u);
    EXPECT_EQ(Pixel(60, 50), 0xFF000000u);
}

TEST_F(SpriteTest, HandlesAreSharedByName)
{
    WriteFile(home_ / "a.bmp", MakeBmp(1, 1, {0xFFFFFFFF}));
    CLoadedTexture* first = FindOrLoadTexture("a.bmp");
    EXPECT_EQ(FindOrLoadTexture("a.bmp"), first);
    EXPECT_NE(first->texture, nullptr);
    EXPECT_EQ(GetTextureName(first), "a.bmp");
    EXPECT_EQ(GetTextureName(nullptr), "");
    // A file that is not there still gives a handle, with a null texture. That outcome is kept
    // under the name, so writing the file afterwards changes nothing.
    CLoadedTexture* missing = FindOrLoadTexture("missing.bmp");
    EXPECT_EQ(missing->texture, nullptr);
    WriteFile(home_ / "missing.bmp", MakeBmp(1, 1, {0xFFFFFFFF}));
    EXPECT_EQ(FindOrLoadTexture("missing.bmp")->texture, nullptr) << "no retry before a reset";
    CLoadedTexture* blank = nullptr;
    LoadTexture("", blank);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->texture, nullptr);

    CLoadedTexture::Bind(first);
    EXPECT_EQ(Device().GetTexture(0), first->texture);
    const auto binds = Device().Stats().textureBinds;
    // Binding the texture that is already set costs no device bind. A handle without a texture
    // clears the stage, so the previous picture does not stay bound.
    CLoadedTexture::Bind(first);
    EXPECT_EQ(Device().Stats().textureBinds, binds);
    CLoadedTexture::Bind(missing);
    EXPECT_EQ(Device().GetTexture(0), nullptr);
}

TEST_F(SpriteTest, BatchOfOneTextureDrawsInTwoCalls)
{
    WriteFile(home_ / "dot.bmp", MakeBmp(1, 1, {0xFFFFFFFF}));
    WriteFile(home_ / "other.bmp", MakeBmp(1, 1, {0xFF00FF00}));
    GlobalVertexBuffer().Init(5000, true);
    // 1300 quads have 5200 corners, more than the 5000 given to Init, and still go out in two
    // calls.
    std::vector<CTexturedSprite> sprites(1300);
    std::vector<CTexturedSprite*> list;
    for (size_t i = 0; i < sprites.size(); ++i)
    {
        sprites[i].SetTexture("dot.bmp");
        sprites[i].width = sprites[i].height = 2;
        // A row holds 100 sprites. The last one, number 1299, is in column 99 of row 12, centred
        // at (199, 25), and y 26 is the first line left black.
        sprites[i].SetPosition(float(1 + 2 * (i % 100)), float(1 + 2 * (i / 100)));
        list.push_back(&sprites[i]);
    }
    auto before = DrawCalls();
    DrawSpriteBatch(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(DrawCalls() - before, 2u);
    EXPECT_EQ(Pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(199, 25), 0xFFFFFFFFu) << "the last sprite";
    EXPECT_EQ(Pixel(0, 26), 0xFF000000u);

    for (size_t i = 0; i < 10; ++i)
    {
        // The list came back empty and is filled anew. Neighbours differ in texture and are not
        // regrouped, so ten sprites take ten calls.
        sprites[i].SetTexture(i % 2 ? "other.bmp" : "dot.bmp");
        list.push_back(&sprites[i]);
    }
    before = DrawCalls();
    DrawSpriteBatch(list);
    EXPECT_EQ(DrawCalls() - before, 10u);
    EXPECT_EQ(Pixel(2, 0), 0xFF00FF00u);
}

TEST_F(SpriteTest, VertexBufferBatchesByTextureAndBlendMode)
{
    WriteFile(home_ / "dot.bmp", MakeBmp(1, 1, {0xFF808080}));
    CLoadedTexture* dot = FindOrLoadTexture("dot.bmp");
    // Another spelling is another handle with a texture of its own, loaded from the same file.
    CLoadedTexture* same = FindOrLoadTexture("DOT.BMP");
    GVertexBuffer& batch = GlobalVertexBuffer();
    batch.Init(5000, true);
    BaseSprite sprite;
    sprite.width = sprite.height = 4;
    sprite.SetPosition(2, 2);

    const auto before = DrawCalls();
    SetBatchTexture(&dot);
    batch.AddVertices(sprite.vertices.data(), 4);
    SetBatchTexture(&dot);
    sprite.SetPosition(10, 2);
    batch.AddVertices(sprite.vertices.data(), 4);
    EXPECT_EQ(DrawCalls(), before) << "same texture: still gathering";
    // The count is in vertices, not quads: two quads of four.
    EXPECT_EQ(batch.pendingCount, 8);
    SetBatchTexture(nullptr);
    EXPECT_EQ(DrawCalls(), before + 1) << "a slot of none flushes";
    EXPECT_EQ(Pixel(1, 1), 0xFF808080u);
    EXPECT_EQ(Pixel(9, 1), 0xFF808080u);

    // Additive for one flush.
    Device().Clear(0xFF202020);
    SetBatchTexture(&same);
    batch.blendMode = 2;
    sprite.SetPosition(2, 2);
    batch.AddVertices(sprite.vertices.data(), 4);
    // The mode given here holds for this flush and leaves the batch's own 2 alone. Mode 1 adds
    // colours: 0x20 of background and 0x80 of the dot give 0xA0. The engine stays in mode 1
    // afterwards, hence the return to normal blending below.
    batch.FlushWith(1);
    EXPECT_EQ(batch.blendMode, 2) << "the batch keeps its own mode";
    EXPECT_EQ(batch.pendingCount, 0);
    EXPECT_EQ(GetD3DEngine().BlendMode(), 1u);
    ASSERT_NE(same->texture, nullptr);
    EXPECT_NE(same->texture, dot->texture);
    EXPECT_EQ(Pixel(1, 1), 0xFFA0A0A0u);
    GetD3DEngine().SetNormalBlending();

    // External vertices of a caller's own.
    Device().Clear(0xFF000000);
    SetBatchTexture(&dot);
    // The caller sets the pointer, its count and vertexCount itself. Flush clears the pointer, so
    // another draw of such vertices has to set it again.
    batch.externalVertices = sprite.vertices.data();
    batch.externalCount = 4;
    batch.vertexCount += 4;
    batch.Flush();
    EXPECT_EQ(Pixel(1, 1), 0xFF808080u);
    EXPECT_EQ(batch.externalVertices, nullptr);

    // Many uploads wrap around the device buffer with a discarding lock.
    for (int round = 0; round < 5; ++round)
    {
        // A round adds 1600 vertices, so the five rounds bring 8000, well past the 5000 given to
        // Init.
        for (int i = 0; i < 400; ++i)
            batch.AddVertices(sprite.vertices.data(), 4);
        batch.Flush();
    }
    EXPECT_EQ(Pixel(1, 1), 0xFF808080u);
    batch.scaleFlag = true;
    batch.scaleOriginX = 0;
    batch.scaleOriginY = 0;
    // Doubling about (0, 0) stretches the quad from 0..4 to 0..8, which brings pixel (6, 6)
    // inside. The flag is switched off again because the buffer is global and outlives this test.
    batch.scaleFactor = 2;
    Device().Clear(0xFF000000);
    batch.AddVertices(sprite.vertices.data(), 4);
    batch.Flush();
    batch.scaleFlag = false;
    EXPECT_EQ(Pixel(6, 6), 0xFF808080u) << "scaled to twice the size";
}

TEST_F(SpriteTest, ReleasedBufferIgnoresVertices)
{
    GVertexBuffer buffer;
    buffer.Init(100, true);
    // Init puts the buffer at the back of the list and Release takes it out. The list holds
    // addresses and this buffer is a local, so an entry left behind would outlive its object.
    EXPECT_EQ(GVertexBuffer::AllBuffers().back(), &buffer);
    buffer.Release();
    BaseSprite sprite;
    buffer.AddVertices(sprite.vertices.data(), 4);
    EXPECT_EQ(buffer.pendingCount, 0);
    buffer.Flush();
    EXPECT_EQ(
        std::find(GVertexBuffer::AllBuffers().begin(), GVertexBuffer::AllBuffers().end(), &buffer),
        GVertexBuffer::AllBuffers().end());
}

namespace
{
struct CoverCase
{
    const char* name;
    // Texture sizes of 0 give coordinates as fractions of the picture itself; otherwise they are
    // fractions of the larger texture that holds it.
    int pictureW, pictureH, screenW, screenH, textureW, textureH;
    CoverCoords expected;
};

class CoverScreenTest : public ::testing::TestWithParam<CoverCase>
{
};

TEST_P(CoverScreenTest, ThePictureFillsTheScreenKeepingItsShape)
{
    const CoverCase& c = GetParam();
    const CoverCoords got =
        CoverScreenCoords(c.pictureW, c.pictureH, c.screenW, c.screenH, c.textureW, c.textureH);
    EXPECT_FLOAT_EQ(got.left, c.expected.left);
    EXPECT_FLOAT_EQ(got.top, c.expected.top);
    EXPECT_FLOAT_EQ(got.right, c.expected.right);
    EXPECT_FLOAT_EQ(got.bottom, c.expected.bottom);
}

// The cut is shared equally between both sides. For 768 of 1024 rows, (1024 - 768) / 2 = 128 rows
// go at the top, and 128 / 1024 = 0.125. An empty picture gets the full range from 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoverScreenTest,
    ::testing::Values(
        // A square picture on a 4:3 screen of its width: pixel for pixel, the middle rows.
        CoverCase{"SquareOn1024", 1024, 1024, 1024, 768, 0, 0, {0.0f, 0.125f, 1.0f, 0.875f}},
        // On 1280 x 800 it is scaled by 1.25 across and shows its middle 640 rows.
        CoverCase{"SquareOn1280", 1024, 1024, 1280, 800, 0, 0, {0.0f, 0.1875f, 1.0f, 0.8125f}},
        // A 2:1 picture larger than the screen: pixel for pixel, centred.
        CoverCase{"WideOn1280", 2048, 1024, 1280, 640, 0, 0, {0.1875f, 0.1875f, 0.8125f, 0.8125f}},
        // A picture in the top-left of a larger texture: coordinates of the texture.
        CoverCase{"InALargerTexture", 512, 512, 512, 512, 1024, 1024, {0.0f, 0.0f, 0.5f, 0.5f}},
        CoverCase{"NoPicture", 0, 0, 1280, 800, 0, 0, {0.0f, 0.0f, 1.0f, 1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
