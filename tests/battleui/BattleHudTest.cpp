/*
 * Drives the battle screen's windows without a player: score bars, minimap, end-of-battle dialogs,
 * the leave strip and the way to the statistics, checking their fields, drawn pixels and outgoing
 * calls. A test either shows a running battle on the fixture's own screen_, where rendering a
 * frame also moves the battle on, or uses EndWith, which writes a result into the battle and opens
 * the dialog on the global GetBattleGUI(). Calls that leave the screen go through replaceable
 * hooks: the null hook records them as text, and NamedUser or a local Campaign takes its place for
 * one scope. Dialogs are reached through their static Live() and windows refresh in Draw(), so a
 * test draws before it reads a button's state. Hooks, windows, navigation and the scenario's
 * challenge fields are shared, so tests put them back.
 */
#include <gtest/gtest.h>

#include "ButtonLabelFit.h"

#include <cstdlib>
#include <filesystem>

#include "BattleScreenFixture.h"

#include "battleui/GUI_BattleHud.h"
#include "battleui/GUI_BattleScreenHooks.h"
#include "battleui/GUI_BattleStatsScreen.h"
#include "battleui/GUI_CampaignBattleHooks.h"
#include "battleui/GUI_LeaveBattle.h"
#include "battleui/GUI_MiniMap.h"
#include "battleui/GUI_PostMortem.h"
#include "battleui/GUI_PostMortemMessage.h"
#include "battleui/GUI_RateChallenge.h"
#include "battleui/GUI_RatingPicker.h"
#include "battleui/GUI_Score.h"
#include "battleui/GUI_StatisticsOpener.h"
#include "battleui/GUI_SurvivalPostMortem.h"
#include "battleui/GUI_TopStrip.h"
#include "data/SIM_Scenario.h"
#include "engine/LibTextChunk.h"
#include "engine/LibTextRecorder.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/CInput.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_TutorialHooks.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "platform/KeyCodes.h"
#include "tutorial/GUI_Tutorial.h"

namespace
{
// An online user name for the post-mortem's rate button.
class NamedUser final : public GUI_BattleScreenHooks
{
public:
    explicit NamedUser(std::string name) : name_(std::move(name)) {}
    void OpenStatistics() override {}
    // Keeps the rating as one line of id, difficulty and enjoyment, for example "77 4 2", so that
    // a test can compare the whole list at once and also see that nothing was sent twice.
    MessageAnswer RateChallenge(const std::string& challengeId, int difficulty,
                                int enjoyment) override
    {
        ratings.push_back(challengeId + " " + std::to_string(difficulty) + " " +
                          std::to_string(enjoyment));
        return answer;
    }
    // Only the text is kept; the recipient is dropped. The test that cares about the recipient
    // reads it from the null hook's recorded call instead.
    MessageAnswer SendOnlineMessage(const std::string& text, const std::string&) override
    {
        messages.push_back(text);
        return answer;
    }
    void OpenRetaliation(const std::string&) override {}
    void SubmitSurvivalScore(int, const std::string&) override {}
    void OpenHighScoreTable(const std::string&) override {}
    // The post-mortem compares this name with the challenge's author: when both are "me" it makes
    // no rate button.
    std::string ReadUserName() override { return name_; }

    std::vector<std::string> messages;
    std::vector<std::string> ratings;
    // What both server calls return. The default means taken, with no words; a test sets false and
    // a reason to play a refusal.
    MessageAnswer answer{true, {}};

private:
    std::string name_;
};
} // namespace

class BattleHudTest : public BattleScreenFixture
{
protected:
    void SetUp() override
    {
        BattleScreenFixture::SetUp();
        // The null hooks are one shared object, so calls recorded by an earlier test would
        // otherwise still be in the list that tests read with back() and size().
        NullBattleScreenHooks().calls.clear();
    }
    // The screen is left first, while the fixture's engine and windows still stand. The null hooks
    // come back next, because a test may have installed the real statistics opener and the next
    // test expects its calls to be recorded.
    void TearDown() override
    {
        LeaveBattleScreen();
        BattleScreenHooks().InstallNull();
        BattleScreenFixture::TearDown();
    }
    // Shows the battle on screen_, not on the global GetBattleGUI(). It also hides the fixture's
    // overloads of the same name, so a test that wants one of those must qualify the call.
    void Show(SIM_Battle& battle) { BattleScreenFixture::Show(battle, screen_); }
    // Stands in for the screen: the game's battle screen opens the dialogs, so the test
    // battle is the one it shows.
    void EndWith(SIM_Battle& battle, SIM_BattleResult result)
    {
        GetBattleGUI().SetBattle(&battle);
        // The outcome is written straight into the battle, with no stepping, so a test gets the
        // result it wants at once. Both fields are set before the dialog is opened, since the
        // dialog's title, labels and buttons follow from them.
        battle.result = result;
        battle.state = SIM_BattleState::ENDED;
        GUI_BattleHud::OpenPostMortem(battle);
    }

    // A second screen beside the global one. Tests that call Show look at this object; tests that
    // use EndWith or send keys to GetBattleGUI() look at the other, and the paused flags of the
    // two are separate.
    GUI_BattleGUI screen_;
};

TEST_F(BattleHudTest, ScoreRatiosAndTheGreenBoxFollowTheSideAhead)
{
    // One row of strengths with the result expected from it. The first row gives 500/1000 = 0.5
    // against 600/800 = 0.75, so the enemy is ahead.
    struct Case
    {
        float pTotal, pCurrent, eTotal, eCurrent;
        // False for a survival battle. The enemy's numbers are then ignored: the last row's
        // 100/800 still gives an enemy ratio of 0, and neither side is marked ahead.
        bool twoBars;
        float pRatio, eRatio;
        // Not opposites: both are true in a tie. The comparison is between ratios and not raw
        // strengths, so 500 of 1000 and 400 of 800 tie at 0.5.
        bool playerAhead, enemyAhead;
    };
    const Case cases[] = {
        {1000, 500, 800, 600, true, 0.5f, 0.75f, false, true},
        {1000, 900, 800, 200, true, 0.9f, 0.25f, true, false},
        {1000, 500, 800, 400, true, 0.5f, 0.5f, true, true},    // a tie: nobody is behind
        {1000, 1000, 800, 800, true, 1.0f, 1.0f, true, true},   // the start: both green
        {0, 0, 800, 400, true, 0.0f, 0.5f, false, true},        // no total: 0 %, no division
        {1000, 900, 800, 100, false, 0.9f, 0.0f, false, false}, // survival: one red bar
    };
    // One object serves all rows, so values left from the row before would show up. The last row,
    // for instance, must clear the enemy ratio of 0.5 and the enemyAhead flag that its predecessor
    // set.
    GUI_Score score;
    for (const Case& c : cases)
    {
        score.twoBars = c.twoBars;
        score.SetValues(c.pTotal, c.pCurrent, c.eTotal, c.eCurrent);
        EXPECT_FLOAT_EQ(score.playerRatio, c.pRatio) << c.pCurrent << "/" << c.pTotal;
        EXPECT_FLOAT_EQ(score.enemyRatio, c.eRatio) << c.eCurrent << "/" << c.eTotal;
        EXPECT_EQ(score.playerAhead, c.playerAhead) << c.pCurrent << " vs " << c.eCurrent;
        EXPECT_EQ(score.enemyAhead, c.enemyAhead) << c.pCurrent << " vs " << c.eCurrent;
    }
}

