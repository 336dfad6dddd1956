/*
 * Keeps a ship's damage as lists of items, one list per module record, and works the rest out from
 * them: the items give a record its health, and the records' health, weighted by hit points, gives
 * the ship's integrity. Battle damage and repairs therefore change the items first, then call
 * RecalcModuleHealth and last RecalcIntegrity. Saving writes the records and their items, and
 * loading rebuilds each record's health from them but keeps the integrity that was saved. Cash,
 * random numbers and new fleets come from the campaign state that owns the ship, so the owner has
 * to be set before those calls.
 */
#include "campaign/SIM_CampaignShip.h"

#include "campaign/SIM_CampaignDamageRule.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFile.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignScreens.h"
#include "campaign/SIM_CampaignShipyard.h"
#include "campaign/SIM_CampaignState.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "data/SIM_ShipNameGenerator.h"
#include "engine/ErrorFunctions.h"
#include "engine/GIniSection.h"
#include "engine/GTokenizer.h"
#include "engine/NumberConversion.h"
#include "engine/TextFunctions.h"

#include <algorithm>

float CampaignModuleMaximum(const SIM_ShipModuleType& type)
{
    if (type.classname == "SIM_ArmourModule")
    {
        // An armour type without this key gives 0, which RecalcModuleHealth turns away before it
        // divides.
        return type.config.GetFloat("maxdamageabsorbable", 0.0f);
    }
    return type.hitpoints;
}

// The log keeps a plain pointer back to this ship and reads the campaign's turn through it. That
// pointer stays right because a ship can't be copied.
SIM_CampaignShip::SIM_CampaignShip() : log(std::make_unique<SIM_CampaignShipsLog>(this)) {}

SIM_CampaignShip::~SIM_CampaignShip() = default;

// Draws from the campaign's own random stream, so a call moves that stream on. The record still
// belongs to the ship: the pointer is dead once CreateModuleRecords or Load clears the records.
SIM_CampaignModuleDamage* SIM_CampaignShip::GetRandomModuleRecord()
{
    if (records.empty())
    {
        return nullptr;
    }
    return records[Owner().random.Index(records.size())].get();
}

int SIM_CampaignShip::HullClass() const
{
    return design && design->hull ? static_cast<int>(design->hull->GetClass()) : -1;
}

float SIM_CampaignShip::DesignCost() const
{
    return design ? design->cost : 0.0f;
}

int SIM_CampaignShip::ScrapRefund() const
{
    // Truncated for one ship before the quantity is applied. A cost of 1030 at integrity 0.5 gives
    // 128.75, so 128 each and 384 for three, where truncating the sum would give 386.
    const int each = static_cast<int>(integrity * DesignCost() * 0.25f);
    return each * quantity;
}

// The quantity plays no part: a yard builds a hull that is not a fighter one at a time, so the
// design's crew comes back once. Fighters give 0 here just as they cost no crew in the shipyard.
int SIM_CampaignShip::ScrapCrew() const
{
    if (design == nullptr || HullClass() == kFighterHullClass)
    {
        return 0;
    }
    return design->crewRequired;
}

std::string SIM_CampaignShip::LogFileName() const
{
    return FormatText("logs/%d_log.ini", id);
}

// Keeps the stored name in step with the design; null clears both. The module records still
// describe the old design until CreateModuleRecords is called.
void SIM_CampaignShip::SetDesign(SIM_ShipDesign* newDesign)
{
    design = newDesign;
    designName = newDesign ? newDesign->name : std::string();
}

SIM_CampaignFleet* SIM_CampaignShip::MoveToNewFleet()
{
    SIM_CampaignFleet* oldFleet = fleet;
    VLT_ASSERT(oldFleet != nullptr && oldFleet->location != nullptr);
    if (oldFleet == nullptr || oldFleet->location == nullptr)
    {
        return nullptr;
    }
    // Read before anything moves: the picked ships are those of the old fleet.
    const std::vector<SIM_CampaignShip*> picked = CampaignScreensHook()->SelectedShips();
    SIM_CampaignFleet* newFleet = Owner().CreateFleet();
    oldFleet->RemoveShip(this);
    newFleet->AddShip(this);
    newFleet->SetLocation(oldFleet->location);
    newFleet->AssignRandomName();
    // This ship has already moved, and the picked list may name it again, so it is passed over
    // here. Picked ships of other fleets stay where they are.
    for (SIM_CampaignShip* other : picked)
    {
        if (other != nullptr && other != this && other->fleet == oldFleet)
        {
            oldFleet->RemoveShip(other);
            newFleet->AddShip(other);
        }
    }
    // Opened after the last ship has joined, so the window has the whole fleet to show.
    CampaignScreensHook()->OpenFleetDetails(*newFleet);
    return newFleet;
}

