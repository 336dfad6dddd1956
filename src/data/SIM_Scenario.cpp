/*
 * Loads battle scenarios from text files, checks them, and answers which ships and modules a
 * scenario permits and where its enemy fleet lies. LoadAllScenarios fills the registry, and
 * scenarios that Load rejects are deleted again. The special rules exist in two forms: the text
 * lines in `variables`, and the multipliers, flags, anomalies and supply limits parsed from them.
 * ParseVariables goes from text to rules and RebuildVariables turns anomalies and limits back into
 * text. Saving writes the text form, so changed rules must be rebuilt into lines first.
 */
#include "data/SIM_Scenario.h"

#include "data/DataTextFunctions.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "data/SIM_WaveDeploymentSource.h"
#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GConfigPosition.h"
#include "engine/GDataSources.h"
#include "engine/GFileList.h"
#include "engine/GIniSection.h"
#include "engine/GTokenizer.h"
#include "engine/MathFunctions.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <sstream>

namespace
{
// The order left, top, right, bottom must match RectText, which writes the same four numbers back:
// "0,0,400,600" gives right 400 and bottom 600.
SIM_Scenario::Rect ReadRect(const std::string& text)
{
    GTokenizer tokenizer;
    tokenizer.Init(text, ',');
    SIM_Scenario::Rect rect;
    rect.left = tokenizer.NextInt();
    rect.top = tokenizer.NextInt();
    rect.right = tokenizer.NextInt();
    rect.bottom = tokenizer.NextInt();
    return rect;
}

std::string RectText(const SIM_Scenario::Rect& rect)
{
    return FormatText("%d,%d,%d,%d", rect.left, rect.top, rect.right, rect.bottom);
}
} // namespace

SIM_Scenario::SIM_Scenario() = default;

SIM_Scenario::~SIM_Scenario() = default;

