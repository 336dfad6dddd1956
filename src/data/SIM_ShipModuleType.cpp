/*
 * Reads module type files into SIM_ShipModuleType objects, one per file, and finds them by name in
 * the registry AllModuleTypes. The constructor does all the parsing and ends by sorting the
 * module's data items by a shared table of stat positions, so LoadAllModuleTypes fills that table
 * before it creates the first module. Releasing the types empties both the registry and the table.
 * The icon methods work on the section kept from loading and ask a race for the picture when the
 * module shows a turret.
 */
#include "data/SIM_ShipModuleType.h"

#include "data/SIM_Race.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/ErrorFunctions.h"
#include "engine/GConfigPosition.h"
#include "engine/GDataSources.h"
#include "engine/GFileList.h"
#include "engine/GTokenizer.h"

#include <algorithm>

namespace
{
// The position in this list decides where a stat stands among a module's data items: "cost" is 0,
// "weight" 1 and "has_decoys" 31. A key put in the middle moves the later ones down.
constexpr const char* kStatOrder[] = {"cost",
                                      "weight",
                                      "hitpoints",
                                      "powerconsumed",
                                      "crew_required",
                                      "damage",
                                      "shield_penetration",
                                      "armour_penetration",
                                      "max_range",
                                      "tracking_speed",
                                      "fire_interval",
                                      "optimum_range",
                                      "min_range",
                                      "fuel",
                                      "speed",
                                      "missilespeed",
                                      "maxdamageabsorbable",
                                      "crewsupply",
                                      "ecm_strength",
                                      "shock_duration",
                                      "thrust",
                                      "shieldpoints",
                                      "resistance",
                                      "recharge_rate",
                                      "repair_rate",
                                      "maxrepairsupplies",
                                      "scanner_accuracy",
                                      "powerproduced",
                                      "beamweight",
                                      "beampower",
                                      "targetboost",
                                      "has_decoys"};
} // namespace

