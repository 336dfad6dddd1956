/*
 * Runs the deployment screen, from loading the player's fleet to handing a copy of it to the
 * battle. SetScenario or SetChallenge has to come before Activate, which loads both fleets, opens
 * the windows and places the buttons; Deactivate closes the windows again. CheckAddDesign tests a
 * design against the scenario's limits, AddShip puts it in the fleet, and RefreshAfterChange then
 * brings the icons, supply limits and FIGHT button up to date. Fight leads to StartBattle,
 * directly or through a question, and the temporary deployment saved there is what Activate loads
 * first on the way back. A challenge owns the scenario it is fought on, so letting go of it also
 * clears the pointers to that scenario.
 */
#include "fleet/GUI_DeploymentGUI.h"

#include <algorithm>
#include <cmath>

#include "app/APP_UsageMetrics.h"
#include "app/SIM_Options.h"
#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleSession.h"
#include "battle/SIM_ChallengeBattle.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_DeployedShip.h"
#include "data/AnomalyTypes.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "data/SIM_ShipNameGenerator.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/FlatColourScope.h"
#include "engine/GDebugLog.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "fleet/DeploymentFiles.h"
#include "fleet/GUI_BehaviourEditor.h"
#include "fleet/GUI_BehaviourPicker.h"
#include "fleet/GUI_ChallengePostHook.h"
#include "fleet/GUI_DeploymentAIIcon.h"
#include "fleet/GUI_DeploymentControlPanel.h"
#include "fleet/GUI_DeploymentDesignPicker.h"
#include "fleet/GUI_DeploymentDetails.h"
#include "fleet/GUI_DeploymentIcon.h"
#include "fleet/GUI_DeploymentMap.h"
#include "fleet/GUI_DeploymentShipDetails.h"
#include "fleet/GUI_DeploymentTools.h"
#include "fleet/GUI_DeploymentZone.h"
#include "fleet/GUI_FleetSummaryBar.h"
#include "fleet/GUI_ModulePopup.h"
#include "fleet/GUI_RandomShipName.h"
#include "fleet/GUI_ShipIcon.h"
#include "fleet/GUI_SquadronSize.h"
#include "fleet/GUI_SupplyLimitsHook.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_CheckButton.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_RCMenuBase.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "platform/FileSystem.h"
#include "tutorial/GUI_Tutorial.h"
#include "tutorial/GUI_TutorialWindow.h"

namespace
{
// Keyboard scan codes in DirectInput's numbering, not characters: E is 18 here, while the letter's
// ASCII code is 69.
constexpr int kKeyEscape = 1;
constexpr int kKeyE = 18;
constexpr int kKeyF = 33;
constexpr int kKeyC = 46;
constexpr int kKeyLeftShift = 42;
constexpr int kKeyRightShift = 54;
constexpr int kKeyDelete = 211;
constexpr uint32_t kMysteryColour = 0xFFFFC8C8u;

void OnFight(intptr_t)
{
    GetDeploymentGUI().Fight();
}

void OnFightConfirmed(intptr_t)
{
    GetDeploymentGUI().StartBattle();
}

void OnDifficulty(intptr_t difficulty)
{
    GetDeploymentGUI().SetDifficulty(static_cast<int>(difficulty));
}

void OnPostChallenge(intptr_t)
{
    ChallengePostHook()->OpenNewChallenge();
}

void OnBack(intptr_t)
{
    GetDeploymentGUI().Back();
}

void OnQuitConfirmed(intptr_t)
{
    GetDeploymentGUI().Quit();
}

// Nothing to do on a click: the check button keeps its own ticked state, which DirectControl reads
// when the battle starts.
void OnDirectControl(intptr_t) {}

// Goes by the scenario's id alone, so it can be true while no challenge object is held;
// LoadEnemyFleet and StartBattle test for the object separately.
bool IsChallenge(const SIM_Scenario& scenario)
{
    return !scenario.GetChallengeId().empty();
}
} // namespace

GUI_DeploymentGUI::GUI_DeploymentGUI()
{
    // keys, callbacks and data run in parallel and follow the order of the Button enum, so a new
    // button needs an entry at the same place in each of them.
    const std::array<const char*, kButtonCount> keys = {
        "GUI_DEPLOYMENT_FIGHT",     "SCENARIO_DIFFICULTY_EASY", "SCENARIO_DIFFICULTY_MEDIUM",
        "SCENARIO_DIFFICULTY_HARD", "POST_CHALLENGE",           "DEPLOYMENT_GOBACK"};
    const std::array<GUI_Callback, kButtonCount> callbacks = {
        &OnFight, &OnDifficulty, &OnDifficulty, &OnDifficulty, &OnPostChallenge, &OnBack};
    // The three difficulty buttons share one callback and differ by this value, which
    // SetDifficulty takes as the new difficulty.
    const std::array<intptr_t, kButtonCount> data = {0, 0, 1, 2, 0, 0};
    for (int i = 0; i < kButtonCount; ++i)
    {
        buttons[static_cast<std::size_t>(i)] = MakeButton<GUI_ButtonText>(
            callbacks[static_cast<std::size_t>(i)], keys[static_cast<std::size_t>(i)],
            data[static_cast<std::size_t>(i)]);
    }
    // Tutorial steps point at the way into the battle.
    GetButton(FIGHT).SetName("GUI_DEPLOYMENT_FIGHT");
    // A step that asks for a ship to be dragged in is not asked of a fleet with no room.
    GetTutorial().SetEventCheck("DRAGSHIP", [] { return GUI_ShipIcon::IsAnyDesignAvailable(); });
    directControlCheck = MakeButton<GUI_CheckButton>(&OnDirectControl, "", 0);
    directControlCheck->showLabel = false;
    directControlCheck->SetTooltip(GetString("DIRECT_CONTROL_CHECKBOX_TT"), 60);
    for (std::size_t i = 0; i < mysteryTexts.size(); ++i)
    {
        // The string keys count from 1: index 0 reads MAP_MYSTERY1.
        mysteryTexts[i] = GetString("MAP_MYSTERY" + std::to_string(i + 1));
    }
    directControlLabel = GetString("DIRECT_CONTROL_CHECKBOX");
}

