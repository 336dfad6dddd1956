/*
 * Lays single-byte texts out as textured glyph quads, measures and wraps them, and draws the quads
 * in batches. Init has to run first, then AddFont and SetFont, because Init clears the fonts and
 * measuring uses the current font and size. DrawText either hands a text to the recorder or writes
 * four vertices per visible glyph into staging_; Flush sends them through DrawGlyphVertices to the
 * vertex buffer. A batch belongs to one font, so changing the font flushes what is pending.
 * Wrapping and fitting all rest on GetCharWidth.
 */
#include "engine/LibTextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/CLoadedTexture.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/FontGlyphs.h"
#include "engine/GDebugLog.h"
#include "engine/TextFunctions.h"

namespace
{
// Texts end at their first NUL, as they always have.
std::string_view UpToNul(std::string_view text)
{
    const size_t end = text.find('\0');
    return end == std::string_view::npos ? text : text.substr(0, end);
}

constexpr int kMaxWrappedText = 2048;
} // namespace

LibTextRenderer::LibTextRenderer() = default;

LibTextRenderer::~LibTextRenderer()
{
    Release();
}

void LibTextRenderer::Init()
{
    // currentFont_ points into fonts_, so both are reset together; fonts have to be added again
    // after this.
    fonts_.clear();
    currentFont_ = nullptr;
    currentSize_ = 12.0f;
    staging_.assign(kMaxVertices, GVertex{});
    glyphBuffer_.Init(kMaxVertices, true);
    pendingStart_ = 0;
    pendingCount_ = 0;
    previousGlyph_ = -1;
    recorder_ = nullptr;
    initialised_ = true;
}

LibFont& LibTextRenderer::AddFont(const std::string& widthFilePath, const std::string& fontName,
                                  int nominalSize, int cellSize)
{
    // Fonts are held by pointer so that the reference returned here, and currentFont_, stay valid
    // when fonts_ grows. Init and Release end their life.
    auto font = std::make_unique<LibFont>();
    font->LoadWidths(cellSize, widthFilePath, fontName, nominalSize);
    fonts_.push_back(std::move(font));
    return *fonts_.back();
}

// Glyphs still pending are dropped, not drawn. With initialised_ cleared, later draw calls log and
// return until Init has run again.
void LibTextRenderer::Release()
{
    fonts_.clear();
    currentFont_ = nullptr;
    pendingStart_ = 0;
    pendingCount_ = 0;
    glyphBuffer_.Release();
    initialised_ = false;
}

void LibTextRenderer::SetFont(const std::string& name, float size)
{
    if (size == currentSize_ && currentFont_ && currentFont_->Name() == name)
        return;
    // The old size must still be set here: SelectFont may flush the old font's glyphs, and
    // DrawGlyphVertices picks the filter and ink margin from currentSize_.
    SelectFont(name);
    currentSize_ = size;
}

void LibTextRenderer::SelectFont(const std::string& name)
{
    auto found = std::find_if(fonts_.begin(), fonts_.end(),
                              [&name](const auto& font) { return font->Name() == name; });
    if (found == fonts_.end())
    {
        const std::string message = "missing font: " + name;
        GetDebugLog().WriteLine(message);
        VLT_FATAL(message);
    }
    LibFont* font = found->get();
    // Pending quads hold texture coordinates of the old font and a flush binds the texture of
    // currentFont_, so they have to go out before the pointer changes.
    if (font != currentFont_ && pendingCount_ > 0)
        Flush(-1);
    currentFont_ = font;
}

// Screen pixels per nominal font pixel: size 18 at a nominal 12 gives 1.5. Without a font or a
// nominal size it is 1, which avoids a division by zero.
float LibTextRenderer::Scale() const
{
    const int nominal = currentFont_ ? currentFont_->NominalSize() : 0;
    return nominal > 0 ? currentSize_ / static_cast<float>(nominal) : 1.0f;
}

