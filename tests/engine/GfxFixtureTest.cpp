#include <gtest/gtest.h>

#include <vector>

#include "GfxTestSupport.h"
#include "engine/CLoadedTexture.h"
#include "engine/D3DEngine.h"

namespace
{
// The device fixture run by hand, inside a test that first does what a test without it may
// do before it.
class DrawingTest : public testsupport::GfxFixture
{
public:
    void Begin() { SetUp(); }
    void End() { TearDown(); }
    void Write(const std::string& name)
    {
        testsupport::WriteFile(home_ / name,
                               testsupport::MakeBmp(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFF)));
        GetD3DEngine().ScanTextureFolder(home_.str());
    }

private:
    void TestBody() override {}
};

// Reading a font's widths looks its texture up; without a device or texture folder the
// handle stays empty. A drawing test that follows must still find the texture.
TEST(GfxFixtureTest, StartsWithoutTheEmptyHandlesOfATestBeforeIt)
{
    const std::string name = "looked_up_early.bmp";
    EXPECT_EQ(FindOrLoadTexture(name)->texture, nullptr);
    DrawingTest drawing;
    drawing.Begin();
    drawing.Write(name);
    EXPECT_NE(FindOrLoadTexture(name)->texture, nullptr);
    drawing.End();
}
} // namespace