// Needs the design set first, because the name is chosen by hull. Without a design and hull the
// present name stays.
void SIM_CampaignShip::AssignRandomName()
{
    VLT_ASSERT(design && design->hull);
    if (design && design->hull)
    {
        SIM_CampaignState& state = Owner();
        name = state.ShipNames().GetNameForHull(design->hull, state.random.Generator());
    }
}

// Starts the ship whole: old records go, and their damage with them. A slot without a module gets
// no record, so a record's index is not its slot: with slot 1 empty, slots 0 and 2 become records
// 0 and 1. Code that looks for a slot must compare the record's slot field.
void SIM_CampaignShip::CreateModuleRecords()
{
    VLT_ASSERT(design);
    records.clear();
    if (design)
    {
        for (const SIM_DesignSlot& slot : design->slots)
        {
            if (!slot.moduleType)
            {
                continue;
            }
            auto record = std::make_unique<SIM_CampaignModuleDamage>();
            record->moduleName = slot.moduleType->name;
            record->slot = slot.slotIndex;
            record->ship = this;
            records.push_back(std::move(record));
        }
    }
    integrity = 1.0f;
}

// Health is the undamaged share of the module's maximum: items of 30 and 50 against 200 give 0.6.
// It is not clamped, so 250 against 200 gives -0.25; RecalcIntegrity clamps the ship's totals
// instead. The ship's integrity is not touched here, so callers that change items call
// RecalcIntegrity afterwards.
void SIM_CampaignShip::RecalcModuleHealth(SIM_CampaignModuleDamage& record) const
{
    const SIM_ShipModuleType* type = SIM_ShipModuleType::GetModuleType(record.moduleName, false);
    VLT_ASSERT(type);
    if (!type)
    {
        return;
    }
    const float most = CampaignModuleMaximum(*type);
    VLT_ASSERT(most > 0.0f);
    // Written as a negation so that a maximum that is not a number is turned away along with zero
    // and below.
    if (!(most > 0.0f))
    {
        return;
    }
    float damage = 0.0f;
    for (const SIM_CampaignDamageItem& item : record.items)
    {
        damage += item.amount;
    }
    record.health = (most - damage) / most;
}

// Averages the records' health weighted by hit points, so large modules count for more: 300 points
// at 0.5 and 100 at 1.0 give 250 / 400 = 0.625. It reads the health already stored in the records,
// which must be up to date.
void SIM_CampaignShip::RecalcIntegrity()
{
    float weighted = 0.0f, total = 0.0f, armourWeighted = 0.0f, armourTotal = 0.0f;
    for (const auto& record : records)
    {
        const SIM_ShipModuleType* type =
            SIM_ShipModuleType::GetModuleType(record->moduleName, false);
        VLT_ASSERT(type);
        if (!type)
        {
            // An unknown type is left out of both sums, so it neither raises nor lowers the
            // result.
            continue;
        }
        weighted += type->hitpoints * record->health;
        total += type->hitpoints;
        // Armour counts twice: above with its hit points towards the whole ship, and here with its
        // absorbable damage towards the armour's own share.
        if (type->classname == "SIM_ArmourModule")
        {
            const float most = type->config.GetFloat("maxdamageabsorbable", 0.0f);
            armourWeighted += most * record->health;
            armourTotal += most;
        }
    }
    // The clamp takes up records whose health fell below zero. A ship without records gets 0, not
    // 1, and so does the armour share of a ship without armour.
    integrity = total != 0.0f ? std::clamp(weighted / total, 0.0f, 1.0f) : 0.0f;
    armourIntegrity =
        armourTotal != 0.0f ? std::clamp(armourWeighted / armourTotal, 0.0f, 1.0f) : 0.0f;
}

