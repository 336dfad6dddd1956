/*
 * Checks how module files become SIM_ShipModuleType objects: common keys and their defaults,
 * categories, slot types, stat rows, locks and turret icons. Modules are loaded by the first
 * GetModuleType call, so a test must install its module, race and unlock files before that call
 * and release the types before it tries changed text. Some unknown words fall back to a default
 * while others are fatal, and the tests fix which is which. Names and keywords are matched with
 * case throughout these cases.
 */
#include "DataFixture.h"

#include "data/SIM_Race.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"

namespace
{
class ModuleTypeTest : public DataFixture
{
protected:
    // The extra config lines join the [config] section, and further sections go after it. Passing
    // true to GetModuleType makes a missing module fatal, so the result can be used without a null
    // check.
    SIM_ShipModuleType* Load(const std::string& extraConfig, const std::string& sections = "")
    {
        Install("data/modules/m.txt", ModuleFile("m", "SIM_ArmourModule", extraConfig) + sections);
        return SIM_ShipModuleType::GetModuleType("m", true);
    }
};
} // namespace

TEST_F(ModuleTypeTest, CommonKeys)
{
    SIM_ShipModuleType* type =
        Load("cost = 12.5\nicon = armour.dds\nweight = 3\nhitpoints = 40\ncrew_required = 2\n"
             "powerconsumed = 1.5\ndescription = DESC\nrestricted = r\nmaxdamageabsorbable = 7\n");
    EXPECT_EQ(type->name, "m");
    EXPECT_EQ(type->guiname, "MOD_m");
    EXPECT_EQ(type->classname, "SIM_ArmourModule");
    EXPECT_FLOAT_EQ(type->cost, 12.5f);
    EXPECT_EQ(type->GetIcon(), "armour.dds");
    EXPECT_FLOAT_EQ(type->weight, 3.0f);
    EXPECT_FLOAT_EQ(type->hitpoints, 40.0f);
    EXPECT_EQ(type->crew_required, 2);
    EXPECT_FLOAT_EQ(type->powerconsumed, 1.5f);
    EXPECT_EQ(type->GetDescription(), "DESC");
    EXPECT_EQ(type->restricted, "r");
    EXPECT_TRUE(type->IsVisible());
    // Neither key is in the file, so these are the defaults: full effect when stacked and a
    // position behind modules that set a lower number.
    EXPECT_FLOAT_EQ(type->stack_effectiveness, 1.0f);
    EXPECT_EQ(type->uisortpos, 99999);
    // This key has no field of its own here; the type keeps its config so that such values can be
    // read by name.
    EXPECT_FLOAT_EQ(type->GetConfig().GetFloat("maxdamageabsorbable", 0.0f), 7.0f);
    EXPECT_FALSE(type->GetUnlockable().IsLockable());
    EXPECT_EQ(type->GetUnlockable().GetKind(), SIM_UnlockableKind::MODULE);
}

TEST_F(ModuleTypeTest, CategoriesSizesAndSortPositions)
{
    struct Case
    {
        const char* config;
        SIM_ModuleCategory category;
        SIM_ShipClass size;
        bool visible;
        float stack;
        int sortpos;
    };
    // The last two rows hold the edge cases. Weapons and cruiser do not match because of their
    // case and fall back to OTHER and FIGHTER. An empty stack_effectiveness gives 1, as if left
    // out, but an empty uisortpos gives 0 and not 99999.
    const Case cases[] = {
        {"category = WEAPONS\nsize = CRUISER\n", SIM_ModuleCategory::WEAPONS,
         SIM_ShipClass::CRUISER, true, 1.0f, 99999},
        {"category = DEFENSES\nsize = FRIGATE\nhidden = 1\n", SIM_ModuleCategory::DEFENSES,
         SIM_ShipClass::FRIGATE, false, 1.0f, 99999},
        {"category = ENGINES\nsize = FIGHTER\nstack_effectiveness = 0.8\nuisortpos = 4\n",
         SIM_ModuleCategory::ENGINES, SIM_ShipClass::FIGHTER, true, 0.8f, 4},
        {"category = Weapons\nstack_effectiveness =\nuisortpos =\n", SIM_ModuleCategory::OTHER,
         SIM_ShipClass::FIGHTER, true, 1.0f, 0},
        {"size = cruiser\nhidden = 0\n", SIM_ModuleCategory::OTHER, SIM_ShipClass::FIGHTER, true,
         1.0f, 99999},
    };
    for (const Case& c : cases)
    {
        // Without this, GetModuleType would find the m loaded in the previous round and the new
        // text would not be read.
        SIM_ShipModuleType::ReleaseAllModuleTypes();
        SIM_ShipModuleType* type = Load(c.config);
        EXPECT_EQ(type->category, c.category) << c.config;
        EXPECT_EQ(type->size, c.size) << c.config;
        EXPECT_EQ(type->IsVisible(), c.visible) << c.config;
        EXPECT_FLOAT_EQ(type->stack_effectiveness, c.stack) << c.config;
        EXPECT_EQ(type->uisortpos, c.sortpos) << c.config;
    }
}

TEST_F(ModuleTypeTest, SlotTypes)
{
    Install("data/modules/a.txt", ModuleFile("a", "X", "", "STANDARD"));
    Install("data/modules/b.txt", ModuleFile("b", "X", "", "TURRET"));
    EXPECT_EQ(SIM_ShipModuleType::GetModuleType("a", true)->slotType, SIM_SlotType::STANDARD);
    EXPECT_EQ(SIM_ShipModuleType::GetModuleType("b", true)->slotType, SIM_SlotType::TURRET);
    // The files a and b stay installed, but the types must go so that c.txt is read. Its slot word
    // Turret is fatal, where a wrong category would just fall back.
    SIM_ShipModuleType::ReleaseAllModuleTypes();
    Install("data/modules/c.txt", ModuleFile("c", "X", "", "Turret"));
    EXPECT_FATAL(SIM_ShipModuleType::LoadAllModuleTypes(), "Unknown Slot Type for module");
}

