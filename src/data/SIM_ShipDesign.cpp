/*
 * Turns ship design files into SIM_ShipDesign objects, derives their cost, power, crew and speed,
 * and looks up, saves and deletes them. Loading goes through LoadDesignFile, which places a new
 * object in AllDesigns, fills it through Read and drops it again when a player's file cannot be
 * used or the design fails IsValid. Read ends in CalculateStats, whose stored figures IsValid
 * relies on. AllDesigns owns the designs, so destroying one there ends the life of the pointers
 * handed out. DesignsLoaded records that the folders were read, and the lookups by name and file
 * assert it, so LoadAllDesigns has to run first.
 */
#include "data/SIM_ShipDesign.h"

#include "data/DataTextFunctions.h"
#include "data/DesignAvailability.h"
#include "data/SIM_Race.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GConfigPosition.h"
#include "engine/GDataSources.h"
#include "engine/GDebugLog.h"
#include "engine/GFileList.h"
#include "engine/GIniSection.h"
#include "engine/GPlayerFile.h"
#include "engine/GTokenizer.h"
#include "engine/MathFunctions.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "platform/FileSystem.h"
#include "platform/RuntimeRandom.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

namespace
{
// The two flags are independent: playerDesign marks the design as one the player may build from,
// while playerFiles selects the tolerant reader that skips a bad file. The sample ships are player
// designs read as install files, and captured designs are the reverse.
void LoadDesignFolder(const std::string& pattern, bool playerDesign, bool withInstallPaths,
                      bool playerFiles)
{
    GFileList files;
    files.FindFiles(pattern);
    if (withInstallPaths)
    {
        DataSources()->FindFilesInInstallPaths(files, pattern);
    }
    for (const std::string& path : files.Names())
    {
        SIM_ShipDesign::LoadDesignFile(path, playerDesign, playerFiles);
    }
}

// Whether the hull lookup will find the name; a design naming no hull ends the game, and
// the log then says which line named it.
bool IsKnownHull(const std::string& hullName)
{
    if (SIM_ShipHull::AllHulls.Count() == 0)
    {
        SIM_ShipHull::LoadAllHulls();
    }
    const auto& hulls = SIM_ShipHull::AllHulls.Items();
    return std::any_of(hulls.begin(), hulls.end(),
                       [&](const SIM_ShipHull* hull) { return hull->name == hullName; });
}

// One line each for the sections and module lines of a player's design the reader ignores,
// so a damaged or hand-made file does not pass for a sound one.
void ReportStrayParts(const std::string& path, std::size_t slotCount)
{
    int straySections = 0;
    int strayKeys = 0;
    GConfigPosition firstSection;
    GConfigPosition firstKey;
    std::string firstKeyName;
    for (const GIniSection& section :
         GIniSection::LoadAllSections(path, GPlayerFile::SizeLimit(GPlayerFile::Kind::Design)))
    {
        if (section.SectionName() != "config" && section.SectionName() != "modules")
        {
            if (straySections++ == 0)
            {
                firstSection = section.SectionPosition();
            }
            continue;
        }
        if (section.SectionName() != "modules")
        {
            continue;
        }
        for (const GIniSection::Pair& pair : section.Pairs())
        {
            // A key names a slot only when it is spelled exactly as Read looks it up, with
            // std::to_string(i). For a hull of 4 slots "3" passes, "03" fails because it prints
            // back as "3", and "4" fails the range test. IsWholeNumber has to come first, since
            // std::stoll throws on text that holds no number.
            const bool slot = GPlayerFile::IsWholeNumber(pair.key) && pair.key[0] != '+' &&
                              pair.key[0] != '-' &&
                              std::to_string(std::stoll(pair.key)) == pair.key &&
                              std::stoll(pair.key) < static_cast<long long>(slotCount);
            // The short circuit keeps the counter from moving for a proper slot. Only the first
            // stray key is remembered, cut to 40 characters so that a damaged line cannot flood
            // the log.
            if (!slot && strayKeys++ == 0)
            {
                firstKey = section.PositionOf(pair);
                firstKeyName = pair.key.substr(0, 40);
            }
        }
    }
    if (straySections > 0)
    {
        GPlayerFile::LogDamage(firstSection,
                               std::to_string(straySections) +
                                   " section(s) a ship design does not have; ignored");
    }
    if (strayKeys > 0)
    {
        // The first key is named in the text, so it is taken off the count: three stray lines read
        // as one name "and 2 more".
        GPlayerFile::LogDamage(firstKey, "[" + firstKeyName + "] and " +
                                             std::to_string(strayKeys - 1) +
                                             " more line(s) name no slot of the hull; ignored");
    }
}
} // namespace