// Needs a current font; GetCharWidth and DrawText check for one first. Fixed width takes three
// quarters of the size, 9 pixels at size 12. Otherwise a width of 10 with letter spacing 1 at
// scale 1.5 advances 15 + 1.5 = 16.5 pixels.
float LibTextRenderer::GlyphAdvance(int glyph) const
{
    const float scale = Scale();
    const float advance = fixedWidth_ ? currentSize_ / 12.0f * 9.0f
                                      : static_cast<float>(currentFont_->Width(glyph)) * scale;
    return advance + scale * static_cast<float>(currentFont_->LetterSpacing());
}

float LibTextRenderer::GetCharWidth(unsigned char character) const
{
    if (!currentFont_)
        return 0.0f;
    if (character == ' ' || character == static_cast<unsigned char>(kNoBreakSpace) ||
        character == 0)
        return currentSize_ * 0.25f;
    return GlyphAdvance(MapCharToGlyph(character));
}

int LibTextRenderer::GetTextWidth(std::string_view text) const
{
    if (!initialised_)
    {
        GetDebugLog().WriteLine("Text Not Initialised");
        return 0;
    }
    float total = 0.0f;
    for (const char c : UpToNul(text))
        total += GetCharWidth(static_cast<unsigned char>(c));
    return static_cast<int>(total);
}

// Adds up widths until the line reaches the width, then cuts at the last space and drops that
// space, or inside the word when there was none. A line exactly as wide as the width counts as too
// wide. Before Init both strings stay as they were.
void LibTextRenderer::SplitLine(std::string& remainder, float width, std::string& text) const
{
    if (!initialised_)
    {
        GetDebugLog().WriteLine("Text Not Initialised");
        return;
    }
    const std::string_view whole = UpToNul(text);
    // The running sum equals measuring each prefix from the start, in the same order.
    float total = 0.0f;
    int sinceSpace = 0;
    bool seenSpace = false;
    for (size_t i = 0; i <= whole.size(); ++i)
    {
        const unsigned char c = i < whole.size() ? static_cast<unsigned char>(whole[i]) : 0;
        if (c == ' ')
        {
            sinceSpace = 1;
            seenSpace = true;
        }
        else
            ++sinceSpace;
        if (i < whole.size())
            total += GetCharWidth(c);
        if (static_cast<float>(static_cast<int>(total)) < width)
            continue;
        if (seenSpace)
        {
            // sinceSpace counts from the last space, itself included. If "ab cd" overflows at the
            // d, i is 4 and sinceSpace 3, so the space is at 2: "ab" stays and "cd" is left over.
            const size_t space = i + 1 - static_cast<size_t>(sinceSpace);
            // whole is a view into text, so the remainder must be copied out before text is
            // overwritten.
            remainder = std::string(whole.substr(space + 1));
            text = std::string(whole.substr(0, space));
        }
        else
        {
            // A word wider than the width (a file path, say) breaks after its last path
            // separator that fits, else before the character that reached the width; at least
            // one character stays on the line, so that wrapping always moves on.
            const size_t separator = whole.substr(0, i).find_last_of("/\\");
            // With 10-pixel characters and width 25, "abcd" reaches 30 at i = 2 and splits into
            // "ab" and "cd". The outer min keeps an empty text from being cut past its end.
            const size_t cut = separator != std::string_view::npos
                                   ? separator + 1
                                   : std::min(std::max<size_t>(i, 1), whole.size());
            remainder = std::string(whole.substr(cut));
            text = std::string(whole.substr(0, cut));
        }
        return;
    }
    remainder.clear();
    text = std::string(whole);
}

std::string LibTextRenderer::GetFirstLine(float width, std::string_view text) const
{
    std::string line(text);
    std::string remainder;
    SplitLine(remainder, width, line);
    return line;
}

float LibTextRenderer::GetWrappedTextHeight(std::string_view text, float width) const
{
    std::string rest(UpToNul(text));
    if (rest.size() <= 1)
        return 0.0f;
    if (!initialised_)
    {
        GetDebugLog().WriteLine("Text Not Initialised");
        return 0.0f;
    }
    // Line spacing is added unscaled: size 12 with spacing 2 makes 14 pixels a line, the same step
    // DrawWrappedText moves down by.
    const float lineHeight =
        currentSize_ + static_cast<float>(currentFont_ ? currentFont_->LineSpacing() : 0);
    float height = 0.0f;
    do
    {
        std::string remainder;
        SplitLine(remainder, width, rest);
        height += lineHeight;
        rest = std::move(remainder);
    } while (rest.size() > 1);
    return height;
}