// The bars at the end of a battle show what is left of both fleets, the enemy's losses
// that decided it included, and keep following them behind the end-of-battle dialog.
TEST_F(BattleHudTest, EndOfBattleScoreBarsShowTheFleetsStrength)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    Show(battle);
    // Rendering does more than draw: the screen also advances the battle it shows. The loop
    // further down relies on this, as it does nothing but render until the battle has ended.
    auto renderFrame = [this]
    {
        D3DEngine& engine = GetD3DEngine();
        engine.BeginScene();
        screen_.Render();
        engine.EndScene();
    };
    renderFrame();
    EXPECT_TRUE(GetScore().playerAhead) << "both fleets whole: the player's bar is green";
    EXPECT_TRUE(GetScore().enemyAhead);
    SIM_Fleet* enemy = battle.GetEnemyFleet();
    SIM_Fleet* player = battle.GetPlayerFleet();
    ASSERT_NE(enemy, nullptr);
    // A fleet with no total strength also has a ratio of 0, so without this check the zero ratio
    // expected at the end would not prove that the enemy's losses were counted.
    ASSERT_GT(enemy->totalStrength, 0.0f);
    for (SIM_Ship* ship : enemy->ships)
    {
        // This only starts the destruction. The ships are lost, and the battle decided, over the
        // frames that follow.
        ship->BeginDestruction();
    }
    // The frame limit turns a battle that never ends into a failed assertion below instead of a
    // test that hangs.
    for (int i = 0; i < 1200 && battle.state == SIM_BattleState::FIGHTING; ++i)
    {
        renderFrame();
    }
    ASSERT_EQ(battle.state, SIM_BattleState::ENDED);
    EXPECT_EQ(battle.result, SIM_BattleResult::VICTORY);
    // These frames are drawn with the battle already ENDED, so the values read below are what the
    // bars show behind the dialog and not merely what the last frame of fighting left.
    for (int i = 0; i < 3; ++i)
    {
        renderFrame();
    }
    const GUI_Score& score = GetScore();
    EXPECT_FLOAT_EQ(enemy->currentStrength, 0.0f);
    EXPECT_FLOAT_EQ(score.enemyCurrent, enemy->currentStrength);
    EXPECT_FLOAT_EQ(score.enemyTotal, enemy->totalStrength);
    EXPECT_FLOAT_EQ(score.enemyRatio, 0.0f);
    // The player's side is compared with the fleet itself and not with a full bar, because the
    // player may have lost strength while the enemy was going down.
    EXPECT_FLOAT_EQ(score.playerCurrent, player->currentStrength);
    EXPECT_FLOAT_EQ(score.playerRatio, player->GetStrengthFraction());
    EXPECT_TRUE(score.playerAhead);
    EXPECT_FALSE(score.enemyAhead);
}

TEST_F(BattleHudTest, TheStalemateTestReadsTheScoreBarsLastDrawnValues)
{
    SIM_Battle& battle = SetUpSkirmish(false);
    ASSERT_NE(battle.GetPlayerFleet(), nullptr);
    // The scores are written by hand and have nothing to do with the two fleets, which are whole
    // at this point. A result that follows 0.3 and 0.9 can therefore only come from the frame's
    // values.
    SIM_BattleFrame frame;
    frame.playerScore = 0.3f;
    frame.enemyScore = 0.9f;
    frame.scoresFromBars = true;
    // Next builds the following frame from this one. It has to carry the scores over, or the later
    // steps would judge by numbers that nobody set.
    frame = frame.Next(kFrameMs, 1.0f);
    battle.Step(frame);
    EXPECT_FLOAT_EQ(frame.playerScore, 0.3f) << "the bars' value stays";
    EXPECT_FLOAT_EQ(frame.enemyScore, 0.9f);
    // Every capital ship of the player gone: the bars (0.3 below half of 0.9) decide.
    battle.timeSinceLastKill = 0.0f;
    for (SIM_Ship* ship : battle.GetPlayerFleet()->ships)
    {
        // Fighters are left alone, so the player's fleet is not simply wiped out where it has
        // some; the outcome is then a matter of the score comparison, 0.3 against 0.45.
        if (!ship->IsFighter())
        {
            ship->BeginDestruction();
        }
    }
    // The battle is stepped directly here, with no screen. Each step gets a fresh frame made from
    // the last one, and the limit of 600 keeps a battle that stays undecided from looping forever.
    for (int i = 0; i < 600 && battle.state == SIM_BattleState::FIGHTING; ++i)
    {
        frame = frame.Next(kFrameMs, 1.0f);
        battle.Step(frame);
    }
    EXPECT_EQ(battle.state, SIM_BattleState::ENDED);
    EXPECT_EQ(battle.result, SIM_BattleResult::DEFEAT);
}

TEST_F(BattleHudTest, TheScreenOpensMinimapToolbarAndScoreBarsAndClosesThemForStatistics)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    Show(battle);
    ASSERT_NE(GUI_MiniMap::Live(), nullptr);
    ASSERT_NE(GUI_TopStrip::Live(), nullptr);
    // The toolbar starts exactly where the minimap ends, so a change to the minimap's width has to
    // move the toolbar with it.
    EXPECT_EQ(GUI_TopStrip::Live()->rect.left, GUI_MiniMap::Live()->rect.right);
    EXPECT_EQ(GUI_TopStrip::Live()->Buttons().size(), 8u);
    EXPECT_EQ(GetScore().playerWindow.fleet, battle.GetPlayerFleet());
    // The enemy's bar starts 144 pixels in from the right edge of a screen 1024 pixels wide, that
    // is at 880.
    EXPECT_EQ(GetScore().enemyWindow.rect.left, 1024 - 144);
    // The score is filled while the screen renders, so the ratios below are read only after some
    // frames have been drawn.
    for (int i = 0; i < 3; ++i)
    {
        D3DEngine& engine = GetD3DEngine();
        engine.BeginScene();
        screen_.Render();
        engine.EndScene();
    }
    EXPECT_FLOAT_EQ(GetScore().playerRatio, battle.GetPlayerFleet()->GetStrengthFraction());
    EXPECT_GT(GetScore().playerTotal, 0.0f);
    EXPECT_EQ(GUI_MiniMap::Live()->speedText, "1x");
    // One step up and one down end at the normal speed again, but the text is now the one the
    // speed buttons write, with a decimal: "1x" has become "1.0x".
    screen_.SpeedUp(0);
    screen_.SlowDown(0);
    EXPECT_EQ(GUI_MiniMap::Live()->speedText, "1.0x");
    // Entering statistics mode closes both windows, after which Live() gives null. Pointers taken
    // from Live() before this call must not be used after it.
    screen_.EnterStatisticsMode();
    EXPECT_EQ(GUI_MiniMap::Live(), nullptr);
    EXPECT_EQ(GUI_TopStrip::Live(), nullptr);
}

