/*
 * Shows the result of a finished survival battle and offers two ways on, the statistics or the
 * online score table. The constructor takes what it needs from the battle, lays out the buttons
 * and opens the window as a modal one; Draw then paints it from those stored values. Posting
 * closes the window, submits the score, switches to the deployment mode and opens the table for
 * the same scenario, in that order.
 */
#include "battleui/GUI_SurvivalPostMortem.h"

#include "battle/SIM_Battle.h"
#include "battleui/GUI_BattleScreenHooks.h"
#include "data/SIM_Scenario.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"

GUI_SurvivalPostMortem* GUI_SurvivalPostMortem::Create(SIM_Battle& battle)
{
    return Reopen(battle);
}

GUI_SurvivalPostMortem::GUI_SurvivalPostMortem(SIM_Battle& battle) : GUI_BattleEndDialog(true)
{
    // Score and scenario name are copied here, so OnPostOnline does not need the battle any more.
    // A battle without a scenario gives an empty name.
    score = battle.GetSurvivalMode().score;
    scenarioName = battle.GetScenario() != nullptr ? battle.GetScenario()->name : std::string();
    SetSize(500.0f, 200.0f);
    CentreOnScreen();
    UpdateClientRect();
    // The buttons are placed from rect, so sizing and centring have to come first. On the
    // 500-pixel width each button is 220 wide, with 20 between them and at the sides.
    const float l = static_cast<float>(rect.left);
    const float r = static_cast<float>(rect.right);
    const float b = static_cast<float>(rect.bottom);
    const float centre = (l + r) / 2.0f;
    viewStatsButton = MakeButton<GUI_ButtonText>(OnViewStats, "POSTMORTEM_VIEWSTATS", 0);
    viewStatsButton->SetRect(l + 20.0f, b - 40.0f, centre - 10.0f, b - 20.0f);
    postOnlineButton = MakeButton<GUI_ButtonText>(OnPostOnline, "SURVIVAL_POSTONLINE", 0);
    postOnlineButton->SetRect(centre + 10.0f, b - 40.0f, r - 20.0f, b - 20.0f);
    postOnlineButton->SetTooltip(GetString("SURVIVAL_POSTONLINE_TOOLTIP"), 60);
    // A score won with direct control is not comparable with the table's.
    postOnlineButton->enabled = !battle.directControl;
    AddToWindowManager();
    MakeModal();
    SetTitle("SURVIVAL_POSTMORTEM_TITLE");
    text = GetString("SURVIVAL_POSTMORTEM_TEXT");
}

GUI_SurvivalPostMortem::~GUI_SurvivalPostMortem() = default;

void GUI_SurvivalPostMortem::Draw()
{
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect);
    DrawButtons();
    LibTextRenderer& renderer = GetTextRenderer();
    renderer.SetFont("zekton16.dds", 16.0f);
    renderer.DrawWrappedText(text, static_cast<float>(rect.left) + 20.0f,
                             static_cast<float>(rect.top) + 50.0f,
                             static_cast<float>(rect.right - rect.left) - 40.0f, 0xFFFFFFFFu);
    renderer.Flush();
}

void GUI_SurvivalPostMortem::OnPostOnline(intptr_t)
{
    GUI_SurvivalPostMortem* open = Live();
    // The callback receives no window pointer, so it looks up the one live instance and does
    // nothing if there is none.
    if (open == nullptr)
    {
        return;
    }
    // Both values are taken out of the window before it is deleted, as they are still needed for
    // the submission and the table.
    const int score = open->score;
    const std::string scenario = open->scenarioName;
    GetWindowManager().DeleteWindow(open);
    BattleScreenHooks()->SubmitSurvivalScore(score, scenario);
    Navigation().SetMode(MODE_DEPLOYMENT);
    BattleScreenHooks()->OpenHighScoreTable(scenario);
}
