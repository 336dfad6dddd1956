/*
 * Checks the please-wait box: that there is one at a time, that it blocks input while open, how
 * its thirty segments are laid out, and how its running light moves and is drawn. The light is
 * driven by elapsed time, so the timing tests replace the clock with a fake one and call Draw once
 * for each pretended frame. The fake time is set before the box is shown, because the box counts
 * from that moment.
 */
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "gui/GUI_PleaseWait.h"
#include "gui/GUI_WindowManager.h"
#include "platform/Clock.h"

using guitest::GuiFixture;

namespace
{
class PleaseWaitTest : public GuiFixture
{
protected:
    void TearDown() override
    {
        // The fake time is global and would otherwise hold the clock still for later tests.
        platform::ClearFakeTime();
        GuiFixture::TearDown();
    }
};

TEST_F(PleaseWaitTest, ShowingTwiceLeavesOneBoxWithTheLightAtTheStart)
{
    GUI_PleaseWait* first = ShowPleaseWait();
    // Fifty milliseconds are more than the 40 a step needs, so the light moves off segment 0. A
    // second box that took over the old state would then show up below.
    first->Advance(50.0f);
    ASSERT_EQ(first->CurrentSegment(), 1);
    GUI_PleaseWait* second = ShowPleaseWait();
    EXPECT_EQ(GUI_PleaseWait::Current(), second);
    EXPECT_EQ(second->CurrentSegment(), 0);
    int boxes = 0;
    for (GUI_WindowBase* window : GetWindowManager().Windows())
        boxes += dynamic_cast<GUI_PleaseWait*>(window) != nullptr ? 1 : 0;
    EXPECT_EQ(boxes, 1);
    HidePleaseWait();
    EXPECT_EQ(GUI_PleaseWait::Current(), nullptr);
    EXPECT_TRUE(GetWindowManager().ModalWindows().empty()) << "input is free again";
    HidePleaseWait(); // nothing open: nothing happens
}

TEST_F(PleaseWaitTest, ThirtySegmentsSpreadAcrossTheClientArea)
{
    GUI_PleaseWait* box = ShowPleaseWait();
    EXPECT_EQ(box->rect.right - box->rect.left, 400);
    EXPECT_EQ(box->rect.bottom - box->rect.top, 94);
    // Centred across a screen 1024 wide, which gives 312.
    EXPECT_EQ(box->rect.left, (1024 - 400) / 2);
    const GUIRect& c = box->clientRect;
    ASSERT_EQ(c.right - c.left, 368);
    // 368 / 30 = 12 px each, 8 px left over, 4 on each side.
    const auto& s = box->Segments();
    // Each segment is drawn one pixel inside its 12-pixel share on both sides, leaving 10 lit
    // pixels and a 2-pixel gap to the next.
    EXPECT_EQ(s[0].left, c.left + 4 + 1);
    EXPECT_EQ(s[0].right, c.left + 4 + 12 - 1);
    EXPECT_EQ(s[29].right, c.left + 4 + 30 * 12 - 1);
    EXPECT_EQ(s[0].top, c.top + 3);
    EXPECT_EQ(s[0].bottom, c.bottom - 3);
    EXPECT_TRUE(GetWindowManager().ModalWindows().Contains(box));
}

// One run of the light: the length of a frame, the number of frames drawn, and the segment lit
// after the last of them.
struct FrameCase
{
    double frameMs;
    int frames;
    int segmentAfter;
};

class PleaseWaitFrameTest : public PleaseWaitTest, public ::testing::WithParamInterface<FrameCase>
{
};

// With 16 ms frames the waits are 16, 32 and 48; the third passes 40, the light steps and the
// count starts again. Nine frames therefore give three steps.
TEST_P(PleaseWaitFrameTest, TheLightMovesOnceMoreThan40msHavePassed)
{
    double now = 1000.0;
    platform::SetFakeTime(now);
    GUI_PleaseWait* box = ShowPleaseWait();
    for (int frame = 0; frame < GetParam().frames; ++frame)
    {
        now += GetParam().frameMs;
        platform::SetFakeTime(now);
        box->Draw();
    }
    EXPECT_EQ(box->CurrentSegment(), GetParam().segmentAfter);
    HidePleaseWait();
}

INSTANTIATE_TEST_SUITE_P(Frames, PleaseWaitFrameTest,
                         ::testing::Values(FrameCase{16.0, 2, 0},  // 32 ms: not yet
                                           FrameCase{16.0, 3, 1},  // 48 ms: every third frame
                                           FrameCase{16.0, 9, 3},  //
                                           FrameCase{50.0, 4, 4},  // every frame
                                           FrameCase{40.0, 2, 1},  // 40 is not more than 40
                                           FrameCase{50.0, 31, 1}, // after 29 comes 0
                                           FrameCase{500.0, 3, 3}  // at most one a frame
                                           ));

TEST_F(PleaseWaitTest, TheRunningLightIsDrawnBlueOnBlack)
{
    platform::SetFakeTime(1000.0); // the light stays on the first segment
    GUI_PleaseWait* box = ShowPleaseWait();
    Render();
    const auto& s = box->Segments();
    const uint32_t lit = Pixel((s[0].left + s[0].right) / 2, (s[0].top + s[0].bottom) / 2);
    const uint32_t dark = Pixel((s[5].left + s[5].right) / 2, (s[5].top + s[5].bottom) / 2);
    // The right edge is exclusive, so this is the first pixel past the segment.
    const uint32_t gap = Pixel(s[0].right, (s[0].top + s[0].bottom) / 2);
    EXPECT_GT(lit & 0xFF, (lit >> 16) & 0xFF) << std::hex << lit;
    // Equal blue and red mean that the unlit segment has no blue tint; its exact shade is left
    // open. The lit one must have more blue than red.
    EXPECT_EQ(dark & 0xFF, (dark >> 16) & 0xFF) << std::hex << dark;
    EXPECT_EQ(gap & 0xFFFFFF, 0u) << std::hex << gap;
    HidePleaseWait();
}
} // namespace
