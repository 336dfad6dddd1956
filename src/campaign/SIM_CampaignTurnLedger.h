#pragma once

// What one turn moved in and out of the player's stores, as it happened: the worlds' yield
// banked by the turn's change and the upkeep paid at its end. The end of the turn shows these,
// so the treasury before, plus the income, less the upkeep, is the treasury after.
struct SIM_CampaignTurnLedger
{
    int cashBefore = 0;
    // Banked by the worlds' update: the yields as each facility paid them out.
    int income = 0;
    int recruits = 0;
    int rookies = 0;
    // The bill, and what the treasury could pay of it (the rest corroded the ships).
    int upkeepDue = 0;
    int upkeepPaid = 0;
};