// The screen may be activated again, straight away or after it was left (which resets the
// battle it showed): neither trips an assertion, and the score bars take what fleets there are.
TEST_F(BattleHudTest, ASecondActivateIsHarmless)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    Show(battle);
    // The second Show comes with the screen already active and its windows open; the score bars
    // must still end up on this battle's fleets.
    Show(battle);
    EXPECT_EQ(GetScore().playerWindow.fleet, battle.GetPlayerFleet());
    EXPECT_EQ(GetScore().enemyWindow.fleet, battle.GetEnemyFleet());

    screen_.Deactivate();
    ASSERT_EQ(battle.GetPlayerFleet(), nullptr) << "leaving the screen resets the battle";
    // The screen still refers to the battle that was just reset, so it opens with no fleets at
    // all. The bars must take the null fleets and the frames below must draw with them.
    screen_.Activate();
    EXPECT_EQ(GetScore().playerWindow.fleet, nullptr);
    EXPECT_EQ(GetScore().enemyWindow.fleet, nullptr);
    for (int i = 0; i < 3; ++i)
    {
        D3DEngine& engine = GetD3DEngine();
        engine.BeginScene();
        screen_.Render();
        engine.EndScene();
    }
    // With no fleet there is no total to divide by, and the ratio is 0.
    EXPECT_FLOAT_EQ(GetScore().playerRatio, 0.0f);
    // Only assertions count: a test run on its own has no offscreen targets, which is logged.
    const std::string errors =
        std::filesystem::exists(ErrorLog()) ? testsupport::ReadFile(ErrorLog()) : std::string();
    // A log that does not exist was read as an empty string above, so a run that logged nothing
    // passes here too.
    EXPECT_EQ(errors.find("Assertion failure"), std::string::npos) << errors;
}

TEST_F(BattleHudTest, MinimapClickJumpsTheCameraAndTheFrameDragsUntilRelease)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    Show(battle);
    GUI_MiniMap* minimap = GUI_MiniMap::Live();
    ASSERT_NE(minimap, nullptr);
    minimap->Draw(); // places the view frame
    GUI_Map& map = GetBattleMap();
    // A click away from the frame centres the camera on that map point; no drag starts.
    const int x = minimap->mapArea.left + 140;
    // The point is near the lower edge of the map area, 140 pixels in from its left side.
    const int y = minimap->mapArea.bottom - 3;
    // Guards the premise of the click: if the camera's starting view ever covered this point, the
    // press would grab the frame and the checks below would test the wrong thing. The right and
    // bottom edges do not belong to the frame.
    ASSERT_FALSE(x >= minimap->viewFrame.left && x < minimap->viewFrame.right &&
                 y >= minimap->viewFrame.top && y < minimap->viewFrame.bottom);
    MoveMouse(x, y);
    PressLeft();
    EXPECT_TRUE(GetWindowManager().OnLeftClick());
    EXPECT_FALSE(minimap->draggingFrame);
    // A minimap pixel becomes a map coordinate by taking off the map area's corner and dividing by
    // the scale, so here x is 140 / scaleX. The click sets the camera's target, which is why
    // targetX is read and not centreX.
    EXPECT_NEAR(map.targetX, static_cast<float>(x - minimap->mapArea.left) / minimap->scaleX, 1.0f);
    EXPECT_NEAR(map.targetY, static_cast<float>(y - minimap->mapArea.top) / minimap->scaleY, 1.0f);
    ReleaseLeft();
    // A press inside the frame grabs it; moving the mouse moves the camera with it.
    minimap->Draw();
    // The middle of the frame is a point sure to lie inside it. The frame is taken after a new
    // Draw, since the click above has moved the camera's target.
    const int fx = (minimap->viewFrame.left + minimap->viewFrame.right) / 2;
    const int fy = (minimap->viewFrame.top + minimap->viewFrame.bottom) / 2;
    MoveMouse(fx, fy);
    PressLeft();
    EXPECT_TRUE(GetWindowManager().OnLeftClick());
    ASSERT_TRUE(minimap->draggingFrame);
    MoveMouse(fx - 20, fy);
    // Read after the mouse has moved but before the draw: moving the mouse alone does nothing to
    // the camera, the drag is applied in Draw.
    const float before = map.centreX;
    minimap->Draw();
    EXPECT_LT(map.centreX, before);
    // Twenty minimap pixels to the left are 20 / scaleX on the map. Two pixels of slack are
    // allowed, because the frame and the mouse sit on whole pixels.
    EXPECT_NEAR(map.centreX, before - 20.0f / minimap->scaleX, 2.0f / minimap->scaleX);
    ReleaseLeft();
    minimap->Draw();
    EXPECT_FALSE(minimap->draggingFrame) << "releasing ends the drag at the next draw";
    // Outside the window the click is not the minimap's.
    EXPECT_FALSE(minimap->OnClick(600.0f, 10.0f));
}