GUI_DeploymentGUI::~GUI_DeploymentGUI() = default;

GUI_DeploymentGUI& GetDeploymentGUI()
{
    // Built on the first call and kept until the program ends. The constructor looks up its texts,
    // so the string table has to be ready by then, and the buttons carry their state from one
    // activation to the next.
    static GUI_DeploymentGUI mode;
    return mode;
}

bool GUI_DeploymentGUI::DirectControl() const
{
    return directControlCheck != nullptr && directControlCheck->ticked;
}

void GUI_DeploymentGUI::Activate()
{
    const int W = ScreenSize().width;
    const int H = ScreenSize().height;
    // The map's share of the width, with 373 pixels kept for the rest of the column: 1920 by 1080
    // gives min(1035, 1547) = 1035.
    const int side = std::min(H - 45, W - 373);
    // A field wider than tall needs a wider column than a square one to be shown at the
    // screen's full height; squeezed into the square's width it left a large empty panel
    // under it. The column grows as far as the screen allows.
    int mapWidth = side;
    if (scenario != nullptr && scenario->mapsizex > 0.0f && scenario->mapsizey > 0.0f)
    {
        // At 1920 by 1080, a square map asks for 1019 and keeps the 1035, so the layout is 1408
        // wide, from 256 to 1664. A map twice as wide as tall asks for 2038, and the layout is
        // then cut to the screen's 1920.
        mapWidth = std::max(side, static_cast<int>(static_cast<float>(H - 45 - 16) *
                                                   scenario->mapsizex / scenario->mapsizey));
    }
    const int layoutWidth = std::min(W, mapWidth + 373);
    layout = {W / 2 - layoutWidth / 2, 0, W / 2 + layoutWidth / 2, H - 45};
    VLT_ASSERT(scenario != nullptr);
    // Leaves before active is set, so Activate itself does not switch drawing on without a
    // scenario.
    if (scenario == nullptr)
    {
        return;
    }
    active = true;
    GetDeploymentMap().SetScenario(scenario);
    // Comes before the design picker, which places itself at this panel's right edge; the map in
    // turn is laid out from the picker's right edge.
    OpenDeploymentControlPanel();

    if (scenario->GetType() == SIM_ScenarioType::SURVIVAL)
    {
        GetBattle().GetSurvivalMode().LoadWaves(scenario->filePath);
    }

    playerFleet = std::make_unique<SIM_DeployedFleet>();
    // The temporary file goes before the saved fleet. StartBattle writes it, so coming back from a
    // battle restores the fleet that fought, saved or not; Back and Quit delete it, so after those
    // the saved fleet is loaded.
    std::string path = DeploymentFiles::TempPath(scenario->name);
    if (path.empty() || !FileExists(path))
    {
        path = DeploymentFiles::FilePath(scenario->name, DeploymentFiles::kDeployedName);
    }
    if (!path.empty())
    {
        // The fleet the player last saved for this scenario (Save offers that name) comes
        // back on entering; until one is saved the reader's failure to open it is expected.
        if (!FileExists(path))
        {
            GetDebugLog().WriteLine("No fleet saved for " + scenario->name +
                                    " yet, so the deployment starts empty: " + path);
        }
        playerFleet->Load(path, scenario, true, SIM_OrderSource::OUTSIDE);
    }

    // Reset after the load, because only changes made from here on should make Escape ask before
    // leaving.
    GetDeploymentTools().deploymentChanged = false;
    designPending = false;
    pendingDesign = nullptr;

    GUI_WindowManager& windows = GetWindowManager();
    designPicker = windows.Open<GUI_DeploymentDesignPicker>();
    GetDeploymentMap().Layout(designPicker->rect.right);
    GetDeploymentZone().SetFromScenario(*scenario);
    summaryBar = windows.Open<GUI_FleetSummaryBar>();
    // Set after Load, so it holds whatever name the file may carry.
    playerFleet->fleetname = "deployed";

    GUI_DeploymentIcon::DeleteAll();
    GUI_DeploymentIcon::CreateIconsForFleet(*playerFleet);
    LoadEnemyFleet();
    GUI_DeploymentIcon::SelectFirst();

    bottomBarSprite.SetTexture("box_background.jpg");
    bottomBarSprite.width = static_cast<float>(W);
    bottomBarSprite.height = 45.0f;
    bottomBarSprite.SetPosition(static_cast<float>(W / 2), static_cast<float>(H - 22));
    backdropSprite.SetTexture("menu_backdrop.jpg");
    backdropSprite.width = static_cast<float>(W);
    backdropSprite.height = static_cast<float>(H);
    backdropSprite.SetPosition(static_cast<float>(W / 2), static_cast<float>(H / 2));
    const float lw = static_cast<float>(layout.right - layout.left);
    const float lh = static_cast<float>(layout.bottom - layout.top);
    layoutBackground.SetTexture("box_background.jpg");
    layoutBackground.width = lw;
    layoutBackground.height = lh;
    // Shows the part of the texture that matches the panel's size, counted as 1024 pixels: a panel
    // 768 wide uses 0.75 of it. Above 1024 the clamp holds the coordinate at 1 and the picture is
    // stretched instead.
    layoutBackground.SetTextureCoords(0, 0, std::clamp(lw / 1024.0f, 0.0f, 1.0f),
                                      std::clamp(lh / 1024.0f, 0.0f, 1.0f));
    layoutBackground.SetPosition(static_cast<float>(layout.left) + lw / 2,
                                 static_cast<float>(layout.top) + lh / 2);

    const float fw = static_cast<float>(W);
    const float fh = static_cast<float>(H);
    GetButton(FIGHT).SetRect(fw - 164, fh - 32, fw - 24, fh - 12);
    for (int i = 0; i < 3; ++i)
    {
        // Three buttons of 100 pixels side by side: at a width of 1920 they start at 790, 890 and
        // 990, and end at 1090, just short of the direct control box at 1100.
        const float left = fw / 2 - 170 + 100.0f * static_cast<float>(i);
        GetButton(static_cast<Button>(EASY + i)).SetRect(left, fh - 32, left + 100, fh - 12);
    }
    directControlBox = {W / 2 + 140, H - 36, W / 2 + 300, H - 4};
    directControlCheck->SetRect(static_cast<float>(directControlBox.left - 15),
                                static_cast<float>(directControlBox.top - 6),
                                static_cast<float>(directControlBox.left + 5),
                                static_cast<float>(directControlBox.top + 14));
    GetButton(POST_CHALLENGE).SetRect(200, fh - 32, 300, fh - 12);
    GetButton(BACK).SetRect(32, fh - 32, 172, fh - 12);

    // The buttons outlive an activation, so what an earlier survival or tutorial scenario hid has
    // to be shown again here.
    GetButton(POST_CHALLENGE).visible = true;
    GetButton(POST_CHALLENGE).enabled = true;
    const bool challenge = IsChallenge(*scenario);
    for (int i = EASY; i <= HARD; ++i)
    {
        GetButton(static_cast<Button>(i)).visible = !challenge;
        GetButton(static_cast<Button>(i)).enabled = !challenge;
    }
    // Comes after the loop above, which enables the three buttons alike; this call disables the
    // one for the current difficulty.
    UpdateDifficultyButtons();
    RefreshAfterChange();
    // Comes after RefreshAfterChange, which sets the post button's enabled state and would undo
    // this.
    if (scenario->GetType() == SIM_ScenarioType::SURVIVAL ||
        scenario->GetType() == SIM_ScenarioType::TUTORIAL)
    {
        for (int i = EASY; i <= POST_CHALLENGE; ++i)
        {
            GetButton(static_cast<Button>(i)).visible = false;
            GetButton(static_cast<Button>(i)).enabled = false;
        }
    }
    // The orders tutorial shows on a tutorial scenario unless the deployment-change one did.
    if (!GetTutorial().LaunchTutorial("CHANGEDEPLOYMENT1") &&
        scenario->GetType() == SIM_ScenarioType::TUTORIAL)
    {
        GetTutorial().LaunchTutorial("TUTORIAL_ORDERS");
    }
    GetUsageMetrics().SetFlag("depscreenactivated", true);
}