SIM_ShipDesign::SIM_ShipDesign() = default;

SIM_ShipDesign::~SIM_ShipDesign() = default;

void SIM_ShipDesign::Load(const std::string& path)
{
    Read(path, false);
}

// Runs the cheap whole-file checks on size and NUL bytes before any parsing. On false the object
// may be half filled, and LoadDesignFile then destroys it.
bool SIM_ShipDesign::LoadPlayerFile(const std::string& path)
{
    if (!GPlayerFile::CheckSize(path, GPlayerFile::Kind::Design))
    {
        return false;
    }
    if (GPlayerFile::FileHasNul(path))
    {
        GPlayerFile::LogDamage({path, "", 0}, "holds NUL bytes; design not offered");
        return false;
    }
    if (!Read(path, true))
    {
        return false;
    }
    // Has to follow a successful Read, because the number of valid slot keys comes from the hull
    // that Read looked up.
    ReportStrayParts(path, hull ? hull->slots.size() : 0);
    return true;
}

// Fills the design from the [config] and [modules] sections and then derives its stats. With
// playerFile set, a missing name, an unknown hull or an unknown module type gives false; without
// it, the same unknown names are logged and then go on to the strict lookups.
bool SIM_ShipDesign::Read(const std::string& path, bool playerFile)
{
    GIniSection section;
    section.Load(path, "config");
    filePath = path;
    name = section.GetString("name");
    guiname = section.GetString("guiname");
    const std::string& hullName = section.GetString("hull");
    if (playerFile && name.empty())
    {
        GPlayerFile::LogDamage(section.PositionOfKey("name"),
                               "the design has no name; design not offered");
        return false;
    }
    if (!IsKnownHull(hullName))
    {
        // A design of the player's own (a removed content pack, a damaged file) is skipped;
        // one from the install data stops the game at the hull lookup.
        LogConfigWarning(section.PositionOfKey("hull"),
                         "Unknown hull [" + hullName + "]" +
                             (playerFile ? "; design not offered" : ""));
        if (playerFile)
        {
            return false;
        }
    }
    hull = SIM_ShipHull::GetHull(hullName);
    VLT_ASSERT(hull != nullptr);

    // The same section object is loaded again with the other part of the file, so the values from
    // [config] must have been used by now.
    section.Load(path, "modules");
    // Kept so that ValidateOrDelete can later point its warning at the [modules] section.
    modulesLine_ = section.SectionLine();
    slots.clear();
    // The hull decides which keys are read, so a module line beyond its last slot never reaches
    // the design. Empty slots are skipped, which leaves the slots vector compact: modules in hull
    // slots 0 and 2 become elements 0 and 1 with slotIndex 0 and 2. Use slotIndex, not the
    // position in the vector, to find the hull slot.
    for (std::size_t i = 0; i < hull->slots.size(); ++i)
    {
        const std::string& value = section.GetString(std::to_string(i));
        if (value.empty())
        {
            continue;
        }
        GTokenizer tokenizer;
        tokenizer.Init(value, ',');
        // Only the text before the first comma names the module type; MakeFileText writes such a
        // comma after each name.
        std::string typeName = tokenizer.NextString();
        // The lookup with false only tests whether the type exists, so the warning can name the
        // file position before the lookup with true further down.
        if (SIM_ShipModuleType::GetModuleType(typeName, false) == nullptr)
        {
            LogConfigWarning(section.PositionOfKey(std::to_string(i)),
                             "Unknown module type [" + typeName + "]" +
                                 (playerFile ? "; design not offered" : ""));
            if (playerFile)
            {
                slots.clear();
                return false;
            }
        }
        SIM_DesignSlot slot;
        slot.moduleType = SIM_ShipModuleType::GetModuleType(typeName, true);
        // Position and turret points are copied from the hull rather than read from the file, so a
        // design follows its hull when the hull data changes.
        const SIM_HullSlot& hullSlot = hull->slots[i];
        slot.x = hullSlot.x;
        slot.y = hullSlot.y;
        slot.turretPoints = hullSlot.turretPoints;
        slot.slotIndex = static_cast<std::int32_t>(i);
        slots.push_back(std::move(slot));
    }
    CalculateStats();
    return true;
}

