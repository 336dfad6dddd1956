/*
 * Fills and draws the panel that describes one scenario. The constructor builds what stays the
 * same for any scenario: the FIGHT button, the row labels and the picture. SetScenario then swaps
 * the values and replaces the parts that depend on the scenario, and Layout places whichever of
 * those exist, taking a null pointer to mean absent. OpenScenarioDetails closes the old panel and
 * opens a new one on the first scenario; the caller may then choose another. FIGHT passes the
 * current scenario on to deployment and changes the game mode.
 */
#include "frontend/GUI_ScenarioDetails.h"

#include <algorithm>

#include "app/UserFolderService.h"
#include "app/UserFolderTable.h"
#include "data/SIM_Race.h"
#include "data/SIM_Scenario.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/SystemFunctions.h"
#include "engine/TextFunctions.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "frontend/FrontendLayout.h"
#include "frontend/GUI_ChooseScenario.h"
#include "frontend/GUI_ScenarioAchievements.h"
#include "frontend/GUI_Scenario_Anomalies.h"
#include "frontend/GUI_ScrollingScreenshot.h"
#include "frontend/GUI_SupplyLimits.h"
#include "frontend/OnlineAccount.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "tutorial/GUI_Tutorial.h"

namespace
{
constexpr const char* kScenarioDetailsSource = "GUI_ScenarioDetails";

void OnDetailsFightClicked(const GUI_ScenarioDetails& details)
{
    SIM_Scenario* chosen = details.scenario;
    ReportAssertFailure(chosen != nullptr, "GUI_DeploymentGUI", 206);
    if (!chosen)
        return;
    GetTransition().Begin();
    GUI_DeploymentGUI& deployment = GetDeploymentGUI();
    deployment.SetScenario(chosen);
    // Leaving the chooser deletes these details: nothing of them is touched from here on.
    Navigation().SetMode(MODE_DEPLOYMENT);
    deployment.SetReturnMode(MODE_CHOOSESCENARIO);
}
} // namespace

GUI_ScenarioDetails::GUI_ScenarioDetails(const GUIRect& panel) : GUI_Dialog(false)
{
    // Buttons are drawn below the child windows, by Draw.
    drawButtons = false;
    // The order matters from here on: the rows are measured from the client rect, the picture from
    // the last row, and Layout needs both the rows and the picture.
    PlaceElement(*this, panel.right - 450, panel.top + 35, panel.right - 20, panel.bottom - 20);
    UpdateClientRect();
    for (int row = 0; row < kRowCount; ++row)
    {
        // Four rows of 20 pixels without gaps: with the client area's top at 100 they start at
        // 110, 130, 150 and 170 and end at 190.
        const int top = clientRect.top + 10 + 20 * row;
        rows[static_cast<size_t>(row)] = {clientRect.left + 10, top, clientRect.right - 10,
                                          top + 20};
    }
    fightButton = MakeButton<GUI_ButtonText>([this](intptr_t) { OnDetailsFightClicked(*this); },
                                             "GUI_CHOOSESCENARIO_FIGHT", 0);
    fightButton->SetTooltip(GetString("SELECT_SCENARIO_TOOLTIP"), GUI_Tooltip::kButtonDelay);
    labels = {GetString("GUI_CHOOSESCENARIO_FLEETCOST"),
              GetString("GUI_CHOOSESCENARIO_PILOTSLIMIT"), GetString("GUI_CHOOSESCENARIO_AIRACE"),
              GetString("GUI_CHOOSESCENARIO_SIZE")};

    const int pictureWidth = clientRect.right - clientRect.left - 40;
    // Keeps a 4:3 shape: a client area 420 wide gives a picture of 380 by 285.
    const int pictureHeight = pictureWidth * 480 / 640;
    const int centre = (rect.left + rect.right) / 2;
    const int pictureTop = rows[kRowCount - 1].bottom + 30;
    picture = MakeChildWindow<GUI_ScrollingScreenshot>();
    // The right edge is the left edge plus the full width, so an odd width loses no pixel to the
    // halving.
    PlaceElement(*picture, centre - pictureWidth / 2, pictureTop,
                 centre - pictureWidth / 2 + pictureWidth, pictureTop + pictureHeight);
    // No scenario is set yet, so this places just the FIGHT button.
    Layout();
}