// Builds the type from its file. The section stays in the member config, because TurretIconOfRace
// and GetIcon look up further keys later.
SIM_ShipModuleType::SIM_ShipModuleType(const std::string& filePath)
{
    config.Load(filePath, "config");
    name = config.GetString("name");
    guiname = config.GetString("guiname");
    classname = config.GetString("classname");
    cost = config.GetFloat("cost", 0.0f);
    icon = config.GetString("icon");
    weight = config.GetFloat("weight", 0.0f);
    hitpoints = config.GetFloat("hitpoints", 0.0f);
    crew_required = config.GetInt("crew_required");
    powerconsumed = config.GetFloat("powerconsumed", 0.0f);
    description = config.GetString("description");
    restricted = config.GetString("restricted");
    // Without the key the value is 1.
    stack_effectiveness = config.GetFloat("stack_effectiveness", 1.0f);
    // The file states the opposite of the member: any "hidden" value other than 0 makes the module
    // invisible.
    visible = config.GetInt("hidden") == 0;
    unlockable_->SetLockable(config.GetInt("lockable") != 0);
    unlockable_->SetUnlockCost(config.GetInt("unlockcost"));

    const std::string& categoryText = config.GetString("category");
    if (categoryText == "WEAPONS")
    {
        category = SIM_ModuleCategory::WEAPONS;
    }
    else if (categoryText == "DEFENSES")
    {
        category = SIM_ModuleCategory::DEFENSES;
    }
    else if (categoryText == "ENGINES")
    {
        category = SIM_ModuleCategory::ENGINES;
    }
    else
    {
        // Any other word, a misspelt one included, lands here without a warning, unlike a bad slot
        // type below.
        category = SIM_ModuleCategory::OTHER;
    }

    const std::string& slotText = config.GetString("slot_type");
    if (slotText == "STANDARD")
    {
        slotType = SIM_SlotType::STANDARD;
    }
    else if (slotText == "TURRET")
    {
        slotType = SIM_SlotType::TURRET;
    }
    else
    {
        // A module must fit one of the two slot types, so there is no fallback. The warning gives
        // the place in the file before the game ends.
        LogConfigWarning(config.PositionOfKey("slot_type"), "Bad slot_type [" + slotText + "]");
        VLT_FATAL("Unknown Slot Type for module");
    }

    const std::string& sizeText = config.GetString("size");
    if (sizeText == "CRUISER")
    {
        size = SIM_ShipClass::CRUISER;
    }
    else if (sizeText == "FRIGATE")
    {
        size = SIM_ShipClass::FRIGATE;
    }
    else
    {
        // Covers "FIGHTER" and every other text alike; a lower-case "cruiser" would also become a
        // fighter module.
        size = SIM_ShipClass::FIGHTER;
    }

    // Checked first so that the member keeps its initial value when the file does not set a
    // position.
    if (config.HasKey("uisortpos"))
    {
        uisortpos = config.GetInt("uisortpos");
    }

    GIniSection items;
    items.Load(filePath, "dataitems");
    // Each row holds a stat's name and its type, separated by a comma. The key of the row is not
    // used.
    for (const GIniSection::Pair& pair : items.Pairs())
    {
        GTokenizer tokenizer;
        tokenizer.Init(pair.value, ',');
        SIM_ModuleDataItem item;
        item.name = tokenizer.NextString();
        // A row without a name is skipped before its type is looked at, so it cannot trigger the
        // fatal error for unknown types.
        if (item.name.empty())
        {
            continue;
        }
        std::string type = tokenizer.NextString();
        if (type == "INTEGER")
        {
            item.type = SIM_ModuleDataType::INTEGER;
        }
        else if (type == "STRING")
        {
            item.type = SIM_ModuleDataType::STRING;
        }
        else if (type == "DECIMAL")
        {
            item.type = SIM_ModuleDataType::DECIMAL;
        }
        else if (type == "BOOL")
        {
            item.type = SIM_ModuleDataType::BOOL;
        }
        else if (type == "DECIMAL_MULT")
        {
            item.type = SIM_ModuleDataType::DECIMAL_MULT;
            // Only this type reads a third field: "damage,DECIMAL_MULT,100" gives the item a
            // multiplier of 100.
            item.multiplier = tokenizer.NextFloat();
        }
        else
        {
            LogConfigWarning(items.PositionOf(pair), "Bad data item: " + pair.value);
            VLT_FATAL("Unrecognised data type for module data item");
        }
        dataItems.push_back(std::move(item));
    }
    SortDataItems();

    // A STANDARD plasma torpedo animates one step per gap: a gap of 0 or less would never
    // end its animation, so it is not taken (the torpedo is drawn still).
    if (classname == "SIM_PlasmaLauncherModule")
    {
        const std::string& style = config.GetString("style");
        // Every style but the two named counts as STANDARD here, an empty one too. The negated
        // comparison also catches a value that is not a number, and a missing key counts as 0.
        // Only a warning follows; the section keeps the value as it was read.
        if (style != "FRAGMENTED" && style != "CUSTOM" &&
            !(config.GetFloat("animationgap", 0.0f) > 0.0f))
        {
            LogConfigWarning(config.PositionOfKey("animationgap"),
                             name + ": animationgap must be above 0; the plasma is not animated");
        }
    }

    // Needs the name read above, and follows the lockable flag and unlock cost so that both are
    // set before the lock state is updated.
    unlockable_->Init(name, SIM_UnlockableKind::MODULE, this);
    unlockable_->UpdateLocked();
}

SIM_ShipModuleType::~SIM_ShipModuleType() = default;

// Replaces all loaded types, so pointers obtained earlier must not be used after this call.
void SIM_ShipModuleType::LoadAllModuleTypes()
{
    ReleaseAllModuleTypes();
    // Must come after the release, which clears the table, and before the first constructor. With
    // an empty table all keys would rank equal and the items would stay in file order.
    InitStatOrder();
    GFileList files;
    files.FindFiles("data/modules/*.txt");
    DataSources()->FindFilesInInstallPaths(files, "data/modules/*.txt");
    for (const std::string& path : files.Names())
    {
        AllModuleTypes.Adopt(std::make_unique<SIM_ShipModuleType>(path));
    }
}