TEST_F(ModuleTypeTest, DataItemsFollowTheStatOrder)
{
    // Seven rows give six items, because row 2 has no name. Known stats are put into the fixed
    // order, so cost moves ahead of damage; custom_key and another are unknown, go last and keep
    // their order in the file. The third field of tracking_speed is its multiplier.
    SIM_ShipModuleType* type =
        Load("", "[dataitems]\n0 = damage,DECIMAL\n1 = custom_key,STRING\n2 = ,INTEGER\n"
                 "3 = cost,INTEGER\n4 = tracking_speed,DECIMAL_MULT,2.5\n5 = has_decoys,BOOL\n"
                 "6 = another,INTEGER\n");
    std::vector<std::string> names;
    for (const SIM_ModuleDataItem& item : type->GetDataItems())
    {
        names.push_back(item.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"cost", "damage", "tracking_speed", "has_decoys",
                                               "custom_key", "another"}));
    EXPECT_EQ(type->GetDataItems()[0].type, SIM_ModuleDataType::INTEGER);
    EXPECT_EQ(type->GetDataItems()[2].type, SIM_ModuleDataType::DECIMAL_MULT);
    EXPECT_FLOAT_EQ(type->GetDataItems()[2].multiplier, 2.5f);
    EXPECT_EQ(type->GetDataItems()[3].type, SIM_ModuleDataType::BOOL);
    EXPECT_EQ(type->GetDataItems()[4].type, SIM_ModuleDataType::STRING);
    // 999 is the index for a name not in the table, which is what sorts unknown stats to the end.
    // Cost differs from cost by case and so counts as unknown.
    EXPECT_EQ(SIM_ShipModuleType::GetStatOrderIndex("has_decoys"), 31);
    EXPECT_EQ(SIM_ShipModuleType::GetStatOrderIndex("Cost"), 999);
}

TEST_F(ModuleTypeTest, UnknownDataTypeAndMissingTypeAreFatal)
{
    EXPECT_FATAL(Load("", "[dataitems]\n0 = damage,FLOAT\n"),
                 "Unrecognised data type for module data item");
    SIM_ShipModuleType::ReleaseAllModuleTypes();
    Load("");
    // With false, a missing module gives null; with true the same name is fatal.
    EXPECT_EQ(SIM_ShipModuleType::GetModuleType("M", false), nullptr);
    EXPECT_FATAL(SIM_ShipModuleType::GetModuleType("M", true), "Module Type not found ->M");
}

TEST_F(ModuleTypeTest, LockableModulesAreLockedUntilBought)
{
    // The unlocks file is written before the first module is loaded, and lists one of the two
    // lockable modules.
    testsupport::WriteFile(UserPath("unl.dat"), "[unlocks]\nbought\n[points]\npoints = 0\n");
    Install("data/modules/a.txt", ModuleFile("bought", "X", "lockable = 1\nunlockcost = 9\n"));
    Install("data/modules/b.txt", ModuleFile("locked", "X", "lockable = 1\n"));
    Install("data/modules/c.txt", ModuleFile("free", "X", ""));
    EXPECT_FALSE(SIM_ShipModuleType::GetModuleType("bought", true)->GetUnlockable().IsLocked());
    // Being bought removes the lock but leaves the price readable.
    EXPECT_EQ(SIM_ShipModuleType::GetModuleType("bought", true)->GetUnlockable().GetUnlockCost(),
              9);
    EXPECT_TRUE(SIM_ShipModuleType::GetModuleType("locked", true)->GetUnlockable().IsLocked());
    EXPECT_FALSE(SIM_ShipModuleType::GetModuleType("free", true)->GetUnlockable().IsLocked());
}

TEST_F(ModuleTypeTest, TurretIconsComeFromTheRightRace)
{
    // All three races map the same sprite name, laser, to different icons, so each result shows
    // which race was asked. The first field of the turret row is the icon.
    Install("data/races/f.txt",
            RaceFile("federation", 1, "") + "[turrets]\nlaser = fed_laser,t.dds,1\n");
    Install("data/races/k.txt", RaceFile("kar", 2, "") + "[turrets]\nlaser = kar_laser,t.dds,1\n");
    Install("data/races/v.txt", RaceFile("vex", 3, "") + "[turrets]\nlaser = vex_laser,t.dds,1\n");
    Install("data/hulls/v/h.txt", HullFile("vh", "vex", "fighter", 1));
    Install("data/modules/a.txt",
            ModuleFile("plain", "X", "icon = turret\nturret_sprite = laser\n"));
    Install("data/modules/b.txt",
            ModuleFile("karonly", "X", "icon = turret\nturret_sprite = laser\nrestricted = kar\n"));
    SIM_ShipModuleType* plain = SIM_ShipModuleType::GetModuleType("plain", true);
    SIM_ShipModuleType* karOnly = SIM_ShipModuleType::GetModuleType("karonly", true);
    // With no design given, an unrestricted module takes the federation icon, and a restricted one
    // takes that of its own race.
    EXPECT_EQ(plain->GetIcon(), "fed_laser");
    EXPECT_EQ(karOnly->GetIcon(), "kar_laser");

    SIM_ShipDesign design;
    // The hull belongs to vex, and with a design the hull's race decides, even for the module
    // restricted to kar.
    design.hull = SIM_ShipHull::GetHull("vh");
    EXPECT_EQ(plain->GetIconForDesign(&design), "vex_laser");
    EXPECT_EQ(karOnly->GetIconForDesign(&design), "vex_laser");
}
