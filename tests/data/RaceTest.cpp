/*
 * Checks how races and ship names are read from text files and handed out to the rest of the game.
 * Races go into one shared registry that is filled by LoadAllRaces() or by the first lookup, stays
 * as it is until it is released, and serves lookups, random draws and the options' chosen race.
 * Ship names are lists found by name; a hull reaches its list through its race. Tests write their
 * files first and load afterwards, since a filled registry does not pick up new ones. Random picks
 * are compared by seeding two generators alike.
 */
#include "DataFixture.h"

#include <algorithm>
#include <set>

#include "app/SIM_Options.h"
#include "data/SIM_Race.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipNameGenerator.h"
#include "data/SIM_ShipNameList.h"
#include "platform/RuntimeRandom.h"
#include "platform/RuntimeRandomGenerator.h"

namespace
{
class RaceTest : public DataFixture
{
};

// Gives the names in the registry's present order. It goes straight to the items and not through a
// lookup, so load the races before calling it.
std::vector<std::string> RaceNames()
{
    std::vector<std::string> names;
    for (const SIM_Race* race : SIM_Race::AllRaces.Items())
    {
        names.push_back(race->name);
    }
    return names;
}

struct FakeSprite
{
    std::string texture;
    int frame = -1;
    int cells = 0;
    void ChangeTexture(const std::string& name) { texture = name; }
    static void SetFrame(int index, FakeSprite& sprite, int cellCount)
    {
        sprite.frame = index;
        sprite.cells = cellCount;
    }
};
} // namespace

TEST_F(RaceTest, RacesAreSortedByGuiIdKeepingLoadOrderForTies)
{
    Install("data/races/a.txt", RaceFile("alpha", 5));
    Install("data/races/b.txt", RaceFile("beta")); // no guiid: 99
    Install("data/races/c.txt", RaceFile("gamma", 1));
    Install("data/races/d.txt", RaceFile("delta", 5));
    Install("data/races/e.txt", RaceFile("epsilon", 120));
    Install("data/races/f.txt", RaceFile("zeta", -1, "guiid =\n")); // present but empty: 0
    // Same file name as alpha's in another install folder: both races are loaded, as the name of
    // the race counts and not that of the file.
    Install("extra/data/races/a.txt", RaceFile("eta", 1));
    UseInstallPaths({install_ / "extra"});

    SIM_Race::LoadAllRaces();

    // By guiid the order is 0, 1, 1, 5, 5, 99, 120. Gamma comes before eta because the extra
    // folder is read after the main one, and alpha before delta because a.txt is read before
    // d.txt. An unstable sort could swap either pair.
    EXPECT_EQ(RaceNames(), (std::vector<std::string>{"zeta", "gamma", "eta", "alpha", "delta",
                                                     "beta", "epsilon"}));
    EXPECT_EQ(SIM_Race::GetRace("beta", false)->guiid, 99);
    // A second load does nothing while races are registered.
    SIM_Race::LoadAllRaces();
    EXPECT_EQ(SIM_Race::AllRaces.Count(), 7u);
}

TEST_F(RaceTest, LookupIsExactAndMissingRacesAreNullOrFatal)
{
    Install("data/races/f.txt", RaceFile("federation", 0));
    // The first lookup loads the races.
    ASSERT_NE(SIM_Race::GetRace("federation", true), nullptr);
    // With false as the second argument a missing race gives null; with true it is a fatal error.
    // Names must match exactly, including case and trailing blanks.
    EXPECT_EQ(SIM_Race::GetRace("Federation", false), nullptr);
    EXPECT_EQ(SIM_Race::GetRace("federation ", false), nullptr);
    EXPECT_FATAL(SIM_Race::GetRace("klingon", true), "Failed to find race");
    platform::RuntimeRandomGenerator generator;
    // With a single race registered the draw has only one possible result, so no seed is needed.
    EXPECT_EQ(SIM_Race::GetRandomRace(generator), SIM_Race::GetRace("federation", true));
}