// The camera zoomed out past the map: the frame that stands for its view is drawn cut to the
// minimap's map area, off the toolbar beside it and the speed row above.
TEST_F(BattleHudTest, TheViewFrameStaysInsideTheMinimapWhenZoomedOutPastTheMap)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    Show(battle);
    GUI_MiniMap* minimap = GUI_MiniMap::Live();
    ASSERT_NE(minimap, nullptr);
    ASSERT_NE(GUI_TopStrip::Live(), nullptr);
    GUI_Map& map = GetBattleMap();
    // Beside the map area, inside the minimap's border, the picture is what it is with the
    // camera well inside the map.
    map.zoom = 1.0f;
    map.viewLeft = 100.0f;
    map.viewTop = 100.0f;
    Render();
    // Both sample points lie three pixels outside the map area, one on each side, at half its
    // height.
    const int middle = (minimap->mapArea.top + minimap->mapArea.bottom) / 2;
    const int leftOfMap = minimap->mapArea.left - 3;
    const int rightOfMap = minimap->mapArea.right + 3;
    // The border's colours with an ordinary view, kept as the reference for the zoomed-out
    // picture.
    const uint32_t leftBefore = Pixel(leftOfMap, middle);
    const uint32_t rightBefore = Pixel(rightOfMap, middle);
    // At this zoom and starting point the view reaches past the map on both sides. The two
    // assertions on viewFrame below confirm it, so the test cannot pass with a frame that would
    // have fitted anyway.
    map.zoom = 0.05f;
    map.viewLeft = -10000.0f;
    map.viewTop = -10000.0f;
    Render();
    EXPECT_EQ(Pixel(leftOfMap, middle), leftBefore);
    EXPECT_EQ(Pixel(rightOfMap, middle), rightBefore);
    // viewFrame keeps the uncut rectangle even when it is far larger than the minimap; only
    // DrawnViewFrame gives the part that is drawn. Being a reference, this name follows later
    // draws.
    const GUIRect& whole = minimap->viewFrame;
    ASSERT_LT(whole.left, minimap->rect.left) << "the view is wider than the map";
    ASSERT_GT(whole.right, GUI_TopStrip::Live()->rect.left);
    const GUIRect drawn = minimap->DrawnViewFrame();
    // The view covers the whole map, so cutting it leaves exactly the map area.
    EXPECT_EQ(drawn, minimap->mapArea);
    EXPECT_LE(drawn.right, GUI_TopStrip::Live()->rect.left);
    EXPECT_GE(drawn.top, minimap->speedRect.bottom);
    // A view inside the map is drawn whole.
    map.zoom = 1.0f;
    map.viewLeft = 100.0f;
    map.viewTop = 100.0f;
    // viewFrame is worked out in Draw, so the new view must be drawn once before the two
    // rectangles are compared.
    minimap->Draw();
    EXPECT_EQ(minimap->DrawnViewFrame(), minimap->viewFrame);
}

TEST_F(BattleHudTest, PostMortemTitlesLabelsAndWayOutPerBattleKind)
{
    struct Case
    {
        // The rows show that a retreat is treated as a defeat in title, label and destination, and
        // that an online victory keeps the victory title but takes the defeat's way out, to the
        // deployment screen.
        SIM_BattleResult result;
        bool online;
        const char* title;
        const char* quit;
        int mode;
    };
    const Case cases[] = {
        {SIM_BattleResult::VICTORY, false, "POSTMORTEM_TITLE_VICTORY", "POSTMORTEM_QUIT_VICTORY",
         MODE_UNLOCKSHOP},
        {SIM_BattleResult::DEFEAT, false, "POSTMORTEM_TITLE_DEFEAT", "POSTMORTEM_QUIT_DEFEAT",
         MODE_DEPLOYMENT},
        {SIM_BattleResult::RETREAT, false, "POSTMORTEM_TITLE_DEFEAT", "POSTMORTEM_QUIT_DEFEAT",
         MODE_DEPLOYMENT},
        {SIM_BattleResult::VICTORY, true, "POSTMORTEM_TITLE_VICTORY", "POSTMORTEM_QUIT_DEFEAT",
         MODE_DEPLOYMENT},
        {SIM_BattleResult::DEFEAT, true, "POSTMORTEM_TITLE_DEFEAT", "POSTMORTEM_QUIT_DEFEAT",
         MODE_DEPLOYMENT},
    };
    for (const Case& c : cases)
    {
        SIM_Battle& battle = SetUpSkirmish(false);
        ASSERT_NE(scenario_, nullptr);
        // Both challenge fields are written for every row, so an offline row does not inherit
        // those of the row before.
        scenario_->SetChallengeId(c.online ? "77" : "");
        scenario_->SetChallengeAuthor(c.online ? "someone" : "");
        // Every row earns the same points, yet only a victory shows them: "1,234" with a thousands
        // separator after a win, "0" after a defeat or retreat.
        battle.pointsEarned = 1234;
        EndWith(battle, c.result);
        GUI_PostMortem* dialog = GUI_PostMortem::Live();
        ASSERT_NE(dialog, nullptr);
        // The dialog keeps the string table's key and not the translated text, so these checks
        // hold in whatever language the strings are loaded.
        EXPECT_EQ(dialog->titleKey, c.title);
        EXPECT_EQ(dialog->quitKey, c.quit);
        EXPECT_EQ(GUI_PostMortem::QuitMode(dialog->victory, dialog->onlineChallenge), c.mode);
        // The online dialog is 120 pixels taller, and the message box that only it carries is also
        // 120 pixels high, from 70 to 190 below the client area's top.
        EXPECT_EQ(dialog->height, c.online ? 320 : 200);
        EXPECT_TRUE(dialog->modal);
        EXPECT_FALSE(dialog->message.empty()) << "a line of the player's race";
        EXPECT_EQ(dialog->retaliateButton != nullptr, c.online);
        const std::vector<guitest::OverflowingLabel> over = guitest::OverflowingLabels(*dialog);
        EXPECT_TRUE(over.empty()) << guitest::Describe(over);
        if (c.online)
        {
            // Whether Retaliate can be pressed is settled in Draw. The button is there for every
            // online battle but is enabled only after a victory.
            dialog->Draw();
            EXPECT_EQ(dialog->retaliateButton->enabled, c.result == SIM_BattleResult::VICTORY);
            ASSERT_NE(dialog->rateButton, nullptr);
        }
        else
        {
            const bool won = c.result == SIM_BattleResult::VICTORY;
            EXPECT_EQ(dialog->scoreText, won ? "1,234" : "0");
            // Honour earned is marked as honour, not with a locked item's padlock.
            ASSERT_NE(dialog->lockedIcon.texture, nullptr);
            EXPECT_EQ(dialog->lockedIcon.texture->name, "honour_points.dds");
        }
        // Closing takes effect at once, so Live() is null straight away and the next row cannot
        // pick up this row's dialog.
        GUI_BattleHud::CloseAll();
        EXPECT_EQ(GUI_PostMortem::Live(), nullptr);
    }
    scenario_->SetChallengeId("");
    scenario_->SetChallengeAuthor("");
}

// Post a Retaliation's tooltip goes below the dialog: placed by the mouse it lay over Rate,
// Quit and the statistics just below, and above the button it would lie over the message
// box's field and Send.
TEST_F(BattleHudTest, TheRetaliationsTooltipLeavesTheButtonsBelowItClear)
{
    SIM_Battle& battle = SetUpSkirmish(false);
    ASSERT_NE(scenario_, nullptr);
    scenario_->SetChallengeId("77");
    scenario_->SetChallengeAuthor("someone");
    EndWith(battle, SIM_BattleResult::VICTORY);
    GUI_PostMortem* dialog = GUI_PostMortem::Live();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->retaliateButton, nullptr);
    ASSERT_NE(dialog->rateButton, nullptr);
    dialog->Draw();
    GUI_Tooltip& tip = *dialog->retaliateButton->Tooltip();
    tip.Layout();
    const GUIRect own = dialog->retaliateButton->rect;
    // The tooltip is placed by the mouse, so it is tried near the left end, in the middle and near
    // the right end of the button.
    for (int x : {own.left + 5, (own.left + own.right) / 2, own.right - 5})
    {
        MoveMouse(x, (own.top + own.bottom) / 2);
        tip.PlaceNearMouse();
        const int f = GUI_Tooltip::kFrame;
        // The list includes the button the tooltip belongs to, so the tooltip has to clear that
        // one as well as its neighbours.
        const GUI_BaseElement* controls[] = {dialog->retaliateButton,
                                             dialog->rateButton,
                                             dialog->quitButton,
                                             dialog->viewStatsButton,
                                             dialog->messageBox->sendButton,
                                             dialog->messageBox->textEdit};
        for (std::size_t i = 0; i < std::size(controls); ++i)
        {
            const GUIRect b = controls[i]->rect;
            EXPECT_FALSE(Overlaps(tip.rect, b, f)) << "control " << i << " with the mouse at " << x;
        }
    }
    scenario_->SetChallengeId("");
    scenario_->SetChallengeAuthor("");
}

