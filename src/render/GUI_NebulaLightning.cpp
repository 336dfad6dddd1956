/*
 * Times the lightning storms behind a battle and runs the backdrop's drawing through a shader
 * while a flash is lit. Update switches between rest and storm and leaves the brightness in
 * intensity, which Begin hands to the effect. Init has to run before the first Update, since it
 * sets the interval, the strength and the first wait. Begin and End enclose the backdrop's quad,
 * and began_ tells End whether there is anything to undo.
 */
#include "render/GUI_NebulaLightning.h"

#include <algorithm>
#include <cmath>

#include "data/SIM_Scenario.h"
#include "engine/CLoadedTexture.h"
#include "engine/D3DEngine.h"
#include "engine/MathFunctions.h"
#include "render/GUI_EffectRandom.h"

namespace
{
constexpr const char* kEffectFile = "data/shaders/nebulalightning.fx";
// The forks and the lit cloud banks the effect reads on stage 1.
constexpr const char* kFlashPicture = "nebula_lightning.dds";
} // namespace

GUI_NebulaLightning& GetNebulaLightning()
{
    static GUI_NebulaLightning lightning;
    return lightning;
}

GUI_NebulaLightning::GUI_NebulaLightning()
{
    GShaderEffect::Load(kEffectFile, effect);
}

void GUI_NebulaLightning::Init(const SIM_Scenario& scenario)
{
    Init(scenario.lightninginterval, scenario.lightningintensity);
}

void GUI_NebulaLightning::Init(float intervalMs, float strengthValue)
{
    // A device reset drops every effect; the next battle loads it again.
    if (!effect.effect)
    {
        GShaderEffect::Load(kEffectFile, effect);
    }
    interval = intervalMs;
    strength = strengthValue;
    extraFlashes = 1;
    storm = false;
    flashTime = 0.0f;
    intensity = 0.0f;
    idleTime = 0.0f;
    flashIndex = 0;
    wait = GetEffectRandom().Range(0.5f * interval, interval);
}

void GUI_NebulaLightning::Update(float frameTime)
{
    if (strength <= 0.0f)
    {
        return;
    }
    if (!storm)
    {
        idleTime += frameTime;
        if (wait < idleTime)
        {
            StartStorm();
        }
        return;
    }
    flashTime += frameTime;
    if (flashTime <= flashDuration)
    {
        // Half a sine wave: with a duration of 150 ms, 75 ms gives sin(pi / 2) = 1, the peak. The
        // clamp removes the tiny negative value that rounding can leave at the very end.
        intensity = std::clamp(std::sin(kPi * flashTime / flashDuration), 0.0f, 1.0f);
        return;
    }
    ++flashIndex;
    // Flash 0 is the short opening one, so extraFlashes = 3 lets indices 0 to 3 run, four flashes
    // in all.
    if (flashIndex > extraFlashes)
    {
        EndStorm();
        return;
    }
    // The next flash of the storm; the brightness holds its last value for this frame.
    flashTime = 0.0f;
    flashDuration = GetEffectRandom().Range(100.0f, 200.0f);
}

void GUI_NebulaLightning::StartStorm()
{
    GUI_EffectRandom& random = GetEffectRandom();
    storm = true;
    extraFlashes = 1 + static_cast<int>(random.Range(0.0f, 5.0f));
    flashTime = 0.0f;
    flashIndex = 0;
    flashDuration = 30.0f + 40.0f * random.Next();
}

void GUI_NebulaLightning::EndStorm()
{
    idleTime = 0.0f;
    storm = false;
    wait = GetEffectRandom().Range(0.5f * interval, interval);
    intensity = 0.0f;
}

bool GUI_NebulaLightning::Begin()
{
    began_ = false;
    if (intensity <= 0.0f || !effect.effect)
    {
        return false;
    }
    GShaderEffect::SetVariable(effect, "intensity", intensity);
    if (!GShaderEffect::Begin(effect))
    {
        return false;
    }
    if (platform::GfxDevice* device = GetD3DEngine().Device())
    {
        CLoadedTexture* flash = FindOrLoadTexture(kFlashPicture);
        device->SetTexture(1, flash != nullptr ? flash->texture : nullptr);
    }
    began_ = true;
    return true;
}

void GUI_NebulaLightning::End()
{
    // After a Begin that returned false nothing was bound or started, so End may follow either
    // result.
    if (!began_)
    {
        return;
    }
    if (platform::GfxDevice* device = GetD3DEngine().Device())
    {
        device->SetTexture(1, nullptr);
    }
    GShaderEffect::End(effect);
    began_ = false;
}