TEST_F(RaceTest, ConfigKeysAndTurretMappings)
{
    Install("data/races/r.txt",
            "[config]\nname = r\nguiname = G\ndescription = D\nmusic = m.ogg\nlogo = l.dds\n"
            "defaultnames = rn\nshield = s.dds\ndebrisstartuv = 3\ndebrisenduv = 7\n"
            "escapepodid = 2\nrepairbotid = 4\ncontrailid = 3\nshieldcollapseuv = abc\n"
            "[turrets]\nlaser = turret_laser,turrets.dds,5\nbig = big_sprite,big.dds,0\n"
            "[crew]\n0 = Ann\n");
    SIM_Race* race = SIM_Race::GetRace("r", true);
    EXPECT_EQ(race->guiname, "G");
    EXPECT_EQ(race->description, "D");
    EXPECT_EQ(race->music, "m.ogg");
    EXPECT_EQ(race->logo, "l.dds");
    EXPECT_EQ(race->defaultnames, "rn");
    EXPECT_EQ(race->shield, "s.dds");
    EXPECT_EQ(race->debrisstartuv, 3);
    EXPECT_EQ(race->debrisenduv, 7);
    EXPECT_EQ(race->escapepodid, 2);
    EXPECT_EQ(race->repairbotid, 4);
    EXPECT_EQ(race->contrailid, 3);
    // The text "abc" is no number and reads as 0, while the guiid, which the file does not have at
    // all, gets its default of 99.
    EXPECT_EQ(race->shieldcollapseuv, 0);
    EXPECT_EQ(race->guiid, 99);

    // A turret line holds sprite name, texture and frame. GetTurretSprite() gives the first field;
    // ApplyTurretTexture() uses the other two.
    EXPECT_EQ(race->GetTurretSprite("laser"), "turret_laser");
    EXPECT_FATAL(race->GetTurretSprite("Laser"), "Turret mapping not found [Laser] ==> [r]");

    FakeSprite a, b;
    race->ApplyTurretTexture(a, b, "laser");
    EXPECT_EQ(a.texture, "turrets.dds");
    EXPECT_EQ(a.frame, 5);
    EXPECT_EQ(a.cells, 64);
    EXPECT_EQ(b.texture, "turrets.dds");
    // Both sprites get the same texture of 64 cells, and the second frame lies half of them
    // further on: 5 + 32 = 37.
    EXPECT_EQ(b.frame, 37);

    FakeSprite c, d;
    // An unknown turret is no error here, unlike in GetTurretSprite(): both sprites keep their
    // initial values.
    race->ApplyTurretTexture(c, d, "missing");
    EXPECT_EQ(c.frame, -1);
    EXPECT_TRUE(d.texture.empty());
}

TEST_F(RaceTest, CrewNamesAreReadWithEmptyOnes)
{
    Install("data/races/r.txt", "[config]\nname = r\n[crew]\n0 = Ann\n1 = Ben\n2 = Cat\nnovalue\n");
    SIM_Race* race = SIM_Race::GetRace("r", true);
    const std::vector<std::string>& crew = race->GetCrewNames();
    // A line without "=" gives an empty name.
    EXPECT_EQ(std::multiset<std::string>(crew.begin(), crew.end()),
              (std::multiset<std::string>{"Ann", "Ben", "Cat", ""}));
}

// The race's own services: the ship-name list it names, the crew names cycled from where the
// last call left off, and a race drawn with the runtime generator.
TEST_F(RaceTest, CrewNamesCycleNamesListAndRandomRaceDraws)
{
    Install("data/races/a.txt", RaceFile("alpha", 1));
    Install("data/races/b.txt", RaceFile("beta", 2));
    Install("data/races/c.txt", RaceFile("gamma", 3));
    Install(
        "data/races/r.txt",
        "[config]\nname = r\nguiid = 4\ndefaultnames = rn\n[crew]\n0 = Ann\n1 = Ben\n2 = Cat\n");
    Install("data/races/e.txt", "[config]\nname = empty\nguiid = 5\n");
    SIM_Race::LoadAllRaces();
    SIM_Race* r = SIM_Race::GetRace("r", true);
    SIM_Race* empty = SIM_Race::GetRace("empty", true);
    ASSERT_EQ(r->GetCrewNames().size(), 3u);
    auto nextCrew = [](SIM_Race* race, int count)
    {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
        {
            names.push_back(race->GetNextCrewName());
        }
        return names;
    };
    std::vector<std::string> cycle = r->GetCrewNames();
    // The expected names are built from the race's own list, so the test holds for any order of
    // the crew. Taking begin() from separate calls works only because GetCrewNames() returns a
    // reference to one vector.
    cycle.insert(cycle.end(), r->GetCrewNames().begin(), r->GetCrewNames().begin() + 2);
    auto drawnRaces = [](bool shared, std::uint32_t seed)
    {
        platform::RuntimeRandomGenerator own;
        // Both generators start from the same seed, and the flag selects which one the 40 draws
        // use. Seeding on every call makes each list repeatable, whatever was drawn before.
        own.Seed(seed);
        platform::SeedRuntimeRandom(seed);
        std::vector<std::string> names;
        for (int i = 0; i < 40; ++i)
        {
            names.push_back(shared ? SIM_Race::GetRandomRace()->name
                                   : SIM_Race::GetRandomRace(own)->name);
        }
        return names;
    };
    struct Case
    {
        const char* what;
        std::vector<std::string> got;
        std::vector<std::string> expected;
    };
    // The order of the cases matters: a braced list is evaluated from first to last, and each crew
    // call moves the race's position. Five calls on three names give places 0, 1, 2, 0, 1, so the
    // single call after them must give place 2.
    const std::vector<Case> cases = {
        {"GetDefaultNames copies defaultnames",
         {r->GetDefaultNames(), SIM_Race::GetRace("alpha", true)->GetDefaultNames()},
         {"rn", "alpha_names"}},
        {"the fourth and fifth crew names are the first and second again", nextCrew(r, 5), cycle},
        {"the next call goes on where the last one stopped",
         nextCrew(r, 1),
         {r->GetCrewNames()[2]}},
        {"a race without crew names gives empty names", nextCrew(empty, 2), {"", ""}},
        {"GetRandomRace() draws as GetRandomRace(generator) with the runtime generator's seed",
         drawnRaces(true, 99), drawnRaces(false, 99)},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.got, c.expected) << c.what;
    }
    const std::vector<std::string> drawn = drawnRaces(true, 7);
    // The seed is fixed, so this check has the same outcome on every run.
    EXPECT_GT(std::set<std::string>(drawn.begin(), drawn.end()).size(), 1u)
        << "the draw picks among the races";
}

