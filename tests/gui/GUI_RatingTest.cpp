/*
 * Checks the five-star rating: how a value from 0 to 5 is spread over the stars and written as a
 * percentage, how a partly filled star looks on screen, and how queued ratings are held back.
 * Setting the value drives both the fills and the tooltip. A rating marked as queued does not
 * paint in Draw but waits for DrawQueuedRatings, which paints the waiting ratings and empties the
 * queue. A rating may be destroyed while it waits.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GuiTestSupport.h"
#include "engine/D3DEngine.h"
#include "engine/StringTable.h"
#include "gui/GUI_Rating.h"

using guitest::GuiFixture;

namespace
{
class RatingTest : public GuiFixture
{
};

// One value with the filled share of each star, from 0 to 1, and the percentage at the end of the
// tooltip.
struct StarsCase
{
    float value;
    float fills[5];
    const char* percent;
};

class RatingStarsTest : public RatingTest, public ::testing::WithParamInterface<StarsCase>
{
};

// Star i is filled by the value less i, held between 0 and 1. For 3.6, star 3 gets 0.6, which is
// 7.2 of its 12 pixels, and the tooltip says 3.6 / 5 = 72%. Values outside 0 to 5 are held at the
// ends.
TEST_P(RatingStarsTest, StarsAndTooltipFollowTheValue)
{
    GUI_Rating rating(GUI_Rating::Difficulty);
    rating.SetValue(GetParam().value);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_NEAR(rating.Fill(i), GetParam().fills[i], 1e-4f) << "star " << i;
        EXPECT_NEAR(rating.FilledWidth(i), GetParam().fills[i] * 12.0f, 1e-3f) << "star " << i;
    }
    EXPECT_EQ(rating.TooltipText(), GetString("RATING_DIFFICULTY") + " " + GetParam().percent);
}

INSTANTIATE_TEST_SUITE_P(Values, RatingStarsTest,
                         ::testing::Values(StarsCase{0.0f, {0, 0, 0, 0, 0}, "[0%]"},
                                           StarsCase{5.0f, {1, 1, 1, 1, 1}, "[100%]"},
                                           StarsCase{2.5f, {1, 1, 0.5f, 0, 0}, "[50%]"},
                                           StarsCase{3.6f, {1, 1, 1, 0.6f, 0}, "[72%]"},
                                           StarsCase{0.1f, {0.1f, 0, 0, 0, 0}, "[2%]"},
                                           StarsCase{-2.0f, {0, 0, 0, 0, 0}, "[0%]"},
                                           StarsCase{9.0f, {1, 1, 1, 1, 1}, "[100%]"}));

TEST_F(RatingTest, EnjoymentNamesItselfAndOtherKindsHaveNoLabel)
{
    GUI_Rating enjoyment(GUI_Rating::Enjoyment);
    EXPECT_TRUE(enjoyment.TooltipText().empty()) << "no tooltip before a value is set";
    enjoyment.SetValue(4.0f);
    EXPECT_EQ(enjoyment.TooltipText(), GetString("RATING_ENJOYMENT") + " [80%]");
    // If the lookup handed back the key itself, the line above would still pass; this shows that a
    // real text was found.
    EXPECT_NE(GetString("RATING_ENJOYMENT"), "RATING_ENJOYMENT");
    GUI_Rating other(7);
    other.SetValue(1.0f);
    // A kind without a label still keeps the space before the bracket.
    EXPECT_EQ(other.TooltipText(), " [20%]");
}

// Star i's pixels: the filled part is bright, the rest only the empty outline's colour.
TEST_F(RatingTest, APartStarIsFilledFromItsLeftEdge)
{
    GUI_Rating rating(GUI_Rating::Difficulty);
    // Five stars of 12 pixels take 60 of the 100, leaving 20 on each side. Star i starts at 120 +
    // 12 * i, so the third is at 144 and the fourth at 156.
    rating.SetRect(100, 100, 200, 120); // 100 wide: stars from 120 to 180
    rating.SetValue(2.5f);
    Render();
    rating.Draw();
    const int y = 110;
    auto brightness = [&](int x)
    {
        const uint32_t c = Pixel(x, y);
        return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF);
    };
    // Each star against the same point of the empty fourth star.
    EXPECT_GT(brightness(120 + 6), brightness(156 + 6)) << "the first star is full";
    // Half of the third star is 6 pixels, so offset 3 lies in the filled part and offset 9 in the
    // empty part. Comparing equal offsets cancels out the shape of the outline.
    EXPECT_GT(brightness(144 + 3), brightness(156 + 3)) << "the third star's left half is full";
    EXPECT_EQ(brightness(144 + 9), brightness(156 + 9)) << "its right half is empty";
}

TEST_F(RatingTest, QueuedRatingsDrawOnlyWhenTheQueueIsDrawn)
{
    auto a = std::make_unique<GUI_Rating>(GUI_Rating::Difficulty);
    auto b = std::make_unique<GUI_Rating>(GUI_Rating::Enjoyment);
    a->SetRect(100, 100, 200, 120);
    b->SetRect(100, 130, 200, 150);
    a->SetValue(5.0f);
    b->SetValue(5.0f);
    a->queued = b->queued = true;
    Render();
    // x = 126 is the middle of the first star; y = 140 is half way down the second rating and y =
    // 110 half way down the first.
    const uint32_t before = Pixel(126, 140);
    a->Draw();
    b->Draw();
    b->Draw(); // drawn twice in a frame: queued once
    EXPECT_EQ(Pixel(126, 140), before) << "queued, not drawn";
    // The queue must let go of a rating when it is destroyed, or the next line would draw through
    // a dangling pointer.
    b.reset(); // a rating that goes leaves the queue
    DrawQueuedRatings();
    EXPECT_NE(Pixel(126, 110), before);
    EXPECT_EQ(Pixel(126, 140), before);
    const uint32_t after = Pixel(126, 110);
    DrawQueuedRatings(); // the queue was emptied
    EXPECT_EQ(Pixel(126, 110), after);
}
} // namespace
