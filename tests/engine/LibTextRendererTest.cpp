#include "TestSupport.h"

#include "engine/GDebugLog.h"
#include "engine/LibTextRenderer.h"
#include "engine/TextFunctions.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
// A font whose glyphs are all 10 pixels wide at size 20, with letter spacing 2, so that every
// character but the space advances 12 pixels at the nominal size.
class LibTextRendererTest : public testsupport::UserRootFixture
{
protected:
    void SetUp() override
    {
        UserRootFixture::SetUp();
        std::string bytes;
        for (int glyph = 0; glyph < 256; ++glyph)
        {
            const int width = glyph == MapCharToGlyph('W') ? 20 : 10;
            bytes += std::string{static_cast<char>(width), 0, 0, 0};
        }
        testsupport::WriteFile(dir_ / "test.dds.dat", bytes);
        testsupport::WriteFile(dir_ / "other.dds.dat", bytes);
        text_.Init();
        text_.AddFont(dir_ / "test.dds.dat", "test.dds", 20, 32).SetLetterSpacing(2);
        text_.AddFont(dir_ / "other.dds.dat", "other.dds", 16, 24).SetLetterSpacing(1);
        text_.SetFont("test.dds", 20);
    }
    void TearDown() override
    {
        text_.Release();
        UserRootFixture::TearDown();
    }
    // The left edge of each glyph quad pending, in drawing order.
    std::vector<float> GlyphLefts() const
    {
        std::vector<float> lefts;
        const auto vertices = text_.PendingVertices();
        for (size_t i = 0; i < vertices.size(); i += 4)
            lefts.push_back(vertices[i].x + 0.5f);
        return lefts;
    }

    testsupport::TempDir dir_;
    LibTextRenderer text_;
};

TEST_F(LibTextRendererTest, MeasuresAtTheCurrentSize)
{
    EXPECT_EQ(text_.GetCharWidth('A'), 12.0f);
    EXPECT_EQ(text_.GetCharWidth(' '), 5.0f); // a quarter of the size, no spacing
    EXPECT_EQ(text_.GetCharWidth('W'), 22.0f);
    EXPECT_EQ(text_.GetTextWidth("AB C"), 12 + 12 + 5 + 12);
    EXPECT_EQ(text_.GetTextWidth(""), 0);
    EXPECT_EQ(text_.GetTextWidth(std::string("AB\0CD", 5)), 24); // texts end at a NUL

    text_.SetFont("test.dds", 10);
    EXPECT_EQ(text_.GetCharWidth('A'), 6.0f);
    text_.SetFont("test.dds", 15);
    EXPECT_EQ(text_.GetTextWidth("AAA"), 27); // 3 x 9
    text_.SetFont("test.dds", 13);
    EXPECT_EQ(text_.GetTextWidth("AAA"), 23); // 3 x 7.8, truncated once at the end
}

TEST_F(LibTextRendererTest, NothingWorksBeforeInit)
{
    LibTextRenderer fresh;
    EXPECT_EQ(fresh.GetTextWidth("ABC"), 0);
    std::string text = "ab cd", rest = "unchanged";
    fresh.SplitLine(rest, 10, text);
    EXPECT_EQ(text, "ab cd");
    EXPECT_EQ(rest, "unchanged");
    EXPECT_EQ(fresh.GetWrappedTextHeight("ab cd ef", 10), 0.0f);
    EXPECT_EQ(fresh.DrawWrappedText("ab cd ef", 0, 7, 10, 0xFFFFFFFF), 7.0f);
    fresh.DrawText(0, "abc", 0, 0, 0xFFFFFFFF);
    EXPECT_TRUE(fresh.Flush());
    const std::string log = DebugLogText();
    EXPECT_NE(log.find("Text Not Initialised"), std::string::npos);
    EXPECT_NE(log.find("TextNotInitialised"), std::string::npos);
}

