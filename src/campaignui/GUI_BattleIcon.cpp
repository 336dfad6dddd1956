/*
 * Draws a marker over a world with a pending battle, growing and fading in by its own timer. The
 * world's window holds the marker in battleIcon, so RefreshAll clears and requests markers through
 * the windows. Each Draw advances the timer and lets Place work out the picture anew from the
 * elapsed time.
 */
#include "campaignui/GUI_BattleIcon.h"

#include <algorithm>

#include "campaign/SIM_CampaignPendingBattle.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_Encounter.h"
#include "engine/ErrorFunctions.h"

GUI_BattleIcon::GUI_BattleIcon(GUI_Encounter* forOwner) : owner(forOwner)
{
    VLT_ASSERT(owner != nullptr);
    picture.SetTexture(kTexture);
    timer.speedFactor = 1.0f;
    timer.Start();
}

void GUI_BattleIcon::Create(GUI_Encounter* forOwner)
{
    if (forOwner != nullptr)
        forOwner->RebuildBattleIcon();
}

void GUI_BattleIcon::RefreshAll(const SIM_CampaignState& campaign)
{
    // A world whose battle is over loses its marker, so the map never shows a fight that
    // already happened.
    for (GUI_Encounter* window : GUI_Encounter::AllEncounters())
        window->battleIcon.reset();
    for (const auto& battle : campaign.battles.pending)
    {
        // Null entries are skipped here, and Create ignores a target that has no window.
        if (battle != nullptr)
            Create(GUI_Encounter::WindowOf(battle->target));
    }
}

void GUI_BattleIcon::Place(double elapsedMs)
{
    if (owner == nullptr)
        return;
    const float s = static_cast<float>(owner->width);
    // The clamp keeps a finished marker at full size. On a world 80 wide, 0 ms gives size 20 and
    // alpha 0, 250 ms gives 50 and 127, and 500 ms or later gives 80 and 255.
    const float t = static_cast<float>(std::clamp(elapsedMs / kGrowTime, 0.0, 1.0));
    const float size = 0.25f * s + 0.75f * s * t;
    picture.width = size;
    picture.height = size;
    picture.SetPosition(owner->GetCentreX(), owner->GetCentreY());
    picture.SetColor(static_cast<int>(255.0f * t), 255, 255, 255);
}

void GUI_BattleIcon::Draw()
{
    timer.Update();
    Place(timer.accumulatedTime);
    if (picture.IsOnScreen())
        picture.Draw();
}
