/*
 * Checks how a hull text file becomes a SIM_ShipHull: its config keys, slots, damage points,
 * attachment rows and bonuses, and what happens when the text is wrong. Most tests build a file
 * from Config plus the sections they need, pass it through LoadHull and inspect the hull that ends
 * up in the registry. Positions in the files run from 0 to 256 with 128 as the centre, and are
 * turned into offsets from the hull's centre by its width or height. Widths and heights therefore
 * differ in the tests where the choice of scale matters.
 */
#include "DataFixture.h"

#include "data/SIM_ShipHull.h"

namespace
{
class HullTest : public DataFixture
{
protected:
    // Writes the text to one fixed path, loads every hull and returns the last one registered,
    // which is the new one as long as no other hull file is installed. Call ReleaseAllHulls before
    // using it again in the same test, as FatalCases does.
    SIM_ShipHull* LoadHull(const std::string& text)
    {
        Install("data/hulls/test/h.txt", text);
        SIM_ShipHull::LoadAllHulls();
        return SIM_ShipHull::AllHulls.Items().back();
    }
};

// Gives the keys a hull needs to load without a report, racename among them. The text ends with a
// newline so that a section can be appended directly.
std::string Config(float width, float height)
{
    return "[config]\nname = h\nguiname = G\nsprite = s.dds\ndamagetexture = d.dds\n"
           "racename = r\nclassname = frigate\nwidth = " +
           std::to_string(width) + "\nheight = " + std::to_string(height) + "\n";
}
} // namespace

TEST_F(HullTest, ConfigKeysAndClasses)
{
    SIM_ShipHull* hull =
        LoadHull("[config]\nname = h\nguiname = G\nsprite = s.dds\ndamagetexture = d.dds\n"
                 "hulktexture = k.dds\nhulkUVstart = 2\nhulkUVend = 9\nheight = 64\nwidth = 32\n"
                 "cost = 150.5\npowerproduced = 12.25\nclassname = cruiser\nracename = r\n"
                 "lockable = 1\nunlockcost = 30\n");
    EXPECT_EQ(hull->GetName(), "h");
    EXPECT_EQ(hull->GetGuiName(), "G");
    EXPECT_EQ(hull->GetSprite(), "s.dds");
    EXPECT_EQ(hull->GetDamageTexture(), "d.dds");
    EXPECT_EQ(hull->GetHulkTexture(), "k.dds");
    EXPECT_EQ(hull->GetRaceName(), "r");
    EXPECT_EQ(hull->GetFileName(), "data/hulls/test/h.txt");
    EXPECT_EQ(hull->hulkUVstart, 2);
    EXPECT_EQ(hull->hulkUVend, 9);
    EXPECT_FLOAT_EQ(hull->height, 64.0f);
    EXPECT_FLOAT_EQ(hull->width, 32.0f);
    EXPECT_FLOAT_EQ(hull->cost, 150.5f);
    EXPECT_FLOAT_EQ(hull->powerproduced, 12.25f);
    EXPECT_EQ(hull->GetClass(), SIM_ShipClass::CRUISER);
    // The hull is lockable and no unlocks file lists it, so it starts locked.
    EXPECT_TRUE(hull->GetUnlockable().IsLocked());
    EXPECT_EQ(hull->GetUnlockable().GetKind(), SIM_UnlockableKind::HULL);
    EXPECT_EQ(hull->GetUnlockable().GetUnlockCost(), 30);

    const std::pair<const char*, SIM_ShipClass> classes[] = {{"cruiser", SIM_ShipClass::CRUISER},
                                                             {"frigate", SIM_ShipClass::FRIGATE},
                                                             {"fighter", SIM_ShipClass::FIGHTER}};
    for (const auto& [word, shipClass] : classes)
    {
        // This hull is loaded directly from a path, outside LoadAllHulls, so the three class words
        // can be tried without touching the registry.
        SIM_ShipHull other;
        Install("other.txt", HullFile("o", "r", word, 1));
        other.Load("other.txt");
        EXPECT_EQ(other.GetClass(), shipClass) << word;
    }
}

