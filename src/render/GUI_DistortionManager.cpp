/*
 * Draws two kinds of haze ring into the rt_distortion target: rings it owns, and shield rings lent
 * to it as raw pointers. The target is switched lazily: the first ring found on screen saves the
 * back buffer and binds the target, and Render puts the saved buffer back only if that happened.
 * Rings that finish are noted during the loops and removed afterwards, so neither vector changes
 * while it is walked. A lent ring stays listed until it finishes, is detached or the manager is
 * reset, so its owner must detach it before it dies.
 */
#include "render/GUI_DistortionManager.h"

#include <algorithm>

#include "battle/SIM_Ship.h"
#include "engine/D3DEngine.h"
#include "engine/GVertexBuffer.h"
#include "platform/GfxDevice.h"
#include "render/GUI_DistortionRipple.h"
#include "render/GUI_EffectClock.h"
#include "render/GUI_Map.h"
#include "render/GUI_PostProcessor.h"
#include "render/GUI_ShieldRipple.h"

GUI_DistortionManager& GetDistortionManager()
{
    static GUI_DistortionManager manager;
    return manager;
}

GUI_DistortionManager::GUI_DistortionManager() = default;

GUI_DistortionManager::~GUI_DistortionManager()
{
    Reset(false, 0.0f);
}

void GUI_DistortionManager::Reset(bool shaders, float distortionOption)
{
    enabled_ = shaders && distortionOption > 0.0f;
    ripples_.clear();
    // The active flag mirrors membership in attached_. If it stayed set after the clear, the next
    // Attach would skip the push and the ring would never play.
    for (GUI_ShieldRipple* ripple : attached_)
    {
        ripple->active = false;
    }
    attached_.clear();
    switched_ = false;
}

void GUI_DistortionManager::AddRipple(float startSize, float endSize, float lifetime,
                                      float strength, float x, float y)
{
    if (enabled_)
    {
        ripples_.push_back(
            std::make_unique<GUI_DistortionRipple>(startSize, endSize, lifetime, strength, x, y));
    }
}

void GUI_DistortionManager::Attach(GUI_ShieldRipple& ripple)
{
    if (!enabled_)
    {
        return;
    }
    // A ring already listed is only rewound. Listing it twice would advance and draw it twice per
    // frame.
    if (!ripple.active)
    {
        attached_.push_back(&ripple);
    }
    ripple.elapsed = 0.0f;
    ripple.active = true;
}

void GUI_DistortionManager::Detach(GUI_ShieldRipple& ripple)
{
    attached_.erase(std::remove(attached_.begin(), attached_.end(), &ripple), attached_.end());
    ripple.active = false;
}

void GUI_DistortionManager::SwitchToDistortionTarget()
{
    if (switched_)
    {
        return;
    }
    // Vertices gathered so far were meant for the current target, so they go out before it
    // changes.
    GlobalVertexBuffer().Flush();
    GUI_PostProcessor& post = GetPostProcessor();
    post.SaveBackBuffer();
    post.SetTargetByName("rt_distortion");
    switched_ = true;
    GetD3DEngine().SetNormalBlending();
}

bool GUI_DistortionManager::UpdateAttached(GUI_ShieldRipple& ripple)
{
    // FrameStep is the frame time over 12, so this adds plain milliseconds of battle time, and
    // duration is in milliseconds too.
    ripple.elapsed += GetEffectClock().FrameStep() * 12.0f;
    if (ripple.elapsed > ripple.duration || ripple.ship == nullptr)
    {
        return false;
    }
    const GUI_Map& map = GetBattleMap();
    ripple.sprite.width = ripple.sprite.height = ripple.size * 2.0f * map.zoom;
    ripple.sprite.SetPosition(map.ToScreenX(ripple.ship->x), map.ToScreenY(ripple.ship->y));
    if (ripple.sprite.IsOnScreen())
    {
        SwitchToDistortionTarget();
        const float t = ripple.elapsed / ripple.duration;
        // Rises over the first quarter and falls over the rest: t = 0.125 gives 0.5, t = 0.25
        // gives 1 and t = 0.625 gives 0.5 again.
        const float alpha =
            std::clamp(t < 0.25f ? t * 4.0f : 1.0f - (t - 0.25f) / 0.75f, 0.0f, 1.0f);
        ripple.sprite.SetColor(static_cast<int>(alpha * 255.0f), 255, 255, 255);
        ripple.sprite.Draw();
    }
    return true;
}

void GUI_DistortionManager::Render()
{
    if (!enabled_)
    {
        return;
    }
    std::vector<GUI_DistortionRipple*> finishedRipples;
    for (const auto& ripple : ripples_)
    {
        if (!ripple->Update())
        {
            finishedRipples.push_back(ripple.get());
        }
    }
    std::vector<GUI_ShieldRipple*> finishedAttached;
    for (GUI_ShieldRipple* ripple : attached_)
    {
        if (!UpdateAttached(*ripple))
        {
            finishedAttached.push_back(ripple);
        }
    }
    std::erase_if(ripples_,
                  [&](const std::unique_ptr<GUI_DistortionRipple>& ripple)
                  {
                      return std::find(finishedRipples.begin(), finishedRipples.end(),
                                       ripple.get()) != finishedRipples.end();
                  });
    for (GUI_ShieldRipple* ripple : finishedAttached)
    {
        Detach(*ripple);
    }
    if (switched_)
    {
        if (platform::GfxDevice* device = GetD3DEngine().Device())
        {
            if (const platform::GfxResult result =
                    device->SetRenderTarget(GetPostProcessor().SavedBackBuffer());
                result != platform::GfxResult::Ok)
            {
                GetD3DEngine().LogError("Failed to set render target", result);
            }
        }
        // Cleared even when the restore failed, so the first visible ring of the next frame saves
        // and switches again.
        switched_ = false;
    }
}
