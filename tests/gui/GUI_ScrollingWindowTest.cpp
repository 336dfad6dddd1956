/*
 * Exercises the scroll bar by itself and then inside the text container that uses it. The bar is
 * told the total and visible lines, from which follow the last possible first line and the thumb's
 * size; the thumb and the track areas around it are placed during Render. Clicks, drags and the
 * wheel change firstLine and raise the changed flag, so a test renders again before it clicks a
 * spot that depends on the new layout. The container splits long text into lines and steers its
 * bar from the wheel.
 */
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "engine/LibTextRenderer.h"
#include "gui/CInput.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_TextContainer.h"
#include "gui/GUI_WindowManager.h"

using guitest::GuiFixture;

namespace
{
class ScrollBarTest : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        bar = GetWindowManager().Open<GUI_ScrollingWindow>();
        // 22 wide: arrows 22 high, a track of 278 pixels between them.
        bar->SetRect(100.0f, 100.0f, 122.0f, 422.0f);
        // Fifty lines with ten visible, so the first line can go from 0 to 40. Render then places
        // the thumb that the tests aim at.
        bar->SetLines(50.0f, 10.0f);
        Render();
    }
    float ThumbTop() const { return bar->thumb.vertices[0].y; }

    GUI_ScrollingWindow* bar = nullptr;
};
} // namespace

TEST_F(ScrollBarTest, ThumbIsTheVisibleShareOfTheTrack)
{
    EXPECT_EQ(bar->maxFirstLine, 40);
    const float track = 278.0f;
    // A fifth of the track is 55.6 pixels. Two pixels of gap at each end leave a thumb of 51.6.
    EXPECT_FLOAT_EQ(bar->thumb.height, track / 5.0f - 4.0f);
    EXPECT_FLOAT_EQ(ThumbTop(), 122.0f + 2.0f);
    EXPECT_EQ(bar->trackAbove.bottom, bar->trackAbove.top + 2);
    EXPECT_EQ(bar->trackBelow.bottom, 400);
}

TEST_F(ScrollBarTest, DraggingTheThumbToTheBottomShowsTheLastPage)
{
    // Grabs the thumb 10 pixels below its top, inside its 51.6 pixels.
    MoveMouse(111, static_cast<int>(ThumbTop()) + 10);
    PressLeft();
    EXPECT_FALSE(GetWindowManager().OnLeftClick()) << "grabbing the thumb is not a click";
    EXPECT_TRUE(bar->thumbHeld);
    // Far below the bar, which ends at 422. A held thumb keeps following the mouse outside the
    // bar, and the line stops at the last page.
    MoveMouse(111, 700);
    Render();
    EXPECT_EQ(bar->firstLine, 40);
    EXPECT_TRUE(bar->changed);
    MoveMouse(111, 0);
    Render();
    EXPECT_EQ(bar->firstLine, 0);
    ReleaseLeft();
    // The release is noticed during the next Render, not at the moment the button goes up.
    Render();
    EXPECT_FALSE(bar->thumbHeld);
}

TEST_F(ScrollBarTest, ArrowsTrackAndWheelMoveOneLineAndStopAtTheEnds)
{
    // The click is still reported as handled, though no line moved and changed stays false.
    EXPECT_TRUE(Click(111, 105)); // up arrow at the top: nothing moves
    EXPECT_EQ(bar->firstLine, 0);
    EXPECT_FALSE(bar->changed);

    EXPECT_TRUE(Click(111, 415)); // down arrow
    EXPECT_EQ(bar->firstLine, 1);
    EXPECT_TRUE(bar->changed);
    // Places the track areas anew for the next click, which has to land outside the moved thumb.
    Render();
    // A click on the track moves one line, the same as an arrow, not a whole page.
    EXPECT_TRUE(Click(111, 395)); // the track below the thumb
    EXPECT_EQ(bar->firstLine, 2);
    Render();
    // The area above the thumb starts at 122, so 123 lies in it however little the list has
    // scrolled.
    EXPECT_TRUE(Click(111, 123)); // the track above the thumb
    EXPECT_EQ(bar->firstLine, 1);

    bar->OnWheelDown();
    EXPECT_EQ(bar->firstLine, 2);
    bar->OnWheelUp();
    bar->OnWheelUp();
    bar->OnWheelUp();
    EXPECT_EQ(bar->firstLine, 0);

    // Sixty steps on a range of 40: the extra ones must not push the line past the end.
    for (int i = 0; i < 60; ++i)
        bar->ScrollDown();
    EXPECT_EQ(bar->firstLine, 40);
}

