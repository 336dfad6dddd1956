#include <gtest/gtest.h>

#include "GfxTestSupport.h"
#include "engine/CLoadedTexture.h"
#include "engine/D3DEngine.h"
#include "engine/FontGlyphs.h"
#include "engine/LibTextRenderer.h"
#include "engine/TextFunctions.h"

#include <string>
#include <vector>

using testsupport::GfxFixture;

namespace
{
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000;

// Text drawn on the headless device, read back pixel by pixel.
class LibTextRendererDrawTest : public GfxFixture
{
protected:
    void SetUp() override
    {
        GfxFixture::SetUp();
        GetD3DEngine().ScanTextureFolder(home_.str());
        GetD3DEngine().SetNormalBlending();
        // A 128 x 128 texture of 8-texel cells: every glyph of the grid is a solid block six
        // texels wide and eight high, each font width 6.
        std::vector<uint32_t> texels(128 * 128, 0x00FFFFFF);
        for (int glyph = 0; glyph < 100; ++glyph)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 6; ++x)
                    texels[size_t((glyph / 10 * 8 + y) * 128 + glyph % 10 * 8 + x)] = 0xFFFFFFFF;
        testsupport::WriteFile(home_ / "blocks.bmp", testsupport::MakeBmp(128, 128, texels));
        testsupport::WriteFile(home_ / "blocks.bmp.dat", std::string(1024, '\0'));
        std::string widths;
        for (int glyph = 0; glyph < 256; ++glyph)
            widths += std::string{6, 0, 0, 0};
        testsupport::WriteFile(home_ / "blocks.bmp.dat", widths);
        text_.Init();
        text_.AddFont(home_ / "blocks.bmp.dat", "blocks.bmp", 8, 8).SetLetterSpacing(1);
        text_.SetFont("blocks.bmp", 8);
    }
    void TearDown() override
    {
        text_.Release();
        GfxFixture::TearDown();
    }
    // The lit columns of one pixel row between two x.
    std::string Row(int y, int from, int to)
    {
        std::string row;
        for (int x = from; x < to; ++x)
            row += Pixel(x, y) == kBlack ? '.' : '#';
        return row;
    }

    LibTextRenderer text_;
};

TEST_F(LibTextRendererDrawTest, FontTakesTheTextureGrid)
{
    const LibFont& font = *text_.CurrentFont();
    ASSERT_NE(font.Texture(), nullptr);
    EXPECT_EQ(font.Texture()->name, "blocks.bmp");
    EXPECT_EQ(font.U(11)[0], 8.0f / 128.0f);
    EXPECT_EQ(font.V(11)[3], 16.0f / 128.0f);
}

TEST_F(LibTextRendererDrawTest, GlyphsLandOnTheirPixels)
{
    text_.DrawText(0, "AB", 20.6f, 30.2f, kRed);
    EXPECT_EQ(Pixel(20, 30), kBlack); // nothing drawn before the flush
    EXPECT_TRUE(text_.Flush());
    EXPECT_EQ(Pixel(20, 30), kRed);
    EXPECT_EQ(Pixel(25, 37), kRed);
    EXPECT_EQ(Row(33, 18, 36), "..######.######...");
    EXPECT_EQ(Pixel(22, 29), kBlack);
    EXPECT_EQ(Pixel(22, 38), kBlack);
}

TEST_F(LibTextRendererDrawTest, KerningMovesTheNextGlyph)
{
    text_.DrawText(0, "fo", 10, 10, kRed);
    text_.DrawText(0, "of", 10, 30, kRed);
    text_.Flush();
    EXPECT_EQ(Row(12, 8, 26), "..############....");
    EXPECT_EQ(Row(32, 8, 26), "..######.######...");
}

TEST_F(LibTextRendererDrawTest, ScaledRightAlignedAndLimited)
{
    // Twice the nominal size: 16-pixel cells, advance (6 + 1) x 2.
    text_.SetFont("blocks.bmp", 16);
    text_.DrawText(LibTextRenderer::AlignRight, "AB", 0, 100, kRed, 100);
    text_.Flush();
    // Text width 28: it starts at 72. Linear filtering softens the block edges, so only
    // their cores are checked.
    EXPECT_EQ(Row(108, 70, 84), "..############");
    EXPECT_EQ(Row(108, 86, 98), "############");
    EXPECT_EQ(Row(108, 99, 101), "..");
    // Only the first glyphs of the batch.
    text_.SetFont("blocks.bmp", 8);
    text_.DrawText(0, "ABC", 10, 200, kRed);
    EXPECT_FALSE(text_.Flush(2));
    EXPECT_EQ(Row(203, 10, 32), "######.######.........");
}

