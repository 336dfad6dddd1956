#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GVertex.h"
#include "engine/GVertexBuffer.h"
#include "engine/LibFont.h"
#include "engine/LibTextRecorder.h"

// The text renderer: the loaded bitmap fonts, the current font and size, measuring,
// wrapping and truncating texts, and a batch of glyph quads drawn with the current font's
// texture at the next flush. Texts are single-byte (the fonts have 256 glyphs).
class LibTextRenderer
{
public:
    // Glyph vertices the batch holds: 1000 glyphs of four vertices.
    static constexpr int kMaxVertices = 4000;
    // The pen moves to the next multiple of this at a tab.
    static constexpr int kTabWidth = 80;

    enum Alignment
    {
        AlignLeft = 0,
        AlignRight = 1,  // the text ends at x + width
        AlignCentre = 2, // centred on x + width / 2
    };

    LibTextRenderer();
    ~LibTextRenderer();
    LibTextRenderer(const LibTextRenderer&) = delete;
    LibTextRenderer& operator=(const LibTextRenderer&) = delete;

    // Empties the fonts and prepares the batch; at start-up and after a device reset.
    void Init();
    // The caller sets the letter spacing of the font returned.
    LibFont& AddFont(const std::string& widthFilePath, const std::string& fontName, int nominalSize,
                     int cellSize);
    // Deletes the fonts and the batch's device buffers (before a device reset, and at exit).
    void Release();
    bool IsInitialised() const { return initialised_; }

    // Nothing happens when both name and size are current.
    void SetFont(const std::string& name, float size);
    // Makes the font of that name current, flushing glyphs of another font first. A name no
    // loaded font has is a fatal error.
    void SelectFont(const std::string& name);
    LibFont* CurrentFont() const { return currentFont_; }
    float CurrentSize() const { return currentSize_; }
    void SetSize(float size) { currentSize_ = size; }

    float GetCharWidth(unsigned char character) const;
    int GetTextWidth(std::string_view text) const;
    float GetWrappedTextHeight(std::string_view text, float width) const;
    // Splits the first line that fits the width off the text: the text keeps that line and
    // the remainder receives the rest.
    void SplitLine(std::string& remainder, float width, std::string& text) const;
    std::string GetFirstLine(float width, std::string_view text) const;
    // The longest start of the text whose width stays below the width; no ellipsis.
    std::string ClipTextToWidth(float width, std::string_view text) const;
    // Cuts a text that does not fit the width and ends it with "...".
    void TruncateText(float width, std::string& text) const;
    // The ellipsis in the current font: the font's own glyph for it (byte 0x85 of the
    // single-byte code page) when it has one, else three full stops.
    std::string Ellipsis() const;
    // The text when it fits the width; else the longest start of it, without trailing
    // blanks, followed by the ellipsis, that fits (the ellipsis alone, or nothing, when the
    // width is very narrow). cut, when given, tells whether the text was shortened.
    std::string FitToWidth(float width, std::string_view text, bool* cut = nullptr) const;
    // The text in at most maxLines lines of the width, broken between words: a word wider
    // than the width, and the last line when words are left over, end in the ellipsis.
    std::vector<std::string> FitToLines(float width, std::string_view text, int maxLines,
                                        bool* cut = nullptr) const;

    // Adds the glyphs of one line to the batch; see Alignment. Drawn at the next Flush.
    void DrawText(int alignment, std::string_view text, float x, float y, uint32_t colour,
                  float width = 0.0f);
    // Draws the text split into lines for the width, at most maxLines lines (-1 for all), and
    // returns the y below the last line.
    float DrawWrappedText(std::string_view text, float x, float y, float width, uint32_t colour,
                          int maxLines = -1);
    float DrawWrappedTextStr(const std::string& text, float x, float y, float width,
                             uint32_t colour, int maxLines = -1)
    {
        return DrawWrappedText(text, x, y, width, colour, maxLines);
    }
    // Draws the batch (only the first glyphLimit glyphs when not -1; false when some were
    // left out) and empties it.
    bool Flush(int glyphLimit = -1);
    // Drops the glyphs laid out since the last flush (for callers that only want the pen).
    void DiscardPending();

    // While set, draw calls follow the recorder's mode.
    void SetRecorder(LibTextRecorder* recorder) { recorder_ = recorder; }

    // Where the last glyph drawn left the pen.
    float PenX() const { return penX_; }
    float PenY() const { return penY_; }

    // The glyph vertices waiting for the next flush.
    std::span<const GVertex> PendingVertices() const
    {
        return std::span<const GVertex>(staging_).subspan(static_cast<size_t>(pendingStart_),
                                                          static_cast<size_t>(pendingCount_));
    }
    int PendingGlyphs() const { return pendingCount_ / 4; }

private:
    void RecordTextChunk(int alignment, std::string_view text, float x, float y, uint32_t colour,
                         float width);
    // The glyph's advance at the current size, letter spacing included.
    float GlyphAdvance(int glyph) const;
    float Scale() const;
    void DrawGlyphVertices(int vertexCount);
    // The glyph quads shrunk to their cells' ink and the margin (texels), clear cells left out.
    static void ShrinkToInk(const LibFont& font, const GVertex* quads, int vertexCount,
                            float margin, std::vector<GVertex>& out);

    std::vector<std::unique_ptr<LibFont>> fonts_;
    LibFont* currentFont_ = nullptr;
    std::vector<GVertex> staging_;
    std::vector<GVertex> inked_;
    int pendingStart_ = 0;
    int pendingCount_ = 0;
    GVertexBuffer glyphBuffer_;
    float currentSize_ = 12.0f;
    bool fixedWidth_ = false;
    int previousGlyph_ = -1;
    LibTextRecorder* recorder_ = nullptr;
    float penX_ = 0.0f;
    float penY_ = 0.0f;
    bool initialised_ = false;
};

// The one text renderer of the game.
LibTextRenderer& GetTextRenderer();