TEST_F(BattleHudTest, NoRateButtonOnTheirOwnChallengeAndServerCallsAreRecorded)
{
    NamedUser self("me");
    // Installed before the dialog opens: the rate button is left out when the dialog is built, so
    // a name supplied later would come too late. The hook object is declared first and thus
    // outlives its installation.
    ScopedHook<GUI_BattleScreenHooks> named(BattleScreenHooks(), self);
    SIM_Battle& battle = SetUpSkirmish(false);
    ASSERT_NE(scenario_, nullptr);
    scenario_->SetChallengeId("12");
    scenario_->SetChallengeAuthor("me");
    EndWith(battle, SIM_BattleResult::VICTORY);
    ASSERT_NE(GUI_PostMortem::Live(), nullptr);
    EXPECT_EQ(GUI_PostMortem::Live()->rateButton, nullptr);
    // Only rating is withheld from a challenge's own author; Retaliate stays.
    EXPECT_NE(GUI_PostMortem::Live()->retaliateButton, nullptr);
    scenario_->SetChallengeId("");
    scenario_->SetChallengeAuthor("");
}

// Rating a challenge: both rows of stars first, then Submit sends them. A rating the server
// did not take says why and may be sent again; one it took closes the dialog and the
// post-mortem's button reads "Rated".
TEST_F(BattleHudTest, RatingAChallengeSendsBothStarCounts)
{
    SIM_Battle& battle = SetUpSkirmish(false);
    ASSERT_NE(scenario_, nullptr);
    scenario_->SetChallengeId("77");
    scenario_->SetChallengeAuthor("someone");
    EndWith(battle, SIM_BattleResult::VICTORY);
    GUI_PostMortem* postMortem = GUI_PostMortem::Live();
    ASSERT_NE(postMortem, nullptr);
    // The buttons' handlers are static and find their dialog through Live(), so a test can call
    // them directly, without a click.
    GUI_PostMortem::OnRateChallenge(0);
    GUI_RateChallenge* rating = GUI_RateChallenge::Live();
    ASSERT_NE(rating, nullptr);
    EXPECT_TRUE(rating->modal);
    rating->Draw();
    EXPECT_FALSE(rating->submitButton->enabled);
    GUI_RatingPicker& difficulty = *rating->difficulty;
    const float y = static_cast<float>(difficulty.rect.top) + 18.0f;
    // The stars are 36 pixels wide, so five of them end at 180. A click at 190 is past the last
    // one and is refused.
    EXPECT_FALSE(difficulty.OnClick(static_cast<float>(difficulty.rect.left) + 190.0f, y));
    // The offset is 18 + 36 * 3 = 126, the middle of the fourth star, which gives a rating of 4.
    EXPECT_TRUE(
        difficulty.OnClick(static_cast<float>(difficulty.rect.left) + 18.0f + 36.0f * 3, y));
    EXPECT_EQ(difficulty.rating, 4);
    // One rated row is not enough: Submit stays disabled until the enjoyment has its stars too.
    rating->Draw();
    EXPECT_FALSE(rating->submitButton->enabled);
    // Set directly, since the picker's click handling has been tested on the other row.
    rating->enjoyment->rating = 2;
    rating->Draw();
    EXPECT_TRUE(rating->submitButton->enabled);
    // Offline: nothing taken, and the dialog says so.
    GUI_RateChallenge::OnSubmit(0);
    ASSERT_FALSE(NullBattleScreenHooks().calls.empty());
    // Id, difficulty, enjoyment, in that order; the unequal 4 and 2 would show a swap of the two
    // ratings.
    EXPECT_EQ(NullBattleScreenHooks().calls.back(), "RateChallenge 77 4 2");
    // A rating that was not taken leaves the same dialog open with its stars, so Submit can be
    // tried again without choosing anew.
    EXPECT_EQ(GUI_RateChallenge::Live(), rating);
    EXPECT_FALSE(postMortem->rated);
    EXPECT_EQ(rating->statusText, "Not rated: the server could not be reached.");
    {
        // The inner scope limits the hook to this one attempt. Locals are destroyed in reverse
        // order, so the installation ends before the object it points to.
        NamedUser online("me");
        online.answer = {false, "Ratings are 0 to 5 for a challenge that exists"};
        ScopedHook<GUI_BattleScreenHooks> installed(BattleScreenHooks(), online);
        GUI_RateChallenge::OnSubmit(0);
        // The server's own words follow "Not rated:". The general sentence about the server not
        // being reached is for an answer without words.
        EXPECT_EQ(rating->statusText, "Not rated: Ratings are 0 to 5 for a challenge that exists");
        EXPECT_EQ(GUI_RateChallenge::Live(), rating);
    }
    LibTextRenderer& text = GetTextRenderer();
    LibTextRecorder recorder;
    // The recorder collects the text drawn by the next Draw. It is a local object, so it is taken
    // out of the shared renderer right after that draw.
    text.SetRecorder(&recorder);
    rating->Draw();
    text.SetRecorder(nullptr);
    std::string drawn;
    // The chunks are joined with spaces and searched for the opening words alone, so it does not
    // matter into how many pieces the rest of the message was split.
    for (const auto& chunk : recorder.chunks)
        drawn += chunk->text + " ";
    EXPECT_NE(drawn.find("Not rated:"), std::string::npos) << drawn;
    {
        NamedUser online("me");
        ScopedHook<GUI_BattleScreenHooks> installed(BattleScreenHooks(), online);
        GUI_RateChallenge::OnSubmit(0);
        EXPECT_EQ(online.ratings, (std::vector<std::string>{"77 4 2"}));
    }
    // The accepted rating has closed the dialog, so the pointer rating is not used from here on.
    EXPECT_EQ(GUI_RateChallenge::Live(), nullptr);
    EXPECT_TRUE(postMortem->rated);
    // The post-mortem only had its flag set; the button takes its new label and is disabled at
    // this draw.
    postMortem->Draw();
    EXPECT_EQ(postMortem->rateButton->label, "Rated");
    EXPECT_FALSE(postMortem->rateButton->enabled);
    GetWindowManager().DeletePendingWindows();
    scenario_->SetChallengeId("");
    scenario_->SetChallengeAuthor("");
}

