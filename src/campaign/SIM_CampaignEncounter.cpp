/*
 * Holds one world of the campaign map: its fixed data, its changing state and its turn. LoadExtra
 * reads the world file and creates the facilities; LoadState then lays saved values over that, so
 * it has to run second, or the fleet size would be reset and there would be no facilities to
 * refresh. UpdateWorldTurn moves the world on by a turn, loyalty first, then facilities, then the
 * AI side. The loyalty rule is one const method shared by the real turn and the forecast, so the
 * two cannot drift apart. The remaining methods answer questions about links, facilities, fleets
 * and attacks.
 */
#include "campaign/SIM_CampaignEncounter.h"

#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEnemiesDB.h"
#include "campaign/SIM_CampaignFile.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignOptions.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignState.h"
#include "engine/ErrorFunctions.h"
#include "engine/GIniSection.h"
#include "engine/GTokenizer.h"
#include "engine/NumberConversion.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"

#include <climits>
#include <cstdlib>

SIM_CampaignEncounter::SIM_CampaignEncounter(SIM_Campaign* campaign)
    : campaign(campaign), aiManager(std::make_unique<SIM_CampaignAIManager>(this))
{
    // A world is never offered as a skirmish.
    generated = true;
}

SIM_CampaignEncounter::~SIM_CampaignEncounter() = default;

// Null for a world without a campaign, or whose campaign has no owner, so callers have to test the
// result.
SIM_CampaignState* SIM_CampaignEncounter::Owner() const
{
    return campaign ? campaign->Owner() : nullptr;
}

void SIM_CampaignEncounter::LoadExtra()
{
    GIniSection config;
    if (!config.Load(filePath, "config"))
    {
        // World files come with the install map, never from a save.
        VLT_FATAL("Failed to find encounter: " + filePath);
    }
    extraLoaded = true;
    mapPositionX = config.GetFloat("MapPosition.X", 0.0f);
    mapPositionY = config.GetFloat("MapPosition.Y", 0.0f);
    encounterId = config.GetInt("EncounterID");
    mapIconSize = config.GetFloat("mapiconsize", 0.0f);
    enemyFleetCost = config.GetInt("enemyfleetcost");
    // GetBaseFleetSize works from enemyFleetCost, so this must follow the line that reads it.
    aiManager->currentFleet = static_cast<float>(GetBaseFleetSize());

    wormholes.clear();
    const std::string& wormholeText = config.GetString("wormholes");
    if (!wormholeText.empty())
    {
        GTokenizer fields;
        fields.Init(wormholeText);
        while (!fields.AtEnd())
        {
            wormholes.push_back(fields.NextInt());
        }
    }

    homeWorld = 0;
    // The first terrain entry is really the planet's record. Counting fields from one, 1 and 2 are
    // the position, 4 is the name and 10 is the value; the others are skipped.
    if (!terrain.empty())
    {
        GTokenizer fields;
        fields.Init(terrain.front());
        planetX = fields.NextFloat();
        planetY = fields.NextFloat();
        fields.NextToken();
        planetName = fields.NextString();
        for (int skipped = 0; skipped < 5; ++skipped)
        {
            fields.NextToken();
        }
        planetValue = fields.NextFloat();
        // That line places the world's planet on the star map; it is no scenery of the
        // battle field, whose drawing would look for a picture named after the planet.
        terrain.erase(terrain.begin());
    }

    GIniSection section;
    section.Load(filePath, "facilities");
    // Only the value of each pair matters, as the facility type's name. An unknown name costs the
    // world that one facility, not the whole load.
    for (const GIniSection::Pair& pair : section.Pairs())
    {
        SIM_CampaignFacilityType* type = SIM_CampaignFacilityType::FindByName(pair.value);
        if (!type)
        {
            VLT_WARNING("Unknown facility type [" + pair.value + "] in " + filePath);
            continue;
        }
        facilities.push_back(std::make_unique<SIM_CampaignFacility>(this, type));
    }

    hopCountIds.clear();
    section.Load(filePath, "hopcounts");
    for (const GIniSection::Pair& pair : section.Pairs())
    {
        GTokenizer fields;
        fields.Init(pair.value);
        // The id is read in its own statement because C++ does not fix the order in which call
        // arguments are evaluated; two NextInt calls in one argument list could swap id and hops.
        const int id = fields.NextInt();
        hopCountIds.emplace_back(id, fields.NextInt());
    }
}

bool SIM_CampaignEncounter::IsLinkedTo(const SIM_CampaignEncounter* world) const
{
    for (const SIM_CampaignEncounter* link : links)
    {
        if (link == world)
        {
            return true;
        }
    }
    return false;
}