TEST_F(LibTextRendererTest, DrawsGlyphQuadsWhereThePenIs)
{
    text_.DrawText(0, "AB", 100.7f, 50.9f, 0x80FF0000);
    const auto vertices = text_.PendingVertices();
    ASSERT_EQ(vertices.size(), 8u);
    const LibFont& font = *text_.CurrentFont();
    const int a = MapCharToGlyph('A');
    // Corners top-left, top-right, bottom-left, bottom-right; the start is truncated.
    const float expected[4][2] = {{99.5f, 49.5f}, {131.5f, 49.5f}, {99.5f, 81.5f}, {131.5f, 81.5f}};
    for (size_t corner = 0; corner < 4; ++corner)
    {
        EXPECT_EQ(vertices[corner].x, expected[corner][0]);
        EXPECT_EQ(vertices[corner].y, expected[corner][1]);
        EXPECT_EQ(vertices[corner].z, 0.0f);
        EXPECT_EQ(vertices[corner].rhw, 1.0f);
        EXPECT_EQ(vertices[corner].color, 0x80FF0000u);
        EXPECT_EQ(vertices[corner].u, font.U(a)[corner]);
        EXPECT_EQ(vertices[corner].v, font.V(a)[corner]);
    }
    EXPECT_EQ(vertices[4].x, 111.5f);
    EXPECT_EQ(text_.PenX(), 124.0f);
    EXPECT_EQ(text_.PenY(), 50.0f);

    // At half the size the cell and the advance halve.
    text_.DiscardPending();
    text_.SetFont("test.dds", 10);
    text_.DrawText(0, "AB", 0, 0, 0xFFFFFFFF);
    EXPECT_EQ(text_.PendingVertices()[1].x - text_.PendingVertices()[0].x, 16.0f);
    EXPECT_EQ(GlyphLefts(), (std::vector<float>{0, 6}));
}

TEST_F(LibTextRendererTest, KerningSpacesTabsAndQuotes)
{
    // "fo" is kerned one pixel at the nominal size, "of" is not.
    text_.DrawText(0, "fo", 0, 0, 0xFFFFFFFF);
    EXPECT_EQ(GlyphLefts(), (std::vector<float>{0, 11}));
    EXPECT_EQ(text_.PenX(), 23.0f);
    text_.DiscardPending();
    text_.DrawText(0, "of", 0, 0, 0xFFFFFFFF);
    EXPECT_EQ(GlyphLefts(), (std::vector<float>{0, 12}));
    text_.DiscardPending();
    text_.SetFont("test.dds", 40); // the adjustment scales with the size
    text_.DrawText(0, "ff", 0, 0, 0xFFFFFFFF);
    EXPECT_EQ(GlyphLefts(), (std::vector<float>{0, 20}));
    text_.DiscardPending();

    // A space between them breaks the pair and advances a whole quarter of the size.
    text_.SetFont("test.dds", 22);
    text_.DrawText(0, "f o", 0, 0, 0xFFFFFFFF);
    const float advance = 22.0f / 20.0f * 12.0f;
    EXPECT_EQ(GlyphLefts(), (std::vector<float>{0, advance + 5}));
    text_.DiscardPending();

    text_.SetFont("test.dds", 20);
    struct TabCase
    {
        float start;
        float glyphAt;
    };
    for (const TabCase& tab :
         {TabCase{0, 80}, TabCase{79, 80}, TabCase{80, 160}, TabCase{159, 160}})
    {
        text_.DrawText(0, "\tA", tab.start, 0, 0xFFFFFFFF);
        EXPECT_EQ(GlyphLefts(), (std::vector<float>{tab.glyphAt})) << tab.start;
        text_.DiscardPending();
    }

    // The right single quotation mark (146) is drawn with the apostrophe's glyph.
    text_.DrawText(0, "\x92", 0, 0, 0xFFFFFFFF);
    EXPECT_EQ(text_.PendingVertices()[1].u, text_.CurrentFont()->U(MapCharToGlyph('\''))[1]);
}

TEST_F(LibTextRendererTest, AlignsRightAndCentre)
{
    text_.DrawText(LibTextRenderer::AlignRight, "ABC", 100, 0, 0xFFFFFFFF, 200);
    EXPECT_EQ(GlyphLefts().front(), 264.0f);
    EXPECT_EQ(text_.PenX(), 300.0f); // ends at x + width
    text_.DiscardPending();
    text_.DrawText(LibTextRenderer::AlignCentre, "ABC", 100, 0, 0xFFFFFFFF, 200);
    EXPECT_EQ(GlyphLefts().front(), 182.0f);
    text_.DiscardPending();
    text_.DrawText(LibTextRenderer::AlignCentre, "AB", 100, 0, 0xFFFFFFFF, 201);
    EXPECT_EQ(GlyphLefts().front(), 188.0f); // 100 + 100.5 - 12, truncated
}

