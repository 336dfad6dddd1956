/*
 * Drives the tutorial from its step rows to the screen: rows are loaded, launched by id, shown as
 * windows, run through their scripts and answered by clicks or keys. A typical case builds rows
 * with Row, loads them with Restart, launches a step and then looks at Front, the highlighter's
 * frames, the blocking state or the seen file. The tutorial, the script runner and the highlighter
 * are shared objects that outlive a case, so the fixture clears the tutorial at both ends. Two
 * groups differ: one compares the shipped steps with names found in the source text, the other
 * checks window placement as plain arithmetic.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "GuiTestSupport.h"
#include "engine/GDebugLog.h"
#include "engine/ScreenSize.h"
#include "gui/CInput.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_GameModeBase.h"
#include "gui/GUI_WindowBase.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameNavigation.h"
#include "tutorial/GUI_Tutorial.h"
#include "tutorial/GUI_TutorialHighlighter.h"
#include "tutorial/GUI_TutorialWindow.h"
#include "tutorial/SimScript.h"

using guitest::GuiFixture;

namespace
{
int& ZoomCalls()
{
    // The registered script function is a plain function pointer without a user word, so its count
    // lives in a static that the test resets before use.
    static int calls = 0;
    return calls;
}
void Zoom(int)
{
    ++ZoomCalls();
}

class TutorialTest : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // The tutorial is shared by the cases of this process, so whatever an earlier one left is
        // dropped before the hooks are installed.
        GetTutorial().Cancel();
        GetTutorial().ClearSteps();
        GetTutorial().Load(); // installs the hooks; the shipped file's steps are replaced below
        stepsFile = UserRoot() + "/steps.csv";
    }
    void TearDown() override
    {
        // The tutorial lets go of its highlights and steps before the base fixture takes down what
        // they were shown on.
        GetTutorial().Cancel();
        GetTutorial().ClearSteps();
        GuiFixture::TearDown();
    }
    // Writes the steps and loads them as a fresh start of the game would.
    void Restart(const std::string& rows = {})
    {
        // Without rows the file of the previous call is read again, so Restart() alone stands for
        // a second start of the game with the same steps.
        if (!rows.empty())
            testsupport::WriteFile(stepsFile, rows);
        CloseTutorialWindows();
        GUI_Tutorial& tutorial = GetTutorial();
        tutorial.ClearSteps();
        tutorial.LoadFile(stepsFile);
        // The seen list comes last because it is applied to the steps just loaded; before LoadFile
        // there would be none to match.
        tutorial.ApplySeenList();
    }
    // Builds one CSV row. Row("FIRST") gives: #,FIRST,Title FIRST,-1,-1,1,0,"","",Body of FIRST.
    // The scripts are quoted so that a comma between script arguments does not split the column.
    // An x or y of -1 leaves that coordinate to the tutorial.
    static std::string Row(const std::string& id, const std::string& onOk = "",
                           const std::string& onOpen = "", bool modal = false,
                           const std::string& x = "-1", const std::string& y = "-1")
    {
        return "#," + id + ",Title " + id + "," + x + "," + y + ",1," + (modal ? "1" : "0") +
               ",\"" + onOk + "\",\"" + onOpen + "\",Body of " + id + "\n";
    }
    // Null when no tutorial window is open, so a test asserts on it before reading the window.
    static GUI_TutorialWindow* Front()
    {
        const auto& open = GUI_TutorialWindow::OpenWindows();
        return open.empty() ? nullptr : open.front();
    }
    // The progress log and the error log together.
    std::string DebugText() const
    {
        return testsupport::ReadFile(UserRoot() + "/debug/debug.txt") +
               testsupport::ReadFile(UserRoot() + "/debug/errors.txt");
    }

    std::string stepsFile;
};

// A plain top-level window with one named button, for the script's targets.
class TargetWindow : public GUI_WindowBase
{
public:
    TargetWindow()
    {
        // The tests click at fixed points such as (100, 620), which fall inside the button below.
        // Moving either rectangle means changing those points too.
        SetRect(10.0f, 600.0f, 210.0f, 700.0f);
        // CountCall gets the address of clicks as its user word, so the count stays valid only as
        // long as this window lives.
        button = MakeButton<GUI_ButtonText>(&guitest::CountCall, "B",
                                            reinterpret_cast<intptr_t>(&clicks));
        button->SetRect(20.0f, 610.0f, 200.0f, 640.0f);
        button->SetName("targetbutton");
    }
    GUI_ButtonText* button = nullptr;
    int clicks = 0;
};
} // namespace

TEST_F(TutorialTest, StepIsShownOnceAlsoAfterARestart)
{
    Restart(Row("FIRST") + Row("OTHER"));
    EXPECT_TRUE(GetTutorial().LaunchTutorial("FIRST"));
    ASSERT_NE(Front(), nullptr);
    EXPECT_EQ(Front()->GetName(), "FIRST");
    EXPECT_EQ(Front()->title, "Title FIRST");
    EXPECT_EQ(Front()->body, "Body of FIRST");
    // A second launch of a seen step is refused and leaves the open window alone, hence the count
    // of one below.
    EXPECT_FALSE(GetTutorial().LaunchTutorial("FIRST"));
    EXPECT_EQ(GUI_TutorialWindow::OpenWindows().size(), 1u);
    EXPECT_FALSE(GetTutorial().LaunchTutorial("MISSING"));
    // The id is already in the file although the OK was never pressed: showing a step is what
    // marks it as seen.
    EXPECT_EQ(testsupport::ReadFile(GUI_Tutorial::SeenFilePath()), "[seen]\nFIRST\n");

    Restart();
    EXPECT_TRUE(GetTutorial().WasSeen("FIRST"));
    EXPECT_FALSE(GetTutorial().LaunchTutorial("FIRST"));
    EXPECT_TRUE(GetTutorial().LaunchTutorial("OTHER"));
    EXPECT_EQ(testsupport::ReadFile(GUI_Tutorial::SeenFilePath()), "[seen]\nFIRST\nOTHER\n");
}

TEST_F(TutorialTest, TwoStepsOfOneIdAreShownByTwoLaunchesAndALaunchReplacesTheWindow)
{
    testsupport::WriteFile(stepsFile, "#,DUP,One,-1,-1,1,0,,,first\n# a comment row is no step\n"
                                      "#,DUP,Two,-1,-1,1,0,,,second\n");
    Restart();
    // The two DUP rows and the remark row make three; the remark matches no launched id, so it
    // does no harm.
    ASSERT_EQ(GetTutorial().unseenSteps.size(), 3u) << "every # row is read";
    EXPECT_TRUE(GetTutorial().LaunchTutorial("DUP"));
    EXPECT_EQ(Front()->body, "first");
    EXPECT_TRUE(GetTutorial().LaunchTutorial("DUP"));
    ASSERT_EQ(GUI_TutorialWindow::OpenWindows().size(), 1u);
    EXPECT_EQ(Front()->body, "second");
    Restart();
    // The seen file holds ids and not rows, so after a restart the one id DUP retires both of its
    // steps.
    EXPECT_FALSE(GetTutorial().LaunchTutorial("DUP"));
}

TEST_F(TutorialTest, WindowIsPlacedFromTheStepAndSizedFromItsBody)
{
    ScreenSize() = {1280, 1024};
    Restart(Row("PLACED", "", "", false, "-1", "100"));
    GetTutorial().LaunchTutorial("PLACED");
    ASSERT_NE(Front(), nullptr);
    // An x of -1 centres the window: (1280 - 400) / 2 = 440. The y of 100 is taken as it stands.
    EXPECT_EQ(Front()->rect.left, 440);
    EXPECT_EQ(Front()->rect.top, 100);
    EXPECT_EQ(Front()->width, 400);
    EXPECT_EQ(Front()->height, 80 + 42 + 35 + 20);
    ASSERT_NE(Front()->okButton, nullptr);
    EXPECT_EQ(GUI_BaseElement::FindByName("tutorialbutton"), Front()->okButton);
}

TEST_F(TutorialTest, BlockingLeavesOnlyTheAllowedButtonClickable)
{
    auto* target = GetWindowManager().Open<TargetWindow>();
    // BlockButtons works without parentheses too. The script runs once the window has its OK
    // button, otherwise tutorialbutton would not be found and the allowed list would stay empty.
    Restart(Row("BLOCK", "", "BlockButtons;AllowButton(tutorialbutton)"));
    GetTutorial().LaunchTutorial("BLOCK");
    EXPECT_TRUE(GetTutorial().blocking);
    ASSERT_EQ(GetTutorial().allowedElements.size(), 1u);

    CInput& input = GetInput();
    // The point lies inside the target's button, so only the blocking can keep its count at 0.
    MoveMouse(100, 620);
    input.OnLeftButtonDown();
    input.OnLeftButtonUp();
    EXPECT_EQ(target->clicks, 0) << "the blocked button took a click";

    GUI_ButtonText* ok = Front()->okButton;
    MoveMouse((ok->rect.left + ok->rect.right) / 2, (ok->rect.top + ok->rect.bottom) / 2);
    input.OnLeftButtonDown();
    input.OnLeftButtonUp();
    EXPECT_TRUE(GUI_TutorialWindow::OpenWindows().empty());
    EXPECT_TRUE(GetTutorial().allowedElements.empty()) << "a deleted button leaves the list";

    GetSimScript().Run("AllowButtons()");
    EXPECT_FALSE(GetTutorial().blocking);
}

TEST_F(TutorialTest, ABlankAfterTheSeparatorIsPartOfTheNextName)
{
    // The script is split at the semicolon and nothing is trimmed, so the second name is looked up
    // as " AllowButton" with its blank and is not known. The first instruction has taken effect by
    // then.
    Restart(Row("BLANK", "", "BlockButtons; AllowButton(tutorialbutton)"));
    GetTutorial().LaunchTutorial("BLANK");
    EXPECT_TRUE(GetTutorial().blocking);
    EXPECT_TRUE(GetTutorial().allowedElements.empty());
    EXPECT_NE(DebugText().find("Unknown scripted function"), std::string::npos);
}

TEST_F(TutorialTest, EnterRunsTheOkScriptEscapeDropsEverythingWithoutIt)
{
    Restart(Row("ONE", "LaunchTutorial(TWO)", "Highlight(tutorialbutton);WaitFor(EVENT)") +
            Row("TWO") + Row("THREE", "LaunchTutorial(FOUR)", "BlockButtons()") + Row("FOUR"));
    GetTutorial().LaunchTutorial("ONE");
    EXPECT_TRUE(GetTutorial().IsWaitingFor("EVENT"));
    EXPECT_EQ(GetTutorialHighlighter().frames.size(), 1u);
    // True means that a window was there to answer. The OK closes ONE and runs its script, which
    // launches TWO.
    EXPECT_TRUE(PressTutorialOk());
    ASSERT_NE(Front(), nullptr);
    EXPECT_EQ(Front()->GetName(), "TWO");

    GetTutorial().LaunchTutorial("THREE");
    EXPECT_TRUE(GetTutorial().blocking);
    // What the Escape key does.
    GetTutorial().Cancel();
    CloseTutorialWindows();
    EXPECT_FALSE(GetTutorial().blocking);
    EXPECT_TRUE(GetTutorial().awaitedEvent.empty());
    EXPECT_TRUE(GetTutorialHighlighter().frames.empty());
    EXPECT_TRUE(GUI_TutorialWindow::OpenWindows().empty());
    // FOUR is launched only by the OK script of THREE, so its being unseen proves that cancelling
    // did not run that script.
    EXPECT_FALSE(GetTutorial().WasSeen("FOUR"));
    EXPECT_FALSE(PressTutorialOk());
}

TEST_F(TutorialTest, ScriptArgumentsRegisteredFunctionsAndLeftoverSlots)
{
    SimScript& script = GetSimScript();
    ZoomCalls() = 0;
    script.RegisterFunction("ZoomOut", &Zoom);
    // Had the null replaced the first function, the call below could not bring the count to 1.
    script.RegisterFunction("ZoomOut", nullptr); // the first registration stays
    script.Run("ZoomOut()");
    EXPECT_EQ(ZoomCalls(), 1);

    script.Run("WaitFor(a,b,c,d,e,f,g,h)");
    // Index 5 is the sixth of the eight arguments. WaitFor itself uses the first, "a".
    EXPECT_EQ(script.arguments[5], "f");
    EXPECT_TRUE(GetTutorial().IsWaitingFor("a"));
    script.Run("WaitFor(x)");
    EXPECT_EQ(script.arguments[1], "b") << "unfilled slots keep earlier values";
    // With no argument list there is nothing new to wait for, and the awaited event is still "x".
    script.Run("WaitFor");
    EXPECT_TRUE(GetTutorial().IsWaitingFor("x"));
    // The inner parentheses belong to the argument; ending it at the first closing one would give
    // "with(paren".
    script.Run("WaitFor(with(paren))");
    EXPECT_TRUE(GetTutorial().IsWaitingFor("with(paren)"));
}

TEST_F(TutorialTest, CloseWindowClosesTopLevelWindowsOnlyThroughTheQueue)
{
    auto* target = GetWindowManager().Open<TargetWindow>();
    target->SetName("victim");
    // The button is owned by its window. Freeing it here would leave target->button dangling, so
    // the script logs a refusal instead.
    GetSimScript().Run("CloseWindow(targetbutton)");
    Frame();
    ASSERT_EQ(GUI_BaseElement::FindByName("targetbutton"), target->button)
        << "a child control is never freed by a script";
    EXPECT_NE(DebugText().find("CloseWindow ignored"), std::string::npos);

    GetSimScript().Run("CloseWindow(victim)");
    EXPECT_EQ(GUI_BaseElement::FindByName("victim"), target) << "deleted later, not at once";
    // The frame's window manager update carries out the queued deletion, and the child button goes
    // with its window. From here on target must not be used.
    Frame();
    EXPECT_EQ(GUI_BaseElement::FindByName("victim"), nullptr);
    EXPECT_EQ(GUI_BaseElement::FindByName("targetbutton"), nullptr);
    // An unknown name must simply be survived, so no expectation follows.
    GetSimScript().Run("CloseWindow(nobody)");
}

TEST_F(TutorialTest, ModalStepDimsTheScreenAndTakesEveryClick)
{
    auto* target = GetWindowManager().Open<TargetWindow>();
    Restart(Row("MODAL", "", "", true));
    GetTutorial().LaunchTutorial("MODAL");
    Render();
    // The point is well away from the step's centred window, so it shows the dimming alone. Half
    // of each channel over black turns 0x20 into 0x10 and 0xC8 into 0x64; the mask drops the
    // alpha.
    EXPECT_EQ(Pixel(1000, 20) & 0x00FFFFFF, 0x00101064u) << "half of 0x2020C8 over black";
    // True says that the click was taken, and the target's count of 0 says that it was not the
    // button under the mouse that took it.
    EXPECT_TRUE(Click(100, 620));
    EXPECT_EQ(target->clicks, 0);
}

// A step that a modal dialog opens (the drydock, the end of turn) is answered before the
// dialog: its OK takes the click, the dialog behind does not, and the screen is not dimmed.
TEST_F(TutorialTest, AStepOpenedOverAModalDialogTakesItsOwnOk)
{
    auto* dialog = GetWindowManager().Open<TargetWindow>();
    dialog->MakeModal();
    // On the 1024 wide screen a centred window of 400 covers columns 312 to 712, clear of the
    // dialog at 10 to 210. Both steps can therefore stand beside its button.
    Restart(Row("OVER", "", "", false, "-1", "600") + Row("BESIDE", "", "", false, "-1", "600"));
    GetTutorial().LaunchTutorial("OVER");
    ASSERT_NE(Front(), nullptr);
    // The row asks for a step that is not modal. The modal dialog below is what makes it so, since
    // otherwise the dialog would take the clicks first.
    EXPECT_TRUE(Front()->modal);
    EXPECT_FALSE(Front()->dimsScreen);
    GUI_ButtonText* ok = Front()->okButton;
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(Click((ok->rect.left + ok->rect.right) / 2, (ok->rect.top + ok->rect.bottom) / 2));
    EXPECT_TRUE(GUI_TutorialWindow::OpenWindows().empty());
    EXPECT_EQ(dialog->clicks, 0);
    EXPECT_TRUE(dialog->modal) << "the dialog stays modal once the step is answered";

    // The dialog's own controls beside the step still answer: the step points at them.
    ASSERT_TRUE(GetTutorial().LaunchTutorial("BESIDE"));
    // This point is in the dialog's button and outside the step's window, which stays open after
    // the click.
    EXPECT_TRUE(Click(100, 625));
    EXPECT_EQ(dialog->clicks, 1);
    EXPECT_EQ(GUI_TutorialWindow::OpenWindows().size(), 1u);
}

TEST_F(TutorialTest, HighlightFramesSitOnTheEdgesAndPulseOncePerSecond)
{
    auto* target = GetWindowManager().Open<TargetWindow>();
    GetTutorialHighlighter().HighlightByName("targetbutton");
    ASSERT_EQ(GetTutorialHighlighter().frames.size(), 1u);
    const GUI_HighlightFrame& frame = *GetTutorialHighlighter().frames[0];
    const auto& r = target->button->rect;
    // With the button at (20, 610)-(200, 640) the top strip starts at (20, 608), the left strip is
    // 30 - 8 = 22 high and the right strip ends at 202. The frame thus stands 2 pixels outside the
    // button.
    EXPECT_FLOAT_EQ(frame.top.vertices[0].x, static_cast<float>(r.left));
    EXPECT_FLOAT_EQ(frame.top.vertices[0].y, static_cast<float>(r.top) - 2.0f);
    EXPECT_FLOAT_EQ(frame.left.height, static_cast<float>(r.bottom - r.top - 8));
    EXPECT_FLOAT_EQ(frame.right.vertices[1].x, static_cast<float>(r.right) + 2.0f);
    // The three values fit a sine with a period of one second, scaled to 0..255: the middle at 0.0
    // s, the peak at 0.25 s and the lowest point at 0.75 s.
    EXPECT_EQ(GUI_TutorialHighlighter::PulseAlpha(0.0), 127);
    EXPECT_EQ(GUI_TutorialHighlighter::PulseAlpha(0.25), 255);
    EXPECT_EQ(GUI_TutorialHighlighter::PulseAlpha(0.75), 0);
    GetTutorialHighlighter().HighlightByName("");
    // A name that no element carries adds no frame and does not remove the one already there.
    GetTutorialHighlighter().HighlightByName("nothing by this name");
    EXPECT_EQ(GetTutorialHighlighter().frames.size(), 1u);
}

TEST_F(TutorialTest, TheNullScreenHooksKnowNoBattleCampaignOrMap)
{
    // The case is about the fallback answers, so it is meaningless if a screen has installed its
    // own hooks in this process.
    ASSERT_FALSE(GUI_Tutorial::Battle().IsInstalled());
    ASSERT_FALSE(GUI_Tutorial::Campaign().IsInstalled());
    ASSERT_FALSE(GUI_Tutorial::Deployment().IsInstalled());
    EXPECT_TRUE(GUI_Tutorial::Battle()->BattleIsPaused()) << "so the tutorial never pauses one";
    EXPECT_EQ(GUI_Tutorial::Deployment()->DeploymentMap(), nullptr);
    // The fallbacks have nothing to act on; these calls only have to return.
    GUI_Tutorial::Battle()->PauseBattle();
    GUI_Tutorial::Battle()->ResumeBattle();
    GUI_Tutorial::Campaign()->WormholesOff();

    // DEPLOYMENT_MAP is looked up through the deployment hook and not by element name. A null map
    // gives no frame.
    GetTutorialHighlighter().HighlightByName("DEPLOYMENT_MAP");
    EXPECT_TRUE(GetTutorialHighlighter().frames.empty());
    Restart(Row("ECMSHOCKED"));
    GetTutorial().OnEcmShocked(3.0f, 4.0f);
    EXPECT_EQ(GUI_TutorialWindow::OpenWindows().size(), 1u) << "the step shows without a camera";
}

TEST_F(TutorialTest, TheScreensAnswerThroughTheirHooks)
{
    struct Battle final : GUI_Tutorial::BattleHooks
    {
        std::vector<float> centred;
        bool BattleIsPaused() override { return false; }
        void PauseBattle() override {}
        void ResumeBattle() override {}
        void CentreBattleCamera(float x, float y) override { centred = {x, y}; }
    } battle;
    struct Deployment final : GUI_Tutorial::DeploymentHooks
    {
        GUI_BaseElement* map = nullptr;
        GUI_BaseElement* DeploymentMap() override { return map; }
    } deployment;
    // Declared after battle and deployment, the scoped hooks are destroyed first, so neither hook
    // is left pointing at a local that is gone.
    ScopedHook<GUI_Tutorial::BattleHooks> battleInstalled(GUI_Tutorial::Battle(), battle);
    ScopedHook<GUI_Tutorial::DeploymentHooks> deploymentInstalled(GUI_Tutorial::Deployment(),
                                                                  deployment);

    auto* target = GetWindowManager().Open<TargetWindow>();
    // Any element with a rectangle can serve as the map, so the target's button is borrowed.
    deployment.map = target->button;
    GetTutorialHighlighter().HighlightByName("DEPLOYMENT_MAP");
    EXPECT_EQ(GetTutorialHighlighter().frames.size(), 1u);
    Restart(Row("ECMSHOCKED"));
    GetTutorial().OnEcmShocked(3.0f, 4.0f);
    EXPECT_EQ(battle.centred, (std::vector<float>{3.0f, 4.0f}));
}

TEST_F(TutorialTest, UnwritableSeenFileIsLoggedAndTheGameGoesOn)
{
    // A folder at the file's own path makes opening it for writing fail even for root, whom
    // missing write rights would not stop.
    std::filesystem::create_directories(GUI_Tutorial::SeenFilePath()); // a folder in the way
    Restart(Row("STEP"));
    EXPECT_TRUE(GetTutorial().LaunchTutorial("STEP"));
    EXPECT_NE(DebugText().find("Cannot write tutorial seen file"), std::string::npos);
}

namespace
{
// Every quoted argument of the calls named `call` in the game's sources, e.g. the step ids
// of LaunchTutorial("ID").
std::set<std::string> QuotedArgumentsInSources(const std::string& call)
{
    std::set<std::string> found;
    // Only calls whose sole argument is a literal match, with no blanks inside the parentheses. An
    // id passed in a variable or built at run time is not found.
    const std::regex pattern(call + "\\(\"([A-Za-z_0-9]+)\"\\)");
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(VELTRANE_SOURCE_DIR) + "/src"))
    {
        if (!entry.is_regular_file())
            continue;
        // The text needs a name of its own because the match iterators point into it for the whole
        // loop.
        const std::string text = testsupport::ReadFile(entry.path().string());
        for (std::sregex_iterator it(text.begin(), text.end(), pattern), done; it != done; ++it)
            found.insert((*it)[1].str());
    }
    return found;
}

// The arguments of every `command`(...) instruction in a step's two scripts.
std::vector<std::string> ScriptArguments(const GUI_TutorialStep& step, const std::string& command)
{
    std::vector<std::string> arguments;
    for (const std::string* script : {&step.scriptOnOk, &step.scriptOnOpen})
    {
        const std::string open = command + "(";
        for (size_t at = script->find(open); at != std::string::npos;
             at = script->find(open, at + 1))
        {
            // A search for "Highlight(" also hits the tail of "CancelHighlight(". The character
            // before that hit is 'l' and not ';', so it is skipped, while a hit at position 0
            // always counts.
            if (at > 0 && (*script)[at - 1] != ';')
                continue; // only whole instruction names
            const size_t end = script->find(')', at);
            // For "WaitFor(DRAGSHIP)" at is 0, the opening part is 8 long and end is 16, so 16 - 0
            // - 8 = 8 characters are taken: DRAGSHIP.
            arguments.push_back(script->substr(at + open.size(), end - at - open.size()));
        }
    }
    return arguments;
}
} // namespace

// The shipped steps against the code: every id a screen launches has a step, and the steps'
// scripts name only steps, awaited events and highlighted elements that exist.
TEST_F(TutorialTest, ShippedTutorialFileCoversEveryLaunchedStep)
{
    // The home is new for each case, so no earlier launch has taken a step out of unseenSteps.
    GetTutorial().Load();
    const auto& steps = GetTutorial().unseenSteps;
    ASSERT_FALSE(steps.empty());
    const std::set<std::string> launched = QuotedArgumentsInSources("LaunchTutorial");
    // Without this floor a scan that found nothing would let the loop below pass without checking
    // a single id.
    ASSERT_GT(launched.size(), 30u); // the scan found the screens' calls
    for (const std::string& id : launched)
        EXPECT_NE(GetTutorial().FindUnseenStep(id), nullptr) << "no step for " << id;

    // An event counts as existing when some source asks IsWaitingFor about it by its literal name.
    const std::set<std::string> events = QuotedArgumentsInSources("IsWaitingFor");
    std::set<std::string> names = QuotedArgumentsInSources("SetName");
    // No element is given this name by SetName; the highlighter gets the map from the deployment
    // hook.
    names.insert("DEPLOYMENT_MAP");
    for (const auto& step : steps)
    {
        EXPECT_FALSE(step->id.empty());
        EXPECT_FALSE(step->title.empty()) << step->id;
        EXPECT_FALSE(step->body.empty()) << step->id;
        for (const std::string& next : ScriptArguments(*step, "LaunchTutorial"))
            EXPECT_NE(GetTutorial().FindUnseenStep(next), nullptr) << step->id << " -> " << next;
        for (const std::string& event : ScriptArguments(*step, "WaitFor"))
            EXPECT_TRUE(events.count(event)) << step->id << " waits for " << event;
        for (const std::string& name : ScriptArguments(*step, "Highlight"))
            EXPECT_TRUE(names.count(name)) << step->id << " highlights " << name;
    }
}

namespace
{
// A mode that records the keys the game passes on.
struct KeySpyMode : GUI_GameModeBase
{
    void OnKey(int keyCode) override { keys.push_back(keyCode); }
    std::vector<int> keys;
};
} // namespace

TEST_F(TutorialTest, EscapeAndEnterCloseATutorialWindowBeforeReachingTheMode)
{
    KeySpyMode mode;
    GameNavigation& game = Navigation();
    game.SwitchMode(15, &mode);
    Restart(Row("FIRST") + Row("SECOND"));

    ASSERT_TRUE(GetTutorial().LaunchTutorial("FIRST"));
    ASSERT_NE(Front(), nullptr);
    // Key 1 is Escape and key 28 is Enter. The game offers them to an open tutorial window first,
    // and the mode sees neither.
    game.OnKey(1);
    EXPECT_EQ(Front(), nullptr);
    EXPECT_TRUE(mode.keys.empty());

    ASSERT_TRUE(GetTutorial().LaunchTutorial("SECOND"));
    ASSERT_NE(Front(), nullptr);
    game.OnKey(28);
    // Carries out the deletions still queued, so the check below does not depend on when the
    // window is freed.
    GetWindowManager().DeletePendingWindows();
    EXPECT_EQ(Front(), nullptr);
    EXPECT_TRUE(mode.keys.empty());

    // With no tutorial window both keys reach the mode.
    game.OnKey(1);
    game.OnKey(28);
    EXPECT_EQ(mode.keys, (std::vector<int>{1, 28}));
    // The mode is a local, so the game has to let go of it before the test returns.
    game.SwitchMode(0, nullptr);
}

// A step belongs to its screen: leaving it closes the step's window, its highlights, the
// blocking and the event it waits for, without running its OK script.
TEST_F(TutorialTest, LeavingTheScreenLeavesNothingOfItsStep)
{
    GetWindowManager().Open<TargetWindow>();
    // The opening script sets all three kinds of state that leaving has to clear, and the OK
    // script would betray itself by marking NEXT as seen.
    Restart(Row("HERE", "LaunchTutorial(NEXT)",
                "Highlight(targetbutton);BlockButtons();WaitFor(DRAGSHIP)") +
            Row("NEXT"));
    ASSERT_TRUE(GetTutorial().LaunchTutorial("HERE"));
    ASSERT_EQ(GetTutorialHighlighter().frames.size(), 1u);
    ASSERT_TRUE(GetTutorial().blocking);

    GetTutorial().LeaveScreen();
    EXPECT_TRUE(GUI_TutorialWindow::OpenWindows().empty());
    EXPECT_TRUE(GetTutorialHighlighter().frames.empty());
    EXPECT_FALSE(GetTutorial().blocking);
    EXPECT_TRUE(GetTutorial().awaitedEvent.empty());
    EXPECT_FALSE(GetTutorial().WasSeen("NEXT")) << "the OK script did not run";
    EXPECT_FALSE(PressTutorialOk());
}

// A step that waits for what its screen cannot give now is not shown and stays unseen; once
// the screen can give it, the step shows.
TEST_F(TutorialTest, AStepWaitingForAnEventThatCannotHappenIsNotShown)
{
    bool room = false;
    // The check is asked again at each launch and reads room by reference, so setting room later
    // is enough to change the answer.
    GetTutorial().SetEventCheck("DRAGSHIP", [&room] { return room; });
    Restart(Row("ASK", "", "CancelHighlight();WaitFor(DRAGSHIP)") + Row("PLAIN"));
    // Only the WaitFor argument is listed; the CancelHighlight before it contributes nothing.
    EXPECT_EQ(GUI_Tutorial::AwaitedEvents(*GetTutorial().FindUnseenStep("ASK")),
              (std::vector<std::string>{"DRAGSHIP"}));
    EXPECT_FALSE(GetTutorial().LaunchTutorial("ASK"));
    EXPECT_TRUE(GUI_TutorialWindow::OpenWindows().empty());
    EXPECT_FALSE(GetTutorial().WasSeen("ASK"));
    EXPECT_TRUE(GetTutorial().awaitedEvent.empty());
    EXPECT_TRUE(GetTutorial().LaunchTutorial("PLAIN")) << "steps without a wait are unaffected";

    room = true;
    EXPECT_TRUE(GetTutorial().LaunchTutorial("ASK"));
    EXPECT_TRUE(GetTutorial().IsWaitingFor("DRAGSHIP"));
    // The stored check refers to the local room, and the tutorial outlives this test, so it has to
    // be removed here.
    GetTutorial().SetEventCheck("DRAGSHIP", nullptr);
    EXPECT_TRUE(GetTutorial().CanHappen("DRAGSHIP")) << "an event without a check can happen";
}

// The window stands clear of the control its step highlights, beside it.
TEST_F(TutorialTest, AStepsWindowMovesOffTheControlItHighlights)
{
    auto* target = GetWindowManager().Open<TargetWindow>(); // its button at (20, 610)-(200, 640)
    // Placed as asked, the window would cover columns 0 to 400 from row 560 down, and with them
    // the button at rows 610 to 640.
    Restart(Row("POINT", "", "Highlight(targetbutton)", false, "0", "560"));
    ASSERT_TRUE(GetTutorial().LaunchTutorial("POINT"));
    ASSERT_NE(Front(), nullptr);
    const auto& box = Front()->rect;
    const auto& button = target->button->rect;
    // Two rectangles are clear of each other when one ends at or before the other's start in
    // either direction; touching edges are allowed.
    const bool clear = box.right <= button.left || box.left >= button.right ||
                       box.bottom <= button.top || box.top >= button.bottom;
    EXPECT_TRUE(clear) << box.left << "," << box.top << " " << box.right << "," << box.bottom;
    EXPECT_EQ(box.left, 0) << "it keeps its own column";
    // The button's top is 610, so the window ends at 604.
    EXPECT_EQ(box.bottom, button.top - 6) << "and stands just above the button";
    ASSERT_NE(Front()->okButton, nullptr);
    EXPECT_GE(Front()->okButton->rect.top, box.top) << "its OK moved with it";
    EXPECT_LE(Front()->okButton->rect.bottom, box.bottom);
}

// A dialog such as the end of the turn, with no room beside, above or below it for the step:
// the step covers a corner of its body, never its title.
class WideDialog : public GUI_Dialog
{
public:
    WideDialog() : GUI_Dialog(false)
    {
        // On the 1280 x 800 screen this leaves 240 columns at either side and 152 rows above and
        // below, too little for a step window 400 wide and 177 high.
        SetRect(240.0f, 152.0f, 1040.0f, 648.0f);
        SetTitle("TITLE");
        MakeModal();
    }
};

TEST_F(TutorialTest, AStepOverADialogLeavesItsTitleInSight)
{
    ScreenSize() = {1280, 800};
    auto* dialog = GetWindowManager().Open<WideDialog>();
    // The wanted top of 60 would put the window across the title, which starts at row 152.
    Restart(Row("OVER", "", "CancelHighlight()", false, "-1", "60"));
    ASSERT_TRUE(GetTutorial().LaunchTutorial("OVER"));
    ASSERT_NE(Front(), nullptr);
    const GUIRect& box = Front()->rect;
    // The title strip is the dialog's full width, from its top edge down by topBorder.
    const GUIRect title{dialog->rect.left, dialog->rect.top, dialog->rect.right,
                        dialog->rect.top + static_cast<int>(dialog->topBorder)};
    const bool clear = box.right <= title.left || box.left >= title.right ||
                       box.bottom <= title.top || box.top >= title.bottom;
    EXPECT_TRUE(clear) << box.left << "," << box.top << " " << box.right << "," << box.bottom;
    EXPECT_GE(box.top, 0);
    EXPECT_LE(box.bottom, 800);
}

// One placement: the wanted corner, the areas to keep clear of and the rectangle expected for a
// window of 400 x 200. Rectangles are given as left, top, right, bottom; name becomes part of the
// test's name.
struct PlaceCase
{
    const char* name;
    int wantedLeft;
    int wantedTop;
    std::vector<GRect> areas;
    GRect expected;
};

// Needs no GUI fixture, as ChoosePlace is given the window size, the screen size and the areas as
// arguments.
class TutorialPlaceTest : public ::testing::TestWithParam<PlaceCase>
{
};

TEST_P(TutorialPlaceTest, TheWindowGoesToTheNearestClearPlaceOnTheScreen)
{
    const PlaceCase& c = GetParam();
    const GRect place =
        GUI_TutorialWindow::ChoosePlace(c.wantedLeft, c.wantedTop, 400, 200, 1280, 800, c.areas);
    EXPECT_EQ(place.left, c.expected.left);
    EXPECT_EQ(place.top, c.expected.top);
    EXPECT_EQ(place.right, c.expected.right);
    EXPECT_EQ(place.bottom, c.expected.bottom);
}

// KeptOnTheScreen is pulled back to 1280 - 400 = 880 and 800 - 200 = 600. BelowABand starts at 300
// + 6 = 306, since above the band the top would be 100 - 6 - 200 = -106. BesideAnArea ends at 800
// - 6 = 794 and so starts at 394. In LeastCovered a clear window would have to end at 906, below
// the screen; at 600 to 800 only its upper 100 rows are covered.
INSTANTIATE_TEST_SUITE_P(
    Places, TutorialPlaceTest,
    ::testing::Values(
        PlaceCase{"Wanted", 100, 100, {}, {100, 100, 500, 300}},
        PlaceCase{"KeptOnTheScreen", 1100, 700, {}, {880, 600, 1280, 800}},
        PlaceCase{"KeptOnTheScreenAtTheTopLeft", -50, -20, {}, {0, 0, 400, 200}},
        // A band across the screen: below it, 6 pixels clear.
        PlaceCase{"BelowABand", 100, 150, {{0, 100, 1280, 300}}, {100, 306, 500, 506}},
        // An area at the right: the window keeps its row and moves left of it.
        PlaceCase{"BesideAnArea", 700, 300, {{800, 0, 1280, 800}}, {394, 300, 794, 500}},
        // Nothing is clear: the least covered place.
        PlaceCase{"LeastCovered", 100, 100, {{0, 0, 1280, 700}}, {100, 600, 500, 800}}),
    [](const auto& info) { return std::string(info.param.name); });