TEST_F(HullTest, SlotsScaleByWidthAndTurretPointsByHeight)
{
    // Width 200 and height 100 show which size scales a value. Slot y is (192 - 128) / 256 * 200 =
    // 50, using the width. The turret point with the same 192 gives 64 / 256 * 100 = 25, using the
    // height.
    SIM_ShipHull* hull =
        LoadHull(Config(200, 100) + "[slots]\n0 = 128,192,TURRET,(128-192),(0-0),\n"
                                    "1 =\n"
                                    "2 = 64.00,128.00,STANDARD,\n");
    ASSERT_EQ(hull->slots.size(), 2u);
    const SIM_HullSlot& turret = hull->slots[0];
    EXPECT_FLOAT_EQ(turret.x, 0.0f);
    EXPECT_FLOAT_EQ(turret.y, 50.0f);
    EXPECT_EQ(turret.type, SIM_SlotType::TURRET);
    EXPECT_EQ(turret.index, 0);
    ASSERT_EQ(turret.turretPoints.size(), 2u);
    EXPECT_FLOAT_EQ(turret.turretPoints[0].first, 0.0f);
    EXPECT_FLOAT_EQ(turret.turretPoints[0].second, 25.0f);
    // The point (0-0) is the top left corner: -128 / 256 * 200 = -100 across and -128 / 256 * 100
    // = -50 down.
    EXPECT_FLOAT_EQ(turret.turretPoints[1].first, -100.0f);
    EXPECT_FLOAT_EQ(turret.turretPoints[1].second, -50.0f);

    // The empty row does not count: the next slot has index 1.
    const SIM_HullSlot& standard = hull->slots[1];
    EXPECT_EQ(standard.index, 1);
    // (64 - 128) / 256 * 200 = -50.
    EXPECT_FLOAT_EQ(standard.x, -50.0f);
    EXPECT_EQ(standard.type, SIM_SlotType::STANDARD);
    EXPECT_TRUE(standard.turretPoints.empty());
    EXPECT_EQ(hull->CountSlotsOfType(SIM_SlotType::TURRET), 1);
    EXPECT_EQ(hull->CountSlotsOfType(SIM_SlotType::STANDARD), 1);
}

TEST_F(HullTest, DamagePoints)
{
    // After x and y come two flags, for a name and for a rectangle. The first row has just the
    // name; the second has both, and its four rectangle edges stand before the name. Bracketed
    // emitters follow, with name, x and y split by dashes.
    SIM_ShipHull* hull =
        LoadHull(Config(200, 100) + "[targets]\n"
                                    "0 = 128,64,1,0,bridge,\n"
                                    "1 = 0,0,1,1,64.00,128.00,192.00,256.00,engine,"
                                    "(damage_sprite_smoke-128.00-0.00),(sparks-0-256),\n");
    ASSERT_EQ(hull->targets.size(), 2u);
    // The order is shuffled; find the two points by name.
    const SIM_ShipTargetData* bridge = nullptr;
    // Both pointers start as null so that the asserts below catch a point that was not found.
    const SIM_ShipTargetData* engine = nullptr;
    for (const auto& target : hull->targets)
    {
        (target->name == "bridge" ? bridge : engine) = target.get();
    }
    ASSERT_NE(bridge, nullptr);
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(bridge->hasName);
    EXPECT_FALSE(bridge->hasRect);
    EXPECT_FLOAT_EQ(bridge->x, 0.0f);
    EXPECT_FLOAT_EQ(bridge->y, -50.0f); // y scales by width too
    EXPECT_TRUE(bridge->emitters.empty());

    EXPECT_EQ(engine->name, "engine");
    EXPECT_TRUE(engine->hasRect);
    EXPECT_FLOAT_EQ(engine->x, -100.0f);
    // The edges are kept as fractions of 256: 64 / 256 = 0.25 and 192 / 256 = 0.75.
    EXPECT_FLOAT_EQ(engine->left, 0.25f);
    EXPECT_FLOAT_EQ(engine->top, 0.5f);
    EXPECT_FLOAT_EQ(engine->right, 0.75f);
    EXPECT_FLOAT_EQ(engine->bottom, 1.0f);
    EXPECT_FLOAT_EQ(engine->rectCentreX, 0.0f);
    // The rectangle uses the height for its vertical values, unlike the point's own y. Its middle
    // is (0.5 + 1.0) / 2 = 0.75, which is 0.25 below the centre, and 0.25 * 100 = 25.
    EXPECT_FLOAT_EQ(engine->rectCentreY, 25.0f);
    EXPECT_FLOAT_EQ(engine->rectWidth, 100.0f);
    EXPECT_FLOAT_EQ(engine->rectHeight, 50.0f);
    ASSERT_EQ(engine->emitters.size(), 2u);
    EXPECT_EQ(engine->emitters[0].emitter, "damage_sprite_smoke");
    EXPECT_FLOAT_EQ(engine->emitters[0].x, 0.0f);
    // Emitter y scales by width, like the point: -128 / 256 * 200 = -100. Using the height would
    // give -50.
    EXPECT_FLOAT_EQ(engine->emitters[0].y, -100.0f);
    EXPECT_EQ(engine->emitters[1].emitter, "sparks");
    EXPECT_FLOAT_EQ(engine->emitters[1].y, 100.0f);
}

