/*
 * Runs the scenario chooser as a game mode that is also the parent window of its list rows,
 * buttons and scroll bar. Activation lays out the rectangles for the current screen, builds the
 * visible rows and opens the details dialog; rendering rebuilds the rows whenever the scroll bar
 * reports a change. Clicks and Escape go to the window manager's dialogs first and reach the
 * screen itself when no dialog takes them. Leaving the mode closes the details, and the next
 * activation opens them again.
 */
#include "frontend/GUI_ChooseScenario.h"

#include <algorithm>

#include "app/SIM_Options.h"
#include "data/SIM_HighScores.h"
#include "data/SIM_Race.h"
#include "data/SIM_Scenario.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "frontend/FrontendLayout.h"
#include "frontend/GUI_RaceScreen.h"
#include "frontend/GUI_Scenario.h"
#include "frontend/GUI_ScenarioDetails.h"
#include "frontend/GUI_SupplyLimitEditor.h"
#include "frontend/GUI_SupplyLimits.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "platform/KeyCodes.h"
#include "tutorial/GUI_Tutorial.h"

namespace
{
void OnChooserChangeRaceClicked(intptr_t)
{
    GetRaceScreen().Enter(MODE_CHOOSESCENARIO);
}

void OnChooserMainMenuClicked(intptr_t)
{
    GetTransition().Begin();
    Navigation().SetMode(MODE_MAINMENU);
}

// Hands out the pointer by reference so that the constructor and destructor can write it. Reading
// it does not build the screen, which GetChooseScenario would do.
GUI_ChooseScenario*& Built()
{
    static GUI_ChooseScenario* chooser = nullptr;
    return chooser;
}

std::string ChosenRaceName()
{
    const SIM_Options& options = GetOptions();
    if (const SIM_Race* race = options.GetChosenRace())
        return race->guiname;
    // With no race object to ask for its display name, the name stored in the options is shown.
    return options.GetChosenRaceName();
}

// The box picture laid pixel for pixel over a rectangle.
void DrawBoxPicture(CTexturedSprite& sprite, const GUIRect& box)
{
    const float w = static_cast<float>(box.right - box.left);
    const float h = static_cast<float>(box.bottom - box.top);
    sprite.width = w;
    sprite.height = h;
    // Samples as many texels as the box has pixels, taking the picture as 1024 square. The race
    // box, 1000 by 54, shows about 0.977 by 0.053 of it instead of squeezing the whole picture in.
    sprite.SetTextureCoords(0.0f, 0.0f, w / 1024.0f, h / 1024.0f);
    sprite.SetPosition(static_cast<float>((box.left + box.right) / 2),
                       static_cast<float>((box.top + box.bottom) / 2));
    sprite.Draw();
}
} // namespace

GUI_ChooseScenario::GUI_ChooseScenario()
{
    Built() = this;
    // The chooser is the screen itself, not a floating window: it never hides what lies
    // under the mouse from the windows it owns.
    takesMouse = false;
    backdrop_.SetTexture("menu_backdrop.jpg");
    box_.SetTexture("box_background.jpg");
    bottomStrip_.SetTexture("box_background.jpg");
    bottomStrip_.SetTextureCoords(0.0f, 0.0f, 1.0f, 45.0f / 1024.0f);
    title_ = GetString("CHOOSE_SCENARIO_TITLE");
    changeRaceButton_ =
        MakeButton<GUI_ButtonText>(OnChooserChangeRaceClicked, "CHOOSESCENARIO_CHANGERACE", 0);
    changeRaceButton_->SetTooltip(GetString("CHANGE_RACE_TOOLTIP"), GUI_Tooltip::kButtonDelay);
    mainMenuButton_ =
        MakeButton<GUI_ButtonText>(OnChooserMainMenuClicked, "CHOOSESCENARIO_MAINMENU", 0);
    mainMenuButton_->SetTooltip(GetString("MAIN_MENU_TOOLTIP"), GUI_Tooltip::kButtonDelay);
    scroller_ = MakeChildWindow<GUI_ScrollingWindow>();
    // Laid out on Activate: the title bars measure their text, and the fonts may not be
    // loaded yet when the screen is first asked for.
}

