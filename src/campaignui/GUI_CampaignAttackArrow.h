#pragma once
#include <vector>

class SIM_CampaignEncounter;

// The arrows of the turn's moves and attacks on the star map. Kinds: 0 attack, 1 move onto a
// player world, 2 the AI's. The records are kept; drawing them is still to come.
class GUI_CampaignAttackArrow
{
public:
    struct Arrow
    {
        SIM_CampaignEncounter* to = nullptr;
        SIM_CampaignEncounter* from = nullptr;
        int kind = 0;
    };

    void Add(SIM_CampaignEncounter* from, SIM_CampaignEncounter* to, int kind);
    void Clear();
    void SetPreview(SIM_CampaignEncounter* from, SIM_CampaignEncounter* to, int kind);
    void Draw();

    std::vector<Arrow> arrows;
    Arrow preview;
};

GUI_CampaignAttackArrow& GetAttackArrows();
