#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GfxTestSupport.h"
#include "engine/BaseSprite.h"
#include "engine/CTexturedSprite.h"
#include "engine/D3DEngine.h"

using testsupport::GfxFixture;
using testsupport::MakeBmp;
using testsupport::WriteFile;

namespace
{
using platform::GfxDevice;
using platform::GfxResult;

// A gauge's ring and a glow's disc as the star map draws them: the quad of a picture clear
// outside the ring, over a patterned background.
struct RingCase
{
    const char* name;
    float inner;       // texels from the picture's centre where its ring begins
    float left, right; // the part of the picture the quad shows, in u
    float angle;       // the quad turned, degrees
};

const RingCase kRingCases[] = {
    {"gauge half", 22.0f, 0.0f, 0.5f, 0.0f},
    {"mirrored half", 22.0f, 0.5f, 0.0f, 0.0f},
    {"whole ring turned", 22.0f, 0.0f, 1.0f, 30.0f},
    {"glow disc", 0.0f, 0.0f, 1.0f, 0.0f},
};

class SpriteRingTest : public GfxFixture, public ::testing::WithParamInterface<RingCase>
{
protected:
    void SetUp() override
    {
        GfxFixture::SetUp();
        GetD3DEngine().ScanTextureFolder(home_.str());
        // 64 texels across: colour everywhere, alpha only from the inner radius to 31.
        std::vector<uint32_t> texels(64 * 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
            {
                const float r = std::hypot(float(x) + 0.5f - 32.0f, float(y) + 0.5f - 32.0f);
                const bool lit = r >= GetParam().inner && r < 31.0f;
                texels[size_t(y * 64 + x)] = (lit ? uint32_t(120 + (x * 7 + y) % 120) << 24 : 0u) |
                                             uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | 0x80;
            }
        WriteFile(home_ / "ring.bmp", MakeBmp(64, 64, texels));
    }
    // The picture with the quad drawn whole or only within the ring.
    std::vector<uint8_t> Picture(bool inRing, uint64_t& covered)
    {
        const RingCase& c = GetParam();
        GfxDevice& device = Device();
        device.SetAlphaBlendEnable(false);
        device.SetTexture(0, nullptr);
        device.Clear(0xFF203040);
        for (int i = 0; i < 16; ++i)
        {
            BaseSprite stripe;
            stripe.width = 16;
            stripe.height = 256;
            stripe.SetColor(0xFF000000u | uint32_t(i * 0x0F1F2F));
            stripe.SetPosition(float(i * 16 + 8), 128);
            stripe.Draw();
        }
        GetD3DEngine().SetDefaultRenderStates();
        GetD3DEngine().SetNormalBlending();
        CTexturedSprite sprite;
        sprite.SetTexture("ring.bmp");
        const float side = 200.0f;
        const float shown = std::abs(c.right - c.left);
        sprite.width = side * shown;
        sprite.height = side;
        sprite.angle = c.angle;
        sprite.SetTextureCoords(c.left, 0.0f, c.right, 1.0f);
        sprite.SetColor(0xE0, 255, 255, 255);
        // The ring's centre at (128, 128): a half lies beside it, on the side it shows.
        const float offset = shown < 1.0f ? (c.left < c.right ? -side / 4.0f : side / 4.0f) : 0.0f;
        sprite.SetPosition(128.0f + offset, 128.0f);
        device.ResetStats();
        device.SetFillCounting(true);
        const float pixelsPerTexel = side / 64.0f;
        if (inRing)
            sprite.DrawInRing(128.0f, 128.0f, c.inner * pixelsPerTexel, 31.0f * pixelsPerTexel,
                              pixelsPerTexel);
        else
            sprite.Draw();
        device.SetFillCounting(false);
        covered = device.Stats().pixelsCovered;
        std::vector<uint8_t> rgba;
        EXPECT_EQ(device.ReadPixels(nullptr, {0, 0, 256, 256}, rgba), GfxResult::Ok);
        return rgba;
    }
};

TEST_P(SpriteRingTest, OnlyTheRingIsDrawnAndThePictureStays)
{
    uint64_t wholeCovered = 0;
    uint64_t ringCovered = 0;
    const std::vector<uint8_t> whole = Picture(false, wholeCovered);
    const std::vector<uint8_t> ring = Picture(true, ringCovered);
    ASSERT_EQ(whole.size(), ring.size());
    EXPECT_LE(testsupport::WorstDifference(whole, ring), 1);
    EXPECT_LT(ringCovered, wholeCovered * (GetParam().inner > 0.0f ? 7 : 9) / 10);
    // With the layer shortcuts off the whole quad goes.
    Device().SetLayerShortcuts(false);
    const std::vector<uint8_t> plain = Picture(true, ringCovered);
    Device().SetLayerShortcuts(true);
    EXPECT_EQ(plain, whole);
    EXPECT_EQ(ringCovered, wholeCovered);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteRingTest, ::testing::ValuesIn(kRingCases),
                         [](const ::testing::TestParamInfo<RingCase>& info)
                         { return testsupport::CaseName(info.param.name); });
} // namespace