std::string LibTextRenderer::ClipTextToWidth(float width, std::string_view text) const
{
    const std::string_view whole = UpToNul(text);
    float total = 0.0f;
    size_t kept = 0;
    for (; kept < whole.size(); ++kept)
    {
        const float next = total + GetCharWidth(static_cast<unsigned char>(whole[kept]));
        // The fit is strict: 10-pixel characters in a width of 30 keep two, as the third would
        // reach 30.
        if (!(next < width))
            break;
        total = next;
    }
    return std::string(whole.substr(0, kept));
}

void LibTextRenderer::TruncateText(float width, std::string& text) const
{
    const std::string_view whole = UpToNul(text);
    int total = 0;
    size_t kept = 0;
    for (; kept < whole.size(); ++kept)
    {
        const int charWidth =
            static_cast<int>(GetCharWidth(static_cast<unsigned char>(whole[kept])));
        // A character stays only when there is room for it twice over. With 10-pixel characters
        // and width 45 the totals 0, 10 and 20 pass and 30 + 20 fails, so three are kept so far.
        if (!(static_cast<float>(total + 2 * charWidth) < width))
            break;
        total += charWidth;
    }
    if (kept == whole.size())
        return;
    // Characters are taken back to make room for the dots: with full stops 4 pixels wide, 12 are
    // needed, so two characters of 10 go and one remains. When none remain the result is the dots
    // alone.
    const int ellipsisWidth = 3 * static_cast<int>(GetCharWidth('.'));
    int removed = 0;
    while (kept > 0 && removed < ellipsisWidth)
    {
        --kept;
        removed += static_cast<int>(GetCharWidth(static_cast<unsigned char>(whole[kept])));
    }
    text = std::string(whole.substr(0, kept)) + "...";
}

std::string LibTextRenderer::Ellipsis() const
{
    constexpr unsigned char kEllipsis = 0x85;
    if (currentFont_ && !fixedWidth_ && currentFont_->HasGlyph(kEllipsis))
        return std::string(1, static_cast<char>(kEllipsis));
    return "...";
}

std::string LibTextRenderer::FitToWidth(float width, std::string_view text, bool* cut) const
{
    const std::string_view whole = UpToNul(text);
    if (cut)
        *cut = false;
    // An exact fit passes here, while SplitLine and ClipTextToWidth want the text narrower than
    // the width.
    if (static_cast<float>(GetTextWidth(whole)) <= width)
        return std::string(whole);
    if (cut)
        *cut = true;
    const std::string ellipsis = Ellipsis();
    // With 10-pixel characters, an ellipsis of 12 and width 45, room is 33 and three characters
    // stay. Negative room means not even the ellipsis fits, so the result is empty.
    const float room = width - static_cast<float>(GetTextWidth(ellipsis));
    if (room < 0.0f)
        return {};
    float total = 0.0f;
    size_t kept = 0;
    for (; kept < whole.size(); ++kept)
    {
        const float next = total + GetCharWidth(static_cast<unsigned char>(whole[kept]));
        if (next > room)
            break;
        total = next;
    }
    while (kept > 0 && whole[kept - 1] == ' ')
        --kept;
    return std::string(whole.substr(0, kept)) + ellipsis;
}

std::vector<std::string> LibTextRenderer::FitToLines(float width, std::string_view text,
                                                     int maxLines, bool* cut) const
{
    std::vector<std::string> words;
    const std::string_view whole = UpToNul(text);
    for (size_t at = 0; at < whole.size();)
    {
        const size_t start = whole.find_first_not_of(' ', at);
        if (start == std::string_view::npos)
            break;
        const size_t end = std::min(whole.find(' ', start), whole.size());
        words.emplace_back(whole.substr(start, end - start));
        at = end;
    }
    std::vector<std::string> lines;
    bool shortened = false;
    size_t next = 0;
    while (next < words.size() && static_cast<int>(lines.size()) < maxLines)
    {
        // The first word of a line is taken unmeasured, so a word that is too wide still uses up a
        // line and the loop moves on; FitToWidth then shortens it.
        std::string line = words[next++];
        while (next < words.size() &&
               static_cast<float>(GetTextWidth(line + " " + words[next])) <= width)
            line += " " + words[next++];
        bool lineCut = false;
        line = FitToWidth(width, line, &lineCut);
        shortened = shortened || lineCut;
        lines.push_back(std::move(line));
    }
    // lines is empty when maxLines is zero or less, and back() must not be called then.
    if (next < words.size() && !lines.empty())
    {
        // Words are left over: the last line shows as much of them as fits, then the ellipsis.
        std::string rest = lines.back();
        for (size_t i = next; i < words.size(); ++i)
            rest += " " + words[i];
        lines.back() = FitToWidth(width, rest);
        shortened = true;
    }
    if (cut)
        *cut = shortened;
    return lines;
}

