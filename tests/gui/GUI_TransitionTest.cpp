#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "gui/GUI_Transition.h"
#include "platform/Clock.h"

namespace
{
class TransitionTest : public guitest::GuiFixture
{
protected:
    void TearDown() override
    {
        GetTransition().active = false;
        platform::ClearFakeTime();
        GuiFixture::TearDown();
    }
};
} // namespace

// Both wipes hand the device back as they found it: a filled rectangle drawn after either
// has its own colour, not the white of a texture stage left selecting the texture alone.
TEST_F(TransitionTest, AfterEitherWipeFilledRectanglesKeepTheirColour)
{
    D3DEngine& engine = GetD3DEngine();
    if (!engine.HasTexture("rt_transition"))
        engine.CreateGameRenderTargets();
    GUI_Transition& transition = GetTransition();
    for (const int style : {0, 1})
    {
        SCOPED_TRACE(style);
        transition.style = style;
        platform::SetFakeTime(5000.0);
        transition.Arm();
        Render();
        transition.Draw();
        platform::SetFakeTime(5300.0);
        transition.Draw();
        ASSERT_TRUE(transition.active) << "the wipe is still under way";
        engine.DrawFilledRect(0xFF20C040u, GRect{600, 600, 640, 640});
        EXPECT_EQ(Pixel(620, 620), 0xFF20C040u);
        transition.active = false;
    }
}