TEST_F(LibTextRendererTest, SplitsLinesAtTheLastSpaceThatFits)
{
    struct Case
    {
        const char* text;
        float width;
        const char* line;
        const char* rest;
    };
    const Case cases[] = {
        {"AB CD EF", 200, "AB CD EF", ""},
        {"AB CD EF", 60, "AB CD", "EF"},  // "AB CD E" reaches 60
        {"AB CD EF", 58, "AB CD", "EF"},  // reached at the second space
        {"AB CD EF", 53, "AB", "CD EF"},  // reached at the D
        {"AB CD", 25, "AB", "CD"},        // width reached at the space
        {"AB CD", 24, "A", "B CD"},       // reached inside the first word: it breaks
        {"ABCDEFGH", 40, "ABC", "DEFGH"}, // no space: the word breaks
        {"ABCDEFGH", 0, "A", "BCDEFGH"},  // always at least one character
        {"A", 5, "A", ""},
        {"", 0, "", ""},
        // A word wider than the line (a path) breaks after its last separator that fits.
        {"AB/CD/EF", 80, "AB/CD/", "EF"},
        {"AB/CD/EF", 72, "AB/", "CD/EF"}, // the separator that reaches the width goes on
        {"AB\\CD\\EF", 80, "AB\\CD\\", "EF"},
        {"/ABCDEFGH", 60, "/", "ABCDEFGH"},
        // A space before the long word still wins.
        {"X /AB/CD", 60, "X", "/AB/CD"},
        // A joining blank is no break: the path keeps "AB CD" on one line.
        {"/AB\xA0"
         "CD/EF",
         80,
         "/AB\xA0"
         "CD/",
         "EF"},
    };
    for (const Case& c : cases)
    {
        std::string line = c.text;
        std::string rest = "junk";
        text_.SplitLine(rest, c.width, line);
        EXPECT_EQ(line, c.line) << c.text << " @" << c.width;
        EXPECT_EQ(rest, c.rest) << c.text << " @" << c.width;
        EXPECT_EQ(text_.GetFirstLine(c.width, c.text), c.line);
    }
}

// A joining blank is measured and drawn as a space; a path with them wraps only at its
// separators.
TEST_F(LibTextRendererTest, JoiningBlanksLookLikeSpacesButHoldTheLine)
{
    EXPECT_EQ(NoBreakSpaces("a b/c d"), "a\xA0"
                                        "b/c\xA0"
                                        "d");
    EXPECT_EQ(text_.GetCharWidth(static_cast<unsigned char>(kNoBreakSpace)), 5.0f);
    EXPECT_EQ(text_.GetTextWidth("A\xA0"
                                 "B"),
              12 + 5 + 12);
    text_.DrawText(0,
                   "A\xA0"
                   "B",
                   0, 0, 0xFFFFFFFF);
    EXPECT_EQ(GlyphLefts(), (std::vector<float>{0.0f, 17.0f}));
    text_.DiscardPending();

    const std::string path = NoBreakSpaces("/home/Sam/My Games/Veltrane/custom/Dust Belt.txt");
    std::string rest = "saved: " + path;
    std::vector<std::string> lines;
    while (!rest.empty())
    {
        std::string line = rest;
        text_.SplitLine(rest, 150, line);
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "saved:");
    for (std::size_t i = 1; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].back(), '/') << lines[i];
    EXPECT_EQ(lines.back(), "Dust\xA0"
                            "Belt.txt");
}

TEST_F(LibTextRendererTest, WrappedHeightAndDrawing)
{
    EXPECT_EQ(text_.GetWrappedTextHeight("A", 10), 0.0f);
    EXPECT_EQ(text_.GetWrappedTextHeight("AB CD", 200), 20.0f);
    EXPECT_EQ(text_.GetWrappedTextHeight("AB CD EF GH", 60), 40.0f);
    // A last line of a single character adds no height.
    EXPECT_EQ(text_.GetWrappedTextHeight("AB CD E", 60), 20.0f);

    EXPECT_EQ(text_.DrawWrappedText("AB CD EF GH IJ", 10, 100, 60, 0xFFFFFFFF), 160.0f);
    const auto vertices = text_.PendingVertices();
    ASSERT_EQ(vertices.size(), 40u);
    EXPECT_EQ(vertices[0].y, 99.5f);
    EXPECT_EQ(vertices[16].x, 9.5f); // "EF" starts the second line
    EXPECT_EQ(vertices[16].y, 119.5f);
    EXPECT_EQ(vertices[32].y, 139.5f);
    text_.DiscardPending();

    EXPECT_EQ(text_.DrawWrappedText("AB CD EF GH IJ", 10, 100, 60, 0xFFFFFFFF, 2), 140.0f);
    EXPECT_EQ(text_.PendingGlyphs(), 8);
    text_.DiscardPending();

    // A word wider than the width still wraps to an end.
    EXPECT_EQ(text_.DrawWrappedTextStr(std::string(30, 'A'), 0, 0, 30, 0xFFFFFFFF), 300.0f);
    text_.DiscardPending();

    EXPECT_EQ(text_.DrawWrappedText(std::string(2048, 'A'), 0, 5, 100, 0xFFFFFFFF), 5.0f);
    EXPECT_EQ(text_.PendingGlyphs(), 0);
    EXPECT_NE(DebugLogText().find("Text too long in one chunk (max 2048)"), std::string::npos);
}