void LibTextRenderer::RecordTextChunk(int alignment, std::string_view text, float x, float y,
                                      uint32_t colour, float width)
{
    if (!recorder_ || recorder_->mode != LibTextRecorder::Record)
        return;
    // Font and size are not arguments of the draw call and may change before the chunk is used, so
    // they are copied from the renderer's state along with the text.
    auto chunk = std::make_unique<LibTextChunk>();
    chunk->text = std::string(text);
    chunk->x = x;
    chunk->y = y;
    chunk->colour = colour;
    chunk->width = width;
    chunk->alignment = alignment;
    chunk->size = currentSize_;
    chunk->fontName = currentFont_ ? currentFont_->Name() : std::string();
    recorder_->chunks.push_back(std::move(chunk));
}

void LibTextRenderer::DrawText(int alignment, std::string_view text, float x, float y,
                               uint32_t colour, float width)
{
    if (!initialised_)
    {
        GetDebugLog().WriteLine("TextNotInitialised");
        return;
    }
    text = UpToNul(text);
    // The recorder is asked before the font, so a text is recorded even when no font is current.
    // Recorded and suppressed texts do not move the pen.
    if (recorder_)
    {
        if (recorder_->mode == LibTextRecorder::Record)
        {
            RecordTextChunk(alignment, text, x, y, colour, width);
            return;
        }
        if (recorder_->mode == LibTextRecorder::Suppress)
            return;
    }
    if (!currentFont_)
        return;
    // Four vertices per byte is an upper bound, since blanks and tabs add none. With 3000 pending,
    // a text of 300 bytes could reach 4200, so the batch is drawn first.
    if (static_cast<size_t>(pendingCount_) + 4 * text.size() > kMaxVertices)
        Flush(-1);

    // The start is cut to a whole pixel. For x 100, width 50 and a text of 20 pixels, right
    // alignment starts at 130 and centred at 115.
    switch (alignment)
    {
    case AlignRight:
        penX_ = std::trunc(x + width - static_cast<float>(GetTextWidth(text)));
        break;
    case AlignCentre:
        penX_ = std::trunc(x + width * 0.5f - static_cast<float>(GetTextWidth(text)) * 0.5f);
        break;
    default:
        penX_ = std::trunc(x);
        break;
    }
    penY_ = std::trunc(y);
    previousGlyph_ = -1;

    const LibFont& font = *currentFont_;
    const float scale = Scale();
    const float cell = scale * static_cast<float>(font.CellSize());
    for (const char raw : text)
    {
        // The count rises in fours: 3992 still takes a glyph, 3996 ends the text and its rest is
        // dropped. This keeps writes inside staging_ when one text is longer than a batch.
        if (pendingCount_ > kMaxVertices - 5)
        {
            GetDebugLog().WriteLine("ERROR - Text exceeds max characters");
            break;
        }
        const auto c = static_cast<unsigned char>(raw);
        if (c == '\t')
        {
            // Tab stops are fixed screen columns, not counted from the start of the text: a pen at
            // 85 goes to 160, and so does one at exactly 80.
            penX_ = std::floor(penX_ / kTabWidth) * kTabWidth + kTabWidth;
            previousGlyph_ = -1;
            continue;
        }
        if (c == ' ' || c == static_cast<unsigned char>(kNoBreakSpace))
        {
            penX_ += std::trunc(currentSize_ * 0.25f);
            previousGlyph_ = -1;
            continue;
        }
        const int glyph = fontglyphs::DrawnGlyph(c);
        if (previousGlyph_ >= 0)
            penX_ += scale * font.GetKerning(previousGlyph_, glyph);
        const auto& u = font.U(glyph);
        const auto& v = font.V(glyph);
        // Only the quad is shifted by half a pixel; the pen is not, so the shift does not add up
        // along the text.
        const float left = penX_ - 0.5f;
        const float top = penY_ - 0.5f;
        // The corners follow the order of LibFont's U and V, and ShrinkToInk relies on it too. The
        // quad covers the whole cell, not just the glyph's width.
        const float corners[4][2] = {
            {left, top}, {left + cell, top}, {left, top + cell}, {left + cell, top + cell}};
        for (int corner = 0; corner < 4; ++corner)
        {
            GVertex& vertex = staging_[static_cast<size_t>(pendingStart_ + pendingCount_++)];
            vertex.x = corners[corner][0];
            vertex.y = corners[corner][1];
            vertex.color = colour;
            vertex.u = u[static_cast<size_t>(corner)];
            vertex.v = v[static_cast<size_t>(corner)];
        }
        penX_ += GlyphAdvance(glyph);
        previousGlyph_ = glyph;
    }
}