// Writes the layout that Read takes in, with one line for each hull slot, filled or not. A hull of
// three slots with armour in the middle gives "0 = ", "1 = cruiser_armour," and "2 = ". Without a
// hull the [modules] section stays empty.
std::string SIM_ShipDesign::MakeFileText() const
{
    std::string text = "[config]\n";
    text += "name = " + OneLineText(name) + " \n";
    text += "guiname = " + OneLineText(guiname) + " \n";
    text += "hull = " + (hull ? hull->name : std::string()) + " \n";
    text += "\n[modules]\n";
    const std::size_t slotCount = hull ? hull->slots.size() : 0;
    for (std::size_t i = 0; i < slotCount; ++i)
    {
        const SIM_ShipModuleType* type = nullptr;
        // The vector is compact, so the module is searched by slotIndex. The loop runs to the end,
        // and if two entries shared an index the later one would be written.
        for (const SIM_DesignSlot& slot : slots)
        {
            if (slot.slotIndex == static_cast<std::int32_t>(i))
            {
                type = slot.moduleType;
            }
        }
        if (type != nullptr)
        {
            text += std::to_string(i) + " = " + type->name + ",\n";
        }
        else
        {
            text += std::to_string(i) + " = \n";
        }
    }
    return text;
}

bool SIM_ShipDesign::Save(const std::string& path) const
{
    if (path.empty() || !platform::WriteFileAtomically(path, MakeFileText()))
    {
        GetDebugLog().LogError("Failed to write ship design: [" + path + "]");
        return false;
    }
    return true;
}

SIM_ShipDesign* SIM_ShipDesign::LoadDesignFile(const std::string& path, bool player,
                                               bool playerFile)
{
    // The registry takes ownership before the file is read, because both ways of rejecting the
    // design, here and in ValidateOrDelete, go through AllDesigns.Destroy.
    SIM_ShipDesign* design = AllDesigns.Adopt(std::make_unique<SIM_ShipDesign>());
    if (!playerFile)
    {
        design->Load(path);
    }
    else if (!design->LoadPlayerFile(path))
    {
        // Not offered, and the file stays for the player to mend.
        AllDesigns.Destroy(design);
        return nullptr;
    }
    design->playerDesign = player;
    // ValidateOrDelete may already have destroyed the object, so the pointer is passed on only
    // when it returned true.
    return design->ValidateOrDelete() ? design : nullptr;
}

// On false this object no longer exists: the caller must not touch it or any reference into it.
// The warning is therefore put together before Destroy, while filePath and guiname can still be
// read.
bool SIM_ShipDesign::ValidateOrDelete()
{
    if (IsValid())
    {
        return true;
    }
    LogConfigWarning({filePath, "modules", modulesLine_},
                     "Design [" + guiname + "] deleted because it was not valid with this version");
    AllDesigns.Destroy(this);
    return false;
}

