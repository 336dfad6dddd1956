/*
 * Loads a bitmap font whose glyphs lie in a square grid of equal cells, and answers questions
 * about its glyphs. LoadWidths drives the loading: it reads the binary widths, lets an optional
 * text replace them, then derives each cell's texture coordinates from the texture size and each
 * glyph's inked box from the picture. Widths, coordinates, ink boxes and kerning lists are all
 * indexed by glyph number, not by character, so characters go through MapCharToGlyph first.
 */
#include "engine/LibFont.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/CLoadedTexture.h"
#include "engine/D3DEngine.h"
#include "engine/FontGlyphs.h"
#include "engine/GBufferedFile.h"
#include "engine/GDebugLog.h"
#include "engine/GTokenizer.h"
#include "engine/NumberConversion.h"
#include "platform/FileSystem.h"
#include "platform/GfxTexture.h"
#include "platform/ImageFile.h"

namespace
{
constexpr int kWidthTextLineLength = 31;

struct FontTexture
{
    CLoadedTexture* handle = nullptr;
    int width = 0;
    int height = 0;
};

// The font texture's handle and the size of its top level.
FontTexture LookUpFontTexture(const std::string& name)
{
    FontTexture found;
    // Without a texture the size stays 0 by 0, which LoadWidths takes as a sign to leave the
    // texture coordinates alone.
    if (const platform::GfxTexture* texture = GetD3DEngine().GetTexture(name))
    {
        found.width = texture->Width();
        found.height = texture->Height();
    }
    found.handle = FindOrLoadTexture(name);
    return found;
}
} // namespace

int MapCharToGlyph(unsigned char character)
{
    return fontglyphs::GlyphOfCharacter(character);
}

// Space and the control characters below it never count as glyphs. The mapped number must also lie
// inside the grid, and a width of 0 or less means the font lacks the character.
bool LibFont::HasGlyph(unsigned char character) const
{
    if (character <= ' ')
        return false;
    const int glyph = MapCharToGlyph(character);
    return glyph < kGridSize * kGridSize && Width(glyph) > 0;
}

LibFont::LibFont()
{
    // The following character comes first in these calls: this one adjusts an "o" after an "f",
    // and the last one a "w" after an "o".
    AddKerningPair('o', 'f', -1.0f);
    AddKerningPair('e', 'f', -1.0f);
    AddKerningPair('a', 'f', -1.0f);
    AddKerningPair('f', 'f', -2.0f);
    AddKerningPair('u', 'f', -1.0f);
    AddKerningPair('w', 'o', -1.0f);
}

LibFont::~LibFont() = default;

void LibFont::LoadWidths(int cellSize, const std::string& widthFilePath,
                         const std::string& fontName, int nominalSize)
{
    // The cell size and grid must be set before the texture size and the ink are worked out, since
    // both steps read them. If the width file cannot be opened, the function returns before
    // touching the texture or the ink.
    nominalSize_ = nominalSize;
    cellSize_ = cellSize;
    name_ = fontName;
    rows_ = kGridSize;
    columns_ = kGridSize;
    if (!ReadWidthFile(widthFilePath))
        return;

    // The text sits beside the width file. Its widths are used for this run only: the
    // install folder is never written, so a broken text cannot spoil the width file.
    const std::string folder = std::filesystem::path(widthFilePath).parent_path().string();
    const std::string textPath = (folder.empty() ? "" : folder + "/") + fontName + ".txt";
    if (std::filesystem::is_regular_file(platform::ResolvePath(textPath)))
        ReadWidthText(textPath);

    const auto texture = LookUpFontTexture(fontName);
    if (texture.width > 0 && texture.height > 0)
        SetTextureSize(texture.width, texture.height);
    texture_ = texture.handle;
    // The ink of the glyphs, read from the picture the texture was made of.
    if (const std::string file = GetD3DEngine().TextureFile(fontName); !file.empty())
    {
        std::string error;
        const std::optional<platform::DecodedImage> image = platform::DecodeImageFile(file, error);
        // FindInk expects four bytes per pixel with alpha in the last, so a picture in another
        // format leaves the ink as it was.
        if (image && !image->levels.empty() &&
            (image->format == platform::PixelFormat::A8R8G8B8 ||
             image->format == platform::PixelFormat::X8R8G8B8))
            FindInk(image->width, image->height, image->levels[0]);
    }
}

// Fails only when the file cannot be opened. A short file is logged but its complete widths are
// used: 10 bytes give two widths, and the last two bytes are ignored.
bool LibFont::ReadWidthFile(const std::string& path)
{
    std::ifstream file(platform::ResolvePath(path), std::ios::binary);
    if (!file)
    {
        GetDebugLog().WriteLine("Error locating font width data");
        return false;
    }
    std::array<unsigned char, kGlyphCount * 4> bytes{};
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const auto bytesRead = static_cast<size_t>(file.gcount());
    if (bytesRead < bytes.size())
        GetDebugLog().WriteLine("Font width data too short: " + path);
    // Widths the file does not hold stay 0.
    for (size_t glyph = 0; glyph * 4 + 4 <= bytesRead; ++glyph)
    {
        // Joins four bytes, lowest first, whatever the byte order of the machine: 12, 1, 0, 0
        // gives 12 + 256 = 268.
        const uint32_t value = static_cast<uint32_t>(bytes[glyph * 4]) |
                               static_cast<uint32_t>(bytes[glyph * 4 + 1]) << 8 |
                               static_cast<uint32_t>(bytes[glyph * 4 + 2]) << 16 |
                               static_cast<uint32_t>(bytes[glyph * 4 + 3]) << 24;
        widths_[glyph] = static_cast<int32_t>(value);
    }
    return true;
}

