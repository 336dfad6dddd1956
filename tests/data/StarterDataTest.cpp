// Loads the shipped starter data the way start-up does and checks that every file it names
// exists and that nothing complains on the way (no warning, no assertion, no fatal error).
#include "DataFixture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/AnomalyTypes.h"
#include "data/DesignAvailability.h"
#include "data/GameData.h"
#include "data/SIM_Anomaly.h"
#include "data/SIM_Race.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "data/SIM_ShipNameGenerator.h"
#include "data/SIM_ShipNameList.h"
#include "data/SIM_SupplyLimit.h"
#include "engine/FileFunctions.h"
#include "engine/GHashTable.h"
#include "engine/GIniSection.h"
#include "engine/GTokenizer.h"
#include "engine/StringTable.h"

namespace fs = std::filesystem;

namespace
{
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Splits a row with the engine's own tokenizer, so the tests see the same fields as code that
// reads rows through GTokenizer. The separator is a comma unless another is given, and callers
// rely on fixed positions in the result.
std::vector<std::string> Split(const std::string& row, char separator = ',')
{
    GTokenizer tokens;
    tokens.Init(row, separator);
    std::vector<std::string> fields;
    while (!tokens.AtEnd())
    {
        fields.push_back(tokens.NextString());
    }
    return fields;
}

// Searches subfolders too. The extension is compared with its case, so ".DDS" files would not be
// found when ".dds" is asked for. A folder that does not exist makes the iterator throw.
std::vector<std::string> FilesIn(const std::string& folder, const std::string& extension)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        if (entry.is_regular_file() && entry.path().extension() == extension)
        {
            files.push_back(entry.path().generic_string());
        }
    }
    // Directory iteration has no fixed order, so sorting keeps failure messages the same from run
    // to run.
    std::sort(files.begin(), files.end());
    return files;
}

// A bracketed field "(a-b-c)" split at "-".
std::vector<std::string> Bracketed(const std::string& field)
{
    // The size is tested first because front() and back() need a non-empty string, and because
    // size() - 2 below would wrap around for shorter ones. A field without brackets gives an empty
    // list, which callers catch by checking the count.
    if (field.size() < 2 || field.front() != '(' || field.back() != ')')
    {
        return {};
    }
    return Split(field.substr(1, field.size() - 2), '-');
}

// The module classes the battle's module factory builds.
const char* const kFactoryClasses[] = {
    "SIM_BulletWeaponModule",    "SIM_BeamWeaponModule",     "SIM_LightningGunModule",
    "SIM_EngineModule",          "SIM_ECMShockModule",       "SIM_TargetBoosterModule",
    "SIM_PDScannerModule",       "SIM_SmartBombModule",      "SIM_ECMShieldModule",
    "SIM_ShieldModule",          "SIM_CrewModule",           "SIM_ArmourModule",
    "SIM_CamoflageShieldModule", "SIM_PointDefenseModule",   "SIM_ECMBeamModule",
    "SIM_MissileModule",         "SIM_PlasmaLauncherModule", "SIM_TractorModule",
    "SIM_CarrierModule",         "SIM_KineticWeapon",        "SIM_LimpetLauncher",
    "SIM_ShieldSupportBeam",     "SIM_DecoyProjector",       "SIM_PowerModule",
    "SIM_TargetPainterModule",   "SIM_RepairModule"};

// Named rows of the explosion type table and the configs the named rows fire.
const std::map<std::string, std::string> kExplosionTypes = {
    {"EXP_FRIGATE", "exp_frigate"},
    {"EXP_FRIGATEBREAKUP", "exp_frigatebreakup"},
    {"EXP_FIGHTER_DESTROYED", "exp_fighter"},
    {"EXP_FIGHTER_DESTROYED_LOD", "exp_fighter_lod"},
    {"EXP_SMALL", "exp_small"},
    {"EXP_SMALL2", "exp_small2"},
    {"EXP_MEDIUM2", "exp_medium2"},
    {"EXP_STARTBREAKUP", ""},
    {"EXP_CRUISERDEBRIS", ""},
    {"EXP_FRIGATEDEBRIS", ""},
    {"EXP_DESTRUCTION_PLACED", "exp_small"},
    {"EXP_PLUMES", ""},
    {"EXP_ANGLED_DEBRIS", "exp_angleddebris"},
    {"EXP_SMALL_ANGLED_DEBRIS", "exp_smallangleddebris"},
    {"EXP_BLASTGLARE", ""},
    {"EXP_BLASTGLARESMALL", ""},
    {"EXP_SPARKBURST", "exp_sparkburst"},
    {"EXP_CRUISER_PLUMECENTER", "exp_cruiser_plumecenter"}};

// Damage-point emitter kinds and the particle configs each one starts.
const std::map<std::string, std::vector<std::string>> kDamageEmitterKinds = {
    {"SHIP_EMMITER_LARGE",
     {"ship_emmiter_smoke_frigate", "ship_emmiter_flames_frigate", "ship_emmiter_flames_highlod",
      "ship_emmiter_smoke_frigate_highlod"}},
    {"SHIP_EMMITER_SMALL", {"ship_emmiter_smoke_fighter", "ship_emmiter_flames_fighter"}},
    {"SHIP_EMMITER_THIN",
     {"ship_emmiter_smoke_frigate_highlod", "ship_emmiter_flames_frigate_highlod"}},
    {"NONE", {}}};

