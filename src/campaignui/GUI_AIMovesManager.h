#pragma once
struct SIM_CampaignPendingBattle;

// Carries the turn's resolution from battle to battle on the star map. A stand-in: NEXT TURN
// resolves the whole turn at once through the headless turn driver, battles included, and the
// step stays idle.
class GUI_AIMovesManager
{
public:
    virtual ~GUI_AIMovesManager() = default;
    virtual void Update() {}

    // NEXT TURN: the turn's change, the AI's moves and every battle, then the map refreshed.
    void BeginTurn();
    // A battle's dialog closed (fought, conquered or declined): the next battle may be taken.
    void EndStep();

    bool running = false;
    SIM_CampaignPendingBattle* battle = nullptr;
    // 0 wait for the zoomer, 1 zoom after 2000 ms, 2 resolve, 3 wait, 4 wait for the worker.
    int state = 3;
};

GUI_AIMovesManager& GetAIMovesManager();
