/*
 * Ties the life of challenge designs in the registry to this object: the constructor adds one hold
 * to each design and the destructor gives it back, destroying a design when its count reaches 0.
 */
#include "battle/SIM_ChallengeBattle.h"

#include <utility>

#include "battle/SIM_DeployedFleet.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"

SIM_ChallengeBattle::SIM_ChallengeBattle(std::unique_ptr<SIM_Scenario> scenario,
                                         std::unique_ptr<SIM_DeployedFleet> fleet, Record record,
                                         std::vector<SIM_ShipDesign*> designs)
    : scenario_(std::move(scenario)), fleet_(std::move(fleet)), record_(std::move(record)),
      designs_(std::move(designs))
{
    for (SIM_ShipDesign* design : designs_)
    {
        ++design->challengeHolds;
    }
}

SIM_ChallengeBattle::~SIM_ChallengeBattle()
{
    for (SIM_ShipDesign* design : designs_)
    {
        // Released game data took the design already (the registry no longer owns it).
        if (!SIM_ShipDesign::AllDesigns.Owns(design) || !design->fromChallenge ||
            design->challengeHolds <= 0)
        {
            continue;
        }
        if (--design->challengeHolds == 0)
        {
            SIM_ShipDesign::AllDesigns.Destroy(design);
        }
    }
}