void SIM_ShipModuleType::ReleaseAllModuleTypes()
{
    AllModuleTypes.DestroyAll();
    statOrder_.clear();
}

// Loads the types when none are registered, then searches them in order; the first with the name
// wins. A missing name ends the game or gives null, as the caller chooses.
SIM_ShipModuleType* SIM_ShipModuleType::GetModuleType(const std::string& typeName,
                                                      bool fatalIfMissing)
{
    if (AllModuleTypes.Count() == 0)
    {
        LoadAllModuleTypes();
    }
    for (SIM_ShipModuleType* type : AllModuleTypes.Items())
    {
        if (type->name == typeName)
        {
            return type;
        }
    }
    if (fatalIfMissing)
    {
        VLT_FATAL("Module Type not found ->" + typeName);
    }
    return nullptr;
}

std::string SIM_ShipModuleType::TurretIconOfRace(const std::string& raceName) const
{
    // The module file names a turret and the race turns that name into its own picture, so one
    // module can look different from race to race.
    const std::string& turretSprite = config.GetString("turret_sprite");
    VLT_ASSERT(!turretSprite.empty());
    SIM_Race* race = SIM_Race::GetRace(raceName, true);
    std::string sprite = race->GetTurretSprite(turretSprite);
    VLT_ASSERT(!sprite.empty());
    return sprite;
}

std::string SIM_ShipModuleType::GetIcon() const
{
    // The word "turret" is a marker and not a picture: it means that the picture depends on the
    // race. Any other text is returned as it is.
    if (icon != "turret")
    {
        return icon;
    }
    // With no design at hand, the race comes from the module's "restricted" entry, or is
    // "federation" when the file has no such key.
    return TurretIconOfRace(config.HasKey("restricted") ? restricted : std::string("federation"));
}

std::string SIM_ShipModuleType::GetIconForDesign(const SIM_ShipDesign* design) const
{
    if (icon != "turret")
    {
        return icon;
    }
    // Here the race of the design's hull decides, even for a module with a "restricted" entry. The
    // test after the assertion returns an empty name should execution go on without a hull.
    // Modules with a picture of their own have returned by now, so for them the design may be
    // null.
    VLT_ASSERT(design != nullptr && design->hull != nullptr);
    if (design == nullptr || design->hull == nullptr)
    {
        return {};
    }
    return TurretIconOfRace(design->hull->racename);
}

void SIM_ShipModuleType::InitStatOrder()
{
    // Cleared first so that a second call does not add every key twice.
    statOrder_.clear();
    int position = 0;
    for (const char* key : kStatOrder)
    {
        AddStatOrderKey(key, position++);
    }
}

void SIM_ShipModuleType::AddStatOrderKey(const std::string& key, int position)
{
    statOrder_.emplace_back(key, position);
}

int SIM_ShipModuleType::GetStatOrderIndex(const std::string& key)
{
    for (const auto& [statKey, position] : statOrder_)
    {
        if (statKey == key)
        {
            return position;
        }
    }
    // Keys that are not in the table sort behind those that are. This number must stay above the
    // highest position handed out, now 31.
    return 999;
}

bool SIM_ShipModuleType::CompareDataItems(const SIM_ModuleDataItem& a, const SIM_ModuleDataItem& b)
{
    // Two unlisted stats both rank 999, so neither comes before the other.
    return GetStatOrderIndex(a.name) < GetStatOrderIndex(b.name);
}

void SIM_ShipModuleType::SortDataItems()
{
    // The sort has to be stable: it keeps items of equal rank, such as several unlisted stats, in
    // the order of the file.
    std::stable_sort(dataItems.begin(), dataItems.end(), CompareDataItems);
}
