#include "GfxTestSupport.h"
#include "TestSupport.h"

#include "engine/GameWindow.h"
#include "platform/ImageFile.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
class GameWindowIconTest : public testsupport::GfxFixture
{
protected:
    void SetUp() override
    {
        GfxFixture::SetUp();
        // The game reads its picture from the install folder it runs in.
        before_ = std::filesystem::current_path();
        std::filesystem::current_path(VELTRANE_SOURCE_DIR);
    }
    void TearDown() override
    {
        std::filesystem::current_path(before_);
        GfxFixture::TearDown();
    }
    // A 2 x 2 stand-in, so a test sees whether the window's icons were replaced.
    static void GiveStandInIcons()
    {
        const platform::WindowIcon tiny{2, 2, std::vector<uint8_t>(16, 200)};
        ASSERT_TRUE(platform::SetWindowIcons(tiny, tiny));
    }
    std::filesystem::path before_;
};

uint8_t At(const platform::WindowIcon& icon, int x, int y, int channel)
{
    return icon.rgba[(static_cast<size_t>(y) * icon.width + x) * 4 + channel];
}

// Making the window hands it the shipped picture as a 64 x 64 large and a 32 x 32 small icon.
TEST_F(GameWindowIconTest, TheWindowGetsTheShippedPictureAtBothSizes)
{
    GiveStandInIcons();
    ASSERT_TRUE(CreateGameWindow(true));
    const std::vector<platform::WindowIcon>& icons = platform::WindowIcons();
    ASSERT_EQ(icons.size(), 2u);
    const platform::WindowIcon& large = icons[0];
    const platform::WindowIcon& small = icons[1];
    EXPECT_EQ(large.width, 64);
    EXPECT_EQ(large.height, 64);
    EXPECT_EQ(small.width, 32);
    EXPECT_EQ(small.height, 32);

    std::string error;
    const auto picture = platform::DecodeImageFile(kGameWindowIconPicture, error);
    ASSERT_TRUE(picture) << error;
    ASSERT_EQ(picture->width, 64);
    ASSERT_EQ(picture->height, 64);
    const std::vector<uint8_t>& pixels = picture->levels.front();
    // The large icon is the picture itself (the colour of a clear pixel does not count).
    int opaque = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const size_t i = (static_cast<size_t>(y) * 64 + x) * 4;
            ASSERT_EQ(At(large, x, y, 3), pixels[i + 3]) << x << "," << y;
            if (pixels[i + 3] == 255)
            {
                ++opaque;
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(At(large, x, y, c), pixels[i + c]) << x << "," << y;
            }
        }
    // A round badge: opaque in the middle, clear in the corners.
    EXPECT_GT(opaque, 64 * 64 / 2);
    EXPECT_EQ(At(large, 0, 0, 3), 0);
    // Each small pixel is the average of the four large ones under it.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            int alpha = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    alpha += pixels[(static_cast<size_t>(2 * y + dy) * 64 + 2 * x + dx) * 4 + 3];
            EXPECT_NEAR(At(small, x, y, 3), alpha / 4.0, 0.51) << x << "," << y;
        }
}

// Any picture size becomes the two icon sizes: a picture twice as large is averaged, a small
// one is grown without blending its pixels.
TEST_F(GameWindowIconTest, PicturesOfOtherSizesAreShrunkOrGrown)
{
    testsupport::TempDir dir;
    // Black and white pixels in a checkerboard: every averaged pixel is grey.
    std::vector<uint32_t> board(128 * 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            board[static_cast<size_t>(y) * 128 + x] = (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u;
    const std::string checker = dir / "checker.bmp";
    testsupport::WriteFile(checker, testsupport::MakeBmp(128, 128, board));
    std::string error;
    auto icons = LoadGameWindowIcons(checker, error);
    ASSERT_TRUE(icons) << error;
    for (const platform::WindowIcon* icon : {&icons->large, &icons->small})
        for (size_t i = 0; i < icon->rgba.size(); i += 4)
        {
            ASSERT_EQ(icon->rgba[i], 128) << icon->width << " at " << i / 4;
            ASSERT_EQ(icon->rgba[i + 3], 255);
        }

    // Four quadrants of 2 x 2 pixels: each stays one clean colour.
    const uint32_t red = 0xFFFF0000u, green = 0xFF00FF00u, blue = 0xFF0000FFu, white = 0xFFFFFFFFu;
    const std::string quadrants = dir / "quadrants.bmp";
    testsupport::WriteFile(quadrants, testsupport::MakeBmp(4, 4,
                                                           {red, red, green, green,   //
                                                            red, red, green, green,   //
                                                            blue, blue, white, white, //
                                                            blue, blue, white, white}));
    icons = LoadGameWindowIcons(quadrants, error);
    ASSERT_TRUE(icons) << error;
    for (const platform::WindowIcon* icon : {&icons->large, &icons->small})
    {
        const int last = icon->width - 1;
        const int half = icon->width / 2;
        EXPECT_EQ(At(*icon, 0, 0, 0), 255);
        EXPECT_EQ(At(*icon, half - 1, half - 1, 1), 0);
        EXPECT_EQ(At(*icon, half, 0, 1), 255);
        EXPECT_EQ(At(*icon, half, 0, 0), 0);
        EXPECT_EQ(At(*icon, 0, last, 2), 255);
        EXPECT_EQ(At(*icon, 0, half, 0), 0);
        EXPECT_EQ(At(*icon, last, last, 0), 255);
        EXPECT_EQ(At(*icon, last, last, 1), 255);
    }
}

// A missing or broken picture is logged, and the window opens with the icon it had.
TEST_F(GameWindowIconTest, AMissingOrBrokenPictureIsLoggedAndLeavesTheIcon)
{
    testsupport::TempDir dir;
    const std::string broken = dir / "broken.png";
    testsupport::WriteFile(broken, "\x89PNG\r\n\x1a\n not really a picture");
    const std::string compressed = dir / "compressed.dds";
    testsupport::WriteFile(compressed,
                           testsupport::MakeDdsCompressed("DXT1", 4, 4, std::string(8, '\0')));
    for (const std::string& path : {std::string(dir / "missing.png"), broken, compressed})
    {
        SCOPED_TRACE(path);
        GiveStandInIcons();
        EXPECT_FALSE(SetGameWindowIcon(path));
        ASSERT_EQ(platform::WindowIcons().size(), 2u);
        EXPECT_EQ(platform::WindowIcons()[0].width, 2);
        EXPECT_NE(DebugLogText().find("Window icon not set: " + path), std::string::npos)
            << DebugLogText();
    }
}
} // namespace
