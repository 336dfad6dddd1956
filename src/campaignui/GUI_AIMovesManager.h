#pragma once
struct SIM_CampaignPendingBattle;

// Carries the turn's resolution from battle to battle on the star map. A stand-in: it is
// stepped every frame and does nothing while the resolution is not running, which is always
// until NEXT TURN exists.
class GUI_AIMovesManager
{
public:
    virtual ~GUI_AIMovesManager() = default;
    virtual void Update() {}

    bool running = false;
    SIM_CampaignPendingBattle* battle = nullptr;
    // 0 wait for the zoomer, 1 zoom after 2000 ms, 2 resolve, 3 wait, 4 wait for the worker.
    int state = 3;
};

GUI_AIMovesManager& GetAIMovesManager();