// Each entry must be the name of a section in data/comms.ini; the last test loads them one by one.
const char* const kCommsIds[] = {"COM_TARGETSELECTED",
                                 "COM_TARGETDESTROYED",
                                 "COM_TAKINGHULLDAMAGE_NONFIGHTER",
                                 "COM_TAKINGHULLDAMAGE_FIGHTER",
                                 "COM_ECMSHOCKED",
                                 "COM_CAUGHTINTRACTOR",
                                 "COM_REPAIRSUPPLIESOUT",
                                 "COM_HITBYSHIPDETONATION",
                                 "COM_RETREATWEAPONSDESTROYED",
                                 "COM_SHIELDSTABILITYLOST",
                                 "COM_SHIELDSDOWN",
                                 "COM_STARTCAMOFLAGE",
                                 "COM_ARMORTOOSTRONG",
                                 "COM_OURMISSILESCRAMBLED",
                                 "COM_SHIELDSBELOW25PC",
                                 "COM_SHIELDSBELOW50PC",
                                 "COM_ABOUTTOEXPLODE",
                                 "COM_TRACTORATTACHED",
                                 "COM_REPAIRINITIATED",
                                 "COM_WINGMANKILLED",
                                 "COM_SHOCKEDBYFORCE",
                                 "COM_DOCKINGFORREPAIRS",
                                 "COM_HEADINGFORCARRIER",
                                 "COM_LIMPETATTACHED",
                                 "COM_RETREATING",
                                 "COM_NEW_FIRE_ORDER",
                                 "COM_NEW_MOVE_ORDER",
                                 "COM_ORDER_CANCELLED",
                                 "COM_NEWORDERS"};

// Runs the real loaders on the repository's data and offers checks for the files and configs that
// data names. Three sets, filled once in SetUp, hold the known pictures, particle configs and
// explosion configs, so each test can look up names without searching the disk again.
class StarterDataTest : public DataFixture
{
protected:
    // The order matters. The base fixture goes first, since it empties the string table that is
    // filled again here. The working directory has to be set before anything else is read, because
    // the paths below are relative to it.
    void SetUp() override
    {
        DataFixture::SetUp();
        // The shipped data is read from the repository, as the game reads its install folder.
        fs::current_path(VELTRANE_SOURCE_DIR);
        // The game's first lookup reads data/strings.ini; the fixture emptied the table.
        GetStringTable().LoadSection("data/strings.ini", false);
        // Both indexes must be complete before a test body runs, since the Expect helpers only
        // look names up in them.
        IndexTextures();
        IndexParticleConfigs();
    }

    // What start-up loads, then the scenarios the chooser loads on first use.
    void LoadLikeStartUp()
    {
        GameData::Load();
        SIM_Scenario::LoadAllScenarios();
    }

    // Warnings and dropped designs go to debug.txt, assertions to errors.txt.
    void ExpectNoComplaints()
    {
        // Gathers each log line that is not on the short list of harmless ones, so a failure
        // prints all the complaints together instead of just the first.
        const std::string log = DebugLogText();
        std::string unexpected;
        std::size_t start = 0;
        while (start < log.size())
        {
            // The last line may lack a newline. In that case npos stands for the rest of the text,
            // and start jumps to the end so that the loop stops.
            std::size_t end = log.find('\n', start);
            std::string line =
                log.substr(start, end == std::string::npos ? std::string::npos : end - start);
            start = end == std::string::npos ? log.size() : end + 1;
            // Absent optional sections are only noted by the config reader.
            if (line.empty() || line.find(": ini section empty ") != std::string::npos ||
                line.rfind("----DEBUG FILE----", 0) == 0 ||
                line.rfind("Unknown O/S build number", 0) == 0)
            {
                continue;
            }
            unexpected += line + "\n";
        }
        EXPECT_EQ(unexpected, "") << "the starter data made the loaders complain";
        // The mere presence of errors.txt counts as a failure, and its contents are printed to
        // show the cause.
        EXPECT_FALSE(fs::exists(userRoot_ + "/debug/errors.txt"))
            << testsupport::ReadFile(userRoot_ + "/debug/errors.txt");
    }

    // The two picture formats go into one set, so a .dds and a .jpg are told apart by the
    // extension in their names.
    void IndexTextures()
    {
        for (const std::string& path : FilesIn("data/bitmaps", ".dds"))
        {
            AddTexture(path);
        }
        for (const std::string& path : FilesIn("data/bitmaps", ".jpg"))
        {
            AddTexture(path);
        }
    }

    // Stores the bare file name in lower case. The files a/Rock.dds and b/rock.dds would therefore
    // collide, and the failed insert reports it.
    void AddTexture(const std::string& path)
    {
        const std::string name = Lower(fs::path(path).filename().string());
        // Texture folders are searched in turn, so one name must mean one picture.
        EXPECT_TRUE(textures_.insert(name).second) << "two pictures named " << name;
    }

    // Particle configs are indexed first because the emitters of the explosion configs, read in
    // the second loop, are checked against them. Swapping the loops would report every emitter as
    // missing.
    void IndexParticleConfigs()
    {
        for (const std::string& path : FilesIn("data/particleconfigs", ".txt"))
        {
            // An ASSERT here leaves just this helper. The indexes then stay incomplete, and later
            // lookups may report missing names as a consequence.
            GIniSection config;
            ASSERT_TRUE(config.Load(path, "config")) << path;
            // Indexed under the "Name" value inside the file, not under the file name, because
            // that is the name the data refers to.
            particleConfigs_.insert(config.GetString("Name"));
            EXPECT_TRUE(config.GetString("Type") == "BURN" ||
                        config.GetString("Type") == "STANDARD")
                << path;
        }
        for (const std::string& path : FilesIn("data/explosions", ".txt"))
        {
            GIniSection config;
            ASSERT_TRUE(config.Load(path, "config")) << path;
            const std::string name = config.GetString("ConfigName");
            explosionConfigs_.insert(name);
            // In the "emmiters" section the key of each pair is the name of a particle config, so
            // the keys are what gets checked.
            GIniSection emitters;
            EXPECT_TRUE(emitters.Load(path, "emmiters")) << path;
            for (const auto& pair : emitters.Pairs())
            {
                ExpectParticleConfig(pair.key, path);
            }
        }
    }