TEST_F(RaceTest, RaceWithoutCrewIsReportedAndStillLoads)
{
    Install("data/races/r.txt", "[config]\nname = r\n");
    SIM_Race* race = SIM_Race::GetRace("r", true);
    // The missing crew is reported through a recorded assertion, which is not fatal: the lookup
    // still returns the race, with an empty crew list.
    EXPECT_NE(GetLastAssertionText().find("SIM_Race"), std::string::npos);
    EXPECT_TRUE(race->GetCrewNames().empty());
}

TEST_F(RaceTest, VictoryAndDefeatMessagesAreReadEachTime)
{
    Install("data/races/r.txt", RaceFile("r", 1, "") + "[victory_messages]\n0 = We won\n");
    SIM_Race* race = SIM_Race::GetRace("r", true);
    EXPECT_EQ(race->GetRandomVictoryMessage(), "We won");
    EXPECT_EQ(race->GetRandomDefeatMessage(), "");
    // The file is replaced while the race stays loaded. The new messages show up without a reload
    // because each call reads the file again. With one message per section the random choice is
    // certain, and a missing section gives an empty string.
    Install("data/races/r.txt",
            RaceFile("r", 1, "") + "[victory_messages]\n0 = Again\n[defeat_messages]\n0 = Lost\n");
    EXPECT_EQ(race->GetRandomVictoryMessage(), "Again");
    EXPECT_EQ(race->GetRandomDefeatMessage(), "Lost");
}

TEST_F(RaceTest, LockableRacesStayLockedUntilBought)
{
    // The unlocks must be on disk before the races are loaded. The entry is the race's name, so
    // only "bought" is opened by it.
    testsupport::WriteFile(UserPath("unl.dat"), "[unlocks]\nbought\n[points]\npoints = 5\n");
    Install("data/races/a.txt", RaceFile("free", 1));
    Install("data/races/b.txt",
            RaceFile("bought", 2, "lockable = 1\nunlockcost = 40\nunlock_texture = b.jpg\n"));
    Install("data/races/c.txt",
            RaceFile("locked", 3, "lockable = 1\nunlockcost = 60\nunlock_texture = c.jpg\n"));
    SIM_Race::LoadAllRaces();
    const SIM_Unlockable& locked = SIM_Race::GetRace("locked", true)->GetUnlockable();
    EXPECT_TRUE(locked.IsLocked());
    EXPECT_EQ(locked.GetUnlockCost(), 60);
    EXPECT_EQ(locked.GetTexture(), "c.jpg");
    EXPECT_EQ(locked.GetKind(), SIM_UnlockableKind::RACE);
    EXPECT_EQ(locked.GetName(), "locked");
    EXPECT_FALSE(SIM_Race::GetRace("bought", true)->GetUnlockable().IsLocked());
    EXPECT_FALSE(SIM_Race::GetRace("free", true)->GetUnlockable().IsLocked());
    // The free race, which is not lockable, and the bought one count; the locked one does not.
    EXPECT_EQ(SIM_Race::CountUnlockedRaces(), 2);
}

// --- Ship names ---------------------------------------------------------------------------

