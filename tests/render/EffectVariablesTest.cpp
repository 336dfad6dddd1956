#include <gtest/gtest.h>

#include "GfxTestSupport.h"
#include "engine/GShaderEffect.h"
#include "platform/GfxDevice.h"

namespace
{
class EffectVariablesTest : public testsupport::GfxFixture
{
};

// Each figure the battle drawing hands to one of the install's effect files.
struct EffectVariable
{
    const char* file;
    const char* name;
};
} // namespace

// A name the effect does not declare fails on every frame it is set, and the figure never
// reaches the picture (a hulk's fading contrast, a shield flash's sweep).
TEST_F(EffectVariablesTest, TheInstalledEffectsTakeEveryFigureTheBattleSets)
{
    const EffectVariable cases[] = {
        {"data/shaders/shader.fx", "contrast"},
        {"data/shaders/shieldblast.fx", "global_alpha"},
        {"data/shaders/shieldblast.fx", "scroll_progress"},
        {"data/shaders/hologram.fx", "scan_src"},
        {"data/shaders/hologram.fx", "intensity"},
    };
    for (const EffectVariable& c : cases)
    {
        GShaderEffect effect;
        GShaderEffect::Load(c.file, effect);
        ASSERT_NE(effect.effect, nullptr) << c.file << ": " << ErrorText();
        EXPECT_TRUE(effect.effect->SetFloat(c.name, 0.8f)) << c.file << " " << c.name;
    }
}
