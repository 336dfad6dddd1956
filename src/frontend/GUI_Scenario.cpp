/*
 * Runs one row of the scenario list. The constructor settles whether the row is unlocked, and its
 * text colour, hover light and click response all follow from that flag. Draw takes the row
 * through Waiting, SlidingIn and Shown on one timer that restarts at each step; without
 * StartSlideIn the row begins as Shown. Update sets the hover flag that DrawShown lights the box
 * with. A click on an unlocked row hands its scenario to freshly opened details, and IsChosen
 * reads it back from them.
 */
#include "frontend/GUI_Scenario.h"

#include <algorithm>

#include "data/SIM_HighScores.h"
#include "data/SIM_Scenario.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "frontend/GUI_ScenarioDetails.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_IconButton.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_Tooltip.h"

namespace
{
constexpr int kButtonSound = 0;
constexpr int kRefusedSound = 5;
constexpr int kEntryTooltipDelay = 30;
constexpr float kClickedTooltipLevel = 60.0f;
} // namespace

// Returned by reference so callers can assign it as well as read it; all rows share the one
// pointer.
GUI_Scenario*& GUI_Scenario::LastHovered()
{
    static GUI_Scenario* entry = nullptr;
    return entry;
}

GUI_Scenario::GUI_Scenario(SIM_Scenario& shown) : nameText(shown.guiname), scenario(&shown)
{
    // Looked up once: the row does not ask again, so a win recorded later shows when the row is
    // next built.
    unlocked = GetHighScores().IsScenarioUnlocked(shown);
    const bool survival = shown.GetType() == SIM_ScenarioType::SURVIVAL;
    typeIcon = MakeButton<GUI_IconButton>(
        nullptr, survival ? "scenario_survival.dds" : "scenario_skirmish.dds", 0);
    typeIcon->SetTooltip(GetString(survival ? "SCENARIO_TYPE_SURVIVAL" : "SCENARIO_TYPE_SKIRMISH"),
                         GUI_Tooltip::kButtonDelay);
    tooltip = std::make_unique<GUI_Tooltip>(unlocked ? GetString("SCENARIO_UNLOCKED_TOOLTIP")
                                                     : LockedReason(shown),
                                            kEntryTooltipDelay);
}

// Matches on the internal name but shows the guiname. When no registered scenario has the name,
// the general locked text is used.
std::string GUI_Scenario::LockedReason(const SIM_Scenario& locked)
{
    // Name the battle to win, so the player knows where to go.
    for (const SIM_Scenario* each : SIM_Scenario::AllScenarios.Items())
    {
        if (each->name == locked.GetUnlockedAfter())
        {
            std::string text = GetString("SCENARIO_LOCKED_NAMED_TOOLTIP");
            ReplaceTextToken("<SCENARIO>", each->guiname, text);
            return text;
        }
    }
    return GetString("SCENARIO_LOCKED_TOOLTIP");
}

GUI_Scenario::~GUI_Scenario()
{
    // Without this the pointer would dangle, and a new row at the same address would count as
    // already visited and stay silent.
    if (LastHovered() == this)
        LastHovered() = nullptr;
}

void GUI_Scenario::StartSlideIn(float delay)
{
    startDelay = delay;
    state = Waiting;
    timer.Start();
}

bool GUI_Scenario::IsChosen() const
{
    const GUI_ScenarioDetails* details = GUI_ScenarioDetails::Live();
    return details && details->scenario == scenario;
}

uint32_t GUI_Scenario::TextColour() const
{
    // Locked names are the same white at alpha 0x42, 66 of 255 or about a quarter.
    return unlocked ? 0xFFFFFFFFu : 0x42FFFFFFu;
}

void GUI_Scenario::PlaceTypeIcon()
{
    // The icon is 16 pixels square and centred on the row's height: a row from 100 to 124 has its
    // middle at 112 and the icon from 104 to 120. It is placed again before the buttons are drawn,
    // so it follows a row that has moved.
    const int middle = (rect.top + rect.bottom) / 2;
    typeIcon->SetRect(static_cast<float>(rect.left + 8), static_cast<float>(middle - 8),
                      static_cast<float>(rect.left + 24), static_cast<float>(middle + 8));
}