TEST_F(LibTextRendererTest, TruncatesAndClips)
{
    std::string fits = "ABCD"; // 48 wide; the last letter needs 36 + 24 < width
    text_.TruncateText(61, fits);
    EXPECT_EQ(fits, "ABCD");

    std::string longer = "ABCDEFGHIJ";
    text_.TruncateText(100, longer);
    // Seven letters pass the test; the dots (3 x 12) replace three of them.
    EXPECT_EQ(longer, "ABCD...");
    EXPECT_LE(text_.GetTextWidth(longer), 100);

    std::string tiny = "ABCDEFGHIJ";
    text_.TruncateText(20, tiny);
    EXPECT_EQ(tiny, "...");

    EXPECT_EQ(text_.ClipTextToWidth(36, "ABCDEF"), "AB"); // strictly below
    EXPECT_EQ(text_.ClipTextToWidth(36.5f, "ABCDEF"), "ABC");
    EXPECT_EQ(text_.ClipTextToWidth(1000, "ABCDEF"), "ABCDEF");
    EXPECT_EQ(text_.ClipTextToWidth(0, "ABCDEF"), "");
}

// A cut text ends in the font's ellipsis and never runs past its width; this font's glyph
// grid has no cell for the ellipsis character (0x85), so three full stops stand for it.
TEST_F(LibTextRendererTest, FitsATextToItsWidthWithAnEllipsis)
{
    EXPECT_FALSE(text_.CurrentFont()->HasGlyph(0x85));
    EXPECT_TRUE(text_.CurrentFont()->HasGlyph('A'));
    EXPECT_FALSE(text_.CurrentFont()->HasGlyph(' '));
    EXPECT_EQ(text_.Ellipsis(), "...");

    struct Case
    {
        float width;
        std::string text;
        std::string shown;
        bool cut;
    };
    for (const Case& c :
         {Case{96, "ABCDEFGH", "ABCDEFGH", false}, Case{95, "ABCDEFGH", "ABCD...", true},
          // A cut never leaves a blank before the ellipsis.
          Case{70, "AB CDEFG", "AB...", true}, Case{40, "ABCDEFGH", "...", true},
          Case{30, "ABCDEFGH", "", true}})
    {
        bool cut = !c.cut;
        const std::string shown = text_.FitToWidth(c.width, c.text, &cut);
        EXPECT_EQ(shown, c.shown) << c.width;
        EXPECT_EQ(cut, c.cut) << c.width;
        EXPECT_LE(static_cast<float>(text_.GetTextWidth(shown)), c.width);
    }
}

TEST_F(LibTextRendererTest, FitsATextToLinesBetweenWords)
{
    bool cut = true;
    EXPECT_EQ(text_.FitToLines(100, "AAA BBB CCC", 2, &cut),
              (std::vector<std::string>{"AAA BBB", "CCC"}));
    EXPECT_FALSE(cut);
    // Words left over end the last line in the ellipsis.
    EXPECT_EQ(text_.FitToLines(100, "AAA BBB CCC DDDDDDDDDD", 2, &cut),
              (std::vector<std::string>{"AAA BBB", "CCC D..."}));
    EXPECT_TRUE(cut);
    // A word wider than the line is cut, not broken over lines.
    EXPECT_EQ(text_.FitToLines(60, "ABCDEFGHIJ KL", 3, &cut),
              (std::vector<std::string>{"AB...", "KL"}));
    EXPECT_TRUE(cut);
    EXPECT_TRUE(text_.FitToLines(60, "   ", 2, &cut).empty());
    EXPECT_FALSE(cut);
}