// Returns false for a map size or name the game cannot use; a missing file is fatal instead. On
// false the config fields are already filled but variables and terrain are not, so the object must
// be dropped, as LoadAllScenarios does.
bool SIM_Scenario::Load(const std::string& path)
{
    if (!FileExists(path))
    {
        // Logged first because the fatal message does not say which file is missing.
        LogConfigWarning({path, "", 0}, "Missing scenario file");
        VLT_FATAL("Missing scenario file");
    }
    filePath = path;

    GIniSection config;
    config.Load(path, "config");
    gui_id = config.GetInt("gui_id");
    backdrop = config.GetString("backdrop");
    icon = config.GetString("icon");
    name = config.GetString("name");
    guiname = config.GetString("guiname");
    mapsizex = config.GetFloat("mapsizex", 0.0f);
    mapsizey = config.GetFloat("mapsizey", 0.0f);
    starfield = config.GetInt("starfield") != 0;
    fleetcostlimit = config.GetInt("fleetcostlimit");
    pilotlimit = config.GetInt("pilotlimit");
    enemyrace = config.GetString("enemyrace");
    shader = config.GetString("shader");
    size = config.GetString("size");
    unlocked_after = config.GetString("unlocked_after");
    typeText = config.GetString("type");
    // A missing type counts as a skirmish. typeText is set along with type, so MakeFileText writes
    // a type that Load knows.
    if (typeText.empty() || typeText == "SKIRMISH")
    {
        typeText = "SKIRMISH";
        type = SIM_ScenarioType::SKIRMISH;
    }
    else if (typeText == "SURVIVAL")
    {
        type = SIM_ScenarioType::SURVIVAL;
    }
    else if (typeText == "TUTORIAL")
    {
        type = SIM_ScenarioType::TUTORIAL;
    }
    else
    {
        VLT_WARNING(
            FormatConfigWarning(config.PositionOfKey("type"),
                                "Unknown scenario type [" + typeText + "], using SKIRMISH"));
        typeText = "SKIRMISH";
        type = SIM_ScenarioType::SKIRMISH;
    }
    // The count's key decides for all three asteroid values: without it the positions are not
    // read, even if present. Lightning below works the same way with its intensity.
    if (config.HasKey("asteroidcount"))
    {
        asteroidcount = config.GetInt("asteroidcount");
        asteroidtopx = config.GetFloat("asteroidtopx", 0.0f);
        asteroidbottomx = config.GetFloat("asteroidbottomx", 0.0f);
    }
    if (config.HasKey("lightningintensity"))
    {
        lightningintensity = config.GetFloat("lightningintensity", 0.0f);
        lightninginterval = config.GetFloat("lightninginterval", 0.0f);
    }
    playerDeployment = ReadRect(config.GetString("player_deployment"));
    aiDeployment = ReadRect(config.GetString("ai_deployment"));

    // The battle divides by the map size, and the name picks the enemy fleet's folder.
    if (!(mapsizex > 0.0f) || !(mapsizey > 0.0f))
    {
        const char* key = mapsizex > 0.0f ? "mapsizey" : "mapsizex";
        VLT_WARNING(FormatConfigWarning(config.PositionOfKey(key),
                                        "Scenario rejected: its map size is not positive"));
        return false;
    }
    if (!IsSafePathPart(name))
    {
        VLT_WARNING(FormatConfigWarning(config.PositionOfKey("name"),
                                        "Scenario rejected: its name cannot name a fleet folder"));
        return false;
    }

    // A battle without its enemy fleet cannot start: such a scenario is marked here, named in
    // the log when the game data loads, and never offered. Survival waves and generated
    // battles bring their fleets from elsewhere.
    missingEnemyFleet_.clear();
    namePosition_ = config.PositionOfKey("name");
    if (type != SIM_ScenarioType::SURVIVAL && !generated)
    {
        // One missing level is enough to mark the scenario, and the search stops there: without
        // the medium file the hard one is not looked for.
        for (SIM_ScenarioDifficulty level :
             {SIM_ScenarioDifficulty::EASY, SIM_ScenarioDifficulty::MEDIUM,
              SIM_ScenarioDifficulty::HARD})
        {
            const std::string fleet = EnemyFleetPath(level);
            if (!FileExists(fleet))
            {
                missingEnemyFleet_ = fleet;
                break;
            }
        }
    }

    GIniSection section;
    section.Load(path, "variables");
    variables.clear();
    for (const GIniSection::Pair& pair : section.Pairs())
    {
        // Each rule line is stored as the pair's key, its value unused; MakeFileText writes it
        // back the same way. The list matches Pairs() index by index, which ParseVariables needs
        // to find the position of a bad line.
        variables.push_back(pair.key);
    }
    ParseVariables(&section);
    LoadTerrain();
    LoadExtra();
    return true;
}

void SIM_Scenario::ParseVariables()
{
    ParseVariables(nullptr);
}

void SIM_Scenario::ParseVariables(const GIniSection* readFrom)
{
    // Everything derived from the lines is reset first, so parsing again replaces the old rules
    // rather than adding to them. A multiplier of 1 is the neutral value.
    multipliers.fill(1.0f);
    flags.fill(false);
    anomalies.clear();
    supplyLimits.clear();
    hasAnomalies = false;
    for (std::size_t i = 0; i < variables.size(); ++i)
    {
        const std::string& line = variables[i];
        GTokenizer tokenizer;
        tokenizer.Init(line, ',');
        std::string variable = tokenizer.NextString();
        float value = tokenizer.NextFloat();
        int multiplier = FindAnomalyMultiplier(variable);
        int flag = FindAnomalyFlag(variable);
        if (multiplier >= 0)
        {
            multipliers[multiplier] = value;
            AddAnomaly(SIM_Anomaly(variable, value, true));
        }
        else if (flag >= 0)
        {
            flags[flag] = true;
            // A flag is switched on by its name alone; a number after the comma is ignored and the
            // anomaly stores 0.
            AddAnomaly(SIM_Anomaly(variable, 0.0f, false));
        }
        else if (variable.rfind("_sl_", 0) == 0)
        {
            // The prefix is 4 characters long: "_sl_ARMOUR,3" limits "ARMOUR" to 3. The amount was
            // read as a float, so a fraction is cut off.
            AddSupplyLimit(variable.substr(4), TruncateToInt(value));
        }
        else
        {
            GConfigPosition where{filePath, "variables", 0};
            if (readFrom != nullptr && i < readFrom->Pairs().size())
            {
                where = readFrom->PositionOf(readFrom->Pairs()[i]);
            }
            LogConfigWarning(where, "Unknown variable [" + variable + "]");
            VLT_FATAL("Failed to find variable name in scenario");
        }
    }
}

