/*
 * Draws a ship's hull texture together with a jumping window of a static texture, and runs the
 * looping sound that goes with it. Start and Stop handle the sound and the started flag; Render
 * does not check that flag, so its caller decides when the effect shows. The hull texture and side
 * length are taken once in the constructor, while position, heading and zoom are read afresh each
 * frame.
 */
#include "render/GUI_ECMShock.h"

#include <algorithm>

#include "battle/SIM_BattleView.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/CLoadedTexture.h"
#include "engine/ErrorFunctions.h"
#include "gui/GUI_SoundManager.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_Map.h"
#include "tutorial/GUI_Tutorial.h"

GUI_ECMShock::GUI_ECMShock(SIM_Ship& ship) : ship_(ship)
{
    const SIM_ShipHull* hull = ship.design ? ship.design->hull : nullptr;
    VLT_ASSERT(hull != nullptr);
    if (hull != nullptr)
    {
        LoadTexture(hull->GetSprite(), hullTexture_);
    }
    LoadTexture("ecmshock.dds", staticTexture_);
    side_ = std::max(ship.width, ship.height);
    quad_.SetColour(0xFFFFFFFFu);
    JitterWindow();
    // A random phase keeps several shocked ships from jumping in step.
    jitterTimer_ = GetEffectRandom().Next() * kJitterMs;
}

GUI_ECMShock::~GUI_ECMShock()
{
    Stop();
}

void GUI_ECMShock::Start()
{
    if (started_)
    {
        return;
    }
    started_ = true;
    channel_ = GetSoundManager().PlayBattleSound(true, GUI_SoundManager::kWeaponBank, kSound, 1.0f,
                                                 SIM_BattleView::kNearSound, ship_.x, ship_.y);
    tutorialTimer_ = 0.0f;
}

void GUI_ECMShock::Stop()
{
    if (channel_.IsValid())
    {
        channel_.Stop();
    }
    // The handle is dropped so that a later Stop, such as the destructor's, does not act on the
    // old channel.
    channel_ = platform::AudioChannel{};
    started_ = false;
}

void GUI_ECMShock::JitterWindow()
{
    GUI_EffectRandom& random = GetEffectRandom();
    // Each offset stays below 0.5 and the window spans 0.5, so it never leaves the texture: a =
    // 0.3 shows 0.3 to 0.8.
    const float a = random.Next() * 0.5f;
    const float b = random.Next() * 0.5f;
    quad_.SetSecondCoords(a, b, a + 0.5f, b + 0.5f);
}

void GUI_ECMShock::Render(float dt)
{
    tutorialTimer_ += dt;
    if (tutorialTimer_ > kTutorialMs)
    {
        GetTutorial().OnEcmShocked(ship_.x, ship_.y);
    }
    const GUI_Map& map = GetBattleMap();
    placement_.width = placement_.height = side_ * map.zoom;
    placement_.angle = ship_.heading;
    placement_.SetPositionSinCos(map.ToScreenX(ship_.x), map.ToScreenY(ship_.y), ship_.sinHeading,
                                 ship_.cosHeading);
    if (!placement_.IsOnScreen())
    {
        return;
    }
    quad_.SetCorners(placement_);
    jitterTimer_ += dt;
    // A long frame may need several jumps: from 0, a dt of 60 jumps twice and leaves 10. Off
    // screen the timer stands still, because the return above comes first.
    while (jitterTimer_ > kJitterMs)
    {
        jitterTimer_ -= kJitterMs;
        JitterWindow();
    }
    GUI_TwoTextureQuad::Begin(GUI_TwoTextureQuad::Addressing::CLAMP,
                              GUI_TwoTextureQuad::Colour::STAGE1_TEXTURE);
    quad_.Draw(hullTexture_, staticTexture_);
    GUI_TwoTextureQuad::End();
}