std::string SIM_CampaignShip::SaveText(int index) const
{
    std::string text = FormatText("\n[ship%d]\n", index);
    text += "design = " + (design ? design->name : designName) + "\n";
    text += "name = " + name + "\n";
    text += FormatText("quantity = %d\n", quantity);
    text += FormatText("num_mods = %d\n", static_cast<int>(records.size()));
    text += "integrity = " + FormatExactDecimal(integrity) + "\n";
    text += FormatText("id = %d\n", id);
    text += FormatText("moved = %d\n", moved);
    text += FormatText("captured = %d\n", captured ? 1 : 0);
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        const SIM_CampaignModuleDamage& record = *records[i];
        text +=
            FormatText("%d = %d,%s\n", static_cast<int>(i), record.slot, record.moduleName.c_str());
        if (!record.items.empty())
        {
            // The damage line is keyed by slot, while the record line above is keyed by the
            // record's index. Record 1 in slot 4 writes "1 = 4,..." and "4_damage = ...", and
            // LoadRecord looks them up the same way.
            text += FormatText("%d_damage = ", record.slot);
            for (const SIM_CampaignDamageItem& item : record.items)
            {
                text += item.description + "@" + FormatExactDecimal(item.amount) +
                        FormatText("@%d@", item.repairCost);
            }
            text += "\n";
        }
    }
    return text;
}

bool SIM_CampaignShip::Load(const GIniSection& section, const std::string& logFolder,
                            SIM_CampaignFile& file)
{
    // Remembered so that faults counted before this ship don't fail it, while one met by a reader
    // below does, even where reading goes on. A false result can leave the ship partly filled.
    const int faultsBefore = file.DamageCount();
    name = section.GetString("name");
    id = file.Whole(section, "id");
    designName = section.GetString("design");
    design = SIM_ShipDesign::GetDesign(designName);
    if (!design)
    {
        Owner().debugLog.Log("Failed to find ship design [" + designName + "]");
        file.Note(section.PositionOfKey("design"),
                  "Failed to find ship design [" + designName + "]; the ship is not loaded");
        return false;
    }
    // A squadron holds as many craft as a deployment allows; a battle needs at least one.
    quantity = file.WholeWithin(section, "quantity", 1, SIM_CampaignShipyard::kMaxSquadron);
    // Older saves could keep a ship without a name; every screen that shows a ship expects one.
    if (name.empty())
    {
        // Possible only now that the design is known, since the name is picked by its hull.
        AssignRandomName();
        Owner().debugLog.Log(FormatText("Ship %d had no name; now [%s]", id, name.c_str()));
    }
    integrity = file.DecimalWithin(section, "integrity", 0.0f, 1.0f);
    int count = 0;
    records.clear();
    // Every record has a line of its own.
    if (!file.CountWithin(section, "num_mods", count))
    {
        return false;
    }
    for (int i = 0; i < count; ++i)
    {
        if (!LoadRecord(section, i, file))
        {
            return false;
        }
    }
    // The armour's share is not saved: it is worked out from the records, while the hull
    // integrity stays as saved.
    const float savedIntegrity = integrity;
    RecalcIntegrity();
    integrity = savedIntegrity;
    moved = file.Whole(section, "moved") != 0 ? 1 : 0;
    captured = file.Whole(section, "captured") != 0;
    // The file name is built from the id, so the id must have been read by now. Trouble with the
    // log does not change the result, as history decides nothing about the ship.
    log->Load(logFolder + "/" + LogFileName());
    return file.DamageCount() == faultsBefore;
}