void GUI_DeploymentGUI::CloseWindows()
{
    CloseModulePopup();
    GUI_RCMenuBase::CloseOpenMenu();
    CloseBehaviourDialogs();
    CloseRandomShipName();
    GUI_SquadronSize::CloseLive();
    CloseDeploymentDetails();
    CloseDeploymentShipDetails();
    CloseDeploymentControlPanel();
    SupplyLimitsHook()->Close();
    GUI_WindowManager& windows = GetWindowManager();
    // The window manager may have deleted the window already, so ownership is checked first. The
    // pointer is cleared in either case, because drawing and the mouse wheel test it for null.
    if (summaryBar != nullptr && windows.Owns(summaryBar))
    {
        windows.DeleteWindow(summaryBar);
    }
    summaryBar = nullptr;
    if (designPicker != nullptr && windows.Owns(designPicker))
    {
        windows.DeleteWindow(designPicker);
    }
    designPicker = nullptr;
}

void GUI_DeploymentGUI::Deactivate()
{
    active = false;
    // A refusal belongs to this screen: no other screen's tutorial steps keep clear of it.
    refusalNotice.Show("");
    CloseWindows();
    GUI_DeploymentAIIcon::DeleteAll();
    designPending = false;
    pendingDesign = nullptr;
    // The enemy fleet stays until the next activation: a battle started from here reads it.
}

void GUI_DeploymentGUI::UpdateDifficultyButtons()
{
    if (scenario == nullptr)
    {
        return;
    }
    const int difficulty = static_cast<int>(scenario->difficulty);
    // A value other than 1 or 2 counts as 0, so one button is always marked as the current one.
    const int current = (difficulty == 1 || difficulty == 2) ? difficulty : 0;
    for (int i = 0; i < 3; ++i)
    {
        GUI_ButtonText& button = GetButton(static_cast<Button>(EASY + i));
        if (button.visible)
        {
            // The current difficulty's button is the disabled one, which also keeps it from being
            // chosen again. Hidden buttons are left as they are, so those of a challenge stay
            // disabled.
            button.enabled = i != current;
        }
    }
}

void GUI_DeploymentGUI::SetDifficulty(int difficulty)
{
    static const char* const flags[] = {"setdiffeasy", "setdiffmedium", "setdiffhard"};
    // The range check also guards the index into flags.
    if (scenario == nullptr || difficulty < 0 || difficulty > 2)
    {
        return;
    }
    GetUsageMetrics().SetFlag(flags[difficulty], true);
    GetTutorial().LaunchTutorial("CHANGED_DIFFICULTY");
    scenario->difficulty = static_cast<SIM_ScenarioDifficulty>(difficulty);
    UpdateDifficultyButtons();
    // Loaded again because the path of the enemy's deployment is asked of the scenario, whose
    // difficulty has just changed.
    LoadEnemyFleet();
}