float LibTextRenderer::DrawWrappedText(std::string_view text, float x, float y, float width,
                                       uint32_t colour, int maxLines)
{
    text = UpToNul(text);
    if (text.size() >= kMaxWrappedText)
    {
        GetDebugLog().WriteLine("Text too long in one chunk (max 2048)");
        return y;
    }
    if (!initialised_)
    {
        GetDebugLog().WriteLine("TextNotInitialised");
        return y;
    }
    std::string rest(text);
    int lines = 0;
    // Each split takes at least one character or space off rest, so the loop ends. While
    // recording, each line becomes a chunk of its own. A maxLines of 0 draws nothing and returns y
    // unchanged.
    while (!rest.empty() && (maxLines < 0 || lines < maxLines))
    {
        std::string remainder;
        SplitLine(remainder, width, rest);
        DrawText(AlignLeft, rest, x, y, colour, width);
        y += currentSize_ + static_cast<float>(currentFont_ ? currentFont_->LineSpacing() : 0);
        rest = std::move(remainder);
        ++lines;
    }
    return y;
}

bool LibTextRenderer::Flush(int glyphLimit)
{
    if (!initialised_)
    {
        GetDebugLog().WriteLine("TextNotInitialised");
        return true;
    }
    if (pendingCount_ == 0)
        return true;
    const int glyphs = pendingCount_ / 4;
    int drawn = glyphs;
    // With 10 glyphs pending and a limit of 4, 16 vertices are drawn, the other six glyphs are
    // dropped and the result is false. Limits below -1 count as 0.
    if (glyphLimit != -1 && glyphLimit < glyphs)
        drawn = std::max(glyphLimit, 0);
    DrawGlyphVertices(drawn * 4);
    pendingStart_ = 0;
    pendingCount_ = 0;
    return drawn == glyphs;
}

// The pen stays where the last text left it; the vertex buffer's own counts are cleared too.
void LibTextRenderer::DiscardPending()
{
    pendingStart_ = 0;
    pendingCount_ = 0;
    glyphBuffer_.pendingCount = 0;
    glyphBuffer_.vertexCount = 0;
}

