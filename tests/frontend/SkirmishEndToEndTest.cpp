// Plays a skirmish with the real game binary, headless, as a player would: the test moves the
// mouse and presses keys through the game's event script (a named pipe the window's event
// pump reads), follows the screens through the debug log, and checks what the victory leaves
// in the player's files. The screen is the offscreen display's 1024 x 768 desktop, so the
// buttons stand where their screens' layouts put them at that size.
#include "ScriptedGameTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <regex>
#include <sstream>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using testsupport::ReadFile;

constexpr const char* kScenario = "skirmish_convoy";

// Where the road's buttons stand on a 1024 x 768 screen.
// Main menu: eight buttons of a 126.25 px slot from 22 px; BATTLE is the first.
constexpr int kMainMenuBattle[] = {80, 746};
// Scenario chooser: entries 35 px apart from y 154; the convoy is the fifth listed (after
// the two tutorials, the outpost and the nebula).
constexpr int kChooserConvoyEntry[] = {250, 309};
// Scenario details: FIGHT along the dialog's client bottom.
constexpr int kDetailsFight[] = {777, 623};
// Deployment: FIGHT in the bottom right corner.
constexpr int kDeploymentFight[] = {930, 746};
// Loading screen: a click anywhere once the battle is set up.
constexpr int kLoadingScreenAnywhere[] = {512, 384};
// Post-mortem: "View Statistics" on the right of the dialog's bottom row.
constexpr int kPostMortemViewStats[] = {664, 450};
// Statistics browser: "Main Menu", first of the buttons along its bottom.
constexpr int kStatisticsMainMenu[] = {90, 714};

constexpr int kKeyEscape = 1;
constexpr int kKeyFaster = 13; // "=" raises the battle speed one step

class SkirmishEndToEndTest : public testsupport::ScriptedGameTest
{
protected:
    // The fleet the player saved for the scenario earlier: the sample fleet, which the
    // deployment screen loads when it opens.
    void SaveTheConvoyFleetAsTheDeployment()
    {
        const std::string sample = ReadFile("data/sample deployment/deployed.txt");
        ASSERT_FALSE(sample.empty());
        // The tutorial's small fleet beats the convoy's easy carrier in 98 of 100 seeded
        // trials; with a line cruiser it wins every one, in 43 battle seconds on average.
        const std::string cruiser = "[ship3]\nshipid = 4\nname = Vigilant\ndesign = ai_fed_line\n"
                                    "pos = 360,360\nquantity = 1\nangle = 90\n"
                                    "behaviour_0 = ATTACK_CRUISERS,-1,0.80,800.00\n"
                                    "behaviour_1 = ATTACK_FRIGATES,-1,0.60,500.00\n\n";
        testsupport::WriteFile(UserRoot() + "/deployments/" + kScenario + "/deployed.txt",
                               sample + cruiser);
    }

    // The skirmish's road meets the tutorial's windows, which are closed as they come.
    void WhileWaiting() override { CloseNewTutorialSteps(); }

    // The value of key in section of an ini text, or "" when absent.
    static std::string IniValue(const std::string& text, const std::string& section,
                                const std::string& key)
    {
        std::istringstream in(text);
        bool inSection = false;
        for (std::string line; std::getline(in, line);)
        {
            if (line.starts_with("["))
            {
                inSection = line == "[" + section + "]";
            }
            else if (inSection && line.starts_with(key + " = "))
            {
                return line.substr(key.size() + 3);
            }
        }
        return {};
    }

