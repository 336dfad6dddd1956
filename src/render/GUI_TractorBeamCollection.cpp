/*
 * Builds pairs of beams from hull rows and draws them together with a common fade-in. Nothing is
 * drawn until SwitchOn; after that each Render advances a private clock, derives one alpha from it
 * and passes that to every beam between the two-texture Begin and End.
 */
#include "render/GUI_TractorBeamCollection.h"

#include <algorithm>

#include "engine/GTokenizer.h"
#include "render/GUI_EffectSettings.h"
#include "render/GUI_TractorBeam.h"
#include "render/GUI_TwoTextureQuad.h"

GUI_TractorBeamCollection::GUI_TractorBeamCollection()
{
    childLayer = 0;
}

// Defined here because destroying the beams needs their full type, which the header only declares.
GUI_TractorBeamCollection::~GUI_TractorBeamCollection() = default;

bool GUI_TractorBeamCollection::AddRow(SIM_Ship& ship, const std::string& row)
{
    GTokenizer tokens;
    tokens.Init(row);
    float v[6] = {};
    for (float& value : v)
    {
        if (tokens.AtEnd())
        {
            // All six numbers are read before any beam is made, so a short row adds nothing.
            return false;
        }
        value = tokens.NextFloat();
    }
    // Moves the grid's origin to the hull centre: 384 becomes 0.25. The width is a size, so it is
    // only scaled.
    const float x1 = v[0] / 512.0f - 0.5f;
    const float y1 = v[1] / 512.0f - 0.5f;
    const float x2 = v[2] / 512.0f - 0.5f;
    const float y2 = v[3] / 512.0f - 0.5f;
    const float g = v[4] / 512.0f;
    for (int flag : {1, 0})
    {
        beams_.push_back(std::make_unique<GUI_TractorBeam>(ship, g, flag, v[5], x1, y1, x2, y2));
    }
    return true;
}

void GUI_TractorBeamCollection::SwitchOn(float battleClock)
{
    active_ = true;
    fadingIn_ = true;
    fadeStart_ = battleClock;
    clock_ = battleClock;
}

float GUI_TractorBeamCollection::AlphaAt(float battleClock)
{
    if (!fadingIn_)
    {
        return 1.0f;
    }
    const float alpha = std::clamp((battleClock - fadeStart_) / kFadeInMs, 0.0f, 1.0f);
    if (alpha >= 1.0f)
    {
        // Once whole, the fade stays finished until the next SwitchOn, whatever clock is passed.
        fadingIn_ = false;
    }
    return alpha;
}

void GUI_TractorBeamCollection::Render()
{
    if (!active_)
    {
        return;
    }
    // The battle clock as the effects see it: advanced by the scaled frame time.
    const float dt = GetEffectSettings().frameTime;
    clock_ += dt;
    const float alpha = AlphaAt(clock_);
    GUI_TwoTextureQuad::Begin(GUI_TwoTextureQuad::Addressing::MIRROR,
                              GUI_TwoTextureQuad::Colour::STAGE1_TEXTURE);
    for (const auto& beam : beams_)
    {
        beam->Draw(alpha, dt);
    }
    GUI_TwoTextureQuad::End();
}
