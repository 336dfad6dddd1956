/*
 * Checks how LibFont turns font files into widths, texture coordinates and kerning, and that the
 * shipped font files fit those rules. The loading tests build a byte image of a width table, write
 * it to a temporary folder, load it and read it back glyph by glyph. The two data tests decode the
 * real textures instead and compare the ink in each grid cell with the widths and with the tables
 * in fontglyphs. Those two open paths relative to the working directory, so they must run where
 * data/ can be found.
 */
#include "TestSupport.h"

#include "engine/FontGlyphs.h"
#include "engine/GDebugLog.h"
#include "engine/LibFont.h"
#include "platform/ImageFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Packs each width as four bytes, lowest byte first, whatever the byte order of the host: -3
// becomes FD FF FF FF. A count below 256 gives the start of a table, for the truncated file test.
std::string WidthBytes(const std::array<int32_t, 256>& widths, size_t count = 256)
{
    std::string bytes;
    for (size_t i = 0; i < count; ++i)
    {
        const auto value = static_cast<uint32_t>(widths[i]);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
    return bytes;
}

// Neighbouring glyphs differ and no entry is 0, so a shifted read shows up and a width of 0 in a
// test can only mean that nothing was loaded for that glyph.
std::array<int32_t, 256> Ramp()
{
    std::array<int32_t, 256> widths{};
    for (int i = 0; i < 256; ++i)
        widths[static_cast<size_t>(i)] = i % 17 + 1;
    widths[255] = -3; // signed values survive
    return widths;
}

// googletest builds a new fixture object per test, so dir_ is made afresh. That matters because a
// test.dds.txt left by one test would override the widths another one loads from test.dds.dat.
class LibFontTest : public testsupport::UserRootFixture
{
protected:
    testsupport::TempDir dir_;
};

// Glyphs are numbered from '!', code 33, so 'A' (65) is 32 and 0xFF is 222. The exceptions share
// cells: '%' takes the 93 of '~', 0xA3 the 92 of '}', and codes below 33 fall back to 0 instead of
// going negative.
TEST(MapCharToGlyphTest, MapsCharactersToGlyphCells)
{
    struct Case
    {
        unsigned char character;
        int glyph;
    };
    const Case cases[] = {
        {'!', 0},   {'A', 32}, {'a', 64}, {'~', 93}, {'%', 93},   {0x80, 94},
        {0xA3, 92}, {' ', 0},  {'\t', 0}, {0, 0},    {0xFF, 222}, {'}', 92},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapCharToGlyph(c.character), c.glyph) << int(c.character);
}

TEST_F(LibFontTest, LoadsTheWidthFile)
{
    const auto widths = Ramp();
    testsupport::WriteFile(dir_ / "test.dds.dat", WidthBytes(widths));
    LibFont font;
    font.LoadWidths(32, dir_ / "test.dds.dat", "test.dds", 20);
    EXPECT_EQ(font.Name(), "test.dds");
    EXPECT_EQ(font.NominalSize(), 20);
    EXPECT_EQ(font.CellSize(), 32);
    for (int glyph = 0; glyph < 256; ++glyph)
        EXPECT_EQ(font.Width(glyph), widths[static_cast<size_t>(glyph)]) << glyph;
}

// The override text sits beside the width file, with .txt in place of .dat, and its line number
// picks the glyph; the words before the comma don't matter. A line without a usable number still
// uses up its glyph, which is why glyph 255 gets 355 after two such lines.
TEST_F(LibFontTest, WidthTextOverridesInMemoryOnly)
{
    const auto widths = Ramp();
    const std::string original = WidthBytes(widths);
    testsupport::WriteFile(dir_ / "test.dds.dat", original);
    std::string text;
    for (int glyph = 0; glyph < 256; ++glyph)
    {
        if (glyph == 5)
            text += "no width here\n"; // keeps the file's width
        else if (glyph == 6)
            text += "x,\n";
        else
            text += "g" + std::to_string(glyph) + "," + std::to_string(100 + glyph) + "\n";
    }
    testsupport::WriteFile(dir_ / "test.dds.txt", text);

    LibFont font;
    font.LoadWidths(32, dir_ / "test.dds.dat", "test.dds", 20);
    EXPECT_EQ(font.Width(0), 100);
    EXPECT_EQ(font.Width(255), 355);
    EXPECT_EQ(font.Width(5), widths[5]);
    EXPECT_EQ(font.Width(6), widths[6]);
    // The install data stays as it was.
    EXPECT_EQ(testsupport::ReadFile(dir_ / "test.dds.dat"), original);
}

TEST_F(LibFontTest, ShortWidthTextKeepsTheRest)
{
    const auto widths = Ramp();
    testsupport::WriteFile(dir_ / "f.dat", WidthBytes(widths));
    // The last line has no newline and must still count, giving glyph 1 the width 41.
    testsupport::WriteFile(dir_ / "f.txt", "a,40\nb,41");
    LibFont font;
    font.LoadWidths(24, dir_ / "f.dat", "f", 16);
    EXPECT_EQ(font.Width(0), 40);
    EXPECT_EQ(font.Width(1), 41);
    EXPECT_EQ(font.Width(2), widths[2]);
}

TEST_F(LibFontTest, MissingOrShortWidthFile)
{
    LibFont missing;
    missing.LoadWidths(32, dir_ / "none.dat", "none.dds", 20);
    EXPECT_EQ(missing.Name(), "none.dds");
    EXPECT_EQ(missing.Width(32), 0);
    // No texture size was set, so even the right edge of glyph 0 is 0 rather than one cell width.
    EXPECT_EQ(missing.U(0)[1], 0.0f);
    EXPECT_NE(DebugLogText().find("Error locating font width data"), std::string::npos);

    // A truncated file gives the widths it holds; the rest stay 0.
    const auto widths = Ramp();
    // Ten whole widths and half of an eleventh. The two stray bytes must be dropped: read as a
    // number they would give glyph 10 a width of 513 instead of 0.
    testsupport::WriteFile(dir_ / "short.dat", WidthBytes(widths, 10) + "\x01\x02");
    LibFont font;
    font.LoadWidths(32, dir_ / "short.dat", "short.dds", 20);
    EXPECT_EQ(font.Width(9), widths[9]);
    EXPECT_EQ(font.Width(10), 0);
    EXPECT_EQ(font.Width(200), 0);
}

// Corners run top left, top right, bottom left, bottom right, so U alternates left and right while
// V holds top twice, then bottom twice. The grid is ten cells wide whatever the texture size: the
// bottom of glyph 99 here is 10 x 0.125 = 1.25, past the texture edge and not clamped. Glyphs from
// 100 on have no cell and get zeros.
TEST(LibFontGridTest, LaysTheGlyphGridOverTheTexture)
{
    LibFont font;
    font.LoadWidths(32, "", "grid.dds", 20);
    font.SetTextureSize(512, 256);
    const float du = 32.0f / 512.0f;
    const float dv = 32.0f / 256.0f;
    // Glyph 37: row 3, column 7.
    EXPECT_EQ(font.U(37), (std::array<float, 4>{7 * du, 8 * du, 7 * du, 8 * du}));
    EXPECT_EQ(font.V(37), (std::array<float, 4>{3 * dv, 3 * dv, 4 * dv, 4 * dv}));
    EXPECT_EQ(font.U(99)[3], 10 * du);
    EXPECT_EQ(font.V(99)[3], 10 * dv);
    EXPECT_EQ(font.U(100), (std::array<float, 4>{}));
    EXPECT_EQ(font.V(255), (std::array<float, 4>{}));
}

// GetKerning takes the left glyph first, and order counts: "fo" is tightened, "of" is not.
// AddKerningPair takes the right character first, so 'V', 'A' is found by asking for A followed by
// V. An unknown neighbour, -1, gives 0.
TEST(LibFontKerningTest, BuiltInPairsAndFirstMatchWins)
{
    LibFont font;
    const int f = MapCharToGlyph('f');
    const int o = MapCharToGlyph('o');
    EXPECT_EQ(font.GetKerning(f, o), -1.0f);
    EXPECT_EQ(font.GetKerning(f, MapCharToGlyph('f')), -2.0f);
    EXPECT_EQ(font.GetKerning(o, MapCharToGlyph('w')), -1.0f);
    EXPECT_EQ(font.GetKerning(o, f), 0.0f);
    EXPECT_EQ(font.GetKerning(-1, o), 0.0f);

    font.AddKerningPair('o', 'f', -5.0f); // an earlier pair for the same glyphs wins
    EXPECT_EQ(font.GetKerning(f, o), -1.0f);
    font.AddKerningPair('V', 'A', -1.5f);
    EXPECT_EQ(font.GetKerning(MapCharToGlyph('A'), MapCharToGlyph('V')), -1.5f);
}

// The committed font data: widths for every visible character and a texture with the glyph
// grid at its top left.
TEST(FontDataTest, ShippedFontsAreComplete)
{
    struct Shipped
    {
        const char* name;
        int size;
        int cell;
        int textureSide;
    };
    for (const Shipped& shipped :
         {Shipped{"cwfont20.dds", 20, 32, 512}, Shipped{"zekton16.dds", 16, 24, 256}})
    {
        SCOPED_TRACE(shipped.name);
        const std::string dat = std::string("data/fonts/") + shipped.name + ".dat";
        ASSERT_EQ(testsupport::ReadFile(dat).size(), 1024u);
        LibFont font;
        font.LoadWidths(shipped.cell, dat, shipped.name, shipped.size);
        for (unsigned char c = '!'; c <= '|'; ++c)
        {
            // '%' is drawn from cell 93, so the cell its code points to, 4, has no width. The loop
            // stops at '|' because '}' and '~' share cells 92 and 93, which the next loop covers.
            if (c == '%')
                continue;
            EXPECT_GT(font.Width(MapCharToGlyph(c)), 0) << c;
            EXPECT_LE(font.Width(MapCharToGlyph(c)), shipped.cell) << c;
        }
        for (const int c : {0x25, 0xA3, 0x80})
            EXPECT_GT(font.Width(MapCharToGlyph(static_cast<unsigned char>(c))), 0) << c;

        std::string error;
        const auto image =
            platform::DecodeImageFile(std::string("data/bitmaps/fonts/") + shipped.name, error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->format, platform::PixelFormat::A8R8G8B8);
        EXPECT_EQ(image->width, shipped.textureSide);
        EXPECT_EQ(image->height, shipped.textureSide);
        const auto& rgba = image->levels.at(0);
        // Coverage of one glyph cell in alpha; the colour is white throughout.
        auto cellCoverage = [&](int glyph)
        {
            int covered = 0;
            const int row = glyph / 10;
            const int column = glyph % 10;
            for (int y = row * shipped.cell; y < (row + 1) * shipped.cell; ++y)
            {
                for (int x = column * shipped.cell; x < (column + 1) * shipped.cell; ++x)
                {
                    // Four bytes per texel with alpha last; a texel counts as ink from 128 up.
                    const size_t at = (static_cast<size_t>(y) * shipped.textureSide + x) * 4;
                    EXPECT_EQ(rgba[at], 255);
                    covered += rgba[at + 3] > 127;
                }
            }
            return covered;
        };
        // A texture filled evenly, or a grid out of step with the cell size, would be unlikely to
        // keep this order.
        EXPECT_GT(cellCoverage(MapCharToGlyph('W')), cellCoverage(MapCharToGlyph('.')));
        EXPECT_GT(cellCoverage(MapCharToGlyph('.')), 0);
        EXPECT_GT(cellCoverage(93), 0); // "%"
        EXPECT_EQ(cellCoverage(4), 0);  // "%" never uses its code's own cell
        // The glyphs the name rules take for leaving no mark are the empty ones: no width and
        // no ink in the grid, or past it.
        for (int glyph = 0; glyph < LibFont::kGlyphCount; ++glyph)
        {
            // The grid test must come first: cellCoverage has no bounds check, and glyph 222 in
            // the 32-pixel font would start at row 704 of a 512-row image.
            const bool empty = glyph >= fontglyphs::kGridGlyphs ||
                               (font.Width(glyph) == 0 && cellCoverage(glyph) == 0);
            EXPECT_EQ(fontglyphs::IsBlankGlyph(glyph), empty) << glyph;
        }
        // Nothing outside the grid.
        size_t outside = 0;
        // Alpha is summed without a threshold, so one faint texel is enough to fail. With 32-pixel
        // cells the rows are 320 to 511, with 24-pixel cells 240 to 255.
        for (int y = 10 * shipped.cell; y < shipped.textureSide; ++y)
            for (int x = 0; x < shipped.textureSide; ++x)
                outside += rgba[(static_cast<size_t>(y) * shipped.textureSide + x) * 4 + 3];
        EXPECT_EQ(outside, 0u);
    }
}

// Names are told apart by what the fonts draw: glyphs whose cells ink the same texels (at half
// coverage) read as one. Every pair the shipped textures draw alike is in the list the name
// rules fold, and every listed pair is drawn alike in both fonts.
TEST(FontDataTest, GlyphsDrawnAlikeAreTheListedPairs)
{
    // A set, because several bytes can draw one glyph. Blank glyphs stay out, or all the empty
    // cells would count as drawn alike.
    std::set<int> shown;
    for (int byte = 0x21; byte <= 0xFF; ++byte)
    {
        const int glyph = fontglyphs::DrawnGlyph(static_cast<unsigned char>(byte));
        if (!fontglyphs::IsBlankGlyph(glyph))
            shown.insert(glyph);
    }
    std::set<std::pair<int, int>> listed;
    for (const fontglyphs::GlyphsDrawnAlike& alike : fontglyphs::kGlyphsDrawnAlike)
    {
        // Both glyphs must be in shown, since cells[...] further down would create an empty entry
        // for an unknown glyph, and two empty entries compare equal.
        EXPECT_TRUE(shown.contains(alike.glyph) && shown.contains(alike.readAs)) << alike.glyph;
        // minmax puts the smaller glyph first, the same order the search below stores, so the two
        // sets can be compared directly.
        listed.insert(std::minmax(alike.glyph, alike.readAs));
    }
    std::set<std::pair<int, int>> drawnAlike;
    for (const auto& [name, cell] : {std::pair{"cwfont20.dds", 32}, std::pair{"zekton16.dds", 24}})
    {
        SCOPED_TRACE(name);
        std::string error;
        const auto image =
            platform::DecodeImageFile(std::string("data/bitmaps/fonts/") + name, error);
        ASSERT_TRUE(image) << error;
        const auto& argb = image->levels.at(0);
        const auto inked = [&](int glyph)
        {
            std::vector<bool> texels;
            for (int y = glyph / 10 * cell; y < (glyph / 10 + 1) * cell; ++y)
                for (int x = glyph % 10 * cell; x < (glyph % 10 + 1) * cell; ++x)
                    texels.push_back(argb[(static_cast<size_t>(y) * image->width + x) * 4 + 3] >
                                     127);
            return texels;
        };
        std::map<int, std::vector<bool>> cells;
        for (const int glyph : shown)
            cells[glyph] = inked(glyph);
        // The first < second test skips a glyph paired with itself and keeps one order of each
        // pair. drawnAlike gathers pairs from both fonts.
        for (const auto& [first, firstCell] : cells)
            for (const auto& [second, secondCell] : cells)
                if (first < second && firstCell == secondCell)
                    drawnAlike.insert({first, second});
        // Needed besides the set comparison: drawnAlike is a union, so a listed pair that matches
        // in just one font would pass there but fails here.
        for (const auto& [first, second] : listed)
            EXPECT_EQ(cells[first], cells[second]) << first << " " << second;
    }
    EXPECT_EQ(drawnAlike, listed);
    // Glyphs 40 and 75. Guards against both sets being empty, which would also compare equal.
    EXPECT_TRUE(listed.contains(std::minmax<int>('I' - 33, 'l' - 33)));
}
} // namespace