TEST_F(LibTextRendererTest, RecordsInsteadOfDrawing)
{
    LibTextRecorder recorder;
    text_.SetRecorder(&recorder);
    text_.DrawText(0, "one", 1, 2, 0xFF00FF00, 0);
    text_.SetFont("other.dds", 16);
    text_.DrawText(2, "two", 3, 4, 0xFFFF0000, 50);
    text_.DrawText(1, "three", 5, 6, 0xFF0000FF, 60);
    EXPECT_TRUE(text_.Flush());
    EXPECT_EQ(text_.PendingGlyphs(), 0);
    ASSERT_EQ(recorder.chunks.size(), 3u);
    const LibTextChunk& two = *recorder.chunks[1];
    EXPECT_EQ(two.text, "two");
    EXPECT_EQ(two.x, 3.0f);
    EXPECT_EQ(two.y, 4.0f);
    EXPECT_EQ(two.colour, 0xFFFF0000u);
    EXPECT_EQ(two.width, 50.0f);
    EXPECT_EQ(two.alignment, 2);
    EXPECT_EQ(two.size, 16.0f);
    EXPECT_EQ(two.fontName, "other.dds");
    EXPECT_EQ(recorder.chunks[0]->fontName, "test.dds");

    recorder.mode = LibTextRecorder::Suppress;
    text_.DrawText(0, "gone", 0, 0, 0xFFFFFFFF);
    EXPECT_EQ(text_.PendingGlyphs(), 0);
    EXPECT_EQ(recorder.chunks.size(), 3u);

    recorder.mode = LibTextRecorder::Draw;
    text_.DrawText(0, "seen", 0, 0, 0xFFFFFFFF);
    EXPECT_EQ(text_.PendingGlyphs(), 4);
    EXPECT_EQ(recorder.chunks.size(), 3u);
    text_.SetRecorder(nullptr);
}

TEST_F(LibTextRendererTest, ChoosingFonts)
{
    text_.DrawText(0, "AB", 0, 0, 0xFFFFFFFF);
    text_.SetFont("test.dds", 20); // current already: the batch waits
    EXPECT_EQ(text_.PendingGlyphs(), 2);
    text_.SelectFont("other.dds"); // another font draws the batch first
    EXPECT_EQ(text_.PendingGlyphs(), 0);
    EXPECT_EQ(text_.CurrentFont()->Name(), "other.dds");
    EXPECT_EQ(text_.CurrentSize(), 20.0f); // SelectFont leaves the size alone

    EXPECT_FATAL(text_.SetFont("nothing.dds", 12), "missing font: nothing.dds");
    EXPECT_NE(DebugLogText().find("missing font: nothing.dds"), std::string::npos);

    // After a release and a new start the fonts are gone until added again.
    text_.Release();
    text_.Init();
    EXPECT_EQ(text_.CurrentFont(), nullptr);
    EXPECT_EQ(text_.CurrentSize(), 12.0f);
    EXPECT_FATAL(text_.SelectFont("test.dds"), "missing font: test.dds");
}

TEST_F(LibTextRendererTest, BatchLimits)
{
    // A text that would overfill the batch draws the batch first.
    text_.DrawText(0, std::string(600, 'A'), 0, 0, 0xFFFFFFFF);
    text_.DrawText(0, std::string(600, 'B'), 0, 0, 0xFFFFFFFF);
    EXPECT_EQ(text_.PendingGlyphs(), 600);

    // More than a batch in one text: drawing stops once more than 3995 vertices wait.
    text_.DiscardPending();
    text_.DrawText(0, std::string(1200, 'C'), 0, 0, 0xFFFFFFFF);
    EXPECT_EQ(text_.PendingGlyphs(), 999);
    EXPECT_NE(DebugLogText().find("ERROR - Text exceeds max characters"), std::string::npos);

    // A glyph limit below what is pending reports that some were left out.
    EXPECT_FALSE(text_.Flush(10));
    EXPECT_EQ(text_.PendingGlyphs(), 0);
    text_.DrawText(0, "ABC", 0, 0, 0xFFFFFFFF);
    EXPECT_TRUE(text_.Flush(3));
    EXPECT_TRUE(text_.Flush(0)); // nothing pending
}
} // namespace
