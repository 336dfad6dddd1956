#pragma once
#include <string>

// A simple player for headless campaigns (tests, the tuning tool, the benchmark): each turn it
// builds what cash, crew and pilots allow at its shipyards, then sends its strongest fleet
// against the weakest enemy world next to it.
class SIM_CampaignScriptedPlayer
{
public:
    // Builds and moves; the turn is then ended by the driver.
    void PlayTurn();
    // The ships a turn built and the attacks it ordered, for the reports.
    int built = 0;
    int attacks = 0;
    // Cash kept back for the maintenance bill.
    int reserve = 1500;

private:
    void Build();
    void Move();
};
