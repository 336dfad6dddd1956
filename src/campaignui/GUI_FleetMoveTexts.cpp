/*
 * Turns a fleet and a target world into sentences from the string table. Each message picks a key
 * and gives Filled its token values; ship names come from ShipList, and the reasons from
 * WhyTheyStay, fed with the staying half of SplitFor. The refusal NoneCanTravel, the question and
 * the preview work the split out afresh from the fleet, whereas SplitDone is given two fleets
 * already parted.
 */
#include "campaignui/GUI_FleetMoveTexts.h"

#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignShip.h"
#include "data/AnomalyTypes.h"
#include "data/SIM_ShipDesign.h"
#include "engine/StringTable.h"

namespace
{
// Replaces the tokens one after another in the same text, in list order, so a value put in early
// is itself searched for the later tokens.
std::string Filled(const char* key,
                   std::initializer_list<std::pair<std::string_view, std::string>> tokens)
{
    std::string text = GetString(key);
    for (const auto& [token, value] : tokens)
        ReplaceTextToken(token, value, text);
    return text;
}

std::string FleetName(const SIM_CampaignFleet& fleet)
{
    return fleet.displayName;
}

// A null world, such as the location of a fleet that has none, yields an empty name instead of a
// crash.
std::string WorldName(const SIM_CampaignEncounter* world)
{
    return world != nullptr ? world->DisplayName() : std::string();
}

// A ship without a design counts as having no engine, so WhyTheyStay gives it that reason.
bool HasEngine(const SIM_CampaignShip& ship)
{
    return ship.design != nullptr && ship.design->CountModulesOfClass("SIM_EngineModule") > 0;
}
} // namespace

// CanTravelTo decides for each ship, so every ship lands in exactly one list. The lists borrow the
// fleet's ship pointers and must not outlive those ships.
GUI_FleetMoveTexts::Split GUI_FleetMoveTexts::SplitFor(const SIM_CampaignFleet& fleet,
                                                       const SIM_CampaignEncounter& world)
{
    Split split;
    for (const SIM_CampaignShip* ship : fleet.ships)
    {
        if (SIM_CampaignFleet::CanTravelTo(*ship, world))
            split.going.push_back(ship);
        else
            split.staying.push_back(ship);
    }
    return split;
}

std::string GUI_FleetMoveTexts::ShipList(const std::vector<const SIM_CampaignShip*>& ships)
{
    std::string list;
    for (const SIM_CampaignShip* ship : ships)
    {
        if (!list.empty())
            list += ", ";
        list += ship->name;
        // Without a design object the stored designName stands in, and that may be empty too.
        const std::string design =
            ship->design != nullptr ? ship->design->guiname : ship->designName;
        // A stack shows its count whatever the design text; a single ship with no design text is
        // listed by its name alone.
        if (ship->quantity > 1)
            list += " (" + std::to_string(ship->quantity) + " x " + design + ")";
        else if (!design.empty())
            list += " (" + design + ")";
    }
    return list;
}

std::string GUI_FleetMoveTexts::ShipList(const SIM_CampaignFleet& fleet)
{
    // The copy only converts the fleet's list to the vector type the other overload takes; the
    // ships themselves are not copied.
    return ShipList(std::vector<const SIM_CampaignShip*>(fleet.ships.begin(), fleet.ships.end()));
}

// Expects ships already known to be unable to go: the world is not asked again what it bars, it
// only supplies its name. Reasons come in a fixed order, engine, cruisers, fighters, with one
// entry per group that has ships.
std::string GUI_FleetMoveTexts::WhyTheyStay(const std::vector<const SIM_CampaignShip*>& ships,
                                            const SIM_CampaignEncounter& world, bool namingShips)
{
    std::vector<const SIM_CampaignShip*> noEngine;
    std::vector<const SIM_CampaignShip*> barredCruisers;
    std::vector<const SIM_CampaignShip*> barredFighters;
    for (const SIM_CampaignShip* ship : ships)
    {
        // The engine is tested first, so a cruiser without one is listed once, for its engine and
        // not for its hull. A ship with an engine and any other hull class joins no group and adds
        // no reason.
        if (!HasEngine(*ship))
            noEngine.push_back(ship);
        else if (ship->HullClass() == SIM_CampaignShip::kCruiserHullClass)
            barredCruisers.push_back(ship);
        else if (ship->HullClass() == SIM_CampaignShip::kFighterHullClass)
            barredFighters.push_back(ship);
    }
    std::string reasons;
    // With namingShips false the key gains a suffix, CAMPAIGN_MOVE_WHY_NOENGINE becoming
    // CAMPAIGN_MOVE_WHY_NOENGINE_ALONE, so a new reason needs both strings in the table. The
    // temporary string behind c_str() lives until Filled has returned.
    auto add = [&](const char* key, const std::vector<const SIM_CampaignShip*>& which)
    {
        if (which.empty())
            return;
        if (!reasons.empty())
            reasons += "; ";
        // Without the names, when the sentence around the reason names the ships itself.
        const std::string reason =
            Filled(namingShips ? key : (std::string(key) + "_ALONE").c_str(),
                   {{"<WORLD>", WorldName(&world)}, {"<SHIPS>", ShipList(which)}});
        reasons += reason;
    };
    add("CAMPAIGN_MOVE_WHY_NOENGINE", noEngine);
    add("CAMPAIGN_MOVE_WHY_NOCRUISERS", barredCruisers);
    add("CAMPAIGN_MOVE_WHY_NOFIGHTERS", barredFighters);
    return reasons;
}