void GUI_Scenario::Draw()
{
    if (!visible)
        return;
    timer.Update();
    const float elapsed = static_cast<float>(timer.accumulatedTime);
    if (state == Waiting)
    {
        if (elapsed > startDelay)
        {
            state = SlidingIn;
            timer.Start();
        }
        // Nothing is drawn while waiting, not even in the frame that ends the wait; the slide
        // starts in the next one.
        return;
    }
    if (state == SlidingIn)
        DrawSlidingIn();
    else
        DrawShown();
}

void GUI_Scenario::DrawSlidingIn()
{
    const float progress = static_cast<float>(timer.accumulatedTime) / kSlideTime;
    if (progress >= 1.0f)
    {
        state = Shown;
        timer.Start();
    }
    // The clamp lets the frame that ends the slide still draw at full width; DrawShown takes over
    // a frame later. Halfway, at 250 ms, a row 300 wide is drawn 150 wide.
    const float f = std::clamp(progress, 0.0f, 1.0f);
    const int shownWidth = static_cast<int>(static_cast<float>(width) * f);
    DrawBox(IsChosen() ? GUI_BattleTextures::kHighlight : GUI_BattleTextures::kHighlightBlack, 8,
            0.2f, true, rect.left, rect.top, rect.left + shownWidth, rect.bottom);
    // The icon ends 24 pixels in and the text starts at 30, so neither sticks out of a box that is
    // still too narrow.
    if (shownWidth > 30)
    {
        PlaceTypeIcon();
        DrawButtons();
    }
    if (shownWidth - 30 > 20)
    {
        LibTextRenderer& text = GetTextRenderer();
        // Cut to the width grown so far, so the name never runs past the box's moving edge.
        const std::string line =
            text.GetFirstLine(static_cast<float>(shownWidth - 30), nameText.substr(0, 255));
        text.DrawText(LibTextRenderer::AlignLeft, line, static_cast<float>(rect.left + 30),
                      static_cast<float>(rect.top + 4), TextColour());
    }
}

void GUI_Scenario::DrawShown()
{
    DrawBox(IsChosen() || hovered ? GUI_BattleTextures::kHighlight
                                  : GUI_BattleTextures::kHighlightBlack,
            8, 0.2f, true, rect.left, rect.top, rect.right, rect.bottom);
    PlaceTypeIcon();
    DrawButtons();
    GetTextRenderer().DrawText(LibTextRenderer::AlignLeft, nameText,
                               static_cast<float>(rect.left + 30), static_cast<float>(rect.top + 4),
                               TextColour());
    tooltip->Draw();
}

void GUI_Scenario::Update()
{
    // Cleared before the early return, so a row does not stay lit when something else has taken
    // the mouse.
    hovered = false;
    if (GetInput().mouseTaken)
        return;
    if (IsMouseOver(*this))
    {
        if (unlocked)
        {
            hovered = true;
            SetHandCursor();
            if (LastHovered() != this)
            {
                LastHovered() = this;
                GetSoundManager().PlayGuiSound(kGuiSoundMouseOver);
            }
        }
        // Runs for locked rows too, as their tooltip carries the reason.
        tooltip->CheckDelay();
    }
    GUI_WindowBase::Update();
}

bool GUI_Scenario::OnClick(float x, float y)
{
    if (!IsInside(x, y))
        return false;
    if (!unlocked)
    {
        GetSoundManager().PlayGuiSound(kRefusedSound);
        // The reason at once, without waiting for the hover delay, and for long enough to
        // read: the level falls by half a step a frame, so this is about two seconds.
        tooltip->level = kClickedTooltipLevel;
        // The refused click still counts as handled.
        return true;
    }
    GetSoundManager().PlayGuiSound(kButtonSound);
    // Opening the details replaces them; the entry itself stays.
    SIM_Scenario* chosen = scenario;
    // The new details come up showing the first scenario and are then switched to this row's; null
    // means no scenario is registered.
    if (GUI_ScenarioDetails* details = OpenScenarioDetails())
        details->SetScenario(chosen);
    return true;
}
