/*
 * Runs the dialog that closes a battle. The constructor takes what it needs from the battle,
 * builds the buttons and texts and makes the window modal; the battle is not kept. Draw refreshes
 * the button states, then paints panel, children and texts. The button handlers here are static,
 * find the dialog through Live() and do nothing when none is open.
 */
#include "battleui/GUI_PostMortem.h"

#include "battle/SIM_Battle.h"
#include "battle/SIM_Fleet.h"
#include "battleui/GUI_BattleScreenHooks.h"
#include "battleui/GUI_PostMortemMessage.h"
#include "battleui/GUI_RateChallenge.h"
#include "data/SIM_Race.h"
#include "data/SIM_Scenario.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "tutorial/GUI_Tutorial.h"

GUI_PostMortem* GUI_PostMortem::Create(SIM_Battle& battle)
{
    return Reopen(battle);
}

// Only a win outside an online challenge leads to the unlock shop; a defeat or any online
// challenge leads to deployment.
int GUI_PostMortem::QuitMode(bool won, bool online)
{
    return won && !online ? MODE_UNLOCKSHOP : MODE_DEPLOYMENT;
}

GUI_PostMortem::GUI_PostMortem(SIM_Battle& battle) : GUI_BattleEndDialog(false)
{
    const SIM_Scenario* scenario = battle.GetScenario();
    // A challenge id is what marks the battle as an online challenge. A battle without a scenario
    // counts as offline and leaves the id empty.
    onlineChallenge = scenario != nullptr && !scenario->GetChallengeId().empty();
    challengeId = scenario != nullptr ? scenario->GetChallengeId() : std::string();
    // The taller form makes room for the message box and the retaliate button beneath it.
    SetSize(500.0f, onlineChallenge ? 320.0f : 200.0f);
    // Size, centring and client area must be settled in this order before any part is placed,
    // since the positions below are read from rect and clientRect.
    CentreOnScreen();
    UpdateClientRect();
    const float l = static_cast<float>(rect.left);
    const float r = static_cast<float>(rect.right);
    const float b = static_cast<float>(rect.bottom);
    const float centre = (l + r) / 2.0f;
    std::string author;
    if (onlineChallenge)
    {
        author = scenario->GetChallengeAuthor();
        VLT_ASSERT(!author.empty());
        messageBox = MakeChildWindow<GUI_PostMortemMessage>(author);
        messageBox->SetRect(static_cast<float>(clientRect.left) + 10.0f,
                            static_cast<float>(clientRect.top) + 70.0f,
                            static_cast<float>(clientRect.right) - 10.0f,
                            static_cast<float>(clientRect.top) + 190.0f);
    }
    viewStatsButton = MakeButton<GUI_ButtonText>(OnViewStats, "POSTMORTEM_VIEWSTATS", 0);
    // In a dialog 500 wide the bottom row runs quit 20 to 175, rate 185 to 315 and statistics 325
    // to 480, with gaps of 10.
    viewStatsButton->SetRect(centre + 75.0f, b - 44.0f, r - 20.0f, b - 24.0f);
    quitButton = MakeButton<GUI_ButtonText>(OnQuit, "POSTMORTEM_QUIT_VICTORY", 0);
    quitButton->SetRect(l + 20.0f, b - 44.0f, centre - 75.0f, b - 24.0f);
    if (onlineChallenge)
    {
        // Players get no rate button for a challenge of their own; rateButton then stays null,
        // which Draw allows for.
        if (author != BattleScreenHooks()->ReadUserName())
        {
            rateButton =
                MakeButton<GUI_ButtonText>(OnRateChallenge, "POSTMORTEM_RATE_CHALLENGE", 0);
            rateButton->SetRect(centre - 65.0f, b - 44.0f, centre + 65.0f, b - 24.0f);
        }
        // The retaliate button hangs 7 pixels below the message box, so the box must have its
        // rectangle by now.
        const float boxBottom = static_cast<float>(messageBox->rect.bottom);
        retaliateButton = MakeButton<GUI_ButtonText>(OnRetaliate, "POSTMORTEM_RETALIATE", 0);
        retaliateButton->SetRect(centre - 110.0f, boxBottom + 7.0f, centre + 110.0f,
                                 boxBottom + 27.0f);
        retaliateButton->SetTooltip(GetString("POSTMORTEM_RETALIATE_TOOLTIP"), 60);
    }
    AddToWindowManager();

    // Any result other than VICTORY is treated as a defeat.
    victory = battle.result == SIM_BattleResult::VICTORY;
    titleKey = victory ? "POSTMORTEM_TITLE_VICTORY" : "POSTMORTEM_TITLE_DEFEAT";
    // The same condition as in QuitMode, so the victory caption appears just when the button leads
    // to the unlock shop. Change the two together.
    quitKey = victory && !onlineChallenge ? "POSTMORTEM_QUIT_VICTORY" : "POSTMORTEM_QUIT_DEFEAT";
    SetTitle(titleKey);
    quitButton->SetText(quitKey);
    const SIM_Fleet* fleet = battle.GetPlayerFleet();
    // Without a player fleet the race comes from the battle itself; if that is null too, the
    // message stays empty.
    const SIM_Race* race = fleet != nullptr ? fleet->race : battle.playerRace;
    if (race != nullptr)
    {
        message = victory ? race->GetRandomVictoryMessage() : race->GetRandomDefeatMessage();
    }
    // A defeat shows 0, whatever pointsEarned holds.
    scoreText = FormatThousands(victory ? battle.pointsEarned : 0);
    if (!onlineChallenge)
    {
        unlockedCaption = GetString("POSTMORTEM_UNLOCKED");
        // The mark of honour points beside those earned, not a padlock.
        lockedIcon.SetTexture("honour_points.dds");
        lockedIcon.width = 24.0f;
        lockedIcon.height = 24.0f;
    }
    MakeModal();
    // The tip speaks of honour points and of Continue to the unlock shop, which a challenge's
    // box has neither of: it waits for the first skirmish.
    if (!onlineChallenge)
        GetTutorial().LaunchTutorial("POSTMORTEM");
}