// Tries the causes in order: a remembered origin world wins over a repaired ship, and new ships
// are the fallback.
std::string GUI_FleetMoveTexts::MovedAlready(const SIM_CampaignFleet& fleet)
{
    // A fleet that warped this turn remembers where from; ships without that came new.
    if (fleet.originWorld != nullptr)
        return Filled("CAMPAIGN_MOVE_MOVED",
                      {{"<FLEET>", FleetName(fleet)}, {"<FROM>", WorldName(fleet.originWorld)}});
    // This may be null; the last return then still gives a sentence, with an empty ship name.
    const SIM_CampaignShip* ship = fleet.FindMovedShip();
    // The drydock holds a repaired ship for the turn as the yard holds a new one.
    if (ship != nullptr && ship->repairedThisTurn)
        return Filled("CAMPAIGN_MOVE_REPAIRED",
                      {{"<FLEET>", FleetName(fleet)}, {"<SHIP>", ship->name}});
    return Filled("CAMPAIGN_MOVE_NEWSHIPS",
                  {{"<FLEET>", FleetName(fleet)}, {"<SHIP>", ship != nullptr ? ship->name : ""}});
}

std::string GUI_FleetMoveTexts::Committed(const SIM_CampaignFleet& fleet)
{
    return Filled("CAMPAIGN_MOVE_COMMITTED",
                  {{"<FLEET>", FleetName(fleet)}, {"<WORLD>", WorldName(fleet.location)}});
}

std::string GUI_FleetMoveTexts::NotLinked(const SIM_CampaignFleet& fleet,
                                          const SIM_CampaignEncounter& world)
{
    return Filled("CAMPAIGN_MOVE_NOTLINKED", {{"<FLEET>", FleetName(fleet)},
                                              {"<FROM>", WorldName(fleet.location)},
                                              {"<WORLD>", WorldName(&world)}});
}

// No ship list is passed beside the reason, so WhyTheyStay keeps its default and names the ships.
std::string GUI_FleetMoveTexts::NoneCanTravel(const SIM_CampaignFleet& fleet,
                                              const SIM_CampaignEncounter& world)
{
    const Split split = SplitFor(fleet, world);
    return Filled("CAMPAIGN_MOVE_NONECAN", {{"<FLEET>", FleetName(fleet)},
                                            {"<WORLD>", WorldName(&world)},
                                            {"<REASON>", WhyTheyStay(split.staying, world)}});
}

// The staying ships already have a token of their own, so the reasons are asked for without names.
std::string GUI_FleetMoveTexts::SplitQuestion(const SIM_CampaignFleet& fleet,
                                              const SIM_CampaignEncounter& world)
{
    const Split split = SplitFor(fleet, world);
    return Filled("CAMPAIGN_SPLIT_QUESTION",
                  {{"<FLEET>", FleetName(fleet)},
                   {"<WORLD>", WorldName(&world)},
                   {"<FROM>", WorldName(fleet.location)},
                   {"<GOING>", ShipList(split.going)},
                   {"<STAYING>", ShipList(split.staying)},
                   {"<REASON>", WhyTheyStay(split.staying, world, false)}});
}

// Runs after the split, so both lists are simply what each fleet holds now; the fleet left behind
// fills <NEWFLEET>.
std::string GUI_FleetMoveTexts::SplitDone(const SIM_CampaignFleet& going,
                                          const SIM_CampaignFleet& staying,
                                          const SIM_CampaignEncounter& from,
                                          const SIM_CampaignEncounter& world)
{
    return Filled("CAMPAIGN_SPLIT_DONE", {{"<FLEET>", FleetName(going)},
                                          {"<NEWFLEET>", FleetName(staying)},
                                          {"<WORLD>", WorldName(&world)},
                                          {"<FROM>", WorldName(&from)},
                                          {"<GOING>", ShipList(going)},
                                          {"<STAYING>", ShipList(staying)}});
}

std::string GUI_FleetMoveTexts::ArrowLabel(const SIM_CampaignFleet& fleet)
{
    return Filled("CAMPAIGN_ARROW_FLEET",
                  {{"<FLEET>", FleetName(fleet)}, {"<SHIPS>", ShipList(fleet)}});
}

// Only a mixed fleet gets the split label: two going and one staying name both groups, while three
// and none, or none and three, fall back to ArrowLabel with the whole fleet.
std::string GUI_FleetMoveTexts::PreviewLabel(const SIM_CampaignFleet& fleet,
                                             const SIM_CampaignEncounter& world)
{
    const Split split = SplitFor(fleet, world);
    if (split.staying.empty() || split.going.empty())
        return ArrowLabel(fleet);
    return Filled("CAMPAIGN_ARROW_SPLIT",
                  {{"<GOING>", ShipList(split.going)}, {"<STAYING>", ShipList(split.staying)}});
}