GUI_ChooseScenario::~GUI_ChooseScenario()
{
    // Clears the pointer only if it still names this object, so destroying one chooser does not
    // hide another built later.
    if (Built() == this)
        Built() = nullptr;
}

GUI_ChooseScenario* GUI_ChooseScenario::Existing()
{
    return Built();
}

GUIRect GUI_ChooseScenario::PanelRect()
{
    // Fixed at 1000 by 585 around the screen centre: on 1280 by 1024 this gives left 140, top 227,
    // right 1140 and bottom 812.
    const int cx = ScreenSize().width / 2;
    const int cy = ScreenSize().height / 2;
    return {cx - 500, cy - 285, cx + 500, cy + 300};
}

bool GUI_ChooseScenario::IsListed(const SIM_Scenario& scenario)
{
    // A scenario without its enemy fleet files was named in the log at load; its battle
    // could not start.
    return !scenario.IsGenerated() && !scenario.custom && scenario.IsPlayable();
}

void GUI_ChooseScenario::Layout()
{
    const int W = ScreenSize().width;
    const int H = ScreenSize().height;
    PlaceElement(*this, 0, 0, W, H);
    panel_ = PanelRect();
    raceBox_ = {W / 2 - 500, H / 2 - 379, W / 2 + 500, H / 2 - 325};
    // Derived from panel_, which must be set first. The 470 pixels left free on the right are room
    // for the details.
    list_ = {panel_.left + 20, panel_.top + 50, panel_.right - 470, panel_.bottom - 20};
    backdrop_.width = static_cast<float>(W);
    backdrop_.height = static_cast<float>(H);
    bottomStrip_.width = static_cast<float>(W);
    bottomStrip_.height = 45.0f;
    // Sprites are placed by their centre, so a strip 45 high centred at H - 22 ends at the bottom
    // edge of the screen.
    bottomStrip_.SetPosition(static_cast<float>(W / 2), static_cast<float>(H - 22));

    PlaceElement(panelTitle_, panel_.left, panel_.top, panel_.right, panel_.bottom);
    panelTitle_.SetTitle(title_);
    PlaceElement(raceTitle_, raceBox_.left + 20, raceBox_.top, raceBox_.left + 400,
                 raceBox_.bottom);
    raceTitle_.SetTitle(ChosenRaceName());
    const int raceMiddle = (raceBox_.top + raceBox_.bottom) / 2;
    PlaceElement(*changeRaceButton_, raceBox_.right - 120, raceMiddle - 10, raceBox_.right - 10,
                 raceMiddle + 10);
    PlaceElement(*mainMenuButton_, 32, H - 32, 232, H - 12);
}

void GUI_ChooseScenario::SetRaceTitle(const std::string& guiName)
{
    raceTitle_.SetTitle(guiName);
}

void GUI_ChooseScenario::DeleteEntries()
{
    DeleteWindowRows(entries_);
}

// Needs list_ from Layout. Entries exist just for the rows in view, so scrolling deletes and
// recreates them rather than moving them.
void GUI_ChooseScenario::RebuildList(bool slideIn)
{
    DeleteEntries();
    if (!SIM_Scenario::ScenariosLoaded)
        SIM_Scenario::LoadAllScenarios();

    const float x = static_cast<float>(list_.left + 10);
    const float right = static_cast<float>(list_.right - 30);
    float y = static_cast<float>(list_.top + 5);
    float startDelay = 0.0f;
    int listed = 0;
    for (SIM_Scenario* scenario : SIM_Scenario::AllScenarios.Items())
    {
        if (!IsListed(*scenario))
            continue;
        // Counts every listed scenario, including those scrolled out of view, because the scroll
        // bar needs the full total beside the number of visible rows.
        const int index = listed++;
        // The list is 515 high, so rows start at offsets 5, 40 and so on while below 480: 14 fit,
        // the last from 460 to 490.
        if (index < scroller_->firstLine || y >= static_cast<float>(list_.bottom - 35))
            continue;
        GUI_Scenario* entry = MakeChildWindow<GUI_Scenario>(*scenario);
        entry->SetRect(x, y, right, y + 30.0f);
        y += static_cast<float>(kEntryPitch);
        entries_.push_back(entry);
        if (slideIn)
            entry->StartSlideIn(startDelay);
        // The first visible entry starts at 0, the next at 100, then 200; skipped scenarios add no
        // delay.
        startDelay += kSlideStagger;
    }
    // Rebuilding after a scroll leaves an open details dialog alone; one is opened only when none
    // is live.
    if (GUI_ScenarioDetails::Live() == nullptr)
        OpenScenarioDetails();

    PlaceElement(*scroller_, list_.right - 22, list_.top + 20, list_.right - 4, list_.bottom - 8);
    scroller_->SetLines(static_cast<float>(listed), static_cast<float>(entries_.size()));
    // Checked after SetLines has received the new counts; the bar is hidden when there is nothing
    // to scroll.
    scroller_->visible = scroller_->maxFirstLine >= 1;
}

