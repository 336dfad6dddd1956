/*
 * Exercises the dialogs that close a campaign turn: the log of changed worlds, the summary, the
 * battle list, conquests, captured ships and the victory or defeat screens. Each case starts on a
 * freshly created and loaded campaign, changes the model through State(), opens a dialog on it,
 * then checks its texts and rectangles or drives it by callback, key or click. The dialogs are
 * reached through static Open, Live and CloseLive calls, and they share the campaign state, the AI
 * moves manager and the saved progress file. Steps therefore depend on order: a dialog reads the
 * model as it stands when opened, and the model must be prepared first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "CampaignUIFixture.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignAIManager.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignSaveFaults.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaignui/GUI_AIMovesManager.h"
#include "campaignui/GUI_BattleReport.h"
#include "campaignui/GUI_Campaign.h"
#include "campaignui/GUI_CampaignBackdrop.h"
#include "campaignui/GUI_CampaignBattleManager.h"
#include "campaignui/GUI_CampaignCaptureManager.h"
#include "campaignui/GUI_CampaignCaptureStrip.h"
#include "campaignui/GUI_CampaignControlPanelBttm.h"
#include "campaignui/GUI_CampaignDefeat.h"
#include "campaignui/GUI_CampaignEntry.h"
#include "campaignui/GUI_CampaignScreensHook.h"
#include "campaignui/GUI_CampaignStats.h"
#include "campaignui/GUI_CampaignVictory.h"
#include "campaignui/GUI_ConquestDetails.h"
#include "campaignui/GUI_EndTurn.h"
#include "campaignui/GUI_EndTurnLog.h"
#include "campaignui/GUI_EndTurnStrip.h"
#include "campaignui/GUI_EndTurnSummary.h"
#include "data/SIM_ShipDesign.h"
#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_ScrollingWindow.h"
#include "platform/GfxDevice.h"
#include "platform/ImageFile.h"
#include "platform/KeyCodes.h"
#include "platform/RuntimeRandom.h"
#include "tutorial/GUI_Tutorial.h"
#include "tutorial/GUI_TutorialWindow.h"

namespace
{
// The fixture campaign entered as the player would, with its star map open.
class CampaignTurnEndTest : public CampaignUIFixture
{
protected:
    // The base fixture comes first, since the campaign calls need what it sets up. The AI moves
    // manager is reached through a global accessor, so its battle and state are set by hand here:
    // every case then starts at Waiting with no battle, whatever ran before it.
    void SetUp() override
    {
        CampaignUIFixture::SetUp();
        MoveMouse(guitest::kScreenWidth / 2, guitest::kScreenHeight / 2);
        ASSERT_TRUE(CreateCampaign("turnend", "fixture"));
        ASSERT_TRUE(LoadCampaign("turnend"));
        GetAIMovesManager().Follow(State());
        GetAIMovesManager().battle = nullptr;
        GetAIMovesManager().state = GUI_AIMovesManager::State::Waiting;
    }
    void TearDown() override
    {
        CampaignUIFixture::TearDown();
        // The backdrop keeps its texture for the run; each case has a device of its own.
        GetCampaignBackdrop().sprite.texture = nullptr;
        GetCampaignBackdrop().ready = false;
    }
    // The cases pick worlds by their index in this list, up to 3, so the fixture map must hold at
    // least four worlds.
    static const std::vector<SIM_CampaignEncounter*>& Worlds() { return State().Map()->Worlds(); }
    // This is how a case brings about an ending: with all worlds the player's, the next Continue
    // gives a victory, and with all worlds the enemy's a defeat.
    static void SetAllTerritory(SIM_CampaignTerritory territory)
    {
        for (SIM_CampaignEncounter* world : Worlds())
            world->territory = territory;
    }
    static SIM_CampaignShip* NewShip()
    {
        SIM_CampaignShip* ship = State().CreateShip();
        ship->SetDesign(SIM_ShipDesign::GetDesign("ai_fed_line"));
        // The id must be drawn before the name, which is built from it; that keeps the names of
        // several prizes apart.
        ship->id = State().NextShipId();
        ship->name = "Prize " + std::to_string(ship->id);
        return ship;
    }
    // A fleet at the home world and n ships waiting to join it.
    static SIM_CampaignFleet* CaptureShips(int n)
    {
        SIM_CampaignFleet* fleet = State().CreateFleet();
        fleet->SetLocation(Worlds().front());
        SIM_CampaignCaptureManager& captures = State().captures;
        // Ships are appended to whatever is still waiting, so a caller that wants exactly n must
        // have emptied the list before, as the dialog's OK does.
        captures.receivingFleet = fleet;
        for (int i = 0; i < n; ++i)
            captures.captured.push_back(NewShip());
        return fleet;
    }
    // The saved text file. The cases read it to see what a save really wrote, apart from the
    // campaign in memory.
    std::string ProgressFile() const { return Folder("turnend") + "/progress.txt"; }
};

// Every file operation of a save fails, as on a full disk.
struct FailingDisk final : SIM_CampaignSaveFaults
{
    bool BeforeFileOperation(std::string_view, const std::string&) override { return false; }
};

// Counts the endings reported to the server.
struct EndingRecorder final : SIM_CampaignLocalOpponents
{
    void AddCampaignEnding(const std::string& outcome, const std::string&, int, const std::string&,
                           const std::string&) override
    {
        // Only the outcome is kept; the number of entries shows how often an ending was reported,
        // and the other arguments are ignored.
        outcomes.push_back(outcome);
    }
    std::vector<std::string> outcomes;
};
} // namespace

// ---- end-turn log ----

TEST_F(CampaignTurnEndTest, LogLinesCarryTheirSignPercentageReasonAndColour)
{
    struct Case
    {
        // A fraction, not a percentage: 0.05 is shown as 5.00%.
        float amount;
        bool good;
        const char* line;
        uint32_t colour;
    };
    // The plus is added for a gain, the minus comes with the number, and zero has no sign at all
    // but still takes the good colour when its flag is set.
    const Case cases[] = {
        {0.05f, true, " +5.00% Garrison", GUI_EndTurnStrip::kGoodColour},
        {-0.1f, false, " -10.00% Garrison", GUI_EndTurnStrip::kBadColour},
        {0.0f, true, " 0.00% Garrison", GUI_EndTurnStrip::kGoodColour},
    };
    const std::string label = GetString("ENDTURN_LOYALTY");
    for (const Case& c : cases)
    {
        SIM_CampaignEncounter* world = Worlds()[1];
        // Loyalty and threat both feed the strip, so both are emptied; otherwise changes left by
        // the load or by the previous pass would add lines and the count of one would fail.
        world->loyalty.Clear();
        world->aiManager->threat.Clear();
        world->loyalty.value = 0.5f;
        world->loyalty.AddChange({c.amount, "Garrison", c.good});
        // Raised by hand so that the case with amount 0 gives a line whether or not AddChange
        // counts it as a change. The strip leaves out a value whose flag is down, even when its
        // list has entries.
        world->loyalty.changed = true;
        GUI_EndTurnStrip strip(world);
        ASSERT_EQ(strip.lines.size(), 1u) << c.amount;
        EXPECT_EQ(strip.lines[0], label + c.line);
        EXPECT_EQ(strip.colours[0], c.colour);
        // One short line: the strip keeps its least height.
        EXPECT_EQ(strip.stripHeight, GUI_EndTurnStrip::kMinHeight);
    }
}

TEST_F(CampaignTurnEndTest, LoyaltyLinesComeBeforeThreatLinesAndUnchangedValuesAddNone)
{
    SIM_CampaignEncounter* world = Worlds()[2];
    world->loyalty.Clear();
    world->aiManager->threat.Clear();
    world->aiManager->threat.value = 0.2f;
    world->aiManager->threat.AddChange({0.1f, "Arms race", false});
    // Pushed straight into the list, past AddChange, so the entry exists while the changed flag
    // stays down. The threat entry went through AddChange, which raises its flag, so the first
    // strip shows that one alone.
    world->loyalty.changes.push_back({0.02f, "Unchanged flag", true});
    GUI_EndTurnStrip strip(world);
    ASSERT_EQ(strip.lines.size(), 1u);
    EXPECT_EQ(strip.lines[0], GetString("ENDTURN_THREAT") + " +10.00% Arms race");

    // Nothing but the flag changes here: the entry already in the list now appears, and ahead of
    // the threat line although it was added after it.
    world->loyalty.changed = true;
    GUI_EndTurnStrip both(world);
    ASSERT_EQ(both.lines.size(), 2u);
    EXPECT_EQ(both.lines[0], GetString("ENDTURN_LOYALTY") + " +2.00% Unchanged flag");
    EXPECT_EQ(both.lines[1], GetString("ENDTURN_THREAT") + " +10.00% Arms race");
}

TEST_F(CampaignTurnEndTest, TheLogHasAStripPerChangedWorldOnly)
{
    // Empties the change lists of the whole campaign first, so the one world changed below is the
    // only one that can earn a strip.
    State().ClearChangeLogs();
    Worlds()[3]->loyalty.AddChange({-0.05f, "Unrest", false});
    GUI_EndTurn* dialog = GUI_EndTurn::Open(State());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->log, nullptr);
    ASSERT_EQ(dialog->log->strips.size(), 1u);
    EXPECT_EQ(dialog->log->strips[0]->world, Worlds()[3]);
    EXPECT_EQ(dialog->log->strips[0]->rect.bottom - dialog->log->strips[0]->rect.top, 62);
    GUI_EndTurn::CloseLive();
    // Closing the dialog ends the turn's change lists.
    EXPECT_FALSE(Worlds()[3]->loyalty.changed);
    EXPECT_TRUE(Worlds()[3]->loyalty.changes.empty());

    // The dialog is opened again with no new change in between. Because closing the first one
    // cleared the flags, the second must find nothing to list.
    GUI_EndTurn* quiet = GUI_EndTurn::Open(State());
    EXPECT_TRUE(quiet->log->strips.empty());
}

// ---- summary ----

TEST_F(CampaignTurnEndTest, SummaryValueTexts)
{
    const std::string controlled = GetString("CAMPAIGN_ENDTURN_CONTROLLED");
    EXPECT_EQ(GUI_EndTurnSummary::CashText(2500), "2,500 CR");
    // Nothing paid shows no minus.
    EXPECT_EQ(GUI_EndTurnSummary::MaintenanceText(0), "0 CR");
    EXPECT_EQ(GUI_EndTurnSummary::MaintenanceText(1250), "-1,250 CR");
    // Income is cut off, not rounded: 99.9 shows as 99, so the player is not promised a credit
    // that was not earned in full.
    EXPECT_EQ(GUI_EndTurnSummary::IncomeText(99.9f), "+99 CR");
    // 7/20 has no exact float and is stored just below 0.35. Multiplied by 100 in double precision
    // that is about 34.9999994, and cutting off its decimals would give 34%. The next case, 33.3,
    // holds the other side: it must not go up to 34%.
    EXPECT_EQ(GUI_EndTurnSummary::TerritoryText(7.0f / 20.0f), "35% " + controlled);
    EXPECT_EQ(GUI_EndTurnSummary::TerritoryText(1.0f / 3.0f), "33% " + controlled);
    EXPECT_EQ(GUI_EndTurnSummary::CashText(1234567), "1,234,567 CR");
}

TEST_F(CampaignTurnEndTest, SummaryReadsTheProgressAfterMaintenance)
{
    SIM_CampaignProgress& progress = State().progress;
    progress.cash = 2500;
    progress.maintenance = 0;
    progress.crew = 1200;
    // The ledger is filled by hand with figures of its own, so the two rows checked at the end can
    // be traced to it rather than to an estimate worked out anew from the worlds.
    progress.turnLedger.income = 2199;
    progress.turnLedger.recruits = 31;
    GUI_EndTurnSummary summary(State());
    EXPECT_EQ(summary.values[GUI_EndTurnSummary::CASH], "2,500 CR");
    EXPECT_EQ(summary.values[GUI_EndTurnSummary::MAINTENANCE], "0 CR");
    EXPECT_EQ(summary.labels[GUI_EndTurnSummary::MAINTENANCE],
              GetString("CAMPAIGN_ENDTRUN_MAINTENANCE"));
    EXPECT_EQ(summary.values[GUI_EndTurnSummary::CREW],
              "1,200 " + GetString("CAMPAIGN_ENDTURN_CREW"));
    // The income and the recruits are what the turn banked, whatever the worlds yield now.
    ASSERT_GT(progress.CashNextTurn(), 0);
    EXPECT_EQ(summary.values[GUI_EndTurnSummary::INCOME], "+2,199 CR");
    EXPECT_EQ(summary.values[GUI_EndTurnSummary::RECRUITS],
              "+31 " + GetString("CAMPAIGN_ENDTURN_RECRUITS"));
    // The last row lies 136 px below the panel's top, inside its 166 px.
    EXPECT_EQ(GUI_EndTurnSummary::kFirstRow +
                  (GUI_EndTurnSummary::ROW_COUNT - 1) * GUI_EndTurnSummary::kRowSpacing,
              136);
}

// Every row, the Territory row last, stands inside the summary panel and clear of the battle
// list's title below it.
TEST_F(CampaignTurnEndTest, SummaryRowsStandInsideThePanelAboveTheBattleList)
{
    GUI_EndTurn* dialog = GUI_EndTurn::Open(State());
    ASSERT_NE(dialog, nullptr);
    const GUI_EndTurnSummary& summary = *dialog->summary;
    LibTextRenderer& text = GetTextRenderer();
    // The heights below are measured by the renderer itself, so it must be initialised and have
    // its font set before the loop; the font is state of the shared renderer, not an argument of
    // the measuring call.
    ASSERT_TRUE(text.IsInitialised());
    text.SetFont("zekton16.dds", 16.0f);
    for (int row = 0; row < GUI_EndTurnSummary::ROW_COUNT; ++row)
    {
        SCOPED_TRACE(row);
        EXPECT_EQ(summary.RowTop(row), summary.rect.top + 10 + 18 * row);
        const std::size_t r = static_cast<std::size_t>(row);
        // The wrap width of 1000 is far wider than these short texts, so each is measured as a
        // single line. The taller of label and value counts, as both stand on the same row.
        const float lineHeight = std::max(text.GetWrappedTextHeight(summary.labels[r], 1000.0f),
                                          text.GetWrappedTextHeight(summary.values[r], 1000.0f));
        // Without this a measured height of zero would let the fit check below pass for any row
        // starting inside the panel.
        EXPECT_GT(lineHeight, 0.0f);
        EXPECT_LE(static_cast<float>(summary.RowTop(row)) + lineHeight,
                  static_cast<float>(summary.rect.bottom));
    }
    // Rows start 10 px down and are 18 px apart, so the eighth and last lies at 10 + 18 * 7 = 136.
    // In a panel of 166 px that leaves 30 px for its text.
    const int territory = summary.RowTop(GUI_EndTurnSummary::TERRITORY);
    EXPECT_EQ(territory - summary.rect.top, 136);
    EXPECT_EQ(summary.rect.bottom - summary.rect.top, 166);
    // The battle list's title bar begins 10 px below the panel.
    EXPECT_EQ(dialog->battleList->titleBar.rect.top, summary.rect.bottom + 10);
    EXPECT_LT(territory, dialog->battleList->titleBar.rect.top);
}

// ---- conquest ----

TEST_F(CampaignTurnEndTest, CasualtiesStayWithinTheirRangeOverManyDraws)
{
    // The two arguments are random fractions from 0 up to, but not including, 1. Both at zero give
    // the lower bound, and both at 32767/32768, the largest of 32768 even steps, give the upper
    // one.
    EXPECT_EQ(GUI_ConquestDetails::Casualties(0.0f, 0.0f), 211000);
    const float top = 32767.0f / 32768.0f;
    EXPECT_EQ(GUI_ConquestDetails::Casualties(top, top), 894933);
    // A fixed seed makes the sequence the same in each run, so the spread checks at the end cannot
    // pass one time and fail the next.
    platform::SeedRuntimeRandom(7);
    // Starts above the largest possible result, 894933, so the first draw replaces it; highest
    // starts at 0 for the same reason.
    int lowest = 1 << 30;
    int highest = 0;
    for (int i = 0; i < 20000; ++i)
    {
        const int c = GUI_ConquestDetails::DrawCasualties();
        lowest = std::min(lowest, c);
        highest = std::max(highest, c);
    }
    EXPECT_GE(lowest, 211000);
    EXPECT_LE(highest, 894933);
    // The draws spread over the range rather than sticking to one end.
    EXPECT_LT(lowest, 250000);
    EXPECT_GT(highest, 850000);
}

TEST_F(CampaignTurnEndTest, ConquestMessageNamesTheWorldAndTheCasualties)
{
    const std::string text = GUI_ConquestDetails::Message("Ash", 211000);
    EXPECT_NE(text.find("Ash"), std::string::npos);
    EXPECT_NE(text.find("211,000"), std::string::npos);
    // Finding the name and the number is not enough: a placeholder left standing elsewhere in the
    // text would still reach the player.
    EXPECT_EQ(text.find("<PLANETNAME>"), std::string::npos);
    EXPECT_EQ(text.find("<CASUALTIES>"), std::string::npos);
}

TEST_F(CampaignTurnEndTest, EscapeOnTheConquestRunsItsContinueSteps)
{
    SIM_CampaignBattleManager& battles = State().battles;
    auto conquest = std::make_unique<SIM_CampaignPendingBattle>();
    conquest->target = Worlds()[2];
    conquest->source = Worlds()[3];
    conquest->kind = BATTLE_UNOPPOSED_CONQUEST;
    // The plain pointer must be taken before the move below, which hands the battle to the pending
    // list and leaves conquest empty.
    SIM_CampaignPendingBattle* pending = conquest.get();
    battles.pending.push_back(std::move(conquest));
    // The manager points at the same battle that the pending list owns. Continuing has to drop
    // both together, for a pointer left here would outlast the battle it names.
    GetAIMovesManager().battle = pending;
    GetAIMovesManager().state = GUI_AIMovesManager::State::Waiting;

    GUI_ConquestDetails* dialog = GUI_ConquestDetails::Open(*pending);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsDialog());
    EXPECT_EQ(dialog->rect.right - dialog->rect.left, 600);
    EXPECT_EQ(dialog->rect.bottom - dialog->rect.top, 280);

    // The key goes through the campaign screen, as a real key press would, and must have the
    // effect of the Continue button. The battle leaves the pending list in this call, so pending
    // must not be used afterwards.
    GetCampaignScreen().OnKey(keycode::Escape);
    EXPECT_EQ(GUI_ConquestDetails::Live(), nullptr);
    EXPECT_TRUE(battles.pending.empty());
    EXPECT_EQ(GetAIMovesManager().battle, nullptr);
    EXPECT_EQ(GetAIMovesManager().state, GUI_AIMovesManager::State::Waiting);
}

// ---- captured ships ----

TEST_F(CampaignTurnEndTest, CaptureDialogHeightFollowsTheShipCount)
{
    struct Case
    {
        int ships;
        int height;
        int shown;
    };
    // The height is 96 px plus 50 px a ship, for at most eight ships: 96 + 50 * 3 = 246 and 96 +
    // 50 * 8 = 496. From the ninth on the dialog stays at 496 and the list scrolls.
    const Case cases[] = {{1, 146, 1}, {3, 246, 3}, {8, 496, 8}, {9, 496, 8}, {12, 496, 8}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(GUI_CampaignCaptureManager::DialogHeight(c.ships), c.height) << c.ships;
        CaptureShips(c.ships);
        GUI_CampaignCaptureManager* dialog = GUI_CampaignCaptureManager::Open(State());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->rect.right - dialog->rect.left, 500);
        EXPECT_EQ(dialog->rect.bottom - dialog->rect.top, c.height) << c.ships;
        EXPECT_EQ(static_cast<int>(dialog->strips.size()), c.ships);
        EXPECT_EQ(dialog->shownStrips, c.shown) << c.ships;
        // The scroller's range is the number of ships out of view: 12 - 8 = 4, 9 - 8 = 1, and 0
        // when all of them fit.
        EXPECT_EQ(dialog->scroller->maxFirstLine, c.ships - c.shown);
        // Goes through OK rather than a plain close because OK also empties the list of captured
        // ships. Otherwise the next pass would open with the ships of this one added to its own.
        GUI_CampaignCaptureManager::OnOk(0);
        EXPECT_FALSE(GUI_CampaignCaptureManager::IsOpen());
    }
}

TEST_F(CampaignTurnEndTest, CaptureStripShowsTheIntegrityWithoutDecimals)
{
    // Rounded to the nearest whole number, not cut off: 45.6 shows as 46%.
    EXPECT_EQ(GUI_CampaignCaptureStrip::IntegrityText(0.456f),
              GetString("CAMPAIGN_CAPTURE_INTEGRITY") + ": 46%");
    EXPECT_EQ(GUI_CampaignCaptureStrip::IntegrityText(1.0f),
              GetString("CAMPAIGN_CAPTURE_INTEGRITY") + ": 100%");
}

TEST_F(CampaignTurnEndTest, EscapeOnTheCaptureDialogAddsTheShipsAndResumesTheTurn)
{
    SIM_CampaignFleet* fleet = CaptureShips(2);
    // Any state other than Waiting would do; it makes the return to Waiting, checked below, a
    // change the dialog must have caused.
    GetAIMovesManager().state = GUI_AIMovesManager::State::WaitForZoomer;
    // The model's own call after a won battle opens the dialog.
    GUI_CampaignScreensHook hook;
    hook.OfferCapturedShips(State());
    ASSERT_TRUE(GUI_CampaignCaptureManager::IsOpen());
    EXPECT_TRUE(GUI_CampaignCaptureManager::Live()->IsDialog());

    GetCampaignScreen().OnKey(keycode::Escape);
    EXPECT_FALSE(GUI_CampaignCaptureManager::IsOpen());
    EXPECT_EQ(fleet->ships.size(), 2u);
    EXPECT_TRUE(State().captures.captured.empty());
    EXPECT_EQ(GetAIMovesManager().state, GUI_AIMovesManager::State::Waiting);
    EXPECT_EQ(GetAIMovesManager().battle, nullptr);
}

TEST_F(CampaignTurnEndTest, NoCapturesOpenNoDialog)
{
    GUI_CampaignScreensHook hook;
    hook.OfferCapturedShips(State());
    EXPECT_FALSE(GUI_CampaignCaptureManager::IsOpen());
}

// ---- battle list ----

TEST_F(CampaignTurnEndTest, BattleListPlacesFourRowsIn260PixelsAndScrollsByOneSlot)
{
    SIM_CampaignBattleManager& battles = State().battles;
    battles.reports.clear();
    for (int i = 0; i < 5; ++i)
    {
        SIM_CampaignBattleReport report;
        report.world = Worlds()[static_cast<std::size_t>(i) % Worlds().size()];
        // The remainder runs outcome and kind through 0, 1, 2, 0, 1 together, so rows 0 to 2 cover
        // the three pairs. The world index wraps too, in case the map has fewer than five worlds.
        report.outcome = i % 3;
        report.kind = static_cast<SIM_CampaignBattleKind>(i % 3);
        battles.reports.push_back(report);
    }
    GUI_CampaignBattleManager list(State());
    list.SetRect(100.0f, 100.0f, 480.0f, 400.0f); // inner 140..400: 260 px
    list.Layout();
    ASSERT_EQ(list.rows.size(), 5u);
    ASSERT_NE(list.scroller, nullptr);
    // Rows are 60 px apart: four take 240 of the 260 px, a fifth would need 300. It is therefore
    // hidden whole instead of being cut, and the scroller gets one step, 5 - 4 = 1.
    EXPECT_EQ(list.shownRows, 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(list.rows[static_cast<std::size_t>(i)]->visible);
        EXPECT_EQ(list.rows[static_cast<std::size_t>(i)]->rect.top, 140 + 60 * i);
        // The rows stop 25 px short of the right edge, which leaves room for the scroll bar.
        EXPECT_EQ(list.rows[static_cast<std::size_t>(i)]->rect.right, 480 - 25);
    }
    EXPECT_FALSE(list.rows[4]->visible);
    EXPECT_EQ(list.scroller->maxFirstLine, 1);
    EXPECT_EQ(list.rows[1]->outcomeText, GetString("BATREP_PLAYERDEFEAT"));
    EXPECT_EQ(list.rows[1]->kindText, GetString("BATREP_AIATTACK"));
    // A world taken undefended saw no battle: its row says the world is lost.
    EXPECT_EQ(list.rows[2]->outcomeText, GetString("BATREP_WORLDLOST"));
    EXPECT_EQ(list.rows[2]->kindText, GetString("BATREP_AICONQUEST"));
    EXPECT_EQ(list.rows[0]->worldName, Worlds()[0]->DisplayName());

    list.scroller->ScrollDown();
    // Drawing applies the new scroll position to the rows; Layout is not run again. Row 0 is
    // hidden and row 1 takes its place at 140, each later row moving up one slot of 60 px.
    list.Draw();
    EXPECT_FALSE(list.rows[0]->visible);
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(list.rows[static_cast<std::size_t>(i)]->rect.top, 140 + 60 * (i - 1));
    battles.reports.clear();
}

TEST_F(CampaignTurnEndTest, ATurnWithoutBattlesShowsTheNoneTextAndNoScrollBar)
{
    State().battles.reports.clear();
    GUI_CampaignBattleManager list(State());
    list.SetRect(100.0f, 100.0f, 480.0f, 400.0f);
    list.Layout();
    EXPECT_TRUE(list.rows.empty());
    // The scroller is created only when the rows need it, so code that uses the list must expect
    // null here.
    EXPECT_EQ(list.scroller, nullptr);
    EXPECT_EQ(list.emptyText, GetString("CAMPAIGN_BATTLES_NONE"));
}

// ---- end of turn ----

TEST_F(CampaignTurnEndTest, EndTurnDialogLayoutAndEscapeLeavesItOpen)
{
    GUI_EndTurn* dialog = GUI_EndTurn::Open(State());
    ASSERT_NE(dialog, nullptr);
    // Unlike the conquest and capture dialogs, this window does not count as a dialog, and Escape
    // leaves it open: the player has to press Continue, which saves the turn.
    EXPECT_FALSE(dialog->IsDialog());
    EXPECT_EQ(dialog->rect.right - dialog->rect.left, 800);
    EXPECT_EQ(dialog->rect.bottom - dialog->rect.top, 496);
    // The middle of the client area divides the window: the left column ends 10 px before it and
    // the log begins 10 px after it, a gap of 20 px. The battle list starts 10 px below the
    // summary, at 166 + 10 = 176.
    const int ccx = (dialog->clientRect.left + dialog->clientRect.right) / 2;
    EXPECT_EQ(dialog->summary->rect.top, dialog->clientRect.top);
    EXPECT_EQ(dialog->summary->rect.bottom, dialog->clientRect.top + 166);
    EXPECT_EQ(dialog->summary->rect.right, ccx - 10);
    EXPECT_EQ(dialog->battleList->rect.top, dialog->clientRect.top + 176);
    EXPECT_EQ(dialog->log->rect.top, dialog->rect.top);
    EXPECT_EQ(dialog->log->rect.left, ccx + 10);

    GetCampaignScreen().OnKey(keycode::Escape);
    EXPECT_EQ(GUI_EndTurn::Live(), dialog);
}

TEST_F(CampaignTurnEndTest, ContinueSavesACampaignThatGoesOn)
{
    // Changed in memory only, so finding it in the file shows that Continue did the saving.
    State().progress.turn = 4;
    GUI_EndTurn::Open(State());
    GUI_EndTurn::OnContinue(0);
    EXPECT_EQ(GUI_EndTurn::Live(), nullptr);
    EXPECT_EQ(GUI_CampaignVictory::Live(), nullptr);
    EXPECT_EQ(GUI_CampaignDefeat::Live(), nullptr);
    EXPECT_NE(ReadFile(ProgressFile()).find("turn = 4"), std::string::npos);
}

TEST_F(CampaignTurnEndTest, AFailedSaveKeepsTheOldSaveAndSaysSo)
{
    const std::string before = ReadFile(ProgressFile());
    ASSERT_FALSE(before.empty());
    // Both values now differ from the file, so even a partly written save would show up in the
    // comparison with before.
    State().progress.turn = 9;
    State().progress.cash = 123456;
    FailingDisk disk;
    {
        // The hook is in place for the inner block alone, so the disk fails just for the save made
        // by Continue. The disk object is declared outside because it must outlive the hook that
        // refers to it.
        ScopedHook<SIM_CampaignSaveFaults> faults(CampaignSaveFaultsHook(), disk);
        GUI_EndTurn::Open(State());
        GUI_EndTurn::OnContinue(0);
    }
    // The whole text is compared: a failed save must leave the earlier one complete, not cut short
    // or half replaced.
    EXPECT_EQ(ReadFile(ProgressFile()), before);
    ASSERT_NE(GUI_Message::Live(), nullptr);
    // The campaign goes on: no ending, the map still there.
    EXPECT_EQ(GUI_CampaignVictory::Live(), nullptr);
    EXPECT_EQ(GUI_CampaignDefeat::Live(), nullptr);
    EXPECT_NE(State().Map(), nullptr);
}

// An ending opens on the model's outcome, reported once, and is saved as an ending: loaded
// again, the campaign opens on that ending (not reported again), at the turn it ended, and
// NEXT TURN plays nothing.
TEST_F(CampaignTurnEndTest, VictoryAndDefeatOpenOnTheModelsOutcomeAndStayOver)
{
    struct Case
    {
        SIM_CampaignTerritory territory;
        bool victory;
    };
    const Case cases[] = {{TERRITORY_PLAYER, true}, {TERRITORY_ENEMY, false}};
    const auto closeEndings = []
    {
        GUI_CampaignVictory::CloseLive();
        GUI_CampaignDefeat::CloseLive();
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.victory ? "victory" : "defeat");
        const auto endingOpen = [&c]
        {
            return c.victory ? GUI_CampaignVictory::Live() != nullptr
                             : GUI_CampaignDefeat::Live() != nullptr;
        };
        // Each pass needs a new campaign, since the one before was saved as ended and would open
        // on its ending when loaded.
        ASSERT_TRUE(CreateCampaign("turnend", "fixture"));
        ASSERT_TRUE(LoadCampaign("turnend"));
        GetWindowManager().DeleteAllWindows();
        EndingRecorder recorder;
        // The recorder takes the place of the fixture's own opponents for this pass. It is a local
        // object, so the end of the pass takes its hook off and puts opponents_ back before the
        // recorder goes out of scope.
        online_.reset();
        online_.emplace(CampaignOnlineHook(), recorder);
        State().progress.turn = 17;
        SetAllTerritory(c.territory);
        GUI_EndTurn::Open(State());
        GUI_EndTurn::OnContinue(0);
        const char* ending = c.victory ? "victory" : "defeat";
        // The line breaks on both sides make this match a complete line, not a piece of a longer
        // key or value.
        EXPECT_NE(ReadFile(ProgressFile()).find("\noutcome = " + std::string(ending) + "\n"),
                  std::string::npos);
        ASSERT_EQ(recorder.outcomes.size(), 1u);
        EXPECT_EQ(recorder.outcomes[0], ending);
        if (c.victory)
        {
            ASSERT_NE(GUI_CampaignVictory::Live(), nullptr);
            EXPECT_EQ(GUI_CampaignDefeat::Live(), nullptr);
            GUI_CampaignVictory* dialog = GUI_CampaignVictory::Live();
            EXPECT_EQ(dialog->stats->rect.top, dialog->clientRect.top + 80);
            EXPECT_EQ(dialog->rect.right - dialog->rect.left, 800);
            EXPECT_EQ(dialog->rect.bottom - dialog->rect.top, 400);
            GUI_CampaignVictory::CloseLive();
        }
        else
        {
            ASSERT_NE(GUI_CampaignDefeat::Live(), nullptr);
            EXPECT_EQ(GUI_CampaignVictory::Live(), nullptr);
            GUI_CampaignDefeat* dialog = GUI_CampaignDefeat::Live();
            EXPECT_EQ(dialog->stats->rect.top, dialog->clientRect.top + 90);
            GUI_CampaignDefeat::CloseLive();
        }
        GetWindowManager().DeletePendingWindows();

        // Taken before the reload, so the comparison at the end covers both: neither loading an
        // ended campaign nor pressing NEXT TURN may write the file again.
        const std::string saved = ReadFile(ProgressFile());
        ASSERT_TRUE(LoadCampaign("turnend"));
        EXPECT_EQ(State().progress.turn, 17);
        EXPECT_EQ(State().progress.outcome, ending);
        EXPECT_TRUE(endingOpen());
        // The ending opened by the load has to go first; otherwise the check after NEXT TURN would
        // find that window still standing and prove nothing.
        closeEndings();
        GetWindowManager().DeletePendingWindows();
        GUI_CampaignControlPanelBttm::OnNextTurn(0);
        EXPECT_FALSE(GetAIMovesManager().running);
        EXPECT_EQ(State().progress.turn, 17);
        EXPECT_TRUE(endingOpen()) << "NEXT TURN shows the ending again";
        // The recorder has been in place through the reload and NEXT TURN, so a second report from
        // either would be counted here.
        EXPECT_EQ(recorder.outcomes.size(), 1u) << "reported once";
        EXPECT_EQ(ReadFile(ProgressFile()), saved);
        closeEndings();
        online_.reset();
        online_.emplace(CampaignOnlineHook(), opponents_);
    }
}

TEST_F(CampaignTurnEndTest, VictoryContinueAndEscapeLeaveForTheMainMenu)
{
    for (bool escape : {false, true})
    {
        // Leaving for the menu can drop the campaign, so the second pass loads it again when no
        // map is left.
        if (!State().Map())
        {
            ASSERT_TRUE(LoadCampaign("turnend"));
        }
        SetAllTerritory(TERRITORY_PLAYER);
        GUI_EndTurn::Open(State());
        GUI_EndTurn::OnContinue(0);
        ASSERT_NE(GUI_CampaignVictory::Live(), nullptr);
        if (escape)
            GetCampaignScreen().OnKey(keycode::Escape);
        else
            GUI_CampaignVictory::OnContinue(0);
        EXPECT_EQ(GUI_CampaignVictory::Live(), nullptr);
        // The button and the Escape key must both end in this same mode.
        EXPECT_EQ(Navigation().GetModeId(), 15);
    }
}

// ---- drawing ----

// Draws the windows once; with VELTRANE_SHOT_DIR set the frame is also kept as a JPEG there,
// to look at.
class CampaignTurnEndDrawTest : public CampaignTurnEndTest
{
protected:
    // True when the pixel at (x, y) is not the clear colour.
    bool Drawn(const std::string& shot, int x, int y)
    {
        // Clears to opaque black before the windows are drawn, so any colour at the tested pixel
        // comes from drawing. The test point must not lie on a black part of a dialog, which would
        // read as not drawn.
        Render(0xFF000000);
        // With the variable unset getenv gives null and no picture is made. A failed read of the
        // pixels only skips the picture; the result of the check does not depend on it.
        if (const char* folder = std::getenv("VELTRANE_SHOT_DIR"))
        {
            std::vector<uint8_t> rgba;
            if (GetD3DEngine().Device()->ReadPixels(
                    nullptr, {0, 0, guitest::kScreenWidth, guitest::kScreenHeight}, rgba) ==
                platform::GfxResult::Ok)
                platform::SaveJpeg(std::string(folder) + "/" + shot + ".jpg", guitest::kScreenWidth,
                                   guitest::kScreenHeight, rgba);
        }
        // The mask drops the top byte, the alpha, which is set even in the clear colour; only red,
        // green and blue decide.
        return (Pixel(x, y) & 0x00FFFFFF) != 0;
    }
};

TEST_F(CampaignTurnEndDrawTest, EachDialogDrawsItsFrame)
{
    const int cx = guitest::kScreenWidth / 2;
    const int cy = guitest::kScreenHeight / 2;
    // End of turn with a battle, a log line and the summary.
    SIM_CampaignBattleReport report;
    report.world = Worlds()[2];
    report.outcome = 0;
    report.kind = BATTLE_PLAYER_ATTACK;
    State().battles.reports.push_back(report);
    Worlds()[2]->loyalty.AddChange({0.05f, "Fleet in orbit", true});
    Worlds()[2]->aiManager->threat.AddChange({-0.1f, "Enemy losses", false});
    State().progress.cash = 2500;
    GUI_EndTurn::Open(State());
    EXPECT_TRUE(Drawn("endturn", cx, cy));
    // Each dialog is closed before the next one opens, so the centre pixel cannot come from the
    // one before.
    GUI_EndTurn::CloseLive();

    CaptureShips(3);
    GUI_CampaignCaptureManager::Open(State());
    EXPECT_TRUE(Drawn("capture", cx, cy));
    GUI_CampaignCaptureManager::OnOk(0);

    // A local battle that is not in the pending list, so the dialog is closed with CloseLive and
    // its Continue steps are not run. It has to outlive the dialog, which is given a reference to
    // it.
    SIM_CampaignPendingBattle conquest;
    conquest.target = Worlds()[3];
    conquest.kind = BATTLE_UNOPPOSED_CONQUEST;
    GUI_ConquestDetails::Open(conquest);
    EXPECT_TRUE(Drawn("conquest", cx, cy));
    GUI_ConquestDetails::CloseLive();

    State().progress.stats->AddInt("battles_won", 3);
    // Opened directly, without the worlds changing hands, since only the drawing is tested here.
    GUI_CampaignVictory::Open(State());
    EXPECT_TRUE(Drawn("victory", cx, cy));
    GUI_CampaignVictory::CloseLive();
    GUI_CampaignDefeat::Open(State());
    EXPECT_TRUE(Drawn("defeat", cx, cy));
    GUI_CampaignDefeat::CloseLive();
}

// The buttons close their own dialog from their callback, as a player's click does.
TEST_F(CampaignTurnEndTest, ClickingOkAndContinueRunsTheirSteps)
{
    SIM_CampaignFleet* fleet = CaptureShips(1);
    GUI_CampaignCaptureManager* capture = GUI_CampaignCaptureManager::Open(State());
    ASSERT_NE(capture, nullptr);
    // The rectangle is copied before the click: the callback closes the dialog, so neither it nor
    // its button may be used afterwards.
    const GUIRect ok = capture->okButton->rect;
    EXPECT_TRUE(Click((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2));
    EXPECT_FALSE(GUI_CampaignCaptureManager::IsOpen());
    EXPECT_EQ(fleet->ships.size(), 1u);

    // A turn number that the fresh save does not rely on; finding it in the file shows that the
    // click on Continue ran the save and not just the close.
    State().progress.turn = 6;
    GUI_EndTurn* dialog = GUI_EndTurn::Open(State());
    ASSERT_NE(dialog, nullptr);
    const GUIRect next = dialog->continueButton->rect;
    EXPECT_TRUE(Click((next.left + next.right) / 2, (next.top + next.bottom) / 2));
    EXPECT_EQ(GUI_EndTurn::Live(), nullptr);
    EXPECT_NE(ReadFile(ProgressFile()).find("turn = 6"), std::string::npos);
}

// The steps these dialogs launch stand over modal dialogs: the player must be able to
// dismiss them there, or they stay on screen through the rest of the turn.
TEST_F(CampaignTurnEndTest, TheTurnsTutorialStepsCanBeDismissedOverTheirDialogs)
{
    // Lambdas that capture nothing convert to plain function pointers, so each row carries its own
    // way to open and close its dialog. The first two steps are launched by opening the dialog,
    // the third by an explicit call.
    struct Case
    {
        const char* step;
        void (*open)();
        void (*close)();
    };
    const Case cases[] = {
        {"CAMPAIGN_CAPTURE",
         []
         {
             CaptureShips(1);
             GUI_CampaignCaptureManager::Open(State());
         },
         [] { GUI_CampaignCaptureManager::CloseLive(); }},
        {"CAMPAIGN_ENDTURN", [] { GUI_EndTurn::Open(State()); }, [] { GUI_EndTurn::CloseLive(); }},
        {"CAMPAIGN_CONQUEREDWORLD",
         []
         {
             // As the end of a won turn opens them: the ending, then the step.
             GUI_CampaignVictory::Open(State());
             GetTutorial().LaunchTutorial("CAMPAIGN_CONQUEREDWORLD");
         },
         [] { GUI_CampaignVictory::CloseLive(); }},
    };
    GUI_Tutorial& tutorial = GetTutorial();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.step);
        // The tutorial is shared, so its steps are cleared and read anew in each pass; a step
        // already used earlier could otherwise be missing when its dialog opens.
        tutorial.ClearSteps();
        tutorial.LoadFile("data/tutorial.csv");
        c.open();
        GUI_TutorialWindow* step = nullptr;
        // Searches by name, since other tutorial windows may be open as well; if the step was not
        // launched, the pointer stays null and the case stops below.
        for (GUI_TutorialWindow* window : GUI_TutorialWindow::OpenWindows())
            if (window->GetName() == c.step)
                step = window;
        ASSERT_NE(step, nullptr);
        ASSERT_NE(step->okButton, nullptr);
        if (std::string(c.step) == "CAMPAIGN_CAPTURE")
        {
            // It names the button the dialog really has.
            EXPECT_NE(step->body.find(GetString("CAMPAIGN_CAPTURE_OK")), std::string::npos);
        }
        const GUIRect ok = step->okButton->rect;
        EXPECT_TRUE(Click((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2));
        // Windows closed by the click are cleared away here, before the check that none is left.
        // The dialog beneath is still open at that point, so the click must have reached the step
        // above it.
        GetWindowManager().DeletePendingWindows();
        EXPECT_TRUE(GUI_TutorialWindow::OpenWindows().empty());
        c.close();
        GetWindowManager().DeletePendingWindows();
    }
    // Leaves no steps behind in the shared tutorial for the cases that run later.
    tutorial.ClearSteps();
}