class ShipNameTest : public DataFixture
{
};

TEST_F(ShipNameTest, ListsAreNamedAfterTheFileStemAndKeepFileOrder)
{
    Install("data/shipnames/fed.names.txt",
            "[names]\nEnterprise\nDefiant = old\n/Commented\n  Voyager\n");
    GetShipNameGenerator().Load();
    ASSERT_EQ(GetShipNameGenerator().GetLists().size(), 1u);
    const SIM_ShipNameList& list = *GetShipNameGenerator().GetLists()[0];
    // The list name ends at the first dot of the file name, so "fed.names.txt" gives "fed". The
    // path check below shows that a backslash separates folders as well.
    EXPECT_EQ(list.GetName(), "fed");
    // Only the part before "=" is the name, leading blanks are dropped, and a line that starts
    // with a slash is skipped.
    EXPECT_EQ(list.GetNames(), (std::vector<std::string>{"Enterprise", "Defiant", "Voyager"}));
    EXPECT_EQ(SIM_ShipNameList::ListNameFromPath("a\\b\\c.d.txt"), "c");
}

TEST_F(ShipNameTest, PickingWithRemoveTakesEveryCopyAndEmptyListsMakeNumbers)
{
    SIM_ShipNameList list("l", {"Twin", "Twin"});
    platform::RuntimeRandomGenerator generator;
    EXPECT_EQ(list.PickName(false, generator), "Twin");
    EXPECT_EQ(list.GetNames().size(), 2u);
    // Removal goes by the name and not by its position, so one pick empties a list that holds the
    // same name twice.
    EXPECT_EQ(list.PickName(true, generator), "Twin");
    EXPECT_TRUE(list.GetNames().empty());
    for (int i = 0; i < 50; ++i)
    {
        std::string name = list.PickName(true, generator);
        // Stops the test if the prefix is missing, because the number is cut out behind the five
        // characters of "ship_" and stoi() throws on text without digits.
        ASSERT_EQ(name.rfind("ship_", 0), 0u) << name;
        int number = std::stoi(name.substr(5));
        EXPECT_GE(number, 0);
        EXPECT_LT(number, 9000);
    }
}

// Without a generator of its own the pick draws from the runtime generator: the same seed
// picks what a generator of that seed picks.
TEST_F(ShipNameTest, PickingWithoutAGeneratorDrawsFromTheRuntimeGenerator)
{
    const std::vector<std::string> names{"A", "B", "C", "D", "E", "F", "G"};
    for (const bool remove : {false, true})
    {
        SIM_ShipNameList shared("s", names), own("o", names);
        platform::RuntimeRandomGenerator generator;
        generator.Seed(31);
        // Seeded again for each value of remove, so both lists start from the same generator
        // state.
        platform::SeedRuntimeRandom(31);
        // Ten picks from seven different names: with remove the list is empty after the seventh,
        // and the last three compare the numbered names, which must come from the same generator
        // too.
        for (int i = 0; i < 10; ++i)
        {
            EXPECT_EQ(shared.PickName(remove), own.PickName(remove, generator))
                << "pick " << i << (remove ? " with remove" : "");
        }
        EXPECT_EQ(shared.GetNames(), own.GetNames());
        EXPECT_EQ(shared.GetNames().empty(), remove);
    }
}

TEST_F(ShipNameTest, GeneratorFindsListsByExactNameAndRemovesNamesEverywhere)
{
    SIM_ShipNameGenerator& generator = GetShipNameGenerator();
    generator.AddList(std::make_unique<SIM_ShipNameList>("a", std::vector<std::string>{"X", "Y"}));
    generator.AddList(std::make_unique<SIM_ShipNameList>("b", std::vector<std::string>{"X"}));
    generator.RemoveName("X");
    EXPECT_EQ(generator.GetName("a", false), "Y");
    // List b held only X and is now empty, but it is still known, so it makes up a numbered name.
    // An unknown list gives an empty string and a line in the log.
    EXPECT_EQ(generator.GetName("b", true).rfind("ship_", 0), 0u);
    EXPECT_EQ(generator.GetName("A", true), "");
    EXPECT_NE(DebugLogText().find("Ship name List not found"), std::string::npos);
}