// An online challenge's post-mortem carries a box for a line to the author: Send waits for a
// text, sends it to that author once and says whether it was sent.
TEST_F(BattleHudTest, ALineToTheChallengesAuthorIsSentOnceAndConfirmed)
{
    SIM_Battle& battle = SetUpSkirmish(false);
    ASSERT_NE(scenario_, nullptr);
    scenario_->SetChallengeId("77");
    scenario_->SetChallengeAuthor("someone");
    EndWith(battle, SIM_BattleResult::DEFEAT);
    GUI_PostMortem* postMortem = GUI_PostMortem::Live();
    ASSERT_NE(postMortem, nullptr);
    GUI_PostMortemMessage* box = postMortem->messageBox;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Parent(), postMortem);
    EXPECT_EQ(box->recipient, "someone");
    const auto client = postMortem->clientRect;
    // The box is placed from the dialog's client area: 10 pixels in from either side, 70 to 190
    // below the top. Retaliate follows 7 pixels below the box, so a change to the box's height
    // moves the button too.
    EXPECT_EQ(box->rect.left, client.left + 10);
    EXPECT_EQ(box->rect.top, client.top + 70);
    EXPECT_EQ(box->rect.right, client.right - 10);
    EXPECT_EQ(box->rect.bottom, client.top + 190);
    EXPECT_EQ(postMortem->retaliateButton->rect.top, box->rect.bottom + 7);
    // This draw places the box's field and Send button and settles whether Send is enabled, so
    // their rectangles are read only after it.
    box->Draw();
    EXPECT_EQ(box->textEdit->rect.top, box->rect.top + 30);
    EXPECT_EQ(box->sendButton->rect.left, box->rect.right - 110);
    EXPECT_FALSE(box->sendButton->enabled);
    box->textEdit->SetText("well fought");
    // Setting the text does not enable Send by itself; the state changes with this draw.
    box->Draw();
    EXPECT_TRUE(box->sendButton->enabled);
    // Offline nothing is sent, and the box says so and lets the player try again.
    NullBattleScreenHooks().calls.clear();
    box->OnSend();
    ASSERT_EQ(NullBattleScreenHooks().calls.size(), 1u);
    // The recipient comes before the text. With the list cleared just above, its size of one also
    // shows that a press makes a single call.
    EXPECT_EQ(NullBattleScreenHooks().calls.back(), "SendOnlineMessage someone well fought");
    EXPECT_TRUE(box->visible);
    EXPECT_FALSE(box->sent);
    EXPECT_EQ(box->statusText, "Not sent: the server could not be reached.");
    EXPECT_EQ(box->statusColour, GUI_PostMortemMessage::kNotSentColour);
    EXPECT_TRUE(box->sendButton->visible && box->sendButton->enabled);
    // A refusal shows the server's words.
    {
        NamedUser online("me");
        online.answer = {false, "No player of that name"};
        ScopedHook<GUI_BattleScreenHooks> installed(BattleScreenHooks(), online);
        // The text is not set again for the second or third attempt: a failed send keeps what the
        // player wrote, and the accepted one below delivers the same words.
        box->OnSend();
        EXPECT_EQ(box->statusText, "Not sent: No player of that name");
        EXPECT_FALSE(box->sent);
    }
    // Taken by the server: the field and the button give way to the confirmation.
    {
        NamedUser online("me");
        ScopedHook<GUI_BattleScreenHooks> installed(BattleScreenHooks(), online);
        box->OnSend();
        EXPECT_EQ(online.messages, (std::vector<std::string>{"well fought"}));
    }
    EXPECT_TRUE(box->visible);
    EXPECT_TRUE(box->sent);
    EXPECT_EQ(box->statusText, "Sent: your message is on its way to someone.");
    EXPECT_EQ(box->statusColour, GUI_PostMortemMessage::kSentColour);
    // The confirmation is set when the message is sent, but the field and the button disappear
    // only with the next draw.
    box->Draw();
    EXPECT_FALSE(box->sendButton->visible) << "one battle sends one message";
    EXPECT_FALSE(box->sendButton->enabled);
    EXPECT_FALSE(box->textEdit->visible);
    scenario_->SetChallengeId("");
    scenario_->SetChallengeAuthor("");
    GUI_BattleHud::CloseAll();
    // The same battle is ended again without a challenge's id and author, and its dialog carries
    // no message box.
    EndWith(battle, SIM_BattleResult::DEFEAT);
    ASSERT_NE(GUI_PostMortem::Live(), nullptr);
    EXPECT_EQ(GUI_PostMortem::Live()->messageBox, nullptr);
}

TEST_F(BattleHudTest, ViewStatisticsLeavesForTheStatisticsStateThroughTheHook)
{
    SIM_Battle& battle = SetUpSkirmish(false);
    EndWith(battle, SIM_BattleResult::VICTORY);
    ASSERT_NE(GUI_PostMortem::Live(), nullptr);
    // The dialog closes, the battle goes to STATISTICS and the hook is asked to open the screens.
    // With the null hook nothing opens, so the state can be checked alone.
    GUI_PostMortem::OnViewStats(0);
    EXPECT_EQ(GUI_PostMortem::Live(), nullptr);
    EXPECT_EQ(battle.state, SIM_BattleState::STATISTICS);
    ASSERT_FALSE(NullBattleScreenHooks().calls.empty());
    EXPECT_EQ(NullBattleScreenHooks().calls.back(), "OpenStatistics");
}