// Leaves enemyFleet null when there is no challenge object or no deployment file, which
// HasEnemyToFight takes as no enemy for an ordinary scenario. The enemy's icons are deleted before
// the fleet they were made from.
void GUI_DeploymentGUI::LoadEnemyFleet()
{
    GUI_DeploymentAIIcon::DeleteAll();
    enemyFleet.reset();
    if (scenario == nullptr)
    {
        return;
    }
    if (IsChallenge(*scenario))
    {
        if (challenge != nullptr)
        {
            // A copy, so that nothing done to the enemy fleet on this screen reaches the
            // challenge's own.
            enemyFleet = challenge->Fleet().Clone();
            GUI_DeploymentAIIcon::CreateForFleet(*enemyFleet);
        }
        return;
    }
    const std::string path = scenario->GetAIDeploymentPath();
    if (!path.empty() && FileExists(path))
    {
        enemyFleet = std::make_unique<SIM_DeployedFleet>();
        enemyFleet->Load(path, scenario, false);
        GUI_DeploymentAIIcon::CreateForFleet(*enemyFleet);
    }
}

void GUI_DeploymentGUI::SetScenario(SIM_Scenario* deployedFor)
{
    // Choosing the challenge's own scenario keeps the challenge; another scenario, or null, lets
    // it go. The assignment has to follow, because ReleaseChallenge may set scenario to null.
    if (challenge != nullptr && deployedFor != &challenge->Scenario())
    {
        ReleaseChallenge();
    }
    scenario = deployedFor;
}

void GUI_DeploymentGUI::SetChallenge(std::shared_ptr<SIM_ChallengeBattle> accepted)
{
    // accepted holds its own share, so the challenge survives this even when it is the very one
    // being released. A null argument leaves the screen with no challenge and no scenario.
    ReleaseChallenge();
    challenge = std::move(accepted);
    scenario = challenge != nullptr ? &challenge->Scenario() : nullptr;
}

// Clears the pointers to the challenge's scenario before giving up the share that may be the last
// one keeping it alive. A battle started from here holds a share of its own.
void GUI_DeploymentGUI::ReleaseChallenge()
{
    if (challenge == nullptr)
    {
        return;
    }
    SIM_Scenario* released = &challenge->Scenario();
    // The map keeps the scenario it showed last; it must not keep one that is gone.
    if (GetDeploymentMap().scenario == released)
    {
        GetDeploymentMap().SetScenario(nullptr);
    }
    if (scenario == released)
    {
        scenario = nullptr;
    }
    challenge.reset();
}

void GUI_DeploymentGUI::LoadDeployment(const std::string& path)
{
    // The icons and the details window point at ships of the present fleet, so they go before Load
    // replaces its content.
    GUI_DeploymentIcon::DeleteAll();
    CloseDeploymentDetails();
    if (playerFleet == nullptr)
    {
        playerFleet = std::make_unique<SIM_DeployedFleet>();
    }
    playerFleet->Load(path, scenario, true, SIM_OrderSource::OUTSIDE);
    playerFleet->fleetname = "deployed";
    GUI_DeploymentIcon::CreateIconsForFleet(*playerFleet);
    GetDeploymentTools().deploymentChanged = false;
    RefreshAfterChange();
}

// Returns the first limit that is broken, in the order cost, pilots, permission, supplies, so a
// design that breaks several is reported for the earliest. Nothing is changed, and a missing fleet
// counts as an empty one.
AddDesignResult GUI_DeploymentGUI::CheckAddDesign(const SIM_ShipDesign& design) const
{
    if (scenario == nullptr)
    {
        return AddDesignResult::NotAllowed;
    }
    const float fleetCost = playerFleet != nullptr ? playerFleet->cost : 0.0f;
    const int fleetPilots = playerFleet != nullptr ? playerFleet->pilots : 0;
    // Reaching the limit exactly is allowed: with 9500 of 10000 spent, a design of 500 passes and
    // one of 501 is refused.
    if (fleetCost + design.cost > static_cast<float>(scenario->fleetcostlimit))
    {
        return AddDesignResult::OverCost;
    }
    // Asks for room for one pilot, for fighters too; AddShip decides how many of them the squadron
    // gets.
    if (scenario->pilotlimit < fleetPilots + 1)
    {
        return AddDesignResult::OverPilots;
    }
    if (!scenario->IsDesignAllowed(design))
    {
        return AddDesignResult::NotAllowed;
    }
    if (!scenario->supplyLimits.empty())
    {
        for (const SIM_DesignSlot& slot : design.slots)
        {
            if (slot.moduleType == nullptr)
            {
                continue;
            }
            const std::string& type = slot.moduleType->name;
            const int limit = scenario->GetSupplyLimit(type);
            // A limit of -1 means the module type is not limited.
            if (limit == -1)
            {
                continue;
            }
            const int used = playerFleet != nullptr ? playerFleet->GetUsage(type) : 0;
            // With a limit of 5 and 3 in use, a design with 2 such modules passes and one with 3
            // is refused.
            if (limit - used < design.CountModulesOfType(type))
            {
                return AddDesignResult::OverSupplies;
            }
        }
    }
    return AddDesignResult::Allowed;
}