// Looks in hopCounts, which is keyed by world pointer; LoadExtra fills only the id list
// hopCountIds. A result of -1 means no entry, so it must be ruled out before the number is used as
// a distance.
int SIM_CampaignEncounter::GetHopCount(const SIM_CampaignEncounter* world) const
{
    for (const auto& [other, hops] : hopCounts)
    {
        if (other == world)
        {
            return hops;
        }
    }
    return -1;
}

// Gives the first match in the order of the world file. The world keeps ownership of the facility,
// and the result is null when there is none.
SIM_CampaignFacility*
SIM_CampaignEncounter::FindFacilityByClass(SIM_CampaignFacilityClass facilityClass) const
{
    for (const auto& facility : facilities)
    {
        if (facility->type && facility->type->facilityClass == facilityClass)
        {
            return facility.get();
        }
    }
    return nullptr;
}

bool SIM_CampaignEncounter::HasFacilityType(const std::string& typeName) const
{
    for (const auto& facility : facilities)
    {
        if (facility->type && facility->type->typeName == typeName)
        {
            return true;
        }
    }
    return false;
}

// Any shipyard repairs as well, so a world without a repair yard can still qualify.
bool SIM_CampaignEncounter::HasRepairFacility() const
{
    return HasFacilityType("repairyard") || HasFacilityType("shipyarda") ||
           HasFacilityType("shipyardb") || HasFacilityType("shipyardc");
}

// The yards are nested: shipyarda builds classes 0 to 2, shipyardb 1 and 2, shipyardc only 2.
// Other class numbers cannot be built anywhere.
bool SIM_CampaignEncounter::CanBuildShipClass(int shipClass) const
{
    switch (shipClass)
    {
    case 0:
        return HasFacilityType("shipyarda");
    case 1:
        return HasFacilityType("shipyarda") || HasFacilityType("shipyardb");
    case 2:
        return HasFacilityType("shipyarda") || HasFacilityType("shipyardb") ||
               HasFacilityType("shipyardc");
    default:
        return false;
    }
}

// Adds up the in-service value of the fleets stationed here; 0 without fleets. The loyalty rule
// uses it both for the fresh-conquest penalty and for the garrison bonus.
float SIM_CampaignEncounter::GetPlayerFleetStrength() const
{
    float strength = 0.0f;
    for (const SIM_CampaignFleet* fleet : fleets)
    {
        strength += fleet->inServiceValue;
    }
    return strength;
}

int SIM_CampaignEncounter::GetBaseFleetSize() const
{
    // A map read on its own plays at the normal level.
    const SIM_CampaignState* state = Owner();
    const int level = state ? state->difficulty.level : SIM_CampaignDifficulty().level;
    if (level == 0)
    {
        // The cast drops the fraction: a cost of 1001 gives 750 here and 1251 at level 2. These
        // factors are separate from SIM_CampaignDifficulty::LevelFactor, which uses 1.5 for level
        // 2.
        return static_cast<int>(static_cast<float>(enemyFleetCost) * 0.75f);
    }
    if (level == 2)
    {
        return static_cast<int>(static_cast<float>(enemyFleetCost) * 1.25f);
    }
    return enemyFleetCost;
}

void SIM_CampaignEncounter::UpdateWorldTurn()
{
    turnStartTerritory = static_cast<int>(territory);
    // Must come before UpdateLoyalty, which reads the new count. LoyaltyAtNextTurn passes the same
    // count ahead of time, which keeps its forecast in step with the turn.
    turnsSinceConquest = TurnsHeldAtNextTurn();
    UpdateLoyalty();
    for (const auto& facility : facilities)
    {
        // A facility without a type falls to the default case and does nothing.
        switch (facility->type ? facility->type->facilityClass : FACILITY_NONE)
        {
        case FACILITY_FACTORY:
            facility->ProduceCash();
            break;
        case FACILITY_REPAIRYARD:
        case FACILITY_SHIPYARD:
            facility->ResetConstruction();
            break;
        case FACILITY_ACADEMY:
            facility->ProduceCrew();
            break;
        default:
            break;
        }
    }
    if (territory != TERRITORY_PLAYER)
    {
        aiManager->UpdateFleetSize();
        return;
    }
    // Attacks are checked before the resets below, while the boosts and the fleet size still have
    // their old values. After that the AI fleet size returns to the base in each turn the player
    // holds the world.
    aiManager->CheckForAttacks();
    aiManager->BanishFear();
    aiManager->proximityBoost = 0.0f;
    aiManager->currentFleet = static_cast<float>(GetBaseFleetSize());
}