    // Takes a bare file name, without a folder, and ignores case. The user text says which race,
    // hull or module asked for the picture, so a failure can be traced to its data file.
    void ExpectTexture(const std::string& name, const std::string& user)
    {
        EXPECT_FALSE(name.empty()) << user << " names no picture";
        EXPECT_TRUE(textures_.count(Lower(name)) == 1) << user << " names missing picture " << name;
    }

    // Unlike pictures, sounds are given by path, relative to the repository root.
    void ExpectSound(const std::string& path, const std::string& user)
    {
        EXPECT_TRUE(FileExists(path)) << user << " names missing sound " << path;
    }

    // Compared with exact case, unlike the picture names.
    void ExpectParticleConfig(const std::string& name, const std::string& user)
    {
        EXPECT_TRUE(particleConfigs_.count(name) == 1)
            << user << " names missing particle config " << name;
    }

    // Reads the first column of data/behaviors.csv and checks the width of every row on the way.
    // The function returns a value, so it can use EXPECT but not ASSERT, which needs a void
    // function.
    std::set<std::string> BehaviourNames()
    {
        std::set<std::string> names;
        for (const std::string& line : LoadSpreadsheet("data/behaviors.csv"))
        {
            std::vector<std::string> fields = Split(line);
            EXPECT_EQ(fields.size(), 17u) << line; // the "#" marker, then 16 columns
            // A row that is too short has already been reported above; the test here keeps
            // fields[1] from reading past the end.
            if (fields.size() > 1)
            {
                names.insert(fields[1]);
            }
        }
        return names;
    }

    // Lower-case file names with their extension.
    std::set<std::string> textures_;
    // Names exactly as the configs spell them.
    std::set<std::string> particleConfigs_;
    // Taken from the "ConfigName" value of the explosion files.
    std::set<std::string> explosionConfigs_;
};