// Does its work once; later calls return at the flag until one of the release methods clears it.
void SIM_ShipDesign::LoadAllDesigns()
{
    if (DesignsLoaded)
    {
        return;
    }
    DesignsLoaded = true;
    LoadDesignFolder("data/ships/*.txt", false, true, false);
    LoadDesignFolder("data/sampleships/*.txt", true, false, false);
    // The player's folders, once they are known ("" + "/*.txt" would read the filesystem's root).
    if (const std::string ships = FileIn(GDataFolder::SHIPS, "*.txt"); !ships.empty())
        LoadDesignFolder(ships, true, false, true);
    if (const std::string captured = FileIn(GDataFolder::CAPTURED_DESIGNS, "*.txt");
        !captured.empty())
        LoadDesignFolder(captured, false, false, true);
}

// Challenge designs stay because reading the folders again would not bring them back. Clearing the
// flag lets the next LoadAllDesigns read the files anew.
void SIM_ShipDesign::ReleaseFileDesigns()
{
    AllDesigns.DestroyIf([](const SIM_ShipDesign& design) { return !design.fromChallenge; });
    DesignsLoaded = false;
}

void SIM_ShipDesign::ReleaseAllDesigns()
{
    AllDesigns.DestroyAll();
    DesignsLoaded = false;
}

// Removes the file where there is one and then the object. A failed removal is only logged and the
// design still leaves the registry, unlike in DeletePlayersDesign, which keeps it.
void SIM_ShipDesign::DeleteDesign(SIM_ShipDesign* design)
{
    if (design == nullptr || !AllDesigns.Contains(design))
    {
        VLT_FATAL("Failed to delete design");
    }
    // A design that came with a challenge has no file of the player's to delete: its path
    // was made from downloaded data.
    if (!design->fromChallenge && FileExists(design->filePath))
    {
        std::error_code ec;
        std::filesystem::remove(platform::ResolvePath(design->filePath), ec);
        if (ec)
        {
            GetDebugLog().WriteLine("Failed to delete design file " + design->filePath);
        }
    }
    AllDesigns.Destroy(design);
}

// True only for an existing regular .txt file whose immediate parent is the folder, once symbolic
// links and ".." are resolved on both sides. A file at ships/old/a.txt fails for ships, since its
// parent is ships/old. An empty argument, a relative path or a file system error gives false, so
// doubt counts as a refusal.
bool SIM_ShipDesign::IsFileDirectlyIn(const std::string& path, const std::string& folder)
{
    if (path.empty() || folder.empty())
    {
        return false;
    }
    const std::filesystem::path file(path);
    if (!file.is_absolute() || file.extension() != ".txt")
    {
        return false;
    }
    std::error_code ec;
    const std::filesystem::path resolvedFolder =
        std::filesystem::weakly_canonical(std::filesystem::path(folder), ec);
    if (ec)
    {
        return false;
    }
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(file, ec);
    if (ec || !std::filesystem::is_regular_file(resolved, ec))
    {
        return false;
    }
    return resolved.parent_path() == resolvedFolder;
}

namespace
{
enum class ShipDesignDeleteRefusal
{
    None,
    NotPlayersFile,
    UsedByCampaign,
};

// Ownership is tested before campaign use, so a design that fails both is reported as not the
// player's file. The campaign argument is written only together with UsedByCampaign. The map is
// keyed by design name, not by path.
ShipDesignDeleteRefusal ShipDesignRefusal(const SIM_ShipDesign& design,
                                          const std::map<std::string, std::string>& campaignUsers,
                                          std::string& campaign)
{
    if (design.fromChallenge || !SIM_ShipDesign::IsFileDirectlyIn(
                                    design.filePath, DataSources()->Folder(GDataFolder::SHIPS)))
    {
        return ShipDesignDeleteRefusal::NotPlayersFile;
    }
    if (const auto user = campaignUsers.find(design.name); user != campaignUsers.end())
    {
        campaign = user->second;
        return ShipDesignDeleteRefusal::UsedByCampaign;
    }
    return ShipDesignDeleteRefusal::None;
}

std::string ShipDesignRefusalText(ShipDesignDeleteRefusal refusal, const std::string& campaign)
{
    switch (refusal)
    {
    case ShipDesignDeleteRefusal::NotPlayersFile:
        return GetString("SHIPICON_RC_DELETE_INSTALLED_TOOLTIP");
    case ShipDesignDeleteRefusal::UsedByCampaign:
    {
        std::string reason = GetString("DESIGN_USED_BY_CAMPAIGN");
        ReplaceTextToken("<CAMPAIGN>", campaign, reason);
        return reason;
    }
    case ShipDesignDeleteRefusal::None:
        break;
    }
    return {};
}
} // namespace