// Reads the record's own line first, because the slot it names is the key of the damage line.
// False stops the ship's loading; a slot outside the hull returns true without adding a record, so
// the ship may end up with fewer records than num_mods says.
bool SIM_CampaignShip::LoadRecord(const GIniSection& section, int index, SIM_CampaignFile& file)
{
    const std::string key = FormatText("%d", index);
    const GIniSection::Pair* line = SIM_CampaignFile::FindPair(section, key);
    if (!line)
    {
        file.Damage(section.SectionPosition(), "no line for module record " + key);
        return false;
    }
    auto record = std::make_unique<SIM_CampaignModuleDamage>();
    record->ship = this;
    GTokenizer fields;
    fields.Init(line->value);
    const std::string slot = fields.NextString();
    if (!file.WholeField(section, *line, slot, record->slot))
    {
        return false;
    }
    // The record's damage goes to the module in its slot; a slot the hull lacks can hold
    // none.
    const int slotCount = design && design->hull ? static_cast<int>(design->hull->slots.size()) : 0;
    // With 6 slots, 0 to 5 pass. Without a hull the count is 0, so no slot passes.
    if (record->slot < 0 || record->slot >= slotCount)
    {
        file.Note(section.PositionOf(*line),
                  FormatText("module record %s names slot %d; hull [%s] has slots 0 to %d; "
                             "the record is left out",
                             key.c_str(), record->slot,
                             design && design->hull ? design->hull->name.substr(0, 40).c_str() : "",
                             slotCount - 1));
        return true;
    }
    record->moduleName = fields.NextString();
    if (!SIM_ShipModuleType::GetModuleType(record->moduleName, false))
    {
        file.Damage(section.PositionOf(*line),
                    "no module type [" + record->moduleName.substr(0, 60) + "]");
        return false;
    }
    // A record without a damage line is whole: SaveText writes the line only when there are items.
    if (const GIniSection::Pair* damage =
            SIM_CampaignFile::FindPair(section, FormatText("%d_damage", record->slot));
        damage && !damage->value.empty())
    {
        GTokenizer items;
        items.Init(damage->value, '@');
        // Each pass takes three tokens in SaveText's order, so "Breach@12@40@Leak@3@10@" gives
        // items of 12 and 3 damage.
        while (!items.AtEnd())
        {
            SIM_CampaignDamageItem item;
            item.description = items.NextToken();
            const std::string amount = items.NextToken();
            const std::string cost = items.NextToken();
            if (!file.DecimalField(section, *damage, amount, item.amount) ||
                !file.WholeField(section, *damage, cost, item.repairCost))
            {
                return false;
            }
            // Damage that heals or a repair that pays are no damage items.
            if (item.amount < 0.0f || item.repairCost < 0)
            {
                file.Note(section.PositionOf(*damage), "a damage item below zero; taken as zero");
                item.amount = std::max(item.amount, 0.0f);
                item.repairCost = std::max(item.repairCost, 0);
            }
            record->items.push_back(std::move(item));
        }
    }
    // Health is not in the file; it comes from the items just read.
    RecalcModuleHealth(*record);
    records.push_back(std::move(record));
    return true;
}

int SIM_CampaignModuleDamage::GetRepairCost() const
{
    int sum = 0;
    for (const SIM_CampaignDamageItem& item : items)
    {
        sum += item.repairCost;
    }
    return sum;
}

// Unlike RepairItem it does not compare the cost with the cash, so a caller that needs that check
// makes it first. The cost is summed before the items go, as afterwards it would be 0.
int SIM_CampaignModuleDamage::RepairAll()
{
    // The ship's campaign pays; every record is made by its ship.
    VLT_ASSERT(ship);
    if (items.empty() || !ship)
    {
        return 0;
    }
    const int cost = GetRepairCost();
    items.clear();
    ship->Owner().progress.SpendCash(cost);
    ship->RecalcModuleHealth(*this);
    ship->RecalcIntegrity();
    return cost;
}

// Does nothing when the index is past the end or the cash falls short, and gives the caller no
// sign of it. Erasing moves later items down by one, so indexes held by the caller shift.
void SIM_CampaignModuleDamage::RepairItem(std::size_t index)
{
    VLT_ASSERT(ship);
    if (!ship || index >= items.size())
    {
        return;
    }
    SIM_CampaignProgress& progress = ship->Owner().progress;
    if (progress.cash < items[index].repairCost)
    {
        return;
    }
    // Paid before the erase, after which the index would name the next item or none.
    progress.SpendCash(items[index].repairCost);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    ship->RecalcModuleHealth(*this);
    ship->RecalcIntegrity();
}

// Finds records by slot, lets the damage rule update the matching one from the module's health
// after the battle, then works the health out again from its items. Without a world the damage
// still counts, but the log gets no entry.
void SIM_CampaignShip::TakeBattleDamage(const SIM_CampaignBattleOutcome::Ship& battleShip,
                                        const SIM_CampaignEncounter* world)
{
    for (const SIM_CampaignBattleOutcome::Module& module : battleShip.modules)
    {
        // Loaded records have slots from 0 up, so -1 names none of them.
        if (module.slot == -1)
        {
            continue;
        }
        for (const auto& record : records)
        {
            if (record->slot == module.slot)
            {
                GetCampaignDamageRule().DescribeModuleDamage(*record, module.health,
                                                             Owner().random);
                RecalcModuleHealth(*record);
            }
        }
    }
    VLT_ASSERT(world);
    if (world)
    {
        // The outcome lists hull, armour, shield, but AddBattleEntry takes hull, shield, armour.
        // All are plain numbers, so a swapped pair would compile and log wrong figures.
        const auto& [hull, armour, shield] = battleShip.damageDealt;
        log->AddBattleEntry(world, hull, shield, armour, battleShip.health);
    }
    // Once, after the last module, since it sums over all the records.
    RecalcIntegrity();
}