// In the game the statistics screens answer the hook. Whichever way the player leaves for
// them, they show this battle, whole: the battle screen (the mode being left) leaves the
// battle only when the statistics close.
TEST_F(BattleHudTest, StatisticsShowTheWholeBattleWhicheverWayThePlayerLeavesForThem)
{
    // The three roads to the statistics: from the post-mortem, from the confirmed leave strip, and
    // from the question that Escape asks.
    enum class Way
    {
        ViewStatistics,
        AdmitDefeat,
        EscapeThenYes,
    };
    struct Case
    {
        const char* name;
        Way way;
    };
    for (const Case& c :
         {Case{"View Statistics", Way::ViewStatistics}, Case{"Admit Defeat", Way::AdmitDefeat},
          Case{"Escape, then yes to the quit question", Way::EscapeThenYes}})
    {
        SCOPED_TRACE(c.name);
        SIM_Battle& battle = SetUpSkirmish(false);
        // The battle screen must be the current mode, because the fault this guards against would
        // arise when switching away deactivates it: the battle could be reset before the
        // statistics read it.
        Navigation().SwitchMode(MODE_BATTLE, &GetBattleGUI());
        // Puts the real opener in place of the recording null hook, so the mode really changes in
        // this test.
        InstallStatisticsOpener();
        switch (c.way)
        {
        case Way::AdmitDefeat:
            // These two roads do not go through EndWith, so the global screen has to be given its
            // battle here.
            GetBattleGUI().SetBattle(&battle);
            GUI_LeaveBattle::Create(battle, GUI_LeaveBattle::kAdmitDefeat);
            // Calls the handler for a confirmed question directly; the question itself is not
            // shown on this road.
            GUI_LeaveBattle::OnConfirmed(0);
            break;
        case Way::EscapeThenYes:
            GetBattleGUI().SetBattle(&battle);
            GetBattleGUI().OnKey(keycode::Escape);
            ASSERT_NE(GUI_ConfirmDialog::Live(), nullptr);
            OnConfirmYes(0);
            EXPECT_FALSE(GetBattleGUI().paused) << "the question's pause ends with it";
            break;
        case Way::ViewStatistics:
            EndWith(battle, SIM_BattleResult::VICTORY);
            GUI_PostMortem::OnViewStats(0);
            break;
        }
        BattleScreenHooks().Install(nullptr);
        // The first road got its result from EndWith, a victory. Only the other two have to set
        // one themselves.
        if (c.way != Way::ViewStatistics)
        {
            EXPECT_EQ(battle.result, SIM_BattleResult::DEFEAT) << "left early, a defeat";
        }
        EXPECT_EQ(Navigation().GetModeId(), MODE_BATTLESTATS);
        EXPECT_EQ(GetBattleStatsScreen().Battle(), &battle);
        // The statistics take over the battle screen's clock along with the battle.
        EXPECT_EQ(GetBattleStatsScreen().BattleClock(), GetBattleGUI().battleClock);
        // The fleets are still there, so the battle has not been reset on the way. Closing the
        // statistics, just below, is what resets it.
        EXPECT_NE(battle.GetPlayerFleet(), nullptr);
        GetBattleStatsScreen().Deactivate();
        EXPECT_EQ(battle.GetPlayerFleet(), nullptr);
        // Back to no mode and no screen, so the next road starts from the same state as the first.
        Navigation().SwitchMode(0, nullptr);
        GetWindowManager().DeleteAllWindows();
    }
}

// Escape over the end-of-battle dialog leaves by the battle's own road: a campaign battle's
// result goes to the campaign (never straight to the main menu), a challenge's player back to
// the challenge list, anyone else to the main menu.
TEST_F(BattleHudTest, EscapeOverTheEndOfABattleLeavesByItsOwnRoad)
{
    struct Campaign final : GUI_CampaignBattleHooks
    {
        bool OpenPostMortem(SIM_Battle&) override { return false; }
        // Remembers the battle it is given, so a test can tell both whether the campaign was asked
        // and with which battle.
        void LeaveStatistics(SIM_Battle& left) override { handedOver = &left; }
        bool HasRetreatDestination() override { return true; }
        std::string LeaveQuestion(bool) override { return {}; }
        SIM_Battle* handedOver = nullptr;
    };
    struct Case
    {
        const char* name;
        bool campaign;
        const char* challengeId;
        int mode; // -1: the campaign takes it
    };
    for (const Case& c : {Case{"skirmish", false, "", MODE_MAINMENU},
                          Case{"online challenge", false, "77", MODE_CHALLENGELIST},
                          Case{"campaign battle", true, "", -1}})
    {
        SCOPED_TRACE(c.name);
        Campaign campaign;
        // The campaign hook is installed for every row, not just the campaign's. That handedOver
        // stays null on the other two therefore shows that battle.campaign decides the road.
        ScopedHook<GUI_CampaignBattleHooks> installed(CampaignBattleHooks(), campaign);
        SIM_Battle& battle = SetUpSkirmish(false);
        battle.campaign = c.campaign;
        battle.GetScenario()->SetChallengeId(c.challengeId);
        Navigation().SwitchMode(MODE_BATTLE, &GetBattleGUI());
        EndWith(battle, SIM_BattleResult::DEFEAT);
        GetBattleGUI().OnKey(keycode::Escape);
        if (c.mode < 0)
        {
            EXPECT_EQ(campaign.handedOver, &battle);
            // The state is left at STATISTICS and the mode at MODE_BATTLE: the battle is handed
            // over and the campaign makes the switch itself.
            EXPECT_EQ(battle.state, SIM_BattleState::STATISTICS) << "whole for the campaign";
            EXPECT_EQ(Navigation().GetModeId(), MODE_BATTLE) << "the campaign switches";
        }
        else
        {
            EXPECT_EQ(campaign.handedOver, nullptr);
            EXPECT_EQ(Navigation().GetModeId(), c.mode);
            EXPECT_EQ(GUI_PostMortem::Live(), nullptr) << "the dialog does not follow";
        }
        battle.GetScenario()->SetChallengeId("");
        Navigation().SwitchMode(0, nullptr);
        GetWindowManager().DeleteAllWindows();
    }
}

// A campaign battle offers its retreat only when a friendly world lies next to the contested
// one; without one the button is greyed and says why, and a press asks nothing.
TEST_F(BattleHudTest, ARetreatWithNowhereToGoIsGreyedAndSaysWhy)
{
    struct Campaign final : GUI_CampaignBattleHooks
    {
        bool OpenPostMortem(SIM_Battle&) override { return false; }
        void LeaveStatistics(SIM_Battle&) override {}
        bool HasRetreatDestination() override { return destination; }
        std::string LeaveQuestion(bool) override { return {}; }
        bool destination = false;
    };
    struct Case
    {
        int mode;
        bool destination;
        bool enabled;
        const char* tooltip;
    };
    // The last row has no destination either, yet its button is enabled: only a retreat depends on
    // one, admitting defeat does not.
    for (const Case& c :
         {Case{GUI_LeaveBattle::kRetreat, true, true, "BATTLE_RETREAT_TOOLTIP"},
          Case{GUI_LeaveBattle::kRetreat, false, false, "BATTLE_RETREAT_NO_OPTION_TOOLTIP"},
          Case{GUI_LeaveBattle::kAdmitDefeat, false, true, "BATTLE_ADMIT_DEFEAT_TOOLTIP"}})
    {
        SCOPED_TRACE(c.tooltip);
        Campaign campaign;
        campaign.destination = c.destination;
        ScopedHook<GUI_CampaignBattleHooks> installed(CampaignBattleHooks(), campaign);
        SIM_Battle& battle = SetUpSkirmish(false);
        battle.campaign = c.mode == GUI_LeaveBattle::kRetreat;
        GetBattleGUI().SetBattle(&battle);
        GUI_LeaveBattle* strip = GUI_LeaveBattle::Create(battle, c.mode);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->button->enabled, c.enabled);
        ASSERT_NE(strip->button->Tooltip(), nullptr);
        EXPECT_EQ(strip->button->Tooltip()->lines.front(), GetString(c.tooltip));
        // The handler is called directly, past the greyed button. It must refuse by itself, so no
        // question may open when there is nowhere to go.
        GUI_LeaveBattle::OnButton(0);
        EXPECT_EQ(GUI_ConfirmDialog::Live() != nullptr, c.enabled);
        if (GUI_ConfirmDialog::Live() != nullptr)
        {
            // Answering no closes the question; the battle must not be retreating afterwards,
            // whether or not it was asked.
            OnConfirmNo(0);
        }
        EXPECT_FALSE(battle.GetRetreatManager().retreating);
        GetWindowManager().DeleteAllWindows();
    }
}