std::string GUI_DeploymentGUI::RefusalText(AddDesignResult why, const SIM_ShipDesign& design) const
{
    const char* key = nullptr;
    switch (why)
    {
    case AddDesignResult::Allowed:
        // An empty text shows no refusal; Deactivate passes the same to the notice to clear it.
        return std::string();
    case AddDesignResult::OverCost:
        key = "DEPLOYMENT_REFUSED_OVERCOST";
        break;
    case AddDesignResult::OverPilots:
        key = "DEPLOYMENT_REFUSED_OVERPILOTS";
        break;
    case AddDesignResult::OverSupplies:
        key = "DEPLOYMENT_REFUSED_OVERSUPPLIES";
        break;
    case AddDesignResult::NotAllowed:
        key = "DEPLOYMENT_REFUSED_NOTALLOWED";
        break;
    }
    std::string text = GetString(key);
    const float spent = playerFleet != nullptr ? playerFleet->cost : 0.0f;
    const int limit = scenario != nullptr ? scenario->fleetcostlimit : 0;
    // Both the sum spent and the design's cost are rounded up, so a design refused for its cost
    // never seems to fit. With 9499.2 of 10000 spent and a cost of 500.9, the text says 500 left
    // and a cost of 501. A fleet already over the limit has 0 left.
    const int left = std::max(0, limit - static_cast<int>(std::ceil(spent)));
    ReplaceTextToken("<DESIGN>", design.guiname, text);
    ReplaceTextToken("<COST>", FormatThousands(static_cast<int>(std::ceil(design.cost))), text);
    ReplaceTextToken("<LEFT>", FormatThousands(left), text);
    ReplaceTextToken("<PILOTS>", std::to_string(scenario != nullptr ? scenario->pilotlimit : 0),
                     text);
    return text;
}

void GUI_DeploymentGUI::ShowRefusal(AddDesignResult why, const SIM_ShipDesign& design)
{
    refusalNotice.Show(RefusalText(why, design));
}

// Adds one record to the fleet and an icon that starts out being dragged from the given point. The
// limits are not enforced here: a design that does not fit is added all the same, so
// CheckAddDesign has to be asked beforehand.
void GUI_DeploymentGUI::AddShip(SIM_ShipDesign* design, float screenX, float screenY)
{
    VLT_ASSERT(design != nullptr);
    if (design == nullptr || playerFleet == nullptr || scenario == nullptr)
    {
        return;
    }
    GUI_DeploymentIcon::DeselectAll();
    auto record = std::make_unique<SIM_DeployedShip>();
    record->name = GetShipNameGenerator().GetNameForHull(design->hull);
    record->angle = 90.0f;
    record->design = design->name;
    SIM_ShipOrders::ApplyDefaultOrders(*design, *record->orders);
    // One above the highest id in use, so the new ship shares its id with no other in the fleet.
    record->shipid = playerFleet->GetHighestShipId() + 1;
    int quantity = 1;
    if (design->hull != nullptr && design->hull->shipClass == SIM_ShipClass::FIGHTER)
    {
        // Ends with the largest squadron from 1 to 16 that both limits allow. With 1000 left to
        // spend and a cost of 90 each, 11 fit (990) and 12 do not (1080); with 5 pilots left it is
        // 5. If not even one fits, the quantity stays 1.
        for (int i = 1; i <= 16; ++i)
        {
            if (playerFleet->cost + static_cast<float>(i) * design->cost <=
                    static_cast<float>(scenario->fleetcostlimit) &&
                playerFleet->pilots + i <= scenario->pilotlimit)
            {
                quantity = i;
            }
        }
    }
    record->quantity = quantity;
    // The record has been moved into the fleet, so the icon has to take the reference that comes
    // back.
    SIM_DeployedShip& added = playerFleet->AddShip(std::move(record));
    GUI_DeploymentIcon& icon = GUI_DeploymentIcon::Create(DeploymentIconOwner::Screen);
    icon.SetShip(&added);
    icon.screenX = screenX;
    icon.screenY = screenY;
    // The map position is worked out from the screen position set just above, then passed to
    // SetMapPosition as the ship's own.
    icon.UpdateMapPosition();
    icon.SetMapPosition(icon.mapX, icon.mapY);
    icon.UpdateSize();
    icon.BeginDrag(screenX, screenY);
    icon.newlyPlaced = true;
    GUI_DeploymentIcon::SortList();
    GetDeploymentTools().deploymentChanged = true;
    RefreshAfterChange();
}

// To be called after a change to the fleet's ships, cost or modules; AddShip and LoadDeployment
// end with it.
void GUI_DeploymentGUI::RefreshAfterChange()
{
    GUI_ShipIcon::RefreshAll();
    SupplyLimitsHook()->Refresh();
    UpdateFightButton();
}

void GUI_DeploymentGUI::UpdateFightButton()
{
    if (scenario == nullptr || buttons[FIGHT] == nullptr)
    {
        return;
    }
    GUI_ButtonText& fight = GetButton(FIGHT);
    GUI_ButtonText& post = GetButton(POST_CHALLENGE);
    const float cost = playerFleet != nullptr ? playerFleet->cost : 0.0f;
    const int pilots = playerFleet != nullptr ? playerFleet->pilots : 0;
    std::string reason;
    // The three tests overwrite one another, so the last one that fails gives the tooltip: too
    // many supplies hides too many pilots, which hides too high a cost.
    if (cost > static_cast<float>(scenario->fleetcostlimit))
    {
        reason = "GUI_DEPLOYMENT_FIGHT_TOOEXPENSIVE";
    }
    if (pilots > scenario->pilotlimit)
    {
        reason = "GUI_DEPLOYMENT_FIGHT_TOOMANYPILOTS";
    }
    if (!scenario->supplyLimits.empty() && playerFleet != nullptr &&
        playerFleet->ExceedsSupplyLimits(*scenario))
    {
        reason = "GUI_DEPLOYMENT_FIGHT_TOOMANYSUPPLIES";
    }
    post.enabled = false;
    if (!reason.empty())
    {
        fight.SetTooltip(GetString(reason), 60);
        fight.enabled = false;
    }
    else
    {
        fight.SetTooltip(GetString("GUI_DEPLOYMENT_FIGHT_TOOLTIP"), 60);
        fight.enabled = true;
    }
    // A fleet that may fight here may be posted, except on a challenge's own map: that
    // one is answered with a retaliation from the post-mortem.
    post.enabled = reason.empty() && !IsChallenge(*scenario);
    // Comes after the limits, because an empty fleet breaks none of them and would otherwise be
    // left able to fight.
    if (playerFleet == nullptr || playerFleet->Ships().empty())
    {
        fight.enabled = false;
        post.enabled = false;
        fight.SetTooltip(GetString("GUI_DEPLOYMENT_FIGHT_EMPTY"), 60);
    }
    // A custom scenario has no enemy: FIGHT stays pressable so that pressing it says why
    // there is no battle (a disabled button's tooltip is easily never seen).
    if (scenario->custom && fight.enabled)
    {
        fight.SetTooltip(GetString("GUI_DEPLOYMENT_FIGHT_CUSTOMCHALLENGE"), 60);
    }
}