// Empty text means the design may be deleted.
std::string SIM_ShipDesign::WhyNotDeletable(const SIM_ShipDesign& design,
                                            const std::map<std::string, std::string>& campaignUsers)
{
    std::string campaign;
    // The text function takes campaign by reference and reads it in its body, after
    // ShipDesignRefusal has filled it, so the order in which the arguments are evaluated does not
    // matter.
    return ShipDesignRefusalText(ShipDesignRefusal(design, campaignUsers, campaign), campaign);
}

// Returns empty text when the design is gone and otherwise the reason to show the player. After
// success the pointer is dead; after a refusal or a failed removal, file and object both remain in
// use.
std::string
SIM_ShipDesign::DeletePlayersDesign(SIM_ShipDesign* design,
                                    const std::map<std::string, std::string>& campaignUsers)
{
    if (design == nullptr || !AllDesigns.Contains(design))
    {
        VLT_FATAL("Failed to delete design");
    }
    // Checked again at the moment of deleting, by full path: the folder may have changed.
    std::string campaign;
    const ShipDesignDeleteRefusal refusal = ShipDesignRefusal(*design, campaignUsers, campaign);
    if (refusal == ShipDesignDeleteRefusal::NotPlayersFile)
    {
        GetDebugLog().WriteLine("Design delete refused outside the ships folder: " +
                                design->filePath);
    }
    else if (refusal == ShipDesignDeleteRefusal::UsedByCampaign)
    {
        GetDebugLog().WriteLine("Design delete refused: campaign [" + campaign + "] uses " +
                                design->filePath);
    }
    if (refusal != ShipDesignDeleteRefusal::None)
    {
        return ShipDesignRefusalText(refusal, campaign);
    }
    // The file goes first and the object second, so a failure leaves the list in step with the
    // disk. std::filesystem::remove reports no error for a file that has vanished meanwhile, and
    // the design is then dropped as well.
    std::error_code ec;
    std::filesystem::remove(platform::ResolvePath(design->filePath), ec);
    if (ec)
    {
        GetDebugLog().WriteLine("Failed to delete design file " + design->filePath);
        return GetString("DESIGN_DELETE_FAILED");
    }
    AllDesigns.Destroy(design);
    return {};
}