TEST_F(ShipNameTest, NameForHullComesFromTheHullRacesList)
{
    Install("data/races/r.txt", RaceFile("r", 1));
    Install("data/hulls/r/h.txt", HullFile("h", "r", "frigate", 1));
    // The file stem has to match the defaultnames of the race, which is "r_names" here. The way
    // goes from the hull to its race and from there to the list of that name.
    Install("data/shipnames/r_names.txt", "[names]\nSolo\n");
    GetShipNameGenerator().Load();
    SIM_ShipHull* hull = SIM_ShipHull::GetHull("h");
    EXPECT_EQ(GetShipNameGenerator().GetNameForHull(hull), "Solo");
    // A name given to a hull is taken off the list, so after the only one is gone a numbered name
    // follows.
    EXPECT_EQ(GetShipNameGenerator().GetNameForHull(hull).rfind("ship_", 0), 0u);
    // Reloading restores the names given out.
    GetShipNameGenerator().Load();
    EXPECT_EQ(GetShipNameGenerator().GetNameForHull(hull), "Solo");
}

TEST_F(RaceTest, OptionsFindTheChosenRaceInTheRegistry)
{
    Install("data/races/f.txt", RaceFile("federation", 1));
    Install("data/races/k.txt", RaceFile("kar", 2));
    // Declared before InstallOptionsLookup() changes the hook, so the value from before the test
    // is the one that comes back at the end.
    ScopedHook<SIM_RaceLookup> installed(RaceLookupHook(), SIM_Race::OptionsLookup());
    SIM_Race::InstallOptionsLookup(); // what start-up does; the scope puts the null back
    ASSERT_EQ(&RaceLookupHook().Get(), &SIM_Race::OptionsLookup());
    testsupport::WriteFile(UserPath("config.txt"),
                           "[config]\nOPTIONS_SFX = 1\n[race]\nrace = kar\n");
    SIM_Options chosen(userRoot_);
    EXPECT_EQ(chosen.GetChosenRace(), SIM_Race::GetRace("kar", true));
    testsupport::WriteFile(UserPath("config.txt"),
                           "[config]\nOPTIONS_SFX = 1\n[race]\nrace = gone\n");
    SIM_Options fallback(userRoot_);
    // A race name that the registry does not have gives federation instead of null. A second
    // options object is used because the file is read when the object is built.
    EXPECT_EQ(fallback.GetChosenRace(), SIM_Race::GetRace("federation", true));
}

// The options outlive the race registry (a test case releases the game data, the next loads
// it again): the chosen race is the one the registry holds now, never one it let go.
TEST_F(RaceTest, TheChosenRaceFollowsAReleasedAndReloadedRegistry)
{
    Install("data/races/f.txt", RaceFile("federation", 1));
    Install("data/races/k.txt", RaceFile("kar", 2));
    ScopedHook<SIM_RaceLookup> installed(RaceLookupHook(), SIM_Race::OptionsLookup());
    testsupport::WriteFile(UserPath("config.txt"),
                           "[config]\nOPTIONS_SFX = 1\n[race]\nrace = kar\n");
    SIM_Options options(userRoot_);
    ASSERT_EQ(options.GetChosenRace(), SIM_Race::GetRace("kar", true));

    // Every race pointer obtained before this call is dead afterwards, so the test looks the race
    // up again and does not compare with the old one.
    SIM_Race::ReleaseAllRaces();
    // Asked while empty, the registry loads itself again, as for any lookup.
    SIM_Race* current = options.GetChosenRace();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->name, "kar");
    EXPECT_EQ(current, SIM_Race::GetRace("kar", true));
    EXPECT_EQ(options.GetChosenRaceName(), "kar");
}

// Without the registry's lookup (a test binary that loads the data itself) the game's options
// let go of the chosen race with the registry, and keep its name.
TEST_F(RaceTest, TheGamesOptionsLetGoOfTheChosenRaceWithTheRegistry)
{
    Install("data/races/k.txt", RaceFile("kar", 2));
    class NoRegistry final : public SIM_RaceLookup
    {
    public:
        // Answering null and "knows no races" leaves the options with nothing but the pointer they
        // were given, which is the situation this test is about.
        SIM_Race* FindRace(const std::string&, bool) override { return nullptr; }
        bool KnowsRaces() override { return false; }
    } none;
    ScopedHook<SIM_RaceLookup> installed(RaceLookupHook(), none);
    // GetOptions() is shared by the whole program, so a copy is kept here and written back at the
    // end.
    const SIM_Options kept = GetOptions();
    GetOptions().SetChosenRace(SIM_Race::GetRace("kar", true), "kar");
    ASSERT_NE(GetOptions().GetChosenRace(), nullptr);

    SIM_Race::ReleaseAllRaces();
    // The release has to clear the pointer, as the race it led to is gone. The name is held
    // separately and stays.
    EXPECT_EQ(GetOptions().GetChosenRace(), nullptr);
    EXPECT_EQ(GetOptions().GetChosenRaceName(), "kar");
    GetOptions() = kept;
}