// Gives the mouse pointer a ghost of the design until CancelPendingDesign; no ship is added yet. A
// design that is null or has no hull cancels the one pending.
void GUI_DeploymentGUI::BeginPlacingDesign(SIM_ShipDesign* design)
{
    if (design == nullptr || design->hull == nullptr)
    {
        CancelPendingDesign();
        return;
    }
    designPending = true;
    pendingDesign = design;
    const float scale = GetDeploymentMap().scale;
    // A fighter's ghost is drawn four times its map size: at a scale of 0.5, a hull 10 wide gets a
    // sprite 20 wide instead of 5.
    const float factor = design->hull->shipClass == SIM_ShipClass::FIGHTER ? 4.0f : 1.0f;
    ghostSprite.SetTexture(design->hull->GetSprite());
    ghostSprite.width = design->hull->width * scale * factor;
    ghostSprite.height = design->hull->height * scale * factor;
    ghostSprite.SetColor(0x40, 0xFF, 0xFF, 0xFF);
    // The same angle that AddShip gives a new ship, so the ghost faces as the ship will.
    ghostSprite.angle = 90.0f;
}

void GUI_DeploymentGUI::CancelPendingDesign()
{
    designPending = false;
    pendingDesign = nullptr;
}

void GUI_DeploymentGUI::RemoveOrderFromSelected(const std::string& behaviourName)
{
    for (const auto& icon : GUI_DeploymentIcon::All())
    {
        if (icon->selected && icon->ship != nullptr)
        {
            icon->ship->orders->RemoveOrder(behaviourName);
        }
    }
    // Once, after the loop: the strips shown may stand for orders that have just been removed.
    RefreshDeploymentDetails();
}

// Writes the text made from the deployment icons, not from playerFleet directly. The scenario's
// folder is made first, because the file goes into it. Each failure shows a message and returns
// false, so callers need not tell the player again.
bool GUI_DeploymentGUI::SaveDeployment(const std::string& path)
{
    if (scenario == nullptr || path.empty() || !DeploymentFiles::MakeScenarioFolder(scenario->name))
    {
        ShowMessage(GetString("DEPLOYMENT_SAVE_FAILED_TEXT"), "DEPLOYMENT_SAVE_FAILED_TITLE");
        return false;
    }
    if (!platform::WriteFileAtomically(path, GUI_DeploymentIcon::MakeDeploymentText()))
    {
        GetDebugLog().LogError("Failed attempting to write file: [" + path + "]");
        ShowMessage(GetString("DEPLOYMENT_SAVE_FAILED_TEXT"), "DEPLOYMENT_SAVE_FAILED_TITLE");
        return false;
    }
    return true;
}

bool GUI_DeploymentGUI::SaveTempDeployment()
{
    if (scenario == nullptr)
    {
        return false;
    }
    return SaveDeployment(DeploymentFiles::TempPath(scenario->name));
}

// A fleet that IsInoperable reports is asked about first; saying yes goes to StartBattle, not back
// here, so the question is not repeated.
void GUI_DeploymentGUI::Fight()
{
    CloseTutorialWindows();
    if (scenario != nullptr && playerFleet != nullptr && playerFleet->IsInoperable(*scenario))
    {
        ShowConfirmDialog("INOPERABLE_FLEET_TITLE", GUI_ConfirmDialog::Text{InoperableFleetText()},
                          &OnFightConfirmed, false);
        return;
    }
    StartBattle();
}

std::string GUI_DeploymentGUI::InoperableFleetText() const
{
    // Each disabled module type once, in fleet and slot order: "Cloaking Field (Cloak
    // Disruption)".
    std::vector<const SIM_ShipModuleType*> named;
    std::string modules;
    if (scenario != nullptr && playerFleet != nullptr)
    {
        for (const SIM_DeployedShip* ship : playerFleet->Ships())
        {
            const SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(ship->design);
            if (design == nullptr)
            {
                continue;
            }
            for (const SIM_DesignSlot& slot : design->slots)
            {
                const SIM_ShipModuleType* type = slot.moduleType;
                // Types are compared by pointer, so one fitted to several ships is named once.
                // Types that no anomaly disables are not remembered and are simply looked up
                // again.
                if (type == nullptr || std::find(named.begin(), named.end(), type) != named.end())
                {
                    continue;
                }
                const std::string anomaly = scenario->DisablingAnomaly(*type);
                if (anomaly.empty())
                {
                    continue;
                }
                named.push_back(type);
                if (!modules.empty())
                {
                    modules += ", ";
                }
                modules += type->guiname + " (" + GetAnomalyDisplayName(anomaly) + ")";
            }
        }
    }
    std::string text = GetString("INOPERABLE_FLEET_TEXT");
    ReplaceTextToken("<MODULES>", modules, text);
    return text;
}

