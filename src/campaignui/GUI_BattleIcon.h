#pragma once
#include "engine/CTexturedSprite.h"
#include "engine/GTimer.h"

class GUI_Encounter;
class SIM_CampaignState;

// The marker of a pending battle on a world: it grows from a quarter of the world's width to
// the whole and fades in over half a second after it is made.
class GUI_BattleIcon
{
public:
    static constexpr const char* kTexture = "battleicon.dds";
    static constexpr double kGrowTime = 500.0;

    explicit GUI_BattleIcon(GUI_Encounter* owner);
    virtual ~GUI_BattleIcon() = default;

    // A new marker on the world (the animation starts again).
    static void Create(GUI_Encounter* owner);
    // Every world with a pending battle gets a new marker.
    static void RefreshAll(const SIM_CampaignState& campaign);

    virtual void Draw();
    // Sizes, places and colours the picture as it stands that long after its start.
    void Place(double elapsedMs);

    GUI_Encounter* owner = nullptr;
    CTexturedSprite picture;
    GTimer timer;
};