// Starts each figure afresh from the hull or from zero, so it can be run again after the slots
// change without adding anything twice. Only the modules count towards weight; the hull
// contributes cost, power and the bonuses.
void SIM_ShipDesign::CalculateStats()
{
    cost = hull ? hull->cost : 0.0f;
    powerProduced = hull ? hull->powerproduced : 0.0f;
    weight = 0.0f;
    hitpoints = 0.0f;
    powerConsumed = 0.0f;
    crewRequired = 0;
    crewSupplied = 0;
    float thrust = 0.0f;
    int engines = 0;
    float stacking = 1.0f;
    auto bonus = [this](SIM_HullBonusKind kind) { return hull ? hull->GetBonusTotal(kind) : 0.0f; };

    for (const SIM_DesignSlot& slot : slots)
    {
        const SIM_ShipModuleType* type = slot.moduleType;
        if (type == nullptr)
        {
            continue;
        }
        weight += type->weight;
        cost += ModuleCost(type->cost, bonus(SIM_HullBonusKind::COSTBOOST));
        if (type->classname == "SIM_EngineModule")
        {
            float t = type->config.GetFloat("thrust", 0.0f);
            // The bonus is a fraction added on top: a thrust of 10 with a bonus of 0.2 counts as
            // 12.
            thrust += t + bonus(SIM_HullBonusKind::SPEEDBOOST) * t;
            engines += 1;
            // The last engine in slot order sets the factor for all engines of a mixed set.
            stacking = type->stack_effectiveness;
        }
        else if (type->classname == "SIM_PowerModule")
        {
            float p = type->config.GetFloat("powerproduced", 0.0f);
            powerProduced += p + bonus(SIM_HullBonusKind::POWERBOOST) * p;
        }
        else if (type->classname == "SIM_CrewModule")
        {
            crewSupplied += type->config.GetInt("crewsupply");
        }
        powerConsumed += type->powerconsumed;
        hitpoints += type->hitpoints + bonus(SIM_HullBonusKind::INTEGRITYBOOST) * type->hitpoints;
        crewRequired += type->crew_required;
    }
    // Each engine beyond the first multiplies the whole thrust by the factor once more. Three
    // engines of 10 with a factor of 0.9 give 30 * 0.9 * 0.9 = 24.3, and a single engine keeps its
    // full thrust.
    if (engines > 1)
    {
        thrust *= std::pow(stacking, static_cast<float>(engines - 1));
    }
    // Prevents a division by zero for a design without modules. Written as a negated comparison,
    // it also catches NaN, which "weight <= 0" would let through.
    if (!(weight > 0.0f))
    {
        weight = 1.0f;
    }
    speed = thrust / weight;
}

// Needs CalculateStats to have run on the present slots. Crew may match exactly, and a design with
// no module at all is invalid.
bool SIM_ShipDesign::IsValid() const
{
    if (crewRequired > crewSupplied)
    {
        return false;
    }
    // Power is compared in whole hundredths, so that tiny float differences do not reject a
    // design. Consuming 10.504 against 10.5 produced compares 1050 with 1050 and passes, while
    // 10.52 fails.
    if (TruncateToInt(powerConsumed * 100.0f) > TruncateToInt(powerProduced * 100.0f))
    {
        return false;
    }
    return !slots.empty();
}

// Compares the internal name exactly, not guiname, and returns the first match in registry order.
// Callers must handle null, which comes with a warning.
SIM_ShipDesign* SIM_ShipDesign::GetDesign(const std::string& designName)
{
    VLT_ASSERT(DesignsLoaded);
    for (SIM_ShipDesign* design : AllDesigns.Items())
    {
        if (design->name == designName)
        {
            return design;
        }
    }
    VLT_WARNING("Ship Design not found ->" + designName);
    return nullptr;
}

// Upper and lower case are ignored, but the paths are otherwise compared as text: two spellings of
// one file, such as a relative and an absolute path, do not match.
SIM_ShipDesign* SIM_ShipDesign::GetDesignByFile(const std::string& path)
{
    VLT_ASSERT(DesignsLoaded);
    const std::string wanted = ToLowerCase(path);
    for (SIM_ShipDesign* design : AllDesigns.Items())
    {
        if (ToLowerCase(design->filePath) == wanted)
        {
            return design;
        }
    }
    VLT_WARNING("Ship Design not found ->" + path);
    return nullptr;
}

// Counts by classname, which many module types can share; CountModulesOfType counts one exact type
// by its name.
int SIM_ShipDesign::CountModulesOfClass(const std::string& className) const
{
    int count = 0;
    for (const SIM_DesignSlot& slot : slots)
    {
        if (slot.moduleType != nullptr && slot.moduleType->classname == className)
        {
            ++count;
        }
    }
    return count;
}