// Keeps only the values of the section, in file order, and replaces the list from an earlier load.
void SIM_Scenario::LoadTerrain()
{
    GIniSection section;
    section.Load(filePath, "terrain");
    terrain.clear();
    for (const GIniSection::Pair& pair : section.Pairs())
    {
        terrain.push_back(pair.value);
    }
}

void SIM_Scenario::RebuildVariables()
{
    RebuildVariables(false);
}

void SIM_Scenario::RebuildVariablesWithValues()
{
    RebuildVariables(true);
}

// The reverse of ParseVariables for anomalies and supply limits. Anomalies come first and limits
// after them, whatever order the file had. Amounts keep two decimals, so 0.125 does not survive a
// round trip exactly. With flagsWithValues a flag is written as its name and ",0.00", which parses
// back to the same flag.
void SIM_Scenario::RebuildVariables(bool flagsWithValues)
{
    variables.clear();
    for (const auto& anomaly : anomalies)
    {
        if (anomaly->hasAmount || flagsWithValues)
        {
            variables.push_back(
                FormatText("%s,%.2f", anomaly->type.c_str(), static_cast<double>(anomaly->value)));
        }
        else
        {
            variables.push_back(anomaly->type);
        }
    }
    for (const auto& limit : supplyLimits)
    {
        variables.push_back(FormatText("_sl_%s,%d", limit->name.c_str(), limit->count));
    }
}

// Writes `variables` as it stands, without rebuilding it from the anomalies and limits.
std::string SIM_Scenario::MakeFileText() const
{
    GIniSection config;
    config.SetSectionName("config");
    // A line break inside a value would split its entry in the section text, so all config values
    // take this one route through OneLineText.
    auto text = [&config](const char* key, const std::string& value)
    { config.AddValue(key, OneLineText(value)); };
    text("gui_id", std::to_string(gui_id));
    text("backdrop", backdrop);
    text("icon", icon);
    text("name", name);
    text("guiname", guiname);
    text("mapsizex", FormatText("%.4f", static_cast<double>(mapsizex)));
    text("mapsizey", FormatText("%.4f", static_cast<double>(mapsizey)));
    text("starfield", starfield ? "1" : "0");
    text("fleetcostlimit", std::to_string(fleetcostlimit));
    text("pilotlimit", std::to_string(pilotlimit));
    text("enemyrace", enemyrace);
    text("shader", shader);
    text("size", size);
    text("unlocked_after", unlocked_after);
    text("type", typeText);
    text("player_deployment", RectText(playerDeployment));
    text("ai_deployment", RectText(aiDeployment));

    GIniSection variableSection;
    variableSection.SetSectionName("variables");
    for (const std::string& line : variables)
    {
        variableSection.AddValue(OneLineText(line), "");
    }

    std::ostringstream out;
    config.Write(out);
    variableSection.Write(out);
    return out.str();
}

// A scenario without a file path fails here without touching the disk. Failure both asserts and
// returns false.
bool SIM_Scenario::Save()
{
    bool written = !filePath.empty() && platform::WriteFileAtomically(filePath, MakeFileText());
    VLT_ASSERT(written);
    return written;
}

