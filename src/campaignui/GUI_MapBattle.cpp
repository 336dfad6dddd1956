/*
 * Announces a battle that is about to be fought, in a modal window whose FIGHT button leads on.
 * Open replaces the live window; the constructor derives the lines from the battle's kind, target
 * and fleets, and GrowForShips lengthens the window when there are ships to name. OnFight has the
 * turn driver take the battle, deletes the window, then tells the AI moves manager to start the
 * battle or end the step. The window only points to the battle, so the battle has to outlive it.
 */
#include "campaignui/GUI_MapBattle.h"

#include <vector>

#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignPendingBattle.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignTurnDriver.h"
#include "campaignui/GUI_AIMovesManager.h"
#include "campaignui/GUI_CampaignMinimap.h"
#include "campaignui/GUI_FleetMoveTexts.h"
#include "engine/ErrorFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_WindowManager.h"

namespace
{
constexpr const char* kMapBattleSource = "..\\src\\GUI_MapBattle";
}

GUI_MapBattle::GUI_MapBattle(SIM_CampaignPendingBattle* announced)
    : GUI_ShinyDialog(false), battle(announced)
{
    // Set before UpdateClientRect, so that the client area can leave room for the button, which
    // stands from 30 to 10 pixels above the window's bottom edge.
    bottomBorder = 40.0f;
    SetSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
    CentreOnScreen();
    UpdateClientRect();
    fightButton = MakeButton<GUI_ButtonText>(OnFight, "MAPBATTLE_FIGHT", 0);
    fightButton->SetTooltip(GetString("MAPBATTLE_FIGHT_TOOLTIP"), 60);
    fightButton->SetRect(static_cast<float>(clientRect.left), static_cast<float>(rect.bottom - 30),
                         static_cast<float>(clientRect.right),
                         static_cast<float>(rect.bottom - 10));
    MakeModal();
    middleLine = GetString("MAPBATTLE_VS");
    // Everything below reads the battle. Without one the window keeps its button and the middle
    // line.
    if (!battle)
    {
        return;
    }
    std::string player;
    // Several fleets share one general text and a single fleet gives its own name. With no fleet,
    // or a null one, the player's line stays empty.
    if (battle->fleets.size() > 1)
    {
        player = GetString("MAPBATTLE_MULTIPLE_PLAYERFLEETS");
    }
    else if (!battle->fleets.empty() && battle->fleets.front())
    {
        player = battle->fleets.front()->displayName;
    }
    // The attacker is always on the first line.
    if (battle->kind == BATTLE_AI_ATTACK)
    {
        firstLine = GetString("MAPBATTLE_ENEMYFLEET");
        thirdLine = player;
    }
    else
    {
        firstLine = player;
        thirdLine = GetString("MAPBATTLE_ENEMYFLEET");
    }
    if (battle->target)
    {
        SetTitleText(battle->target->DisplayName());
    }
    // The ships that are there, named: a fleet may have left some of its ships behind.
    std::vector<const SIM_CampaignShip*> ships;
    for (const SIM_CampaignFleet* fleet : battle->fleets)
    {
        // A null entry in the fleet list is skipped; the others add their ships in fleet order.
        if (fleet != nullptr)
            ships.insert(ships.end(), fleet->ships.begin(), fleet->ships.end());
    }
    // With no ships the line stays empty, which also tells GrowForShips and Draw to leave the
    // ships part out.
    if (!ships.empty())
    {
        shipsLine = GetString("MAPBATTLE_YOURSHIPS");
        ReplaceTextToken("<SHIPS>", GUI_FleetMoveTexts::ShipList(ships), shipsLine);
    }
    GrowForShips();
}

// Measures the finished ships line and makes the window taller by that much, so it has to run
// after the line is set. Without text or a ready renderer the window keeps its 170 pixels.
void GUI_MapBattle::GrowForShips()
{
    LibTextRenderer& text = GetTextRenderer();
    if (shipsLine.empty() || !text.IsInitialised())
        return;
    text.SetFont("zekton16.dds", kShipsSize);
    // The same width and letter size as in Draw, 10 pixels in from each side; if the two differed,
    // the measured height would not match the drawn lines.
    const float wrap = static_cast<float>(clientRect.right - clientRect.left - 20);
    shipsHeight = static_cast<int>(text.GetWrappedTextHeight(shipsLine, wrap));
    text.SetFont("zekton16.dds", 16.0f);
    // A ships text 28 pixels high gives 170 + 28 + 8 = 206.
    const float grownHeight = static_cast<float>(kHeight + shipsHeight + 8);
    SetSize(static_cast<float>(kWidth), grownHeight);
    // The new height moves the centred window's edges, and the button's rectangle is in screen
    // coordinates, so the client area and the button are laid out again.
    CentreOnScreen();
    UpdateClientRect();
    fightButton->SetRect(static_cast<float>(clientRect.left), static_cast<float>(rect.bottom - 30),
                         static_cast<float>(clientRect.right),
                         static_cast<float>(rect.bottom - 10));
}

GUI_MapBattle::~GUI_MapBattle()
{
    Forget();
    // The turn's sequence opened the minimap together with this announcement.
    GUI_CampaignMinimap::CloseLive();
}

GUI_MapBattle* GUI_MapBattle::Open(SIM_CampaignPendingBattle* battle)
{
    ReportAssertFailure(battle != nullptr, kMapBattleSource, 80);
    // Logged, as the game's modes are, for scripts that follow the log.
    GetDebugLog().WriteLine("Campaign window: map battle");
    return Reopen(battle);
}

void GUI_MapBattle::Draw()
{
    // While the opening step is drawn, none of the content below is.
    if (DrawOpeningStep())
    {
        return;
    }
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    const float x = static_cast<float>(clientRect.left);
    const float width = static_cast<float>(clientRect.right - clientRect.left);
    const float top = static_cast<float>(clientRect.top);
    text.DrawText(LibTextRenderer::AlignCentre, firstLine, x, top + 10.0f, 0xFFFFFFFFu, width);
    text.DrawText(LibTextRenderer::AlignCentre, middleLine, x, top + 30.0f, 0xFFFFFFFFu, width);
    text.DrawText(LibTextRenderer::AlignCentre, thirdLine, x, top + 50.0f, 0xFFFFFFFFu, width);
    if (!shipsLine.empty())
    {
        text.SetFont("zekton16.dds", kShipsSize);
        // Starts 24 pixels below the top of the third line, in the space GrowForShips added.
        text.DrawWrappedText(shipsLine, x + 10.0f, top + 74.0f, width - 20.0f, 0xFFC8DCFFu);
        text.SetFont("zekton16.dds", 16.0f);
    }
    text.Flush();
}

void GUI_MapBattle::OnFight(intptr_t)
{
    // A click that finds no live window, or one without a battle, changes nothing.
    if (!Live() || !Live()->battle)
    {
        return;
    }
    SIM_CampaignPendingBattle* announced = Live()->battle;
    // Counted, off the list and the battle being prepared; a battle no longer pending is
    // logged there and the turn goes on without it.
    SIM_CampaignPendingBattle* taken = GetAIMovesManager().Driver().TakeBattle(*announced);
    // Deleted before the turn goes on: Live() is looked up here, and after EndStep or StartBattle
    // it could be a newer announcement.
    GetWindowManager().DeleteWindow(Live());
    if (!taken)
    {
        GetAIMovesManager().EndStep();
        return;
    }
    GetAIMovesManager().StartBattle(*taken);
}