int SIM_ShipDesign::CountModulesOfType(const std::string& typeName) const
{
    int count = 0;
    for (const SIM_DesignSlot& slot : slots)
    {
        if (slot.moduleType != nullptr && slot.moduleType->name == typeName)
        {
            ++count;
        }
    }
    return count;
}

bool SIM_ShipDesign::IsFighter() const
{
    VLT_ASSERT(hull != nullptr);
    return hull != nullptr && hull->shipClass == SIM_ShipClass::FIGHTER;
}

float SIM_ShipDesign::StackedSum(const char* className, const char* key, float bonus) const
{
    float sum = 0.0f;
    int count = 0;
    float stacking = 1.0f;
    for (const SIM_DesignSlot& slot : slots)
    {
        const SIM_ShipModuleType* type = slot.moduleType;
        if (type == nullptr || type->classname != className)
        {
            continue;
        }
        sum += type->config.GetFloat(key, 0.0f) * (1.0f + bonus);
        stacking = type->stack_effectiveness;
        ++count;
    }
    if (count > 1)
    {
        sum *= std::pow(stacking, static_cast<float>(count - 1));
    }
    return sum;
}

float SIM_ShipDesign::GetAverageArmour() const
{
    VLT_ASSERT(hull != nullptr);
    float bonus = hull ? hull->GetBonusTotal(SIM_HullBonusKind::ARMOURBOOST) : 0.0f;
    float sum = StackedSum("SIM_ArmourModule", "maxdamageabsorbable", bonus);
    // Every filled slot dilutes the average, whether it holds armour or not, and the extra 1 keeps
    // the divisor above zero. An armour sum of 60 over 5 modules gives 60 / 6 = 10.
    return sum / static_cast<float>(slots.size() + 1);
}

float SIM_ShipDesign::GetShieldPoints() const
{
    VLT_ASSERT(hull != nullptr);
    float bonus = hull ? hull->GetBonusTotal(SIM_HullBonusKind::SHIELDBOOST) : 0.0f;
    return StackedSum("SIM_ShieldModule", "shieldpoints", bonus);
}

// Resistance does not add up: the best shield alone counts, and a design without shields has 0.
float SIM_ShipDesign::GetShieldResistance() const
{
    float best = 0.0f;
    for (const SIM_DesignSlot& slot : slots)
    {
        const SIM_ShipModuleType* type = slot.moduleType;
        if (type != nullptr && type->classname == "SIM_ShieldModule")
        {
            best = std::max(best, type->config.GetFloat("resistance", 0.0f));
        }
    }
    return best;
}

float SIM_ShipDesign::GetTotalHitpoints() const
{
    VLT_ASSERT(hull != nullptr);
    float bonus = hull ? hull->GetBonusTotal(SIM_HullBonusKind::INTEGRITYBOOST) : 0.0f;
    float sum = 0.0f;
    for (const SIM_DesignSlot& slot : slots)
    {
        if (slot.moduleType != nullptr)
        {
            sum += slot.moduleType->hitpoints * (1.0f + bonus);
        }
    }
    return sum;
}