void GUI_ChooseScenario::Activate()
{
    // Must come first: the rows and the interlace below are placed from list_.
    Layout();
    RebuildList(true);
    interlace_.Start(list_.left, list_.top, list_.right, list_.bottom);
    GUI_Tutorial& tutorial = GetTutorial();
    // The second tutorial is tried only if the first did not launch and some mission has been
    // beaten.
    if (!tutorial.LaunchTutorial("CHOOSEBATTLE") && GetHighScores().HasBeatenAnyMission())
        tutorial.LaunchTutorial("BEATAGAIN");
}

void GUI_ChooseScenario::Deactivate()
{
    GUI_ScenarioDetails::CloseLive();
}

void GUI_ChooseScenario::Render()
{
    if (scroller_->changed)
    {
        // Cleared before the rebuild, so one scroll causes one rebuild. Doing this ahead of the
        // drawing keeps the rows in step with the bar in the same frame, and passing false stops
        // them from sliding in again.
        scroller_->changed = false;
        RebuildList(false);
    }
    backdrop_.SetPosition(GetCentreX(), GetCentreY());
    backdrop_.Draw();
    bottomStrip_.Draw();

    DrawBoxPicture(box_, raceBox_);
    DrawBox(GUI_BattleTextures::kBorderDepth, 32, 1.0f, true, raceBox_.left, raceBox_.top,
            raceBox_.right, raceBox_.bottom);
    raceTitle_.Draw();
    DrawBoxPicture(box_, panel_);
    DrawBox(GUI_BattleTextures::kBorderDepth, 32, 1.0f, true, panel_.left, panel_.top, panel_.right,
            panel_.bottom);
    DrawClientPanel(list_, interlace_);

    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("cwfont20.dds", 20.0f);
    DrawChildWindows();
    text.Flush();
    DrawButtons();
    panelTitle_.Draw();
    // Flushes this screen's text before the dialogs and the transition are drawn, so that it does
    // not end up over them.
    text.Flush();

    DrawWindowsAndTransition();
}

void GUI_ChooseScenario::OnKey(int keyCode)
{
    if (keyCode != keycode::Escape)
        return;
    // Escape closes one dialog per press; the main menu follows once there is none left to close.
    if (!GetWindowManager().CloseTopDialog())
        OnChooserMainMenuClicked(0);
}

void GUI_ChooseScenario::Update()
{
    GetWindowManager().UpdateWindows();
    GUI_WindowBase::Update();
}

void GUI_ChooseScenario::LeftClick()
{
    // A click taken by a dialog must not also reach the row or button beneath it.
    if (GetWindowManager().OnLeftClick())
        return;
    CInput& input = GetInput();
    GUI_WindowBase::OnClick(input.MouseX(), input.MouseY());
}

void GUI_ChooseScenario::WheelUp()
{
    // While a supply limit window is open the wheel belongs to the window manager. The details
    // dialog alone does not claim it, so the scenario list still scrolls beside it.
    if (GUI_SupplyLimits::Live() || GUI_SupplyLimitEditor::Live())
        GetWindowManager().OnWheelUp();
    else
        scroller_->ScrollUp();
}

void GUI_ChooseScenario::WheelDown()
{
    if (GUI_SupplyLimits::Live() || GUI_SupplyLimitEditor::Live())
        GetWindowManager().OnWheelDown();
    else
        scroller_->ScrollDown();
}

GUI_ChooseScenario& GetChooseScenario()
{
    // Built on the first call and kept until the program ends, so the scroll position survives
    // leaving the screen.
    static GUI_ChooseScenario mode;
    return mode;
}