// Deletes the owned scenarios before reading the files again, so pointers to them from before the
// call are invalid afterwards.
void SIM_Scenario::LoadAllScenarios()
{
    ReleaseAllScenarios();
    // Must follow the release, which clears the flag. A flag rather than a count means that an
    // empty scenario folder is not searched again by each later query.
    ScenariosLoaded = true;
    GFileList files;
    files.FindFiles("data/scenarios/*.txt");
    DataSources()->FindFilesInInstallPaths(files, "data/scenarios/*.txt");
    // Comes before the first Load, because ParseVariables looks up the anomaly names and an
    // unknown one is fatal.
    InitAnomalyTypes();
    for (const std::string& path : files.Names())
    {
        SIM_Scenario* scenario = AllScenarios.Adopt(std::make_unique<SIM_Scenario>());
        if (!scenario->Load(path))
        {
            AllScenarios.Destroy(scenario);
        }
    }
    AllScenarios.Sort([](const SIM_Scenario* a, const SIM_Scenario* b)
                      { return a->gui_id < b->gui_id; });
}

void SIM_Scenario::ReportMissingEnemyFleets()
{
    if (!ScenariosLoaded)
    {
        LoadAllScenarios();
    }
    for (const SIM_Scenario* scenario : AllScenarios.Items())
    {
        if (!scenario->IsPlayable())
        {
            // The position was kept by Load for this report, since the config section it came from
            // is gone by now.
            VLT_WARNING(FormatConfigWarning(
                scenario->namePosition_, "Scenario not offered: its enemy fleet file is missing: " +
                                             scenario->missingEnemyFleet_));
        }
    }
}

void SIM_Scenario::ReleaseAllScenarios()
{
    AllScenarios.DestroyAll();
    ScenariosLoaded = false;
}

// Skips generated scenarios; after a load the first one left is that with the lowest gui_id.
SIM_Scenario* SIM_Scenario::GetFirstScenario()
{
    if (!ScenariosLoaded)
    {
        LoadAllScenarios();
    }
    for (SIM_Scenario* scenario : AllScenarios.Items())
    {
        if (!scenario->generated)
        {
            return scenario;
        }
    }
    return nullptr;
}

// Gives an empty path, after a warning, when no path can be built, so callers must expect one.
// Survival builds it from the scenario's file name and the current wave; other types use `name`
// and the difficulty.
std::string SIM_Scenario::GetAIDeploymentPath() const
{
    const std::string& path = filePath;
    if (type == SIM_ScenarioType::SURVIVAL)
    {
        std::size_t folder = path.find("/scenarios/");
        if (folder == std::string::npos)
        {
            VLT_WARNING("No deployments folder beside scenario " + path);
            return {};
        }
        // 11 is the length of "/scenarios/" and 4 that of ".txt". For "data/scenarios/x.txt" and
        // wave "w" the cut leaves "x", and the result is "data/deployments/x/w".
        std::string fileName = path.substr(folder + 11);
        fileName = fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : std::string();
        std::string wave = WaveDeploymentHook()->GetCurrentWaveDeployment();
        if (!IsSafePathPart(fileName) || !IsSafePathPart(wave))
        {
            VLT_WARNING("Unsafe survival wave name [" + wave + "] for scenario " + path);
            return {};
        }
        return path.substr(0, folder) + "/deployments/" + fileName + "/" + wave;
    }
    return EnemyFleetPath(difficulty);
}

// Swaps the part of the path from "scenarios" on: "data/scenarios/x.txt" with name "x" and level
// HARD gives "data/deployments/x/aifleet_hard.txt". The name is checked here again because it
// becomes a folder in the path.
std::string SIM_Scenario::EnemyFleetPath(SIM_ScenarioDifficulty level) const
{
    const std::string& path = filePath;
    std::size_t folder = path.find("scenarios");
    if (folder == std::string::npos || !IsSafePathPart(name))
    {
        VLT_WARNING("No enemy fleet path for scenario [" + name + "] in " + path);
        return {};
    }
    const char* fleet = "aifleet_easy.txt";
    if (level == SIM_ScenarioDifficulty::MEDIUM)
    {
        fleet = "aifleet_medium.txt";
    }
    else if (level == SIM_ScenarioDifficulty::HARD)
    {
        fleet = "aifleet_hard.txt";
    }
    return path.substr(0, folder) + "deployments/" + name + "/" + fleet;
}