// Makes a starter design from the first hull of the chosen race, with a single armour module in
// the first slot, and tries to save it. The registry owns the result.
SIM_ShipDesign* SIM_ShipDesign::CreateDefaultDesign()
{
    SIM_ShipDesign* design = AllDesigns.Adopt(std::make_unique<SIM_ShipDesign>());
    design->hull = SIM_ShipHull::GetFirstHullOfRace(DataSources()->ChosenRaceName());
    VLT_ASSERT(design->hull != nullptr);
    design->guiname = design->hull->guiname;
    design->name = design->hull->name;
    // The order has to follow SIM_ShipClass: cruiser 0, frigate 1, fighter 2. A class outside that
    // range falls back to the fighter armour.
    static const char* const kStarterArmour[] = {"cruiser_armour", "frigate_armour",
                                                 "fighter_armour"};
    int shipClass = static_cast<int>(design->hull->shipClass);
    SIM_ShipModuleType* armour = SIM_ShipModuleType::GetModuleType(
        kStarterArmour[shipClass < 0 || shipClass > 2 ? 2 : shipClass], true);
    VLT_ASSERT(!design->hull->slots.empty());
    if (!design->hull->slots.empty())
    {
        const SIM_HullSlot& hullSlot = design->hull->slots.front();
        SIM_DesignSlot slot;
        slot.moduleType = armour;
        slot.x = hullSlot.x;
        slot.y = hullSlot.y;
        slot.turretPoints = hullSlot.turretPoints;
        slot.slotIndex = 0;
        design->slots.push_back(std::move(slot));
    }
    const std::string ships =
        DataSources()->FolderToWrite(GDataFolder::SHIPS, "ships/" + design->name + ".txt");
    // Without a folder to write to, the design exists in memory only and its filePath stays empty.
    if (!ships.empty())
    {
        design->filePath = MakeDesignFilePath(ships, design->name);
        design->Save(design->filePath);
    }
    return design;
}

// Prefers a random available design of the race. Failing that, it returns the last available one
// of another race, and null when the player has none. A null race or a missing hull puts a design
// among the others.
SIM_ShipDesign* SIM_ShipDesign::PickPlayerDesignForRace(const SIM_Race* race)
{
    VLT_ASSERT(DesignsLoaded);
    VLT_ASSERT(race != nullptr);
    std::vector<SIM_ShipDesign*> ofRace;
    SIM_ShipDesign* other = nullptr;
    for (SIM_ShipDesign* design : AllDesigns.Items())
    {
        // A design the player cannot build yet is no place to start from.
        if (!design->playerDesign || !IsDesignAvailable(*design))
        {
            continue;
        }
        if (race != nullptr && design->hull != nullptr && design->hull->racename == race->name)
        {
            ofRace.push_back(design);
        }
        else
        {
            other = design;
        }
    }
    if (!ofRace.empty())
    {
        // The conversion to an unsigned type comes before the remainder, so the index stays within
        // the list whatever sign the random number has.
        return ofRace[static_cast<std::size_t>(platform::RuntimeRandom()) % ofRace.size()];
    }
    if (other == nullptr)
    {
        VLT_WARNING("Every player ship design has been deleted");
    }
    return other;
}

SIM_ShipDesign* SIM_ShipDesign::PickRandomPlayerDesign()
{
    VLT_ASSERT(DesignsLoaded);
    std::vector<SIM_ShipDesign*> candidates;
    for (SIM_ShipDesign* design : AllDesigns.Items())
    {
        // Opening the file leaves out designs whose file has been removed or cannot be read since
        // loading.
        if (design->playerDesign && IsDesignAvailable(*design) &&
            std::ifstream(platform::ResolvePath(design->filePath)).is_open())
        {
            candidates.push_back(design);
        }
    }
    if (candidates.empty())
    {
        return nullptr;
    }
    return candidates[static_cast<std::size_t>(platform::RuntimeRandom()) % candidates.size()];
}

// The design takes the captured path as its own even when a file is already there. That file is
// left untouched, so capturing the same name twice keeps the first copy.
void SIM_ShipDesign::SaveCapturedDesign()
{
    const std::string captured = DataSources()->FolderToWrite(
        GDataFolder::CAPTURED_DESIGNS, "campaigncaptureddesigns/" + name + ".txt");
    if (captured.empty())
        return;
    std::string path = MakeDesignFilePath(captured, name);
    if (path.empty())
    {
        GetDebugLog().LogError("Failed to write ship design: [" + name + "]");
        return;
    }
    filePath = path;
    if (FileExists(path))
    {
        return;
    }
    Save(path);
}

// The callers treat an empty result as no usable path: Save refuses it and SaveCapturedDesign logs
// an error.
std::string SIM_ShipDesign::MakeDesignFilePath(const std::string& folder,
                                               const std::string& designName)
{
    return MakeSafeFilePath(folder, designName);
}