int SIM_CampaignEncounter::TurnsHeldAtNextTurn() const
{
    // Only turns under the player count; in other hands the number stands still.
    return territory == TERRITORY_PLAYER ? turnsSinceConquest + 1 : turnsSinceConquest;
}

float SIM_CampaignEncounter::LoyaltyAtNextTurn() const
{
    // The changes are made to a copy, so asking for the forecast leaves the world's own loyalty
    // and garrisonLoyalty as they were.
    SIM_CampaignTrackedValue ahead = loyalty;
    MakeTurnLoyaltyChanges(ahead, TurnsHeldAtNextTurn());
    return ahead.value;
}

void SIM_CampaignEncounter::UpdateLoyalty()
{
    garrisonLoyalty = MakeTurnLoyaltyChanges(loyalty, turnsSinceConquest);
}

// Applies one turn of loyalty changes to the given value and returns the garrison's share after
// its cap. The order matters: the homeworld step resets the value, so the changes before it no
// longer count there, while the garrison bonus after it does.
float SIM_CampaignEncounter::MakeTurnLoyaltyChanges(SIM_CampaignTrackedValue& value,
                                                    int turnsHeld) const
{
    SIM_CampaignOptions& options = GetCampaignOptions();
    if (territory == TERRITORY_PLAYER)
    {
        value.AddChange({options.GetFloat("loyalty_boost_per_turn"),
                         GetString("LOYALTY_REASON_CONTROLLED_BY_PLAYER"), true});
    }
    else
    {
        value.AddChange({-options.GetFloat("loyalty_fall_per_turn"),
                         GetString("LOYALTY_REASON_NOTCONTROLLED_BY_PLAYER"), false});
    }
    const float strength = GetPlayerFleetStrength();
    // The limit itself is outside the period: a setting of 5 covers worlds held for 1 to 4 turns.
    if (territory == TERRITORY_PLAYER && homeWorld != 1 &&
        turnsHeld < options.GetInt("freshly_conquered_needs_defense"))
    {
        const float minimum = options.GetFloat("freshy_conquered_minfleet");
        if (minimum > strength)
        {
            // The penalty shrinks as the guard nears the minimum. With a minimum of 2000, a
            // strength of 500 and a setting of 0.2 it is 0.2 * (1 - 0.25) = 0.15. For strengths of
            // zero or more, the test above also keeps the divisor positive.
            const float penalty = options.GetFloat("freshy_conquered_undefended_penalty") *
                                  (1.0f - strength / minimum);
            // Said as it is: how long ago the world was taken, and whether any fleet guards
            // it at all (a guard too small still earns its own line below).
            std::string reason = GetString(strength > 0.0f ? "LOYALTY_REASON_FRESH_AND_UNDERGUARDED"
                                                           : "LOYALTY_REASON_FRESH_AND_UNDEFENDED");
            std::string turns =
                GetString(turnsHeld == 1 ? "LOYALTY_REASON_TURN_ONE" : "LOYALTY_REASON_TURNS");
            // The number goes into the turns phrase first, and the finished phrase then goes into
            // the reason.
            ReplaceTextToken("<N>", std::to_string(turnsHeld), turns);
            ReplaceTextToken("<TURNS>", turns, reason);
            ReplaceTextToken("<MINIMUM>", FormatThousands(static_cast<int>(minimum)), reason);
            value.AddChange({-penalty, reason, false});
        }
    }
    if (homeWorld == 1)
    {
        // Starting again from zero makes the following change of 1 decide a homeworld's loyalty,
        // whoever holds it and whatever was added or taken above.
        value.value = 0.0f;
        value.AddChange({1.0f,
                         GetString(territory == TERRITORY_PLAYER ? "LOYALTY_REASON_HOMEWORLD"
                                                                 : "LOYALTY_REASON_HOMEWORLD_LOST"),
                         true});
    }
    // With a strength of 5000 and a multiplier of 0.02 this is 5 * 0.02 = 0.1; a maximum of 0.05
    // would cut it to 0.05.
    float garrison = strength / 1000.0f * options.GetFloat("fleet_garrison_loyalty_multiplier");
    const float most = options.GetFloat("max_fleet_garrison_loyalty");
    if (garrison > most)
    {
        garrison = most;
    }
    if (garrison > 0.0f)
    {
        // The Garrison kind marks this change so that WithdrawGarrisonIfUnguarded can find it
        // again.
        value.AddChange({garrison, GetString("LOYALTY_REASON_FRIENDLYFLEET"), true,
                         SIM_CampaignChangeKind::Garrison});
    }
    return garrison;
}

