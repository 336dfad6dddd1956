#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/FontGlyphs.h"

class CLoadedTexture;

// One bitmap font: a texture with a grid of 10 x 10 glyph cells, the 256 glyph widths at the
// font's nominal pixel size, and kerning pairs.
class LibFont
{
public:
    static constexpr int kGlyphCount = fontglyphs::kGlyphCount;
    static constexpr int kGridSize = 10;

    struct KerningPair
    {
        int following = 0;       // glyph
        float adjustment = 0.0f; // pixels at the nominal size
    };

    // Zero tables, no name and the kerning pairs every font has.
    LibFont();
    virtual ~LibFont();
    LibFont(const LibFont&) = delete;
    LibFont& operator=(const LibFont&) = delete;

    // Reads the widths from the width file and, when one lies beside it, the glyph width text
    // (<font name>.txt), whose widths are used instead; then lays the glyph grid over the font
    // texture. A missing width file leaves the font without widths or texture.
    void LoadWidths(int cellSize, const std::string& widthFilePath, const std::string& fontName,
                    int nominalSize);
    // Texture coordinates of the glyph cells for a texture of that size in texels.
    void SetTextureSize(int textureWidth, int textureHeight);

    void AddKerningPair(unsigned char following, unsigned char preceding, float adjustment);
    // The adjustment of the first pair for these glyphs, 0 when there is none.
    float GetKerning(int precedingGlyph, int followingGlyph) const;

    const std::string& Name() const { return name_; }
    int Width(int glyph) const { return widths_[static_cast<size_t>(glyph & 0xFF)]; }
    // True when the character maps to a cell of the glyph grid that has a width: a drawable
    // glyph of its own.
    bool HasGlyph(unsigned char character) const;
    // u and v of a glyph's corners: top-left, top-right, bottom-left, bottom-right.
    const std::array<float, 4>& U(int glyph) const { return u_[static_cast<size_t>(glyph & 0xFF)]; }
    const std::array<float, 4>& V(int glyph) const { return v_[static_cast<size_t>(glyph & 0xFF)]; }
    int LetterSpacing() const { return letterSpacing_; }
    void SetLetterSpacing(int spacing) { letterSpacing_ = spacing; }
    int LineSpacing() const { return lineSpacing_; }
    // Where a glyph's cell has ink: the box of its texels with any alpha, in texels from the
    // cell's top left (the whole cell while the picture was not read; empty for a clear cell).
    struct Ink
    {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        bool Empty() const { return right <= left || bottom <= top; }
    };
    const Ink& InkOf(int glyph) const { return ink_[static_cast<size_t>(glyph & 0xFF)]; }
    // Finds every cell's ink in the font's picture (uncompressed, top level): glyph quads
    // can then leave their clear borders out.
    void FindInk(int textureWidth, int textureHeight, const std::vector<uint8_t>& rgba);
    bool HasInk() const { return hasInk_; }
    // The glyph whose cell's top-left corner lies at (u, v); -1 when none does.
    int GlyphAtCell(float u, float v) const;
    int NominalSize() const { return nominalSize_; }
    int CellSize() const { return cellSize_; }
    CLoadedTexture* Texture() const { return texture_; }

private:
    bool ReadWidthFile(const std::string& path);
    void ReadWidthText(const std::string& path);

    std::array<std::array<float, 4>, kGlyphCount> u_{};
    std::array<std::array<float, 4>, kGlyphCount> v_{};
    std::array<int32_t, kGlyphCount> widths_{};
    std::string name_;
    int letterSpacing_ = 0;
    int lineSpacing_ = 0;
    int nominalSize_ = 0;
    int cellSize_ = 0;
    CLoadedTexture* texture_ = nullptr;
    std::array<std::vector<KerningPair>, kGlyphCount> kerning_;
    std::array<Ink, kGlyphCount> ink_{};
    bool hasInk_ = false;
    int rows_ = kGridSize;
    int columns_ = kGridSize;
};

// The glyph that shows a character: code - 33, "%" as glyph 93, the euro sign (0x80) as 94
// and the pound sign (0xA3) as 92; anything outside the glyphs becomes glyph 0 (the one table
// of FontGlyphs.h, which the server's name rules read too).
int MapCharToGlyph(unsigned char character);
