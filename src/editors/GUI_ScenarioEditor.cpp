/*
 * Runs the scenario editor as a game mode. Activate makes a new scenario, fits the screen's
 * pictures to the current size, installs this mode as the frontend hooks and opens the editor
 * window; Deactivate closes the window and puts the earlier hooks back. Clicks go to the mode's
 * own buttons first and then to the window manager.
 */
#include "editors/GUI_ScenarioEditor.h"

#include <memory>

#include "data/SIM_Scenario.h"
#include "editors/GUI_EditorsSupplyList.h"
#include "editors/GUI_ScenarioEditorWindow.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "platform/KeyCodes.h"

namespace
{
void OnScenarioEditorBack(intptr_t)
{
    GetTransition().Begin();
    Navigation().SetMode(MODE_MAINMENU);
}
} // namespace

GUI_ScenarioEditor::GUI_ScenarioEditor()
{
    backdrop_.SetTexture("menu_backdrop.jpg");
    backButton_ = MakeButton<GUI_ButtonText>(OnScenarioEditorBack, "INTERNET_MAIN_MENU", 0);
    backButton_->SetTooltip(GetString("INTERNET_MAIN_MENU_TOOLTIP"), GUI_Tooltip::kButtonDelay);
    bottomBar_.SetTexture("box_background.jpg");
    bottomBar_.SetTextureCoords(0.0f, 0.0f, 1.0f, 0.0439453125f);
}

GUI_ScenarioEditor::~GUI_ScenarioEditor() = default;

void GUI_ScenarioEditor::Activate()
{
    auto scenario = std::make_unique<SIM_Scenario>();
    scenario->name = "Custom Map";
    scenario->custom = true;
    // The scenario list takes ownership, and scenario_ is a plain pointer into it. Every
    // activation adds another scenario.
    scenario_ = SIM_Scenario::AllScenarios.Adopt(std::move(scenario));
    const int W = ScreenSize().width;
    const int H = ScreenSize().height;
    SetRect(0, 0, static_cast<float>(W), static_cast<float>(H));
    backdrop_.width = static_cast<float>(W);
    // The backdrop is a square as wide as the screen: at 1920 by 1080 it is 1920 high, and 420
    // pixels fall outside at the top and at the bottom.
    backdrop_.height = static_cast<float>(W);
    backdrop_.SetPosition(static_cast<float>(W / 2), static_cast<float>(H / 2));
    backButton_->SetRect(32, static_cast<float>(H - 32), 232, static_cast<float>(H - 12));
    bottomBar_.width = static_cast<float>(W);
    bottomBar_.height = 45.0f;
    // Sprites are placed by their centre, so 22 above the edge lets the 45 pixel bar reach the
    // screen's bottom, behind the back button.
    bottomBar_.SetPosition(GetCentreX(), static_cast<float>(H - 22));
    previousHooks_ = FrontendHooks().Install(this);
    GUI_ScenarioEditorWindow::Open(scenario_);
}

void GUI_ScenarioEditor::Deactivate()
{
    GUI_ScenarioEditorWindow::CloseLive();
    FrontendHooks().Install(previousHooks_);
    previousHooks_ = nullptr;
}

void GUI_ScenarioEditor::SupplyLimitsSaved()
{
    // The supply list exists only while the editor window is open, so it is looked up at each
    // call.
    if (GUI_EditorsSupplyList::Live())
        GUI_EditorsSupplyList::Live()->RebuildStrips();
}

void GUI_ScenarioEditor::Render()
{
    backdrop_.Draw();
    bottomBar_.Draw();
    DrawButtons();
    DrawWindowsAndTransition();
}

void GUI_ScenarioEditor::Update()
{
    GUIButtonList::Update();
    GetWindowManager().UpdateWindows();
}

void GUI_ScenarioEditor::LeftClick()
{
    if (ClickButtons())
        return;
    GetWindowManager().OnLeftClick();
}

void GUI_ScenarioEditor::OnKey(int keyCode)
{
    // The focused field takes the key first; Escape still closes the front dialog (the save
    // box whose name field holds the focus among them) or leaves the editor.
    if (keyboardFocus)
        keyboardFocus->OnKey(keyCode);
    if (keyCode != keycode::Escape)
        return;
    if (!GetWindowManager().CloseTopDialog())
        OnScenarioEditorBack(0);
}

void GUI_ScenarioEditor::WheelUp()
{
    if (GetWindowManager().IsDialogOpen())
        GetWindowManager().OnWheelUp();
}

void GUI_ScenarioEditor::WheelDown()
{
    if (GetWindowManager().IsDialogOpen())
        GetWindowManager().OnWheelDown();
}

GUI_ScenarioEditor& GetScenarioEditor()
{
    // Made on the first call and kept until the program ends; the constructor's pictures and
    // button are therefore set up once, while sizes are set in Activate.
    static GUI_ScenarioEditor mode;
    return mode;
}