// Ink bounds become fractions of the cell, and positions and texture coordinates are cut by the
// same fractions, so the ink keeps its place and scale. The quads must not lie in out, which is
// cleared first.
void LibTextRenderer::ShrinkToInk(const LibFont& font, const GVertex* quads, int vertexCount,
                                  float margin, std::vector<GVertex>& out)
{
    out.clear();
    const auto cell = static_cast<float>(font.CellSize());
    for (int q = 0; q + 3 < vertexCount; q += 4)
    {
        const GVertex* corner = quads + q;
        const int glyph = font.GlyphAtCell(corner[0].u, corner[0].v);
        // A quad that matches no cell is passed on whole. The cell size test also guards the
        // divisions below.
        if (glyph < 0 || cell <= 0.0f)
        {
            out.insert(out.end(), corner, corner + 4);
            continue;
        }
        const LibFont::Ink& ink = font.InkOf(glyph);
        if (ink.Empty())
            continue;
        // For a cell of 32 with ink from 10 to 20 and margin 1, the fractions are 9/32 and 21/32.
        // Clamping keeps the margin from reaching into a neighbouring cell.
        const float left = std::max(0.0f, static_cast<float>(ink.left) - margin) / cell;
        const float right = std::min(cell, static_cast<float>(ink.right) + margin) / cell;
        const float top = std::max(0.0f, static_cast<float>(ink.top) - margin) / cell;
        const float bottom = std::min(cell, static_cast<float>(ink.bottom) + margin) / cell;
        const float x0 = corner[0].x, x1 = corner[1].x, y0 = corner[0].y, y1 = corner[2].y;
        const float u0 = corner[0].u, u1 = corner[1].u, v0 = corner[0].v, v1 = corner[2].v;
        for (int k = 0; k < 4; ++k)
        {
            GVertex shrunk = corner[k];
            const float fx = (k & 1) != 0 ? right : left;
            const float fy = (k & 2) != 0 ? bottom : top;
            shrunk.x = x0 + (x1 - x0) * fx;
            shrunk.u = u0 + (u1 - u0) * fx;
            shrunk.y = y0 + (y1 - y0) * fy;
            shrunk.v = v0 + (v1 - v0) * fy;
            out.push_back(shrunk);
        }
    }
}

void LibTextRenderer::DrawGlyphVertices(int vertexCount)
{
    platform::GfxDevice* device = GetD3DEngine().Device();
    // At the nominal size glyphs are drawn texel for texel.
    const bool pointFilter =
        device && currentFont_ && currentSize_ == static_cast<float>(currentFont_->NominalSize());
    if (pointFilter)
    {
        GetD3DEngine().SetTextureFilter(platform::TextureFilter::Point);
    }
    if (currentFont_ && currentFont_->Texture())
        CLoadedTexture::Bind(currentFont_->Texture());
    if (vertexCount > 0)
    {
        const GVertex* glyphs = &staging_[static_cast<size_t>(pendingStart_)];
        if (device && device->LayerShortcuts() && currentFont_ && currentFont_->HasInk())
        {
            // Each glyph's quad shrunk to its ink: the clear rest of the cell shows nothing.
            // A texel of margin where texels are drawn one to one, more where filtering
            // reaches further.
            const float scale = Scale();
            // With linear filtering the margin is 2 texels at scale 1.5 and 2 + 2 / 0.5 = 6 at
            // scale 0.5; the floor of 0.05 caps it at 42.
            const float margin =
                pointFilter ? 1.0f : 2.0f + (scale < 1.0f ? 2.0f / std::max(scale, 0.05f) : 0.0f);
            ShrinkToInk(*currentFont_, glyphs, vertexCount, margin, inked_);
            glyphs = inked_.data();
            vertexCount = static_cast<int>(inked_.size());
        }
        // Clear cells give no quads, so nothing may be left to draw.
        if (vertexCount > 0)
        {
            glyphBuffer_.AddVertices(glyphs, vertexCount);
            glyphBuffer_.Render();
        }
    }
    if (pointFilter)
    {
        GetD3DEngine().SetTextureFilter(platform::TextureFilter::Linear);
    }
}

LibTextRenderer& GetTextRenderer()
{
    // The buffer list and the engine are made first so that they outlive the renderer,
    // whose destructor gives its buffer back at exit.
    static const bool dependenciesFirst = []
    {
        GVertexBuffer::AllBuffers();
        GetD3DEngine();
        return true;
    }();
    (void)dependenciesFirst;
    static LibTextRenderer renderer;
    static const bool releasedOnReset = []
    {
        class ReleaseOnReset final : public D3DEngine::TextRendererHooks
        {
        public:
            void ReleaseForReset() override { GetTextRenderer().Release(); }
        };
        // Static because its address is handed over for use at later device resets. After one,
        // Init has to run and the fonts be added again.
        static ReleaseOnReset release;
        GetD3DEngine().TextRendererRelease().Install(&release);
        return true;
    }();
    (void)releasedOnReset;
    return renderer;
}