bool GUI_DeploymentGUI::HasEnemyToFight() const
{
    if (scenario == nullptr || scenario->custom)
    {
        return false;
    }
    // Survival waves and challenge fleets are read when the battle is set up.
    if (scenario->GetType() == SIM_ScenarioType::SURVIVAL || IsChallenge(*scenario))
    {
        return true;
    }
    return enemyFleet != nullptr && !enemyFleet->Ships().empty();
}

// Each check here returns to the deployment with nothing changed. The enemy is checked before the
// save, so a scenario without one leaves no temporary file behind.
void GUI_DeploymentGUI::StartBattle()
{
    if (scenario == nullptr || playerFleet == nullptr)
    {
        return;
    }
    if (!HasEnemyToFight())
    {
        GetDebugLog().WriteLine("No enemy fleet to fight in scenario " + scenario->name);
        ShowMessage(GetString(scenario->custom ? "GUI_DEPLOYMENT_FIGHT_CUSTOMCHALLENGE"
                                               : "DEPLOYMENT_NO_ENEMY_TEXT"),
                    "DEPLOYMENT_NO_ENEMY_TITLE");
        return;
    }
    // Activate reads this file when the player returns. Without it the fleet would be lost to the
    // battle, so a failed save stops the start.
    if (!SaveTempDeployment())
    {
        return;
    }
    // Read while this screen is still the current one, and handed over only after Start has
    // succeeded and the battle is the new one.
    const bool direct = DirectControl();
    GetSoundManager().PlayGuiSound(kGuiSoundBeep1);
    // The battle fights a copy: the deployment stays as it is for the next battle.
    SIM_BattleSetup setup;
    setup.playerFleet = playerFleet->Clone();
    if (IsChallenge(*scenario) && challenge != nullptr)
    {
        setup.kind = SIM_BattleKind::CHALLENGE;
        setup.enemyFleet = challenge->Fleet().Clone();
        // The battle's own share keeps the challenge alive after this screen lets go of it.
        setup.challenge = challenge;
    }
    if (!GetBattleSession().Start(*scenario, std::move(setup)))
    {
        return;
    }
    SIM_Battle& battle = GetBattleSession().Battle();
    // The set-up has left the game on the loading screen, which opens the battle.
    battle.directControl = direct;
}

void GUI_DeploymentGUI::Back()
{
    if (scenario != nullptr)
    {
        // The scenario's name is needed here, so this has to come before ReleaseChallenge, which
        // may set scenario to null.
        DeploymentFiles::RemoveTemp(scenario->name);
    }
    GetTransition().Begin();
    Navigation().SetMode(returnMode);
    // The challenge is done with; a battle fought against it keeps it while it lasts.
    ReleaseChallenge();
}

// Differs from Back in going to the scenario choice whatever returnMode says, and without a
// transition. Escape comes here, after a question if the deployment was changed.
void GUI_DeploymentGUI::Quit()
{
    if (scenario != nullptr)
    {
        DeploymentFiles::RemoveTemp(scenario->name);
    }
    Navigation().SetMode(MODE_CHOOSESCENARIO);
    ReleaseChallenge();
}

void GUI_DeploymentGUI::OnKey(int keyCode)
{
    // The control with the focus gets the key first but does not stop it; an open dialog does, and
    // there Escape closes the top one.
    if (keyboardFocus != nullptr)
    {
        keyboardFocus->OnKey(keyCode);
    }
    GUI_WindowManager& windows = GetWindowManager();
    if (windows.IsDialogOpen())
    {
        if (keyCode == kKeyEscape)
        {
            windows.CloseTopDialog();
        }
        return;
    }
    const bool shift = GetInput().IsKeyDown(kKeyLeftShift) || GetInput().IsKeyDown(kKeyRightShift);
    if (keyCode == kKeyEscape)
    {
        if (GetDeploymentTools().deploymentChanged)
        {
            ShowConfirmDialog("DEPLOYMENT_QUIT_CONFIRM_TITLE", "DEPLOYMENT_QUIT_CONFIRM_MESSAGE",
                              &OnQuitConfirmed, false);
        }
        else
        {
            Quit();
        }
    }
    else if (shift && keyCode == kKeyE)
    {
        GetDeploymentTools().AddOrderToSelected("ESCORT");
    }
    else if (shift && keyCode == kKeyF)
    {
        GetDeploymentTools().AddOrderToSelected("FORMATION");
    }
    else if (shift && keyCode == kKeyC)
    {
        GetDeploymentTools().AddOrderToSelected("CO_OPERATIVE");
    }
    else if (keyCode == kKeyDelete)
    {
        GUI_DeploymentIcon::DeleteSelected();
    }
}

void GUI_DeploymentGUI::Update()
{
    GetWindowManager().UpdateWindows();
    GUIButtonList::Update();
}

void GUI_DeploymentGUI::LeftClick()
{
    GUI_DeploymentTools& tools = GetDeploymentTools();
    // While an order waits for its target, the click goes to the map without being offered to the
    // windows. The waiting ends after this one click, whether or not it hit a ship.
    if (tools.awaitingTarget == 1)
    {
        GUI_DeploymentIcon::HandleMapClick();
        tools.awaitingTarget = 0;
    }
    else
    {
        if (GetWindowManager().OnLeftClick())
        {
            return;
        }
        GUI_DeploymentIcon::HandleMapClick();
        // The click took hold of no ship, so it starts a selection box on the map instead.
        if (GUI_DeploymentIcon::Dragged() == nullptr)
        {
            GetDeploymentMap().BeginSelectionBox();
        }
    }
    ClickButtons();
}

void GUI_DeploymentGUI::RightClick()
{
    GUI_RCMenuBase::CloseOpenMenu();
    if (GUI_DeploymentIcon::Dragged() == nullptr)
    {
        GUI_DeploymentIcon::HandleMapRightClick();
    }
    GetWindowManager().OnRightClick();
    // Also drops a design that was being placed, wherever the click landed.
    CancelPendingDesign();
}