// Every byte is drawn with the glyph it always had: code - 33, "%" in 93, the euro sign in
// 94, the pound sign in 92 (so "}" shows the pound sign and "~" the percent sign), the right
// single quote with the apostrophe's, and codes below 33 with glyph 0. The table the drawing
// reads is the one the server tells look-alike names by.
TEST_F(LibTextRendererDrawTest, EveryByteDrawsTheGlyphItAlwaysHad)
{
    const auto always = [](int code)
    {
        switch (code)
        {
        case '%':
            return 93;
        case 0x80:
            return 94;
        case 0xA3:
            return 92;
        case 0x92:
            return '\'' - 33;
        default:
            return code < 33 ? 0 : code - 33;
        }
    };
    const LibFont& font = *text_.CurrentFont();
    for (int code = 1; code < 256; ++code)
    {
        // The blanks draw no glyph; the joining blank is one of them.
        if (code == ' ' || code == '\t' || code == static_cast<unsigned char>(kNoBreakSpace))
            continue;
        SCOPED_TRACE(code);
        text_.DrawText(0, std::string(1, static_cast<char>(code)), 0, 0, kRed);
        ASSERT_EQ(text_.PendingGlyphs(), 1);
        const auto quad = text_.PendingVertices();
        const int glyph = always(code);
        for (size_t corner = 0; corner < 4; ++corner)
        {
            EXPECT_EQ(quad[corner].u, font.U(glyph)[corner]);
            EXPECT_EQ(quad[corner].v, font.V(glyph)[corner]);
        }
        EXPECT_EQ(fontglyphs::DrawnGlyph(static_cast<unsigned char>(code)), glyph);
        text_.DiscardPending();
    }
}

TEST_F(LibTextRendererDrawTest, ShippedFontDrawsWithinItsCells)
{
    GetD3DEngine().ScanTextureFolder("data/bitmaps");
    text_.AddFont("data/fonts/cwfont20.dds.dat", "cwfont20.dds", 20, 32).SetLetterSpacing(2);
    text_.SetFont("cwfont20.dds", 20);
    ASSERT_NE(text_.CurrentFont()->Texture(), nullptr);
    ASSERT_NE(text_.CurrentFont()->Texture()->texture, nullptr);
    const int width = text_.GetTextWidth("HW");
    text_.DrawText(LibTextRenderer::AlignRight, "HW", 20, 40, 0xFFFFFFFF, 100);
    text_.Flush();
    // Lit pixels only inside the text's own extent, and some of them in each letter.
    int lit = 0;
    int litH = 0;
    for (int y = 30; y < 80; ++y)
    {
        for (int x = 0; x < 140; ++x)
        {
            if (Pixel(x, y) == kBlack)
                continue;
            ++lit;
            EXPECT_GE(x, 120 - width) << x << "," << y;
            EXPECT_LT(x, 120) << x << "," << y;
            EXPECT_GE(y, 40);
            EXPECT_LT(y, 72);
            litH += x < 120 - width + text_.GetCharWidth('H');
        }
    }
    EXPECT_GT(litH, 20);
    EXPECT_GT(lit - litH, 20);
}
} // namespace

namespace
{
// The game's renderer gives its device buffer back when the engine restores a lost device,
// so the reset can go through, and starts again afterwards.
TEST_F(GfxFixture, TextRendererIsReleasedOnRestore)
{
    GetD3DEngine().ScanTextureFolder("data/bitmaps");
    LibTextRenderer& text = GetTextRenderer();
    text.Init();
    text.AddFont("data/fonts/zekton16.dds.dat", "zekton16.dds", 16, 24).SetLetterSpacing(1);
    text.SetFont("zekton16.dds", 16);
    text.DrawText(0, "ABC", 0, 0, 0xFFFFFFFF);

    GetD3DEngine().SimulateDeviceLoss();
    EXPECT_TRUE(GetD3DEngine().Restore());
    EXPECT_FALSE(text.IsInitialised());
    EXPECT_EQ(text.CurrentFont(), nullptr);

    text.Init();
    text.AddFont("data/fonts/zekton16.dds.dat", "zekton16.dds", 16, 24).SetLetterSpacing(1);
    text.SetFont("zekton16.dds", 16);
    text.DrawText(0, "ABC", 10, 10, 0xFFFFFFFF);
    EXPECT_TRUE(text.Flush());
    text.Release();
}
} // namespace

// Each glyph's quad shrinks to its block and a texel round it: the same pixels lit, far fewer
// covered; with the layer shortcuts off the whole cells go.
TEST_F(LibTextRendererDrawTest, GlyphQuadsShrinkToTheirInk)
{
    const LibFont& font = *text_.CurrentFont();
    ASSERT_TRUE(font.HasInk());
    EXPECT_EQ(font.InkOf(MapCharToGlyph('A')).right, 6);
    EXPECT_EQ(font.InkOf(MapCharToGlyph('A')).bottom, 8);
    platform::GfxDevice& device = Device();
    const auto draw = [&](bool shortcuts, uint64_t& covered)
    {
        device.SetLayerShortcuts(shortcuts);
        device.Clear(kBlack);
        device.ResetStats();
        device.SetFillCounting(true);
        text_.DrawText(0, "AB CD", 20.0f, 30.0f, kRed);
        text_.Flush();
        text_.SetSize(12.0f); // drawn larger: filtered, with a wider margin
        text_.DrawText(0, "EF", 20.0f, 50.0f, kRed);
        text_.Flush();
        text_.SetSize(8.0f);
        device.SetFillCounting(false);
        device.SetLayerShortcuts(true);
        covered = device.Stats().pixelsCovered;
        std::vector<uint8_t> rgba;
        EXPECT_EQ(device.ReadPixels(nullptr, {0, 0, 128, 128}, rgba), platform::GfxResult::Ok);
        return rgba;
    };
    uint64_t wholeCovered = 0;
    uint64_t inkCovered = 0;
    const std::vector<uint8_t> whole = draw(false, wholeCovered);
    const std::vector<uint8_t> inked = draw(true, inkCovered);
    EXPECT_EQ(inked, whole);
    EXPECT_LT(inkCovered, wholeCovered);
    EXPECT_EQ(Row(33, 18, 34), "..######.######.");
}
