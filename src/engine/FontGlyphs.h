#pragma once
#include <array>
#include <cstdint>

// Which glyph of the game's fonts shows each byte of a text. The text drawing takes its glyphs
// from here, and so does the server when it tells whether two names look alike, so what the
// one draws and what the other compares cannot drift apart. The header stands alone: the
// server takes it without the game library.
namespace fontglyphs
{
inline constexpr int kGlyphCount = 256;
// The fonts' glyphs lie in a 10 x 10 grid of cells; glyphs past it have no cell.
inline constexpr int kGridGlyphs = 100;
// Drawn with the apostrophe's glyph.
inline constexpr unsigned char kRightSingleQuote = 0x92;

// The glyph of each character code: code - 33, "%" in cell 93, the euro sign (0x80) in 94 and
// the pound sign (0xA3) in 92; a code below 33 takes glyph 0. So "}" (whose own cell, 92, holds
// the pound sign) and "~" (93, the percent sign) never show as themselves.
inline constexpr std::array<std::uint8_t, 256> kCharacterGlyphs = []
{
    std::array<std::uint8_t, 256> glyphs{};
    for (int code = 0; code < 256; ++code)
    {
        const int glyph = code - 33;
        glyphs[static_cast<std::size_t>(code)] =
            static_cast<std::uint8_t>(glyph >= 0 && glyph < kGlyphCount ? glyph : 0);
    }
    glyphs['%'] = 93;
    glyphs[0x80] = 94;
    glyphs[0xA3] = 92;
    return glyphs;
}();

constexpr int GlyphOfCharacter(unsigned char character)
{
    return kCharacterGlyphs[character];
}

// The glyph a drawn text shows for a byte.
constexpr int DrawnGlyph(unsigned char character)
{
    return GlyphOfCharacter(character == kRightSingleQuote ? '\'' : character);
}

// Glyphs that leave no mark: those past the grid, and the cells the shipped fonts leave empty
// (4, which "%" never uses, and 96).
constexpr bool IsBlankGlyph(int glyph)
{
    return glyph == 4 || glyph == 96 || glyph >= kGridGlyphs;
}

// Two glyphs of the fonts that show the same shape: the same texels inked, at half coverage, in
// a shipped font (only their edges' shading differs). A text reads the first as the second.
struct GlyphsDrawnAlike
{
    int glyph;
    int readAs;
};

// The capital I and the small l are the same upright bar in both fonts. The font tests derive
// these pairs from the textures and check that this list holds every one of them.
inline constexpr std::array<GlyphsDrawnAlike, 1> kGlyphsDrawnAlike = {{
    {'I' - 33, 'l' - 33},
}};
} // namespace fontglyphs
