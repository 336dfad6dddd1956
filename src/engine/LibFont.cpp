#include "engine/LibFont.h"

#include <filesystem>
#include <fstream>

#include "engine/CLoadedTexture.h"
#include "engine/D3DEngine.h"
#include "engine/GBufferedFile.h"
#include "engine/GDebugLog.h"
#include "engine/GTokenizer.h"
#include "engine/NumberConversion.h"
#include "platform/FileSystem.h"
#include "platform/GfxTexture.h"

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
    if (character == 0x80)
        return 94;
    if (character == 0xA3)
        return 92;
    if (character == '%')
        return 93;
    const int glyph = static_cast<int>(character) - 33;
    return glyph >= 0 && glyph < LibFont::kGlyphCount ? glyph : 0;
}

bool LibFont::HasGlyph(unsigned char character) const
{
    if (character <= ' ')
        return false;
    const int glyph = MapCharToGlyph(character);
    return glyph < kGridSize * kGridSize && Width(glyph) > 0;
}

LibFont::LibFont()
{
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
}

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

void LibFont::AddKerningPair(unsigned char following, unsigned char preceding, float adjustment)
{
    kerning_[static_cast<size_t>(MapCharToGlyph(preceding))].push_back(
        {MapCharToGlyph(following), adjustment});
}

float LibFont::GetKerning(int precedingGlyph, int followingGlyph) const
{
    if (precedingGlyph < 0 || precedingGlyph >= kGlyphCount)
        return 0.0f;
    for (const KerningPair& pair : kerning_[static_cast<size_t>(precedingGlyph)])
    {
        if (pair.following == followingGlyph)
            return pair.adjustment;
    }
    return 0.0f;
}
