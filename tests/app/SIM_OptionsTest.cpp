/*
 * Checks how SIM_Options loads, completes, looks up and saves config.txt, and how it settles the
 * chosen race. A test writes that file or leaves it out, builds the options on the player's folder
 * and compares values and file text; construction itself loads the file and may write it back.
 * Races are found through the process-wide RaceLookupHook. Most tests run with its null lookup,
 * where a race is a name without an object, and the fallback test installs a TestRaceLookup for a
 * limited scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "TestSupport.h"
#include "app/SIM_Options.h"
#include "engine/GDebugLog.h"

namespace
{
// A race registry made of one function.
class TestRaceLookup final : public SIM_RaceLookup
{
public:
    explicit TestRaceLookup(std::function<SIM_Race*(const std::string&, bool)> find)
        : find_(std::move(find))
    {
    }
    // The fatal flag is passed on, so the test's function decides whether a failed search ends the
    // program or gives null.
    SIM_Race* FindRace(const std::string& name, bool fatal) override { return find_(name, fatal); }
    // Answers true even when the function finds nothing; the null lookup answers false.
    bool KnowsRaces() override { return true; }

private:
    std::function<SIM_Race*(const std::string&, bool)> find_;
};

class OptionsTest : public testsupport::UserRootFixture
{
protected:
    std::string Config() const { return UserRoot() + "/config.txt"; }
};
} // namespace

TEST_F(OptionsTest, FreshStartWritesEveryDefault)
{
    SIM_Options options(UserRoot());
    // Options are written in a fixed order with two decimals, and a blank line separates them from
    // the race.
    const std::string expected = "[config]\n"
                                 "CONTRAILS = 1.00\n"
                                 "FANCYBEAMS = 1.00\n"
                                 "DEBRIS = 1.00\n"
                                 "TURRETS = 1.00\n"
                                 "RUNNINGLIGHTS = 1.00\n"
                                 "REPAIRBOTS = 1.00\n"
                                 "ESCAPEPODS = 1.00\n"
                                 "SHADERS = 1.00\n"
                                 "CAMERASHAKE = 1.00\n"
                                 "MOTIONBLUR = 1.00\n"
                                 "HULKS = 1.00\n"
                                 "INVERTZOOM = 1.00\n"
                                 "PITCHSHIFT = 1.00\n"
                                 "HARDWARESOUND = 1.00\n"
                                 "COMMS = 1.00\n"
                                 "RUNINBACKGROUND = 1.00\n"
                                 "TRANSITIONS = 1.00\n"
                                 "DISTORTION = 1.00\n"
                                 "OPTIONS_SFX = 1.00\n"
                                 "OPTIONS_MUSIC = 1.00\n"
                                 "OPTIONS_MOUSESPEED = 0.50\n"
                                 "OPTIONS_MASTERVOLUME = 1.00\n"
                                 "OPTIONS_INTERFACE_VOLUME = 1.00\n"
                                 "OPTIONS_MINZOOM = 1.00\n"
                                 "CHALLENGES_SHOWLOCAL = 0.00\n"
                                 "CHALLENGES_SHOWPERSONAL = 0.00\n"
                                 "CHALLENGES_SHOWPOSTED = 0.00\n"
                                 "CHALLENGES_SHOWALL = 1.00\n"
                                 "PICKER_FILTER_FIGHTER = 1.00\n"
                                 "PICKER_FILTER_FRIGATE = 1.00\n"
                                 "PICKER_FILTER_CRUISER = 1.00\n"
                                 "\n[race]\n"
                                 "race = federation\n";
    EXPECT_EQ(testsupport::ReadFile(Config()), expected);
    EXPECT_EQ(options.GetVariable("RUNINBACKGROUND"), 1.0f);
    EXPECT_EQ(options.GetChosenRaceName(), "federation");
    EXPECT_NE(DebugLogText().find("Writing default options"), std::string::npos);
    // The flag names follow the order of the file, counted from 0: CONTRAILS is 0, INVERTZOOM is
    // 11 and PITCHSHIFT is 12.
    EXPECT_STREQ(SIM_Options::DetailFlagNames()[12], "PITCHSHIFT");

    // Loading the file it wrote changes nothing.
    SIM_Options again(UserRoot());
    EXPECT_EQ(testsupport::ReadFile(Config()), expected);
    EXPECT_EQ(again.GetVariable("PICKER_FILTER_CRUISER"), 1.0f);
}

// A value missing from an existing file need not get its fresh-start default: RUNINBACKGROUND
// starts as 1 in a new file but is added as 0 here. CONTRAILS is not added at all, so it reads 0
// and the log names it.
TEST_F(OptionsTest, MissingEntriesGetTheirOwnValues)
{
    testsupport::WriteFile(Config(), "[config]\nDEBRIS = 0\nOPTIONS_SFX = 0.25\n");
    SIM_Options options(UserRoot());
    EXPECT_EQ(options.GetVariable("RUNINBACKGROUND"), 0.0f) << "lacking it means off";
    EXPECT_EQ(options.GetVariable("OPTIONS_SFX"), 0.25f) << "present values are kept";
    EXPECT_EQ(options.GetVariable("OPTIONS_MOUSESPEED"), 0.5f);
    EXPECT_EQ(options.GetVariable("CONTRAILS"), 0.0f) << "not added: reads 0";
    EXPECT_NE(DebugLogText().find("Missing Global variable [CONTRAILS]"), std::string::npos);

    const std::string written = testsupport::ReadFile(Config());
    // The search is tied to position 0, so this is the start of the file: entries already present
    // come first, in their order, and the added ones follow.
    EXPECT_EQ(written.rfind("[config]\nDEBRIS = 0.00\nOPTIONS_SFX = 0.25\nOPTIONS_MUSIC = 1.00\n"
                            "OPTIONS_MOUSESPEED = 0.50\n",
                            0),
              0u);
    EXPECT_EQ(written.find("CONTRAILS"), std::string::npos);
    EXPECT_NE(written.find("RUNINBACKGROUND = 0.00\nTRANSITIONS = 1.00\n"), std::string::npos);
}

TEST_F(OptionsTest, AFileWithoutOptionsGetsEveryIfMissingValue)
{
    testsupport::WriteFile(Config(), "[race]\nrace = empire\n");
    SIM_Options options(UserRoot());
    const std::string written = testsupport::ReadFile(Config());
    ASSERT_EQ(written.rfind("[config]\nOPTIONS_SFX = ", 0), 0u) << written;
    const std::string values = written.substr(0, written.find("\n[race]"));
    // The cut ends just after the last option's line break, so the count is the [config] line plus
    // 19 options. A fresh start writes 31; the other 12 are not filled in.
    EXPECT_EQ(std::count(values.begin(), values.end(), '\n'), 1 + 19) << written;
    EXPECT_NE(written.find("PICKER_FILTER_CRUISER = 1.00\n\n[race]"), std::string::npos) << written;
    EXPECT_EQ(options.GetChosenRaceName(), "empire") << "without a race registry the name stays";
}

TEST_F(OptionsTest, WithoutARaceRegistryTheNullLookupKeepsTheSavedName)
{
    ASSERT_FALSE(RaceLookupHook().IsInstalled());
    EXPECT_FALSE(RaceLookupHook()->KnowsRaces());
    // Even with fatal set to true, the null lookup returns null.
    EXPECT_EQ(RaceLookupHook()->FindRace("federation", true), nullptr)
        << "the null never ends the program";
    struct Case
    {
        std::string saved;
        std::string chosen;
    };
    // A saved name is kept as it stands although no race can be found for it, and an empty one
    // becomes "federation". The race pointer is null in both cases.
    const Case cases[] = {{"kar", "kar"}, {"", "federation"}};
    for (const Case& c : cases)
    {
        testsupport::WriteFile(Config(), "[config]\n\n[race]\nrace = " + c.saved + "\n");
        SIM_Options options(UserRoot());
        EXPECT_EQ(options.GetChosenRace(), nullptr) << c.saved;
        EXPECT_EQ(options.GetChosenRaceName(), c.chosen) << c.saved;
    }
}

// A campaign's race is the chosen one while it is played; config.txt keeps the player's, and
// leaving brings the player's back (the first held one when campaigns follow each other).
TEST_F(OptionsTest, ACampaignRaceIsHeldOnlyUntilTheCampaignIsLeft)
{
    testsupport::WriteFile(Config(), "[config]\n\n[race]\nrace = federation\n");
    SIM_Options options(UserRoot());
    options.RestorePreCampaignRace();
    EXPECT_EQ(options.GetChosenRaceName(), "federation") << "nothing held: nothing changes";
    options.SetCampaignRace(nullptr, "korrath");
    // The first campaign race puts "federation" on hold. The second must not put "korrath" in its
    // place, or leaving would bring back a campaign's race and not the player's.
    options.SetCampaignRace(nullptr, "vhael");
    EXPECT_EQ(options.GetChosenRaceName(), "vhael");
    // Saving during a campaign writes the held name, so the file says "federation" while the
    // chosen race is "vhael".
    options.Save();
    EXPECT_NE(testsupport::ReadFile(Config()).find("[race]\nrace = federation\n"),
              std::string::npos);
    options.RestorePreCampaignRace();
    EXPECT_EQ(options.GetChosenRaceName(), "federation");
    // Restoring also has to empty the hold; if it did not, this save would write "federation" and
    // not "kar".
    options.SetChosenRace(nullptr, "kar");
    options.Save();
    EXPECT_NE(testsupport::ReadFile(Config()).find("[race]\nrace = kar\n"), std::string::npos)
        << "nothing is held any more";
    options.SetChosenRace(nullptr, "federation");
    // A campaign of the player's own race leaves nothing to restore either way.
    options.SetCampaignRace(nullptr, "federation");
    options.RestorePreCampaignRace();
    EXPECT_EQ(options.GetChosenRaceName(), "federation");
}

TEST_F(OptionsTest, RepeatedNamesUseTheFirstAndKeepBoth)
{
    testsupport::WriteFile(Config(), "[config]\nCOMMS = 0\nCOMMS = 1\nodd value = x12\n");
    SIM_Options options(UserRoot());
    EXPECT_EQ(options.GetVariable("COMMS"), 0.0f);
    EXPECT_EQ(options.GetVariable("odd value"), 0.0f) << "no number reads as 0";
    // Setting changes the first COMMS, from 0 to 1. The second was 1 already, so both lines read
    // 1.00 and neither is dropped.
    options.SetVariable("COMMS", 1.0f);
    options.Save();
    const std::string written = testsupport::ReadFile(Config());
    EXPECT_NE(written.find("COMMS = 1.00\nCOMMS = 1.00\n"), std::string::npos);
    EXPECT_EQ(options.GetVariable("comms"), 0.0f) << "names are case-sensitive";
}

TEST_F(OptionsTest, SettingAnUnknownOptionAddsIt)
{
    SIM_Options options(UserRoot());
    // Setting an unknown name logs it as missing and then adds it. Memory keeps 0.125 exactly,
    // while the file gets 0.12: the value lies halfway between two decimals and is rounded to the
    // even digit. The new line goes last in [config], before the race.
    options.SetVariable("NEW_THING", 0.125f); // printed as printf prints it
    EXPECT_NE(DebugLogText().find("Missing Global variable"), std::string::npos);
    EXPECT_EQ(options.GetVariable("NEW_THING"), 0.125f);
    options.Save();
    EXPECT_NE(testsupport::ReadFile(Config()).find("NEW_THING = 0.12\n\n[race]"),
              std::string::npos);
}

TEST_F(OptionsTest, TheRaceFallsBackToFederation)
{
    // Only the address of a race matters to the options.
    static int marker = 0;
    // The pointer is compared but never followed, so any distinct address will do.
    SIM_Race* federation = reinterpret_cast<SIM_Race*>(&marker);
    std::vector<std::string> asked;
    // Records each name asked for, with "!" added when the search was fatal, so the test can check
    // both the order and the flag.
    TestRaceLookup recording(
        [&](const std::string& name, bool fatal) -> SIM_Race*
        {
            asked.push_back(name + (fatal ? "!" : ""));
            return name == "federation" ? federation : nullptr;
        });
    {
        // The inner scope takes this lookup out again before the empty one is installed below.
        ScopedHook<SIM_RaceLookup> installed(RaceLookupHook(), recording);
        testsupport::WriteFile(Config(), "[config]\n\n[race]\nrace = vanished\n");
        SIM_Options options(UserRoot());
        EXPECT_EQ(options.GetChosenRace(), federation);
        // The saved name is tried first without fatal, as a race may have vanished since the last
        // run; the fallback is then asked for with fatal. Construction also writes the fallback to
        // config.txt.
        EXPECT_EQ(asked, (std::vector<std::string>{"vanished", "federation!"}));
        EXPECT_NE(testsupport::ReadFile(Config()).find("race = federation\n"), std::string::npos);
    }

    // Mimics a registry without races. The file now names "federation", which cannot be found
    // either, so the fatal search ends the construction.
    TestRaceLookup empty(
        [](const std::string&, bool fatal) -> SIM_Race*
        {
            if (fatal)
            {
                VLT_FATAL("Failed to find race");
            }
            return nullptr;
        });
    ScopedHook<SIM_RaceLookup> installed(RaceLookupHook(), empty);
    EXPECT_FATAL(SIM_Options again(UserRoot()), "Failed to find race");
}

TEST_F(OptionsTest, AnUnwritableFileIsReportedAndKeepsTheValues)
{
    // The folder does not exist, so writing the defaults fails. That is logged, and the options
    // stay usable from memory.
    SIM_Options options(UserRoot() + "/no/such/folder");
    EXPECT_NE(DebugLogText().find("Failed to save variables"), std::string::npos);
    EXPECT_EQ(options.GetVariable("SHADERS"), 1.0f);
}
