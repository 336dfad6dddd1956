#include <gtest/gtest.h>

#include "render/GUI_DriftMotion.h"

// A blast's push on a drifting thing: away from the blast, falling off with the squared
// distance over the reach (itself a squared distance), and still a push (of nothing, which
// stops the thing) right at the edge of the reach.
TEST(DriftMotionTest, ABlastPushesAwayFallingOffWithTheSquaredDistance)
{
    struct Case
    {
        const char* name;
        float dx, dy; // the thing's offset from the blast
        bool pushed;
        float vx, vy; // its velocity afterwards
    };
    // Reach 256 units (65536 squared), power 2, response 1.5: a full push is 3 units a step.
    const Case cases[] = {
        {"on the blast, pushed along +x", 0.0f, 0.0f, true, 3.0f, 0.0f},
        {"a hundred to the right", 100.0f, 0.0f, true, 3.0f * (1.0f - 10000.0f / 65536.0f), 0.0f},
        {"a hundred above", 0.0f, -100.0f, true, 0.0f, -3.0f * (1.0f - 10000.0f / 65536.0f)},
        {"half the reach to the left", -128.0f, 0.0f, true, -3.0f * 0.75f, 0.0f},
        {"exactly at the reach: stopped", 0.0f, 256.0f, true, 0.0f, 0.0f},
        {"just beyond the reach: left alone", 256.5f, 0.0f, false, 0.5f, -0.25f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GUI_DriftMotion drift;
        drift.blastReach = 65536.0f;
        drift.blastResponse = 1.5f;
        drift.velocityX = 0.5f;
        drift.velocityY = -0.25f;
        EXPECT_EQ(drift.ApplyBlast(2.0f, 400.0f, 300.0f, 400.0f + c.dx, 300.0f + c.dy), c.pushed);
        EXPECT_NEAR(drift.velocityX, c.vx, 1e-4f);
        EXPECT_NEAR(drift.velocityY, c.vy, 1e-4f);
    }
}