// Every hull here can be given a place to hit: with no [targets] section, loading adds one plain
// point at 0,0.
TEST_F(HullTest, HullWithoutTargetsHasOneAtTheCentre)
{
    SIM_ShipHull* hull = LoadHull(Config(100, 100));
    ASSERT_EQ(hull->targets.size(), 1u);
    EXPECT_FLOAT_EQ(hull->targets[0]->x, 0.0f);
    EXPECT_FLOAT_EQ(hull->targets[0]->y, 0.0f);
    EXPECT_FALSE(hull->targets[0]->hasRect);
    EXPECT_FALSE(hull->targets[0]->hasName);
    EXPECT_TRUE(hull->targets[0]->emitters.empty());
}

TEST_F(HullTest, BrokenBracketedFieldsReadAsEmptyAndAreSkipped)
{
    // In each row a bracketed field is broken by a comma, and a good one comes after it. The
    // broken parts are logged and skipped, while the row and its good field survive: one turret
    // point at 128 - 128 = 0 and one emitter named x.
    SIM_ShipHull* hull = LoadHull(Config(100, 100) + "[slots]\n0 = 128,128,TURRET,(,),(128-128),\n"
                                                     "[targets]\n0 = 128,128,0,0,(,,(x-128-128)\n");
    ASSERT_EQ(hull->slots.size(), 1u);
    ASSERT_EQ(hull->slots[0].turretPoints.size(), 1u);
    EXPECT_FLOAT_EQ(hull->slots[0].turretPoints[0].first, 0.0f);
    ASSERT_EQ(hull->targets.size(), 1u);
    ASSERT_EQ(hull->targets[0]->emitters.size(), 1u);
    EXPECT_EQ(hull->targets[0]->emitters[0].emitter, "x");
    EXPECT_NE(DebugLogText().find("Skipping a broken bracketed field"), std::string::npos);
}

TEST_F(HullTest, AttachmentRowsAreKeptAsText)
{
    // Each section fills its own list with the raw row text, down to number formatting and the
    // trailing comma in [hulks]. The empty row 1 in [engineglows] adds no entry.
    SIM_ShipHull* hull = LoadHull(
        Config(100, 100) +
        "[engineglows]\n0 = 128.00,200.00,16.00,16.00,glow.dds,trail,0,1.00\n1 =\n"
        "[tractorbeams]\n0 = 1,2,3,4,5,6\n[pulseglows]\n0 = 1,2,3,4,p.dds\n"
        "[contrails]\n0 = 1,2,40,1,2,3\n[runninglights]\n0 = 1.00,2.00,3.00,4.00,1\n"
        "[explosions]\n0 = 100.00,1.00,2.00,big\n[hulks]\n0 = 0,0,64,64,(emit-1-2-smoke),\n");
    EXPECT_EQ(hull->engineglows,
              std::vector<std::string>{"128.00,200.00,16.00,16.00,glow.dds,trail,0,1.00"});
    EXPECT_EQ(hull->tractorbeams, std::vector<std::string>{"1,2,3,4,5,6"});
    EXPECT_EQ(hull->pulseglows, std::vector<std::string>{"1,2,3,4,p.dds"});
    EXPECT_EQ(hull->contrails, std::vector<std::string>{"1,2,40,1,2,3"});
    EXPECT_EQ(hull->runninglights, std::vector<std::string>{"1.00,2.00,3.00,4.00,1"});
    EXPECT_EQ(hull->explosions, std::vector<std::string>{"100.00,1.00,2.00,big"});
    EXPECT_EQ(hull->hulks, std::vector<std::string>{"0,0,64,64,(emit-1-2-smoke),"});
}