// Returns -1 when the module has no entry, which differs from a limit of 0. With two entries for
// one module the first counts.
int SIM_Scenario::GetSupplyLimit(const std::string& moduleName) const
{
    for (const auto& limit : supplyLimits)
    {
        if (limit->name == moduleName)
        {
            return limit->count;
        }
    }
    return -1;
}

void SIM_Scenario::AddSupplyLimit(const std::string& moduleName, std::int32_t count)
{
    supplyLimits.push_back(std::make_unique<SIM_SupplyLimit>(moduleName, count));
}

// Stores a copy but leaves multipliers, flags and `variables` alone. For an anomaly added from
// elsewhere to take effect, RebuildVariables and then ParseVariables must run.
void SIM_Scenario::AddAnomaly(const SIM_Anomaly& anomaly)
{
    anomalies.push_back(std::make_unique<SIM_Anomaly>(anomaly));
    hasAnomalies = true;
}

// Tests only the hull class and the need for an engine; disabled modules are a separate question
// for UsesDisabledModule. A design without a hull skips the class tests but still has to meet the
// engine rule.
bool SIM_Scenario::IsDesignAllowed(const SIM_ShipDesign& design) const
{
    VLT_ASSERT(design.hull != nullptr);
    if (design.hull != nullptr)
    {
        SIM_ShipClass shipClass = design.hull->shipClass;
        if (shipClass == SIM_ShipClass::CRUISER && GetFlag(SIM_AnomalyFlag::CRUISERS_INOPERABLE))
        {
            return false;
        }
        if (shipClass == SIM_ShipClass::FIGHTER && GetFlag(SIM_AnomalyFlag::FIGHTERS_INOPERABLE))
        {
            return false;
        }
    }
    if (!GetFlag(SIM_AnomalyFlag::ENGINES_REQUIRED))
    {
        return true;
    }
    return design.CountModulesOfClass("SIM_EngineModule") > 0;
}

bool SIM_Scenario::IsModuleDisabled(const SIM_ShipModuleType& moduleType) const
{
    return !DisablingAnomaly(moduleType).empty();
}

// Returns the name of the first active flag that bars the module's class, or an empty string when
// none does. IsModuleDisabled relies on that empty result.
std::string SIM_Scenario::DisablingAnomaly(const SIM_ShipModuleType& moduleType) const
{
    struct Rule
    {
        SIM_AnomalyFlag flag;
        const char* className;
    };
    static constexpr Rule kRules[] = {
        {SIM_AnomalyFlag::SHIELDS_INOPERABLE, "SIM_ShieldModule"},
        {SIM_AnomalyFlag::CLOAK_INOPERABLE, "SIM_CamoflageShieldModule"},
        {SIM_AnomalyFlag::TRACTOR_INOPERABLE, "SIM_TractorModule"},
        {SIM_AnomalyFlag::REPAIR_INOPERABLE, "SIM_RepairModule"},
    };
    for (const Rule& rule : kRules)
    {
        if (GetFlag(rule.flag) && moduleType.classname == rule.className)
        {
            return GetAnomalyFlagName(static_cast<int>(rule.flag));
        }
    }
    return {};
}

bool SIM_Scenario::UsesDisabledModule(const SIM_ShipDesign& design) const
{
    return std::any_of(design.slots.begin(), design.slots.end(),
                       [this](const SIM_DesignSlot& slot) {
                           // Slots without a module are skipped, so an empty slot does not count
                           // as disabled.
                           return slot.moduleType != nullptr && IsModuleDisabled(*slot.moduleType);
                       });
}