// Finds the owning entry in buttons_ by address and erases it. The pointer comes in by reference
// and is nulled, so Layout and the next SetScenario see that the button is gone. A null pointer is
// accepted, which lets SetScenario call this without checking.
void GUI_ScenarioDetails::DeleteButton(GUI_ButtonText*& button)
{
    if (!button)
        return;
    auto found = std::find_if(buttons_.begin(), buttons_.end(),
                              [&](const auto& owned) { return owned.get() == button; });
    if (found != buttons_.end())
        buttons_.erase(found);
    button = nullptr;
}

// Can be called again on the same panel: each optional part of the previous scenario is removed
// before the new one's is made. A null scenario leaves the panel as it was.
void GUI_ScenarioDetails::SetScenario(SIM_Scenario* shown)
{
    ReportAssertFailure(shown != nullptr, kScenarioDetailsSource, 347);
    if (!shown)
        return;
    scenario = shown;
    SetTitleText(shown->guiname);
    picture->SetPicture(shown->icon);

    values[0] = FormatThousands(shown->fleetcostlimit) + " CR";
    values[1] = std::to_string(shown->pilotlimit);
    const SIM_Race* enemy = SIM_Race::GetRace(shown->GetEnemyRace(), true);
    ReportAssertFailure(enemy != nullptr, kScenarioDetailsSource, 362);
    // An unknown race leaves the row's value blank.
    values[2] = enemy ? enemy->guiname : std::string();
    values[3] = shown->size;

    if (awards)
    {
        // The removed window is handed over to this local and destroyed at the end of the block;
        // awards must be nulled with it, or Layout would use a dead pointer.
        std::unique_ptr<GUI_WindowBase> gone = RemoveChildWindow(awards);
        awards = nullptr;
    }
    DeleteButton(highScoresButton);
    // A scenario gets either the high scores button or the badges, never both, because Layout puts
    // them in the same space below the picture.
    if (shown->GetType() == SIM_ScenarioType::SURVIVAL)
    {
        // The handler captures the scenario's pointer, not this panel, so the scenario has to
        // outlive the button. The anomalies and supply limits buttons work the same way.
        highScoresButton = MakeButton<GUI_ButtonText>(
            [shown](intptr_t) { OnlineAccountHook()->OpenSurvivalScores(*shown); },
            "SURVIVAL_HIGHSCORES_BUTTON", 0);
        highScoresButton->SetTooltip(GetString("SURVIVAL_HIGHSCORES_BUTTON_TOOLTIP"),
                                     GUI_Tooltip::kButtonDelay);
        // Checked when the button is made; a user name stored later takes effect at the next
        // SetScenario.
        highScoresButton->enabled = IsOnlineUserNameStored();
    }
    else
    {
        awards = MakeChildWindow<GUI_ScenarioAchievements>(*shown);
    }

    // An empty path means there is no directory to use, and the step is skipped.
    if (const std::string deployments =
            UserFolders().DirectoryToWrite(USERFOLDER_DEPLOYMENTS, "deployments/" + shown->name);
        !deployments.empty())
        EnsureDirectoryExists(deployments + "/" + shown->name);

    DeleteButton(anomaliesButton);
    if (shown->hasAnomalies)
    {
        anomaliesButton = MakeButton<GUI_ButtonText>(
            [shown](intptr_t) { OpenScenarioAnomalies(*shown); }, "SCENARIO_ANOMALIES", 0);
        anomaliesButton->SetTooltip(GetString("SCENARIO_ANOMALIES_TOOLTIP"),
                                    GUI_Tooltip::kButtonDelay);
    }
    DeleteButton(supplyLimitsButton);
    // Kept for the end of the method, so that the tutorial starts after Layout has placed the
    // button.
    const bool hasLimits = !shown->supplyLimits.empty();
    if (hasLimits)
    {
        supplyLimitsButton = MakeButton<GUI_ButtonText>(
            [shown](intptr_t) { OpenSupplyLimits(shown, GUI_SupplyLimits::kDetailsForm); },
            "SCENARIO_SUPPLYLIMITS", 0);
        supplyLimitsButton->SetTooltip(GetString("SCENARIO_SUPPLYLIMITS_TOOLTIP"),
                                       GUI_Tooltip::kButtonDelay);
        supplyLimitsButton->SetName("SCENARIO_SUPPLYLIMITS_BUTTON");
    }
    // The parts made above have no position until this call.
    Layout();
    if (hasLimits)
        GetTutorial().LaunchTutorial("SUPPLYLIMITS_CHOOSE");
}