void LibFont::ReadWidthText(const std::string& path)
{
    GBufferedFile file;
    if (!file.Load(path))
        return;
    std::string line;
    GTokenizer tokenizer;
    for (int glyph = 0; glyph < kGlyphCount && file.ReadLine(line, kWidthTextLineLength); ++glyph)
    {
        // The line's position decides the glyph, and the first token is skipped unread. A third
        // line of "A 14" sets the width of glyph 2 to 14, whatever glyph "A" maps to.
        tokenizer.Init(line);
        tokenizer.NextToken();
        const std::string field = tokenizer.NextString();
        // A line without a width keeps the width of the width file.
        if (!field.empty())
            widths_[static_cast<size_t>(glyph)] = ParseDecimalInt(field);
    }
}

void LibFont::SetTextureSize(int textureWidth, int textureHeight)
{
    // A cell's share of the texture: 32-pixel cells in a 512-pixel width give 0.0625, so column 3
    // runs from 0.1875 to 0.25. The corners are stored as top left, top right, bottom left, bottom
    // right.
    const float du = static_cast<float>(cellSize_) / static_cast<float>(textureWidth);
    const float dv = static_cast<float>(cellSize_) / static_cast<float>(textureHeight);
    for (int row = 0; row < rows_; ++row)
    {
        for (int column = 0; column < columns_; ++column)
        {
            const auto glyph = static_cast<size_t>(row * columns_ + column);
            const float left = static_cast<float>(column) * du;
            const float right = static_cast<float>(column + 1) * du;
            const float top = static_cast<float>(row) * dv;
            const float bottom = static_cast<float>(row + 1) * dv;
            u_[glyph] = {left, right, left, right};
            v_[glyph] = {top, top, bottom, bottom};
        }
    }
}

void LibFont::FindInk(int textureWidth, int textureHeight, const std::vector<uint8_t>& rgba)
{
    // Checking the byte count here keeps the reads below inside the picture.
    if (cellSize_ <= 0 || textureWidth <= 0 || textureHeight <= 0 ||
        rgba.size() < static_cast<size_t>(textureWidth) * static_cast<size_t>(textureHeight) * 4)
        return;
    for (int row = 0; row < rows_; ++row)
    {
        for (int column = 0; column < columns_; ++column)
        {
            // Starts inside out, so that the first inked pixel sets all four sides. A cell without
            // ink keeps left and top at the cell size and right and bottom at 0.
            Ink ink{cellSize_, cellSize_, 0, 0};
            for (int y = 0; y < cellSize_; ++y)
            {
                const int ty = row * cellSize_ + y;
                for (int x = 0; x < cellSize_ && ty < textureHeight; ++x)
                {
                    const int tx = column * cellSize_ + x;
                    // Cells that reach past the picture's edge are searched only as far as the
                    // picture goes.
                    if (tx >= textureWidth)
                        break;
                    const size_t at = (static_cast<size_t>(ty) * static_cast<size_t>(textureWidth) +
                                       static_cast<size_t>(tx)) *
                                          4 +
                                      3;
                    if (rgba[at] == 0)
                        continue;
                    // Right and bottom are exclusive and all sides are relative to the cell: ink
                    // in columns 3 to 9 gives left 3 and right 10.
                    ink.left = std::min(ink.left, x);
                    ink.top = std::min(ink.top, y);
                    ink.right = std::max(ink.right, x + 1);
                    ink.bottom = std::max(ink.bottom, y + 1);
                }
            }
            ink_[static_cast<size_t>(row * columns_ + column)] = ink;
        }
    }
    hasInk_ = true;
}

// Reverses SetTextureSize: finds the glyph whose cell has its top-left corner at (u, v), or gives
// -1. The cell size is taken from glyph 0.
int LibFont::GlyphAtCell(float u, float v) const
{
    const int glyphs = std::min(rows_ * columns_, kGlyphCount);
    const float du = u_[0][1] - u_[0][0];
    const float dv = v_[0][2] - v_[0][0];
    if (du <= 0.0f || dv <= 0.0f)
        return -1;
    const int column = static_cast<int>(std::lround(u / du));
    const int row = static_cast<int>(std::lround(v / dv));
    const int glyph = row * columns_ + column;
    if (column < 0 || column >= columns_ || row < 0 || glyph >= glyphs)
        return -1;
    const auto index = static_cast<size_t>(glyph);
    // Rounding only picks the candidate; the stored corner must match exactly. With cells 0.0625
    // wide, u = 0.1875 selects column 3, but 0.19 also rounds to 3 and is then rejected.
    return u_[index][0] == u && v_[index][0] == v ? glyph : -1;
}

void LibFont::AddKerningPair(unsigned char following, unsigned char preceding, float adjustment)
{
    // Pairs are filed under the preceding glyph, so GetKerning searches just that glyph's short
    // list.
    kerning_[static_cast<size_t>(MapCharToGlyph(preceding))].push_back(
        {MapCharToGlyph(following), adjustment});
}

float LibFont::GetKerning(int precedingGlyph, int followingGlyph) const
{
    // Numbers outside the table, such as the -1 from GlyphAtCell, get no kerning.
    if (precedingGlyph < 0 || precedingGlyph >= kGlyphCount)
        return 0.0f;
    // The first match wins, so adding the same pair again does not change its adjustment.
    for (const KerningPair& pair : kerning_[static_cast<size_t>(precedingGlyph)])
    {
        if (pair.following == followingGlyph)
            return pair.adjustment;
    }
    return 0.0f;
}