// Takes back the latest garrison bonus once no fleet is left here. A single remaining fleet,
// however weak, keeps the bonus as it is.
void SIM_CampaignEncounter::WithdrawGarrisonIfUnguarded()
{
    if (!fleets.empty())
    {
        return;
    }
    const std::size_t guard = loyalty.FindLast(SIM_CampaignChangeKind::Garrison);
    // An index at or past the end of the list means there is no garrison change to take back.
    if (guard < loyalty.changes.size())
    {
        if (SIM_CampaignState* state = Owner())
        {
            state->debugLog.Log("Loyalty of a guard that is gone taken back at " + DisplayName());
        }
        loyalty.Withdraw(guard);
        garrisonLoyalty = 0.0f;
    }
}

std::string SIM_CampaignEncounter::SaveState(int index) const
{
    // The index only names the section; the world's identity is the encounterid inside it.
    // LoadState reads these same keys, so a renamed key has to change in both. Note that
    // fleetboost holds the AI's fearBoost.
    std::string text = FormatText("\n[encounter_%d]\n", index);
    text += FormatText("encounterid = %d\n", encounterId);
    // The enum value is the index into the name table, so the table must keep the order of the
    // enum.
    text += FormatText("territory = %s\n", kTerritoryNames[static_cast<std::size_t>(territory)]);
    // Every number as exactly as it stands, so a loaded campaign shows and plays on from the
    // very numbers it had (a rounded loyalty would change the income it shows).
    text += "threat = " + FormatExactDecimal(aiManager->threat.value) + "\n";
    text += "loyalty = " + FormatExactDecimal(loyalty.value) + "\n";
    text += "currentfleet = " + FormatExactDecimal(aiManager->currentFleet) + "\n";
    text += "fleetboost = " + FormatExactDecimal(aiManager->fearBoost) + "\n";
    text += "proximityboost = " + FormatExactDecimal(aiManager->proximityBoost) + "\n";
    text += "freeze = " + std::to_string(aiManager->attackFreeze) + "\n";
    text += "race = " + race + "\n";
    text += FormatText("turns_since_conquest = %d\n", turnsSinceConquest);
    return text;
}

void SIM_CampaignEncounter::LoadState(const GIniSection& section, SIM_CampaignFile& file)
{
    encounterId = file.Whole(section, "encounterid");
    territory = TerritoryFromName(section.GetString("territory"));
    loyalty.value = file.DecimalWithin(section, "loyalty", 0.0f, 1.0f);
    aiManager->threat.value = file.DecimalWithin(section, "threat", 0.0f, 1.0f);
    aiManager->currentFleet = file.DecimalWithin(section, "currentfleet", 0.0f, 1.0e9f);
    // Unlike the fleet size, both boosts may be negative.
    aiManager->fearBoost = file.DecimalWithin(section, "fleetboost", -1.0e9f, 1.0e9f);
    aiManager->proximityBoost = file.DecimalWithin(section, "proximityboost", -1.0e9f, 1.0e9f);
    aiManager->attackFreeze = file.Whole(section, "freeze");
    race = section.GetString("race");
    turnsSinceConquest = file.WholeWithin(section, "turns_since_conquest", 0, INT_MAX);
    // Saves do not hold the facilities' output, so it is refreshed here, after territory and
    // loyalty have been restored.
    for (const auto& facility : facilities)
    {
        if (facility->type && facility->type->facilityClass == FACILITY_FACTORY)
        {
            facility->UpdateCashOutput();
        }
        else if (facility->type && facility->type->facilityClass == FACILITY_ACADEMY)
        {
            facility->UpdateCrewOutput();
        }
    }
}

// Tells whether the anomalies of this world, the target, let the AI fleet based at the source
// attack it. One ship of a barred class is enough to rule out the whole fleet.
bool SIM_CampaignEncounter::CanAttackFrom(const SIM_CampaignEncounter* source) const
{
    const SIM_CampaignState* state = Owner();
    const SIM_CampaignEnemiesDB* enemies = state ? state->progress.enemies.get() : nullptr;
    const SIM_CampaignEnemyFleet* fleet =
        source && enemies ? enemies->GetFleetByLocation(source->encounterId) : nullptr;
    // With no source, no enemy database or no fleet at the source, there is no ship an anomaly
    // could stop, so the answer is yes. It does not mean that a fleet is there to attack.
    if (!fleet)
    {
        return true;
    }
    if (GetFlag(SIM_AnomalyFlag::FIGHTERS_INOPERABLE) && fleet->HasShipOfClass(2))
    {
        return false;
    }
    if (GetFlag(SIM_AnomalyFlag::CRUISERS_INOPERABLE) && fleet->HasShipOfClass(0))
    {
        return false;
    }
    return true;
}