// Compares the number of loaded objects with the number of files on disk. A file that is skipped,
// or an object dropped while loading, makes the two differ.
TEST_F(StarterDataTest, LoadsLikeStartUpWithoutComplaint)
{
    LoadLikeStartUp();

    EXPECT_GE(SIM_Race::AllRaces.Count(), 3u);
    EXPECT_NE(SIM_Race::GetRace("federation", false), nullptr);
    // One module type is expected per file, so two files that ended up as a single entry would
    // fail here too.
    EXPECT_EQ(SIM_ShipModuleType::AllModuleTypes.Count(), FilesIn("data/modules", ".txt").size());
    // A scenario rejected for its map size or its name would make this count fall short.
    EXPECT_EQ(SIM_Scenario::AllScenarios.Count(), FilesIn("data/scenarios", ".txt").size());
    // Every shipped design passed the validity rule: none was dropped.
    EXPECT_EQ(SIM_ShipDesign::AllDesigns.Count(),
              FilesIn("data/ships", ".txt").size() + FilesIn("data/sampleships", ".txt").size());
    for (const SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
    {
        EXPECT_TRUE(design->IsValid()) << design->name;
    }
    ExpectNoComplaints();
}

// Checks that each race has the names, texts, pictures, music and ship-name list that are read
// from it elsewhere, and that no two races share a guiid.
TEST_F(StarterDataTest, RacesCarryEverythingTheScreensAndBattleAskFor)
{
    LoadLikeStartUp();
    std::set<int> guiIds;
    for (SIM_Race* race : SIM_Race::AllRaces.Items())
    {
        const std::string who = "race " + race->GetName();
        // The insert reports whether the value is new, so the second race with the same id is the
        // one named in the failure.
        EXPECT_TRUE(guiIds.insert(race->GetGuiId()).second) << who << " shares its guiid";
        EXPECT_FALSE(race->guiname.empty()) << who;
        EXPECT_FALSE(race->description.empty()) << who;
        EXPECT_FALSE(race->GetCrewNames().empty()) << who;
        EXPECT_FALSE(race->GetRandomVictoryMessage().empty()) << who;
        EXPECT_FALSE(race->GetRandomDefeatMessage().empty()) << who;
        ExpectTexture(race->logo, who);
        ExpectTexture(race->shield, who);
        ExpectSound("data/sounds/music/" + race->music, who);
        // Price and unlock picture are required only of races that can be locked.
        if (race->GetUnlockable().IsLockable())
        {
            EXPECT_GT(race->GetUnlockable().GetUnlockCost(), 0) << who;
            ExpectTexture(race->GetUnlockable().GetTexture(), who);
        }
        // The sheet has 64 cells. Keeping an intact turret's frame between 0 and 31 leaves the
        // other 32 for wrecks.
        for (const SIM_TurretMapping& mapping : race->GetTurretMappings())
        {
            ExpectTexture(mapping.sprite, who);
            ExpectTexture(mapping.texture, who);
            // Intact and wrecked cells both lie on the 8 x 8 sheet.
            EXPECT_TRUE(mapping.frame >= 0 && mapping.frame < 32) << who << " " << mapping.key;
        }
        // The race's ship names exist and are plenty for a full fleet.
        bool found = false;
        // The race points to its list by name, so the lists are searched for that name. The flag
        // separates a missing list from one that is merely too short.
        for (const auto& list : GetShipNameGenerator().GetLists())
        {
            if (list->GetName() == race->defaultnames)
            {
                found = true;
                EXPECT_GE(list->GetNames().size(), 20u) << who;
            }
        }
        EXPECT_TRUE(found) << who << " has no ship-name list " << race->defaultnames;
    }
    ExpectNoComplaints();
}

// Walks all hulls and checks the rows they hold as plain text, such as engine glows, explosions
// and hulks, by splitting them and following each name to its picture or config. At the end it
// checks that each race covers the three ship classes.
TEST_F(StarterDataTest, HullsGiveEveryRaceEveryClassWithTheirPictures)
{
    LoadLikeStartUp();
    std::map<std::string, std::set<SIM_ShipClass>> classesOfRace;
    for (SIM_ShipHull* hull : SIM_ShipHull::AllHulls.Items())
    {
        const std::string who = "hull " + hull->GetName();
        ASSERT_NE(SIM_Race::GetRace(hull->GetRaceName(), false), nullptr) << who;
        // A set, so several hulls of one class count once towards the total of three.
        classesOfRace[hull->GetRaceName()].insert(hull->GetClass());
        EXPECT_GT(hull->width, 0.0f) << who;
        EXPECT_GT(hull->height, 0.0f) << who;
        EXPECT_GT(hull->powerproduced, 0.0f) << who;
        EXPECT_GE(hull->CountSlotsOfType(SIM_SlotType::STANDARD), 1) << who;
        EXPECT_GE(hull->CountSlotsOfType(SIM_SlotType::TURRET), 1) << who;
        EXPECT_GE(hull->targets.size(), 3u) << who;
        ExpectTexture(hull->GetSprite(), who);
        ExpectTexture(hull->GetDamageTexture(), who);
        ExpectTexture(hull->GetHulkTexture(), who);
        if (hull->GetClass() == SIM_ShipClass::FIGHTER)
        {
            // Fighters are drawn from the sheet beside their sprite.
            const std::string sprite = hull->GetSprite();
            // Dropping the last four characters removes the extension, so "x.dds" leads to
            // "x_sprite.dds". This relies on a dot and three letters at the end of the sprite
            // name.
            ExpectTexture(sprite.substr(0, sprite.size() - 4) + "_sprite.dds", who);
            // The frames must lie between 0 and 15, and the start may equal the end, which allows
            // a single frame.
            EXPECT_TRUE(hull->hulkUVstart >= 0 && hull->hulkUVend < 16 &&
                        hull->hulkUVstart <= hull->hulkUVend)
                << who;
        }
        else
        {
            // Frigates and cruisers need hulk rows and running lights; fighters are checked for
            // their hulk frames instead.
            EXPECT_FALSE(hull->hulks.empty()) << who;
            EXPECT_FALSE(hull->runninglights.empty()) << who;
        }
        for (const auto& target : hull->targets)
        {
            EXPECT_TRUE(target->hasRect) << who;
            // Target rectangles are fractions between 0 and 1, and must have a real width and
            // height: left equal to right is refused.
            EXPECT_TRUE(target->left >= 0 && target->right <= 1 && target->top >= 0 &&
                        target->bottom <= 1 && target->left < target->right &&
                        target->top < target->bottom)
                << who;
            EXPECT_EQ(kDamageEmitterKinds.count(target->name), 1u) << who << " " << target->name;
            // The expectation above does not stop the test, so this second look-up keeps at() from
            // throwing on an unknown kind.
            if (kDamageEmitterKinds.count(target->name))
            {
                for (const std::string& config : kDamageEmitterKinds.at(target->name))
                {
                    ExpectParticleConfig(config, who);
                }
            }
            for (const SIM_TargetEmitter& emitter : target->emitters)
            {
                ExpectParticleConfig(emitter.emitter, who);
            }
        }
        EXPECT_FALSE(hull->engineglows.empty()) << who;
        for (const std::string& row : hull->engineglows)
        {
            std::vector<std::string> fields = Split(row);
            // Field 4 is a picture and field 5 a particle config, counting from 0. At least eight
            // fields are required, so both reads stay within the row.
            ASSERT_GE(fields.size(), 8u) << who << ": " << row;
            ExpectTexture(fields[4], who);
            ExpectParticleConfig(fields[5], who);
        }
        EXPECT_FALSE(hull->explosions.empty()) << who;
        for (const std::string& row : hull->explosions)
        {
            std::vector<std::string> fields = Split(row);
            // The last of the four fields names the explosion type. It has to be a key of the
            // table above, or the at() below would throw.
            ASSERT_EQ(fields.size(), 4u) << who << ": " << row;
            ASSERT_EQ(kExplosionTypes.count(fields[3]), 1u) << who << ": " << row;
            // An empty entry means that the type fires no config of its own, so there is nothing
            // to look up.
            const std::string& config = kExplosionTypes.at(fields[3]);
            EXPECT_TRUE(config.empty() || explosionConfigs_.count(config) == 1)
                << who << " needs explosion config " << config;
        }
        for (const std::string& row : hull->hulks)
        {
            std::vector<std::string> fields = Split(row);
            ASSERT_GE(fields.size(), 4u) << who << ": " << row;
            // From field 4 on, each field is a bracketed emitter. For example "(emit-1-2-smoke)"
            // splits into four parts, of which the first must be "emit" and the last must be a
            // known particle config.
            for (std::size_t i = 4; i < fields.size(); ++i)
            {
                std::vector<std::string> parts = Bracketed(fields[i]);
                ASSERT_EQ(parts.size(), 4u) << who << ": " << fields[i];
                EXPECT_EQ(parts[0], "emit") << who;
                ExpectParticleConfig(parts[3], who);
            }
        }
    }
    for (const SIM_Race* race : SIM_Race::AllRaces.Items())
    {
        // For a race without hulls the map creates an empty set, so the failure reads as 0 against
        // 3.
        EXPECT_EQ(classesOfRace[race->GetName()].size(), 3u)
            << race->GetName() << " lacks a fighter, frigate or cruiser hull";
    }
    ExpectNoComplaints();
}

// Checks each module type's texts, figures, pictures and sounds, then makes sure that every class
// in the factory list has at least one type.
TEST_F(StarterDataTest, ModuleTypesCoverTheBattleFactoryWithWorkingFigures)
{
    LoadLikeStartUp();
    // These types are looked up by their exact names, so renaming one in the data fails here.
    for (const char* name :
         {"tactical", "cruiser crew", "cruiser_armour", "frigate_armour", "fighter_armour"})
    {
        EXPECT_NE(SIM_ShipModuleType::GetModuleType(name, false), nullptr) << name;
    }
    std::set<std::string> classes;
    int lockable = 0;
    for (SIM_ShipModuleType* type : SIM_ShipModuleType::AllModuleTypes.Items())
    {
        const std::string who = "module " + type->name;
        const GIniSection& config = type->GetConfig();
        classes.insert(type->classname);
        lockable += type->GetUnlockable().IsLockable() ? 1 : 0;
        EXPECT_FALSE(type->guiname.empty()) << who;
        EXPECT_FALSE(type->description.empty()) << who;
        EXPECT_GT(type->hitpoints, 0.0f) << who;
        // A data item names a key of the module's own config. Without that key the item would have
        // no figure to show.
        for (const SIM_ModuleDataItem& item : type->GetDataItems())
        {
            EXPECT_TRUE(config.HasKey(item.name)) << who << " shows missing stat " << item.name;
        }
        // The icon value "turret" is a marker and not a picture. The turret is then found through
        // each race's mapping of turret_sprite, so every race allowed to use the module needs such
        // a mapping. An empty "restricted" means that all races may use it.
        if (type->icon == "turret")
        {
            for (const SIM_Race* race : SIM_Race::AllRaces.Items())
            {
                if (type->restricted.empty() || type->restricted == race->GetName())
                {
                    const SIM_TurretMapping* mapping =
                        race->FindTurretMapping(config.GetString("turret_sprite"));
                    ASSERT_NE(mapping, nullptr) << who << " has no turret for " << race->GetName();
                }
            }
            ExpectTexture(type->GetIcon(), who);
        }
        else
        {
            ExpectTexture(type->icon, who);
        }
        // These picture keys are optional, but one that is present must name an existing picture.
        for (const char* key : {"texture", "blasttexture", "grain", "beam_texture",
                                "plasma_texture", "bullet_texture"})
        {
            if (config.HasKey(key))
            {
                ExpectTexture(config.GetString(key), who);
            }
        }
        if (config.HasKey("sound"))
        {
            // The value may list several sounds separated by commas, and each must exist.
            for (const std::string& sound : Split(config.GetString("sound")))
            {
                ExpectSound(sound, who);
            }
        }
        if (type->classname == "SIM_MissileModule")
        {
            const std::set<std::string> warheads = {"EXPLOSIVE", "SHIELD_DISRUPTOR", "RADIATION",
                                                    "DUMMY", "ECMSHOCK"};
            // The word is checked against this fixed set with exact case, so a misspelt warhead
            // fails here.
            EXPECT_EQ(warheads.count(config.GetString("warhead")), 1u) << who;
            EXPECT_GT(config.GetFloat("turnspeed", 0), 0.0f) << who;
        }
        // Weapons need a range and a firing interval above zero. Target painters share the
        // category but are exempt. The default of 0 makes a missing key fail in the same way as a
        // zero.
        if (type->category == SIM_ModuleCategory::WEAPONS &&
            type->classname != "SIM_TargetPainterModule")
        {
            EXPECT_GT(config.GetFloat("max_range", 0), 0.0f) << who;
            EXPECT_GT(config.GetFloat("fire_interval", 0), 0.0f) << who;
        }
        if (type->classname == "SIM_EngineModule")
        {
            EXPECT_GT(config.GetFloat("thrust", 0), 0.0f) << who;
        }
    }
    // Runs after the loop because the set of classes is complete only then.
    for (const char* name : kFactoryClasses)
    {
        EXPECT_EQ(classes.count(name), 1u) << "no module type of class " << name;
    }
    EXPECT_GE(lockable, 3);
    ExpectNoComplaints();
}

// For each race, checks that the player's samples and the AI designs both cover the three classes,
// that modules fit their slots, and that the design picked for the race is one the player may use.
TEST_F(StarterDataTest, EveryRaceHasSampleAndAiDesignsOfEveryClass)
{
    LoadLikeStartUp();
    for (const SIM_Race* race : SIM_Race::AllRaces.Items())
    {
        // The playerDesign flag decides which of the two sets a design's class goes into.
        std::set<SIM_ShipClass> sample, ai;
        for (const SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
        {
            // Stops the test at a design without a hull, since the lines below read through that
            // pointer.
            ASSERT_NE(design->hull, nullptr) << design->name;
            if (design->hull->GetRaceName() != race->GetName())
            {
                continue;
            }
            (design->playerDesign ? sample : ai).insert(design->hull->GetClass());
            EXPECT_GT(design->speed, 0.0f) << design->name;
            for (const SIM_DesignSlot& slot : design->slots)
            {
                // Modules sit in slots of their own type on hulls of their own size.
                const SIM_HullSlot& hullSlot = design->hull->slots.at(slot.slotIndex);
                EXPECT_EQ(slot.moduleType->slotType, hullSlot.type) << design->name;
                EXPECT_EQ(slot.moduleType->size, design->hull->GetClass()) << design->name;
                // A module restricted to another race may not appear in this race's designs.
                EXPECT_TRUE(slot.moduleType->restricted.empty() ||
                            slot.moduleType->restricted == race->GetName())
                    << design->name;
            }
        }
        EXPECT_EQ(sample.size(), 3u) << race->GetName();
        EXPECT_EQ(ai.size(), 3u) << race->GetName();
        // The pick is the race's own design once the player may build one; before that,
        // any design the player may build.
        const bool raceOpen = std::any_of(SIM_ShipDesign::AllDesigns.Items().begin(),
                                          SIM_ShipDesign::AllDesigns.Items().end(),
                                          [&](const SIM_ShipDesign* design)
                                          {
                                              return design->playerDesign &&
                                                     IsDesignAvailable(*design) &&
                                                     design->hull->GetRaceName() == race->GetName();
                                          });
        // A pick must exist for each race, even when none of its own designs is available yet. It
        // has to belong to the race only if raceOpen is true.
        const SIM_ShipDesign* pick = SIM_ShipDesign::PickPlayerDesignForRace(race);
        ASSERT_NE(pick, nullptr);
        EXPECT_TRUE(IsDesignAvailable(*pick)) << pick->name;
        if (raceOpen)
        {
            EXPECT_EQ(pick->hull->GetRaceName(), race->GetName());
        }
    }
    ExpectNoComplaints();
}

// Two checks on the shipped designs: every visible module type is used somewhere, and no player
// sample has the same fittings as an AI design for the same hull.
TEST_F(StarterDataTest, EveryModuleTypeFightsInAShippedDesignAndSamplesAreTheirOwn)
{
    LoadLikeStartUp();
    std::set<std::string> used;
    std::map<std::string, std::vector<std::string>> aiLoadouts; // by race
    std::vector<const SIM_ShipDesign*> samples;
    for (const SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
    {
        ASSERT_NE(design->hull, nullptr) << design->name;
        // A loadout is written as text such as "0=engine;1=laser;", so two designs can be compared
        // as strings. The slots are taken in stored order, so the same modules listed in another
        // order would count as different.
        std::string loadout;
        for (const SIM_DesignSlot& slot : design->slots)
        {
            ASSERT_NE(slot.moduleType, nullptr) << design->name;
            used.insert(slot.moduleType->name);
            loadout += std::to_string(slot.slotIndex) + "=" + slot.moduleType->name + ";";
        }
        if (design->playerDesign)
        {
            samples.push_back(design);
        }
        else
        {
            // Grouped by race and hull, because slot numbers can be compared only between designs
            // on the same hull.
            aiLoadouts[design->hull->GetRaceName() + "/" + design->hull->name].push_back(loadout);
        }
    }
    for (const SIM_ShipModuleType* type : SIM_ShipModuleType::AllModuleTypes.Items())
    {
        // The bridge is never placed: every ship carries one.
        if (type->visible)
        {
            EXPECT_EQ(used.count(type->name), 1u) << type->name << " is in no shipped design";
        }
    }
    // The samples are the player's starting points, not copies of what the AI flies.
    for (const SIM_ShipDesign* sample : samples)
    {
        // Has to be built in exactly the same format as the AI loadouts above, or no copy would
        // ever be found.
        std::string loadout;
        for (const SIM_DesignSlot& slot : sample->slots)
        {
            loadout += std::to_string(slot.slotIndex) + "=" + slot.moduleType->name + ";";
        }
        // If the AI has no design for this hull, the map supplies an empty list and the count is
        // 0.
        const auto& ai = aiLoadouts[sample->hull->GetRaceName() + "/" + sample->hull->name];
        EXPECT_EQ(std::count(ai.begin(), ai.end(), loadout), 0) << sample->name;
    }
    ExpectNoComplaints();
}

TEST_F(StarterDataTest, EachRaceBuildsItsHullsToItsOwnFigures)
{
    LoadLikeStartUp();
    // Per class, no two races share a hull's cost and power: each has its own character.
    std::map<SIM_ShipClass, std::set<std::pair<float, float>>> figures;
    // Counts the hulls per class, to be set against the number of distinct figures collected
    // beside it.
    std::map<SIM_ShipClass, int> hulls;
    for (const SIM_ShipHull* hull : SIM_ShipHull::AllHulls.Items())
    {
        // Recognised by its name alone, so a new extra hull with another name would be counted and
        // compared like the rest.
        if (hull->name.find("dreadnought") != std::string::npos)
        {
            continue; // a second cruiser-class hull per race
        }
        figures[hull->GetClass()].insert({hull->cost, hull->powerproduced});
        ++hulls[hull->GetClass()];
    }
    for (const auto& [shipClass, count] : hulls)
    {
        // The set drops equal pairs of cost and power. Three hulls of which two share both figures
        // leave 2 entries against a count of 3, and the test fails. Sharing only the cost or only
        // the power is allowed.
        EXPECT_EQ(figures[shipClass].size(), static_cast<std::size_t>(count))
            << "hull class " << static_cast<int>(shipClass);
    }
}

// Follows each scenario to what it names: race, pictures, modules, texts, effect and, in most
// detail, its enemy fleets. Each fleet file is read ship by ship and held against the scenario's
// own rules and deployment zone.
TEST_F(StarterDataTest, ScenariosNameExistingFleetsPicturesAndTexts)
{
    LoadLikeStartUp();
    const std::set<std::string> behaviours = BehaviourNames();
    // Tallies for the minimum counts at the end. The comparisons below add 1 when true and 0 when
    // false.
    int skirmish = 0, survival = 0, tutorial = 0, withAnomalies = 0, withLimits = 0, chained = 0;
    std::set<std::string> scenarioNames;
    // The names are collected in a pass of their own, because a scenario may be unlocked by one
    // that comes later in the list.
    for (const SIM_Scenario* scenario : SIM_Scenario::AllScenarios.Items())
    {
        scenarioNames.insert(scenario->name);
    }
    for (SIM_Scenario* scenario : SIM_Scenario::AllScenarios.Items())
    {
        const std::string who = "scenario " + scenario->name;
        skirmish += scenario->GetType() == SIM_ScenarioType::SKIRMISH;
        survival += scenario->GetType() == SIM_ScenarioType::SURVIVAL;
        tutorial += scenario->GetType() == SIM_ScenarioType::TUTORIAL;
        withAnomalies += scenario->anomalies.empty() ? 0 : 1;
        withLimits += scenario->supplyLimits.empty() ? 0 : 1;
        EXPECT_NE(SIM_Race::GetRace(scenario->GetEnemyRace(), false), nullptr) << who;
        ExpectTexture(scenario->backdrop, who);
        ExpectTexture(scenario->icon, who);
        EXPECT_GT(scenario->fleetcostlimit, 0) << who;
        EXPECT_GT(scenario->pilotlimit, 0) << who;
        if (!scenario->GetUnlockedAfter().empty())
        {
            ++chained;
            EXPECT_EQ(scenarioNames.count(scenario->GetUnlockedAfter()), 1u) << who;
        }
        for (const auto& limit : scenario->supplyLimits)
        {
            EXPECT_NE(SIM_ShipModuleType::GetModuleType(limit->name, false), nullptr) << who;
        }
        for (const auto& anomaly : scenario->anomalies)
        {
            // Both texts the screens show come from the string table.
            EXPECT_NE(GetString("UI_" + anomaly->type), "UI_" + anomaly->type) << who;
            EXPECT_NE(GetString("ANOMALYDESC_" + anomaly->type), "ANOMALYDESC_" + anomaly->type)
                << who;
            // A "<" left in the text is a placeholder that was not filled in. This catches a flag
            // whose text asks for an amount, since a flag has none to give.
            EXPECT_EQ(anomaly->GetDescription().find('<'), std::string::npos) << who;
        }
        for (const std::string& row : scenario->terrain)
        {
            std::vector<std::string> fields = Split(row);
            // A terrain row has 13 fields, and field 3, counted from 0, is its picture.
            ASSERT_EQ(fields.size(), 13u) << who << ": " << row;
            ExpectTexture(fields[3], who);
        }
        // A scenario's own effect is a bare name of the shader folder.
        if (!scenario->shader.empty())
        {
            EXPECT_EQ(scenario->shader.find('/'), std::string::npos) << who;
            EXPECT_TRUE(FileExists("data/shaders/" + scenario->shader))
                << who << " names missing effect " << scenario->shader;
        }

        // The enemy fleets: one per difficulty, or one per survival wave.
        std::vector<std::string> fleets;
        // Stays empty for the other types, which switches off the strength comparison further
        // down.
        std::vector<float> waveStrengths; // survival only, one per fleet
        if (scenario->GetType() == SIM_ScenarioType::SURVIVAL)
        {
            GIniSection waves;
            ASSERT_TRUE(waves.Load(scenario->filePath, "waves")) << who;
            // A wave row such as "wave1.txt,500" has no "=", so the whole row arrives as the key
            // and is split here into file name and strength.
            for (const auto& pair : waves.Pairs())
            {
                std::vector<std::string> fields = Split(pair.key);
                ASSERT_EQ(fields.size(), 2u) << who << ": " << pair.key;
                // A text that does not start with a number makes stof throw, which ends the test.
                waveStrengths.push_back(std::stof(fields[1]));
                EXPECT_GT(waveStrengths.back(), 0.0f) << who;
                // Each wave is stronger than the one before it.
                if (waveStrengths.size() > 1)
                {
                    EXPECT_GT(waveStrengths.back(), waveStrengths[waveStrengths.size() - 2])
                        << who << ": " << fields[0];
                }
                // The path function asks for the current wave, so wave_ has to be set before each
                // call. One fleet and one strength are added per row, which keeps both lists in
                // step.
                wave_ = fields[0];
                fleets.push_back(scenario->GetAIDeploymentPath());
            }
            EXPECT_GE(fleets.size(), 3u) << who;
        }
        else
        {
            for (SIM_ScenarioDifficulty difficulty :
                 {SIM_ScenarioDifficulty::EASY, SIM_ScenarioDifficulty::MEDIUM,
                  SIM_ScenarioDifficulty::HARD})
            {
                // The path depends on the scenario's current difficulty, so it is set before each
                // query. The scenario is left on HARD afterwards.
                scenario->difficulty = difficulty;
                fleets.push_back(scenario->GetAIDeploymentPath());
            }
        }
        for (std::size_t f = 0; f < fleets.size(); ++f)
        {
            const std::string& fleet = fleets[f];
            float strength = 0.0f;
            // Also catches an empty path, which is what a refused wave or scenario name produces.
            ASSERT_TRUE(FileExists(fleet)) << who << " needs " << fleet;
            GIniSection sections;
            // In a fleet file every section other than "config" describes one ship entry, so the
            // section names drive the loop.
            sections.ListSections(fleet);
            int ships = 0;
            std::set<int> ids;
            for (const std::string& name : sections.SectionNames())
            {
                GIniSection section;
                section.Load(fleet, name);
                if (name == "config")
                {
                    EXPECT_FALSE(section.GetString("fleetname").empty()) << fleet;
                    continue;
                }
                ++ships;
                const SIM_ShipDesign* design =
                    SIM_ShipDesign::GetDesign(section.GetString("design"));
                ASSERT_NE(design, nullptr) << fleet << " [" << name << "]";
                EXPECT_FALSE(design->playerDesign) << fleet << ": AI fleets use AI designs";
                EXPECT_EQ(design->hull->GetRaceName(), scenario->GetEnemyRace()) << fleet;
                // Applies the scenario's own bans to its enemy. With the cruiser flag set, for
                // example, an AI fleet containing a cruiser fails here, and the next line does the
                // same for forbidden modules.
                EXPECT_TRUE(scenario->IsDesignAllowed(*design)) << fleet << " " << design->name;
                EXPECT_FALSE(scenario->UsesDisabledModule(*design)) << fleet << " " << design->name;
                // Ids need to be unique within one fleet file; another fleet may use them again.
                EXPECT_TRUE(ids.insert(section.GetInt("shipid")).second) << fleet;
                const int quantity = section.GetInt("quantity");
                // Adds up the fleet's hit points: 16 fighters of 50 add 800. The sum is compared
                // with the wave's strength once all sections are read.
                strength += quantity * design->hitpoints;
                // Fighters may come in groups of up to 16, while larger ships are placed one per
                // entry.
                EXPECT_TRUE(quantity >= 1 && quantity <= (design->IsFighter() ? 16 : 1)) << fleet;
                std::vector<std::string> pos = Split(section.GetString("pos"));
                ASSERT_EQ(pos.size(), 2u) << fleet;
                const int x = std::stoi(pos[0]), y = std::stoi(pos[1]);
                // The edges belong to the zone, so a ship exactly on the border is accepted.
                EXPECT_TRUE(x >= scenario->aiDeployment.left && x <= scenario->aiDeployment.right &&
                            y >= scenario->aiDeployment.top && y <= scenario->aiDeployment.bottom)
                    << fleet << " places a ship outside the enemy zone";
                for (const auto& pair : section.Pairs())
                {
                    // Matches any key that contains the word, so several numbered or prefixed
                    // orders in one section are all checked. The first of an order's four fields
                    // names the behaviour.
                    if (pair.key.find("behaviour") != std::string::npos)
                    {
                        std::vector<std::string> order = Split(pair.value);
                        ASSERT_EQ(order.size(), 4u) << fleet << ": " << pair.value;
                        EXPECT_EQ(behaviours.count(order[0]), 1u) << fleet << ": " << order[0];
                    }
                }
            }
            EXPECT_GE(ships, 1) << fleet;
            if (f < waveStrengths.size())
            {
                // A wave whose call-in strength is above its own strength is called in at
                // once, so the next one would follow without a fight.
                EXPECT_LT(waveStrengths[f], strength) << fleet;
            }
        }
    }
    // Lower limits and not exact counts, so scenarios can be added without touching the test,
    // while losing the last one of a kind fails it.
    EXPECT_GE(skirmish, 5);
    EXPECT_GE(survival, 1);
    EXPECT_GE(tutorial, 1);
    EXPECT_GE(withAnomalies, 2);
    EXPECT_GE(withLimits, 2);
    EXPECT_GE(chained, 1);
    ExpectNoComplaints();
}

// Checks three sets of texts and names: the behaviours, the comms sections and the hull bonus
// descriptions.
TEST_F(StarterDataTest, BehavioursCommsAndBonusTextsAreComplete)
{
    LoadLikeStartUp();
    const std::set<std::string> behaviours = BehaviourNames();
    for (const char* name : {"ATTACK_CRUISERS", "ATTACK_FRIGATES", "ATTACK_FIGHTERS", "CAUTIOUS",
                             "LASTSTAND", "KEEPMOVING", "VULTURE", "STICKTOGETHER", "FORMATION",
                             "ESCORT", "PROTECTIVE", "RETALIATE", "RESCUER", "CO_OPERATIVE"})
    {
        // The listed names have to be present, but the file may hold more than these.
        EXPECT_EQ(behaviours.count(name), 1u) << name;
    }
    for (const char* id : kCommsIds)
    {
        GIniSection lines;
        // Load must succeed for each id as a section name, so a missing section is reported with
        // its id.
        EXPECT_TRUE(lines.Load("data/comms.ini", id)) << id;
    }
    for (const SIM_ShipHull* hull : SIM_ShipHull::AllHulls.Items())
    {
        for (const SIM_HullBonus& bonus : hull->bonuses)
        {
            const std::string text = SIM_ShipHull::GetBonusDescription(bonus);
            // A description that still shows "BONUS_DESC_" is a string key that had no text, so
            // finding that prefix means an entry is missing.
            EXPECT_EQ(text.find("BONUS_DESC_"), std::string::npos)
                << hull->GetName() << ": " << text;
        }
    }
    ExpectNoComplaints();
}
} // namespace