void GUI_DeploymentGUI::WheelUp()
{
    // Without a dialog the wheel scrolls the design picker wherever the mouse is; with one open it
    // goes to the windows.
    if (designPicker != nullptr && !GetWindowManager().IsDialogOpen())
    {
        designPicker->ScrollUp();
        return;
    }
    ForwardWheelUpToWindows();
}

void GUI_DeploymentGUI::WheelDown()
{
    if (designPicker != nullptr && !GetWindowManager().IsDialogOpen())
    {
        designPicker->ScrollDown();
        return;
    }
    ForwardWheelDownToWindows();
}

void GUI_DeploymentGUI::DrawMysteryText()
{
    const GUI_DeploymentMap& map = GetDeploymentMap();
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 20.0f);
    // Centred over the enemy's side, but never past the map's right edge: the column is
    // as wide as its widest line.
    int widest = 200;
    for (const std::string& line : mysteryTexts)
    {
        // With the map's right edge at 1600 and a widest line of 300, the column is 308 wide, from
        // 1280 to 1588. A column wider than the map is cut off at the map's left edge.
        widest = std::max(widest, text.GetTextWidth(line) + 8);
    }
    const float right = static_cast<float>(map.rect.right - 12);
    const float left =
        std::max(static_cast<float>(map.rect.left), right - static_cast<float>(widest));
    float y = static_cast<float>(map.rect.top + map.rect.bottom) / 2.0f - 35.0f;
    for (const std::string& line : mysteryTexts)
    {
        text.DrawText(LibTextRenderer::AlignCentre, line, left, y, kMysteryColour, right - left);
        y += 20.0f;
    }
    text.Flush();
}

void GUI_DeploymentGUI::DrawMapNotices()
{
    const GUI_DeploymentMap& map = GetDeploymentMap();
    // Under the fleet bars that sit over the map's top edge.
    const int top = std::max(map.rect.top, summaryBar != nullptr ? summaryBar->rect.bottom : 0);
    refusalNotice.Draw(map.rect.left + 12, top + 8, map.rect.right - 12);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    const bool dragging = GUI_DeploymentIcon::Dragged() != nullptr;
    // The hint gives way as soon as a design is pending or a ship is being dragged, so it does not
    // lie under what is being placed.
    if (playerFleet != nullptr && playerFleet->Ships().empty() && !designPending && !dragging)
    {
        const GUI_DeploymentZone& zone = GetDeploymentZone();
        const float left = static_cast<float>(zone.screenLeft + 10);
        const float wrap = static_cast<float>(zone.screenRight - zone.screenLeft - 20);
        const std::string& hint = GetString("DEPLOYMENT_EMPTY_FLEET_HINT");
        // The wrapped height is needed to centre the hint: in a zone from 100 to 500, a text 60
        // high starts at 270.
        const float height = text.GetWrappedTextHeight(hint, wrap);
        const float top =
            static_cast<float>(zone.screenTop + zone.screenBottom) / 2.0f - height / 2;
        text.DrawWrappedText(hint, left, top, wrap, 0xFFFFFFFFu);
    }
    text.Flush();
}

// Draws from back to front: the backdrop and panels, the map with its zone and ships, the notices,
// the buttons, then the windows and what hangs on the mouse. Moving a call changes what covers
// what.
void GUI_DeploymentGUI::Render()
{
    if (!active)
    {
        return;
    }
    backdropSprite.Draw();
    layoutBackground.Draw();
    DrawBox(GUI_BattleTextures::kBorderDepth, 32, 1.0f, true, layout.left, layout.top, layout.right,
            layout.bottom);
    bottomBarSprite.Draw();
    GUI_DeploymentMap& map = GetDeploymentMap();
    DrawBox(GUI_BattleTextures::kBorderDepth, 16, 1.0f, false, map.frame.left, map.frame.top,
            map.frame.right, map.frame.bottom);
    map.Draw();
    GetDeploymentZone().Draw();
    GUI_DeploymentIcon::DrawAllWithOverlays();
    // On hard difficulty and in survival the enemy's icons may exist, but they are not drawn; the
    // mystery text stands in their place.
    const bool hidden =
        scenario != nullptr && (scenario->difficulty == SIM_ScenarioDifficulty::HARD ||
                                scenario->GetType() == SIM_ScenarioType::SURVIVAL);
    if (hidden)
    {
        DrawMysteryText();
    }
    else
    {
        GUI_DeploymentAIIcon::DrawAll();
    }
    if (GetDeploymentTools().awaitingTarget == 1)
    {
        GetDeploymentTools().DrawTargetLines();
    }
    DrawMapNotices();
    DrawBox(GUI_BattleTextures::kDialogClient, 16, 1.0f, true, directControlBox.left,
            directControlBox.top, directControlBox.right, directControlBox.bottom);
    DrawButtons();
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignLeft, directControlLabel,
                  static_cast<float>(directControlBox.left + 50),
                  static_cast<float>(directControlBox.top + 1), 0xFFFFFFFFu);
    text.Flush();
    GUI_WindowManager& windows = GetWindowManager();
    windows.DrawWindows();
    // After the windows, so a ship dragged across the design picker is not hidden by it.
    GUI_DeploymentIcon::DrawDragged();
    DrawQueuedTooltips();
    if (designPending && pendingDesign != nullptr)
    {
        // The scope lasts until the closing brace, so it covers the ghost and not the dragged
        // window or the transition.
        FlatColourScope flat;
        ghostSprite.SetPosition(GetInput().MouseX(), GetInput().MouseY());
        ghostSprite.Draw();
    }
    windows.DrawDraggedWindow();
    GetTransition().Draw();
}