void GUI_ScenarioDetails::Layout()
{
    PlaceElement(*fightButton, clientRect.left + 15, clientRect.bottom - 35, clientRect.right - 15,
                 clientRect.bottom - 15);
    const int L = rows[0].left;
    const int R = rows[0].right;
    const int T = rows[0].top;
    // The rows end at T + 80 and the picture starts at T + 110, so the buttons fit between them
    // from T + 85 to T + 105. Two buttons share the width with a gap of 20: for L = 100 and R =
    // 500 they span 100 to 290 and 310 to 500. A single one is centred instead.
    if (anomaliesButton && supplyLimitsButton)
    {
        PlaceElement(*anomaliesButton, L, T + 85, (L + R) / 2 - 10, T + 105);
        PlaceElement(*supplyLimitsButton, (L + R) / 2 + 10, T + 85, R, T + 105);
    }
    else if (GUI_ButtonText* only = anomaliesButton ? anomaliesButton : supplyLimitsButton)
    {
        PlaceElement(*only, L + 100, T + 85, clientRect.right - 100, T + 105);
    }
    if (awards)
        PlaceElement(*awards, rect.left + 20, picture->rect.bottom + 5, rect.right - 20,
                     picture->rect.bottom + 42);
    if (highScoresButton)
        PlaceElement(*highScoresButton, rect.left + 20, picture->rect.bottom + 8, rect.right - 20,
                     picture->rect.bottom + 28);
}

void GUI_ScenarioDetails::Draw()
{
    if (!visible)
        return;
    GUI_Dialog::Draw();
    // Panel and row boxes come before the buttons and child windows, which they would otherwise
    // paint over.
    DrawClientPanel(clientRect);
    for (int row = 0; row < kRowCount; ++row)
    {
        const GUIRect& r = rows[static_cast<size_t>(row)];
        DrawBox(row % 2 == 0 ? GUI_BattleTextures::kHighlight : GUI_BattleTextures::kHighlightBlack,
                8, 0.2f, true, r.left, r.top, r.right, r.bottom);
    }
    DrawButtons();
    DrawChildWindows();
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    for (int row = 0; row < kRowCount; ++row)
    {
        const GUIRect& r = rows[static_cast<size_t>(row)];
        const float y = static_cast<float>(rows[0].top + 20 * row);
        text.DrawText(LibTextRenderer::AlignLeft, labels[static_cast<size_t>(row)],
                      static_cast<float>(r.left + 10), y, 0xFFFFFFFF);
        // A column 200 wide that starts 210 from the right edge ends 10 pixels inside the row,
        // matching the labels' inset on the left.
        text.DrawText(LibTextRenderer::AlignRight, values[static_cast<size_t>(row)],
                      static_cast<float>(r.right - 210), y, 0xFFFFFFFF, 200.0f);
    }
    text.Flush();
}

GUI_ScenarioDetails* OpenScenarioDetails()
{
    // Closed before the check below, so the old details go away even when there is no scenario to
    // show.
    GUI_ScenarioDetails::CloseLive();
    SIM_Scenario* first = SIM_Scenario::GetFirstScenario();
    ReportAssertFailure(first != nullptr, kScenarioDetailsSource, 327);
    // Without a scenario there is nothing to show: no details open.
    if (!first)
        return nullptr;
    auto* details = GetWindowManager().Open<GUI_ScenarioDetails>(GUI_ChooseScenario::PanelRect());
    details->SetScenario(first);
    return details;
}