TEST_F(ScrollBarTest, NothingToScrollDrawsNoThumbAndIgnoresTrackClicks)
{
    // Zero lines in total must not upset the thumb's share. Both track areas get no height, so a
    // click on the track finds nothing to act on.
    bar->SetLines(0.0f, 0.0f);
    Render();
    EXPECT_EQ(bar->trackAbove.bottom - bar->trackAbove.top, 0);
    EXPECT_EQ(bar->trackBelow.bottom - bar->trackBelow.top, 0);
    EXPECT_EQ(Pixel(111, 260), 0xFF0C0C0Cu) << "bare track";
    Click(111, 260);
    EXPECT_FALSE(bar->thumbHeld);
    EXPECT_EQ(bar->firstLine, 0);
}

TEST_F(ScrollBarTest, ShrinkingListPullsTheFirstLineBack)
{
    for (int i = 0; i < 40; ++i)
        bar->ScrollDown();
    // Cleared so that the flag checked below can come only from SetLines. The last first line is
    // now 20 - 10 = 10, and the owner has to learn that 40 was pulled back to it.
    bar->changed = false;
    bar->SetLines(20.0f, 10.0f);
    EXPECT_EQ(bar->firstLine, 10);
    EXPECT_TRUE(bar->changed);
}

namespace
{
class TextContainerTest : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // Where lines break depends on the width of the letters, so the font is set before a test
        // gives the box its text.
        GetTextRenderer().SetFont("zekton16.dds", 16.0f);
        box = GetWindowManager().Open<GUI_TextContainer>();
    }
    GUI_TextContainer* box = nullptr;
};
} // namespace

TEST_F(TextContainerTest, ShortTextFitsAndIgnoresTheWheel)
{
    box->SetText("A short note.", 100, 100, 400, 300);
    EXPECT_TRUE(box->fits);
    EXPECT_TRUE(box->lines.empty());
    MoveMouse(200, 200);
    box->OnWheelDown();
    Render();
    EXPECT_EQ(box->scrollBar->firstLine, 0);
}

TEST_F(TextContainerTest, LongTextIsSplitIntoLinesWithABarThatTakesTwoLinesPerWheelStep)
{
    std::string text;
    // The words are numbered, so a lost, doubled or swapped word changes the joined text.
    for (int i = 0; i < 60; ++i)
        text += (i ? " word" : "word") + std::to_string(i);
    box->SetText(text, 100, 100, 300, 200);
    ASSERT_FALSE(box->fits);
    ASSERT_GT(box->lines.size(), 5u);
    std::string joined;
    for (const std::string& line : box->lines)
        joined += (joined.empty() ? "" : " ") + line;
    EXPECT_EQ(joined, text) << "no word lost or doubled by the split";
    // The last four numbers of SetText are edges, not sizes: the right edge is 300 and the bar
    // takes the last 10 pixels.
    EXPECT_EQ(box->scrollBar->rect.left, 290);
    Render();
    EXPECT_GT(box->scrollBar->visibleLines, 0.0f);
    EXPECT_EQ(box->scrollBar->totalLines, static_cast<float>(box->lines.size()));

    // The wheel counts only while the mouse is over the box.
    MoveMouse(500, 500); // outside: nothing
    box->OnWheelDown();
    EXPECT_EQ(box->scrollBar->firstLine, 0);
    MoveMouse(150, 150);
    box->OnWheelDown();
    EXPECT_EQ(box->scrollBar->firstLine, 2);
    box->OnWheelUp();
    EXPECT_EQ(box->scrollBar->firstLine, 0);

    // Scrolls first, so that the 0 below shows that new text takes the bar back to the top.
    box->OnWheelDown();
    box->SetText("Now short.", 100, 100, 300, 200);
    EXPECT_TRUE(box->fits);
    EXPECT_EQ(box->scrollBar->firstLine, 0);
    box->OnWheelDown();
    EXPECT_EQ(box->scrollBar->firstLine, 0) << "a fitting text does not scroll";
}