GUI_PostMortem::~GUI_PostMortem() = default;

void GUI_PostMortem::Draw()
{
    // Both buttons exist only for some battles, hence the null checks. Their state is worked out
    // anew on each draw, so a changed flag shows in the next frame.
    if (rateButton != nullptr)
    {
        rateButton->enabled = !rated;
    }
    if (retaliateButton != nullptr)
    {
        retaliateButton->enabled = !retaliated && victory;
        // Its tooltip goes below the dialog: by the mouse it lay over the row of buttons just
        // below, and above it over the message box's field and Send.
        if (GUI_Tooltip* tip = retaliateButton->Tooltip())
        {
            tip->keepClear = {rect.left, retaliateButton->rect.top, rect.right, rect.bottom};
            tip->belowFirst = true;
        }
    }
    // The frame and panel come first, since they would cover the children, buttons, icon and texts
    // drawn after them.
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect);
    DrawChildWindows();
    DrawButtons();
    const float iconX = static_cast<float>(clientRect.right) - 60.0f;
    const float iconY = static_cast<float>(rect.top) + 115.0f;
    if (!onlineChallenge)
    {
        lockedIcon.SetPosition(iconX, iconY);
        lockedIcon.Draw();
    }
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawWrappedText(message, static_cast<float>(rect.left) + 20.0f,
                         static_cast<float>(rect.top) + 50.0f,
                         static_cast<float>(rect.right - rect.left) - 40.0f, 0xFFFFFFFFu);
    if (!onlineChallenge)
    {
        const float y = static_cast<float>(rect.top) + 105.0f;
        text.DrawText(LibTextRenderer::AlignLeft, unlockedCaption,
                      static_cast<float>(clientRect.left) + 10.0f, y, 0xFFFFFFFFu);
        // iconX is the icon's centre, so half the width leads to its left edge. With iconX at 400
        // the edge is 388, and the score is right-aligned in the 200 pixels from 188 up to it.
        const float iconLeft = iconX - lockedIcon.width / 2.0f;
        text.DrawText(LibTextRenderer::AlignRight, scoreText, iconLeft - 200.0f, y, 0xFFFFFFFFu,
                      200.0f);
    }
    text.Flush();
}

void GUI_PostMortem::OnQuit(intptr_t)
{
    GUI_PostMortem* open = Live();
    if (open == nullptr)
    {
        return;
    }
    // The mode is worked out before the window is deleted, because the dialog's fields must not be
    // read afterwards.
    const int mode = QuitMode(open->victory, open->onlineChallenge);
    GetWindowManager().DeleteWindow(open);
    Navigation().SetMode(mode);
}

// Passes on the id and leaves the dialog open. The button is made for online challenges only, so
// the id is not empty here.
void GUI_PostMortem::OnRateChallenge(intptr_t)
{
    if (GUI_PostMortem* open = Live())
    {
        GUI_RateChallenge::Open(open->challengeId);
    }
}

void GUI_PostMortem::OnRetaliate(intptr_t)
{
    if (GUI_PostMortem* open = Live())
    {
        BattleScreenHooks()->OpenRetaliation(open->challengeId);
    }
}