    int ExitStatus()
    {
        int status = 0;
        const auto end = Clock::now() + 120s;
        while (Clock::now() < end)
        {
            if (waitpid(pid_, &status, WNOHANG) == pid_)
            {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(20ms);
        }
        ADD_FAILURE() << "the game did not end after the quit request";
        return -1;
    }
};

TEST_F(SkirmishEndToEndTest, AWonSkirmishFromTheMainMenuIsRecordedAndEndsBackThere)
{
#if defined(__SANITIZE_ADDRESS__)
    // The battle runs on the clock, and the software-drawn game under the sanitizers draws so
    // few frames that this one skirmish outlasts the rest of the suite: the release tree plays it.
    GTEST_SKIP() << "played by the release build";
#endif
    SaveTheConvoyFleetAsTheDeployment();
    MarkEveryTutorialStepSeen();
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(
        WaitFor("main loop", [this]
                { return ReadFile(DebugLog()).find("Entering main loop") != std::string::npos; }));

    // Main menu -> scenario chooser: the list slides in before the convoy is picked.
    Wait(5);
    Click(kMainMenuBattle);
    ASSERT_TRUE(WaitForMode(3, "scenario chooser"));
    Wait(30);
    Click(kChooserConvoyEntry);
    Wait(5);
    Click(kDetailsFight);
    ASSERT_TRUE(WaitForMode(2, "deployment screen"));

    // Deployment -> battle, at the highest speed.
    Wait(10);
    Click(kDeploymentFight);
    ASSERT_TRUE(WaitForMode(9, "loading screen"));
    // Its "press any key" waits for the player.
    Wait(10);
    Click(kLoadingScreenAnywhere);
    ASSERT_TRUE(WaitForMode(0, "battle"));
    // From 1 to 2 in steps of 0.2, then to 4 in steps of 0.4.
    Wait(30);
    for (int step = 0; step < 10; ++step)
    {
        Key(kKeyFaster);
    }

    // The battle runs to its end; a victory writes both files at once.
    const std::string progressFile = UserRoot() + "/sc.dat";
    ASSERT_TRUE(WaitFor(
        "victory",
        [&] { return IniValue(ReadFile(progressFile), kScenario, "beaten_easy") == "1"; }, 600s));

    // Post-mortem -> statistics -> main menu.
    Wait(30);
    Click(kPostMortemViewStats);
    ASSERT_TRUE(WaitForMode(16, "statistics"));
    // Escape closes the summary as its OK does; the browser's "Main Menu" leaves.
    Wait(30);
    Key(kKeyEscape);
    Wait(30);
    Click(kStatisticsMainMenu);
    ASSERT_TRUE(WaitForMode(15, "main menu"));
    Wait(10);
    Send("quit\n");
    EXPECT_EQ(ExitStatus(), 0);

    const std::vector<int> modes = ModesEntered();
    const std::vector<int> road = {15, 3, 2, 9, 0, 16, 15}; // the start enters the menu too
    EXPECT_EQ(modes, road);

    // The victory at easy, with the honour it earned as the scenario's best and as the
    // points the unlock shop offers.
    const std::string progress = ReadFile(progressFile);
    EXPECT_EQ(IniValue(progress, kScenario, "beaten_easy"), "1") << progress;
    EXPECT_EQ(IniValue(progress, kScenario, "beaten_medium"), "0") << progress;
    const std::string honour = IniValue(progress, kScenario, "highest_honor_easy");
    ASSERT_FALSE(honour.empty()) << progress;
    EXPECT_GT(std::stoi(honour), 0) << progress;
    const std::string unlocks = ReadFile(UserRoot() + "/unl.dat");
    EXPECT_EQ(IniValue(unlocks, "points", "points"), honour) << unlocks;

    // Nothing went wrong on the way.
    EXPECT_FALSE(std::filesystem::exists(UserRoot() + "/debug/errors.txt"))
        << ReadFile(UserRoot() + "/debug/errors.txt");
    const std::string log = ReadFile(DebugLog());
    EXPECT_FALSE(std::regex_search(log, std::regex("error|assert", std::regex::icase))) << log;
    EXPECT_GE(log.size(), 13u);
    EXPECT_EQ(log.substr(log.size() - 13), "END DEBUG---\n");
}
} // namespace