TEST_F(HullTest, BonusesAddUpPerKindAndAreDescribedOneByOne)
{
    // The string key is spelt ARMOR but the word in hull files is ARMOURBOOST, so the two
    // spellings must not be merged.
    LoadStrings("BONUS_DESC_ARMORBOOST=Armour\nBONUS_DESC_COSTBOOST=Cost\n");
    SIM_ShipHull* hull =
        LoadHull(Config(100, 100) + "[bonuses]\n0 = ARMOURBOOST,0.1\n1 = ARMOURBOOST,0.05\n"
                                    "2 = COSTBOOST,-0.2\n");
    ASSERT_EQ(hull->bonuses.size(), 3u);
    // 0.1 + 0.05 = 0.15; the sum is compared with a tolerance because neither part is exact in
    // binary. A kind the hull lacks totals 0.
    EXPECT_NEAR(hull->GetBonusTotal(SIM_HullBonusKind::ARMOURBOOST), 0.15f, 1e-6);
    EXPECT_FLOAT_EQ(hull->GetBonusTotal(SIM_HullBonusKind::COSTBOOST), -0.2f);
    EXPECT_FLOAT_EQ(hull->GetBonusTotal(SIM_HullBonusKind::SPEEDBOOST), 0.0f);
    // The text is the translated name, two spaces and the amount times 100, with a minus sign for
    // negative values.
    EXPECT_EQ(SIM_ShipHull::GetBonusDescription(hull->bonuses[0]), "Armour  10%");
    EXPECT_EQ(SIM_ShipHull::GetBonusDescription(hull->bonuses[1]), "Armour  5%");
    EXPECT_EQ(SIM_ShipHull::GetBonusDescription(hull->bonuses[2]), "Cost  -20%");
    // With no string loaded for the key, the key itself is shown. A kind outside the enum gives
    // empty text instead.
    EXPECT_EQ(SIM_ShipHull::GetBonusDescription({SIM_HullBonusKind::SPEEDBOOST, 0.25f}),
              "BONUS_DESC_SPEEDBOOST  25%");
    EXPECT_EQ(SIM_ShipHull::GetBonusDescription({static_cast<SIM_HullBonusKind>(9), 0.25f}), "");
    EXPECT_FALSE(SIM_ShipHull::ParseBonusKind("armourboost").has_value());
}

TEST_F(HullTest, FatalCases)
{
    EXPECT_FATAL(LoadHull(Config(100, 100) + "[slots]\n0 = 128,128,turret,\n"),
                 "Unknown ship slot type");
    // Clears whatever the failed load left behind, so the next LoadHull starts from an empty
    // registry.
    SIM_ShipHull::ReleaseAllHulls();
    EXPECT_FATAL(LoadHull(Config(100, 100) + "[bonuses]\n0 = ARMORBOOST,0.1\n"),
                 "Unknown bonus value");
    SIM_ShipHull::ReleaseAllHulls();
    LoadHull(Config(100, 100));
    // Hull names are matched with case, so H does not find h.
    EXPECT_FATAL(SIM_ShipHull::GetHull("H"), "Ship Hull not found ->H");
    EXPECT_FATAL(SIM_ShipHull::GetFirstHullOfRace("x"), "No ship hulls found");
    EXPECT_EQ(SIM_ShipHull::GetFirstHullOfRace("r")->GetName(), "h");
}

TEST_F(HullTest, EmptyRequiredKeyIsReportedAndLoadingGoesOn)
{
    // A missing racename raises a reported assertion and not a fatal error, so the slots after it
    // are still read. The log entry gives file, section and the line of the section header. The
    // slot row also shows that the trailing comma is optional.
    SIM_ShipHull* hull =
        LoadHull("[config]\nname = h\nclassname = fighter\n[slots]\n0 = 1,1,STANDARD\n");
    EXPECT_NE(GetLastAssertionText().find("SIM_ShipHull"), std::string::npos);
    EXPECT_EQ(hull->slots.size(), 1u);
    EXPECT_NE(DebugLogText().find("data/hulls/test/h.txt [config] line 1: Hull has no racename"),
              std::string::npos);
}

TEST_F(HullTest, HullsLoadFolderByFolderFromTheInstallThenTheExtraPaths)
{
    // Folder b is installed before a, and its file name x sorts before y, yet ay must load first:
    // folders are ordered by name before files count. The .ini file and the dot folder are left
    // out, and the extra path comes after the install folder.
    Install("data/hulls/b/x.txt", HullFile("bx", "r", "fighter", 1));
    Install("data/hulls/a/y.txt", HullFile("ay", "r", "fighter", 1));
    Install("data/hulls/a/notes.ini", HullFile("ignored", "r", "fighter", 1));
    Install("data/hulls/.hidden/z.txt", HullFile("hidden", "r", "fighter", 1));
    Install("pack/data/hulls/c/w.txt", HullFile("cw", "r", "fighter", 1));
    UseInstallPaths({install_ / "pack"});
    SIM_ShipHull::LoadAllHulls();
    std::vector<std::string> names;
    for (const SIM_ShipHull* hull : SIM_ShipHull::AllHulls.Items())
    {
        names.push_back(hull->GetName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ay", "bx", "cw"}));
}