TEST_F(BattleHudTest, QuitAfterAWonSkirmishGoesToTheUnlockShop)
{
    SIM_Battle& battle = SetUpSkirmish(false);
    EndWith(battle, SIM_BattleResult::VICTORY);
    ASSERT_NE(GUI_PostMortem::Live(), nullptr);
    // Quit closes the dialog and switches the mode through the real navigation, so the destination
    // is read back from there.
    GUI_PostMortem::OnQuit(0);
    EXPECT_EQ(GUI_PostMortem::Live(), nullptr);
    EXPECT_EQ(Navigation().GetModeId(), MODE_UNLOCKSHOP);
}

// The first post-mortem's tip speaks of honour points and of Continue to the unlock shop: a
// challenge's box has neither, so the tip waits for the first skirmish's.
TEST_F(BattleHudTest, TheBattleOverTipComesWithASkirmishsBoxNotAChallenges)
{
    // The record of tips already seen is kept in a file. It is removed before Load so that the tip
    // counts as unseen, whatever earlier runs left behind.
    std::filesystem::remove(GUI_Tutorial::SeenFilePath());
    GUI_Tutorial& tutorial = GetTutorial();
    tutorial.Load();
    ASSERT_FALSE(tutorial.WasSeen("POSTMORTEM"));
    struct Case
    {
        bool online;
        SIM_BattleResult result;
        bool tip;
    };
    // The order matters: a tip once seen stays seen, so the skirmish that triggers it has to come
    // last. Placed first, it would make both challenge rows fail.
    const Case cases[] = {{true, SIM_BattleResult::VICTORY, false},
                          {true, SIM_BattleResult::DEFEAT, false},
                          {false, SIM_BattleResult::VICTORY, true}};
    for (const Case& c : cases)
    {
        SIM_Battle& battle = SetUpSkirmish(false);
        scenario_->SetChallengeId(c.online ? "77" : "");
        scenario_->SetChallengeAuthor(c.online ? "someone" : "");
        EndWith(battle, c.result);
        ASSERT_NE(GUI_PostMortem::Live(), nullptr);
        EXPECT_EQ(tutorial.WasSeen("POSTMORTEM"), c.tip) << c.online;
        tutorial.LeaveScreen();
        GUI_BattleHud::CloseAll();
    }
    scenario_->SetChallengeId("");
    scenario_->SetChallengeAuthor("");
    // The tutorial and its hooks are shared, so the steps and the installed hook are cleared away
    // for the tests that follow.
    tutorial.ClearSteps();
    TutorialHooks().InstallNull();
}

TEST_F(BattleHudTest, ASurvivalBattleEndsInTheSurvivalDialogWhosePostingNeedsNoDirectControl)
{
    for (bool direct : {false, true})
    {
        SIM_Battle& battle = SetUpSkirmish(false);
        battle.survival = true;
        battle.directControl = direct;
        battle.GetSurvivalMode().score = 4200;
        // The same call as for a skirmish; battle.survival makes it open the survival dialog in
        // place of the ordinary one, which the next check confirms.
        EndWith(battle, SIM_BattleResult::DEFEAT);
        EXPECT_EQ(GUI_PostMortem::Live(), nullptr);
        GUI_SurvivalPostMortem* dialog = GUI_SurvivalPostMortem::Live();
        ASSERT_NE(dialog, nullptr);
        // A score made under direct control cannot be posted, but the dialog still opens and shows
        // it.
        EXPECT_EQ(dialog->postOnlineButton->enabled, !direct);
        EXPECT_EQ(dialog->score, 4200);
        GUI_BattleHud::CloseAll();
    }
}

TEST_F(BattleHudTest, TheQuitQuestionLeavesAPlayersPauseAsItWas)
{
    // Both starting states are tried: a question that always resumed on no would pass the first
    // round and fail the second.
    for (bool pausedBefore : {false, true})
    {
        SIM_Battle& battle = SetUpSkirmish(true);
        Show(battle);
        if (pausedBefore)
        {
            screen_.OnPauseButton(0);
        }
        screen_.OnKey(keycode::Escape);
        ASSERT_NE(GUI_ConfirmDialog::Live(), nullptr);
        EXPECT_TRUE(screen_.paused) << "paused while asked";
        OnConfirmNo(0);
        EXPECT_EQ(screen_.paused, pausedBefore) << "the answer no restores the player's pause";
        // The screen is left within the loop, so the second round shows its battle on a screen
        // that starts afresh.
        LeaveBattleScreen();
    }
}

// The ended battle with its post-mortem on top: the dialog covers the screen's centre with
// its drawn client box. VELTRANE_SHOT_DIR names a folder for a picture of each, to look at.
TEST_F(BattleHudTest, ThePostMortemIsDrawnOverTheEndedBattle)
{
    for (SIM_BattleResult result : {SIM_BattleResult::VICTORY, SIM_BattleResult::DEFEAT})
    {
        SIM_Battle& battle = SetUpSkirmish(true);
        // Qualified, because this class has a Show of its own with the same parameter. The
        // fixture's version chooses the screen and returns it.
        GUI_BattleGUI& screen = BattleScreenFixture::Show(battle);
        battle.pointsEarned = 350;
        battle.result = result;
        // The battle ends through its own EndBattle here and not through EndWith, so this also
        // covers the path from the battle to its dialog.
        battle.EndBattle();
        ASSERT_NE(GUI_PostMortem::Live(), nullptr);
        D3DEngine& engine = GetD3DEngine();
        engine.BeginScene();
        // The clear to opaque black gives the picture a known start, so a colour left by an
        // earlier frame cannot pass for the dialog.
        engine.Device()->Clear(0xFF000000);
        screen.Render();
        // Read at the middle of the 1024 by 768 screen, before EndScene.
        const uint32_t centre = Pixel(512, 384);
        if (const char* folder = std::getenv("VELTRANE_SHOT_DIR"))
        {
            engine.SaveScreenshot(std::string(folder) + "/postmortem_" +
                                  std::to_string(static_cast<int>(result)) + ".png");
        }
        engine.EndScene();
        // The mask drops the alpha byte. The clear colour 0xFF000000 is not zero as a whole, so
        // without the mask an empty screen would pass.
        EXPECT_NE(centre & 0x00FFFFFFu, 0u) << "the dialog's box is drawn";
        LeaveBattleScreen();
    }
}
