/*
 * Lets the player place the committed campaign ships before a battle and turns that placement into
 * the battle's start. A ship leaves the picker as a record in playerFleet with an icon on the map;
 * a deleted icon comes back through the icon hook, the picker drops the record, and the FIGHT
 * button is worked out again. FIGHT runs an upload worker first, then saves the placement, clones
 * both fleets and calls the replaceable battle starter. The map, the icon lists and the hook are
 * shared objects outside the dialog, so the constructor sets them up and the destructor releases
 * them.
 */
#include "campaignui/GUI_CampaignDeployment.h"

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleSession.h"
#include "battle/SIM_BattleSetup.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_DeployedShip.h"
#include "battle/SIM_ShipOrder.h"
#include "battle/SIM_ShipOrders.h"
#include "campaign/SIM_CampaignDeployment.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignEnemyFleet.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignPendingBattle.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignTurnDriver.h"
#include "campaign/SIM_FleetUploader.h"
#include "campaignui/GUI_AIMovesManager.h"
#include "campaignui/GUI_Campaign.h"
#include "campaignui/GUI_CampaignAnomalies.h"
#include "campaignui/GUI_CampaignBackdrop.h"
#include "campaignui/GUI_CampaignDeploymentPicker.h"
#include "campaignui/GUI_CampaignLoadScreen.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_CampaignShipIcon.h"
#include "campaignui/GUI_ModuleIconRCMenu.h"
#include "data/SIM_ShipDesign.h"
#include "engine/ErrorFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "fleet/GUI_CampaignIconHooks.h"
#include "fleet/GUI_DeploymentAIIcon.h"
#include "fleet/GUI_DeploymentDetails.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "fleet/GUI_DeploymentIcon.h"
#include "fleet/GUI_DeploymentMap.h"
#include "fleet/GUI_DeploymentShipDetails.h"
#include "fleet/GUI_DeploymentTools.h"
#include "fleet/GUI_DeploymentZone.h"
#include "fleet/GUI_ModulePopup.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_CheckButton.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_PleaseWait.h"
#include "gui/GUI_RCMenuBase.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_WindowManager.h"
#include "platform/KeyCodes.h"

#include <algorithm>
#include <system_error>

namespace
{
constexpr const char* kDeploymentSource = "..\\src\\GUI_CampaignDeployment";
// Key codes that OnKey compares against for its Shift shortcuts.
constexpr int kKeyE = 18;
constexpr int kKeyF = 33;
constexpr int kKeyC = 46;

// Lives for the whole run, so its spacing of uploads spans campaigns.
SIM_FleetUploader& Uploader()
{
    static SIM_FleetUploader uploader;
    return uploader;
}

// A deleted campaign icon gives its ship back to the live dialog.
class IconReturn final : public GUI_CampaignIconHooks
{
public:
    void IconDeleted(GUI_DeploymentIcon& icon) override
    {
        // The dialog is looked up at each deletion instead of being stored, so an icon deleted
        // while no dialog is open is simply ignored.
        if (GUI_CampaignDeployment* dialog = GUI_CampaignDeployment::Live())
        {
            dialog->ReturnIcon(icon);
        }
    }
    void ModuleRightClicked(GUI_DeployedShipModuleIcon& icon) override
    {
        GUI_ModuleIconRCMenu::Open(&icon);
    }
};

IconReturn& TheIconReturn()
{
    // Static, because the hook registry is given a bare pointer to it and the object has to
    // outlive every dialog that installs it.
    static IconReturn hook;
    return hook;
}
} // namespace

GUIRect GUI_CampaignDeployment::DialogRect(int screenWidth, int screenHeight)
{
    // The extra 320 units of width are the column beside the square map. On 1920x1080, m =
    // min(1600, 1064) = 1064, so the dialog is 1384 by 1064 with left = 960 - 692 = 268; top would
    // be 540 - 532 - 20 = -12 and is held at 0. On 1024x768 the width is the limit: m = 704, left
    // = 0 and top = 12.
    const int m = std::min(screenWidth - 320, screenHeight - 16);
    const int width = m + 320;
    const int height = m;
    GUIRect area;
    area.left = screenWidth / 2 - width / 2;
    // Raised a little above the middle, but never so far that the title tab leaves the screen.
    area.top = std::max(screenHeight / 2 - height / 2 - 20, 0);
    area.right = area.left + width;
    area.bottom = area.top + height;
    return area;
}

// Multiplies the range in place, so a second call on the same fleet would compound: a range of
// 1000 at 0.5 becomes 500, then 250. The constructor calls it once, on the fleet it has just taken
// over. Orders with other behaviour names keep their values.
void GUI_CampaignDeployment::ScaleEnemyAttackRanges(SIM_DeployedFleet& enemy, float multiplier)
{
    if (multiplier == 1.0f)
    {
        return;
    }
    for (SIM_DeployedShip* ship : enemy.Ships())
    {
        for (const auto& order : ship->orders->Orders())
        {
            const std::string& name = order->behaviourName;
            if (name == "ATTACK_FIGHTERS" || name == "ATTACK_FRIGATES" || name == "ATTACK_CRUISERS")
            {
                order->float2 *= multiplier;
            }
        }
    }
}

// Returns a reference to the one stored function, so assigning to it replaces the start for every
// later battle until it is assigned again.
GUI_CampaignDeployment::BattleStarter& GUI_CampaignDeployment::Starter()
{
    static BattleStarter starter = StartShownBattle;
    return starter;
}

// Takes the two fleets out of start by moving them, so start.player and start.enemy are null
// afterwards. Both must be set on entry, since they are dereferenced for the damage step.
void GUI_CampaignDeployment::StartShownBattle(BattleStart& start)
{
    // The loading screen's panel: who made the opposing fleet and how others fared against
    // it (a failed request leaves it empty).
    if (start.aiFleet)
    {
        GetCampaignLoadScreen().LoadHistory(start.aiFleet->GetChallengeId());
    }
    SIM_BattleSetup setup;
    setup.kind = SIM_BattleKind::CAMPAIGN;
    setup.playerAttacks = start.playerAttacks;
    setup.seed = start.seed;
    setup.playerFleet = std::move(start.player);
    setup.enemyFleet = std::move(start.enemy);
    // The damage both sides carry from earlier battles goes onto the battle's own copies.
    ApplyCampaignDamage(*setup.playerFleet, *setup.enemyFleet, start.fleets, start.aiFleet);
    // The session keeps both fleets until the battle is over.
    if (!GetBattleSession().Start(*start.world, std::move(setup)))
    {
        VLT_WARNING("A campaign battle did not start at " + start.world->DisplayName());
        return;
    }
    // Set only after a successful start, on the battle the session now holds; the failure path
    // above returns before reaching it.
    GetBattleSession().Battle().directControl = start.directControl;
}

GUI_CampaignDeployment::GUI_CampaignDeployment(SIM_CampaignPendingBattle* pending,
                                               std::unique_ptr<SIM_DeployedFleet> enemy)
    : GUI_Dialog(false), battle(pending), enemyFleet(std::move(enemy))
{
    frontOnClick = false;
    ReportAssertFailure(battle && battle->aiFleet, kDeploymentSource, 120);
    if (battle)
    {
        // Filled before the picker is made below, because the picker's constructor reads
        // LiveFleets() to build its icons. The entries are references that can turn null, not
        // plain pointers.
        fleets.assign(battle->fleets.begin(), battle->fleets.end());
    }
    CampaignIconHooks().Install(&TheIconReturn());

    const ScreenSizeInfo screen = ScreenSize();
    const GUIRect area = DialogRect(screen.width, screen.height);
    SetRect(static_cast<float>(area.left), static_cast<float>(area.top),
            static_cast<float>(area.right), static_cast<float>(area.bottom));
    bottomBorder = 45.0f;
    UpdateClientRect();
    // The selected ship's details stand in the dialog's column left of the picker.
    GUI_DeploymentDetails::campaignDialog = rect;

    world = battle ? battle->target : nullptr;
    ReportAssertFailure(world != nullptr, kDeploymentSource, 140);
    if (world)
    {
        SetTitleText(world->DisplayName());
    }
    // The map is a square as high as the client area and flush with its right edge; what remains
    // on the left holds the picker and the details column.
    const int side = clientRect.bottom - clientRect.top;
    mapArea.left = clientRect.right - side;
    mapArea.top = clientRect.top;
    mapArea.right = clientRect.right;
    mapArea.bottom = clientRect.bottom;
    GUI_DeploymentMap& map = GetDeploymentMap();
    map.SetScenario(world);
    map.SetArea(mapArea.left, mapArea.top, mapArea.right, mapArea.bottom);
    if (world)
    {
        GetDeploymentZone().SetFromScenario(*world);
    }

    // From here on enemyFleet is never null, which the scaling, the icon creation and the Clone in
    // StartBattle rely on.
    if (!enemyFleet)
    {
        enemyFleet = std::make_unique<SIM_DeployedFleet>();
    }
    if (world)
    {
        // Scaled here, once, before the enemy icons are created and long before StartBattle clones
        // the fleet, so the battle's copy carries the adjusted ranges.
        ScaleEnemyAttackRanges(
            *enemyFleet, world->GetMultiplier(SIM_AnomalyMultiplier::WEAPON_RANGE_MULTIPLIER));
    }
    ReportAssertFailure(!enemyFleet->Ships().empty(), kDeploymentSource, 160);
    GUI_DeploymentAIIcon::DeleteAll();
    GUI_DeploymentAIIcon::CreateForFleet(*enemyFleet);

    playerFleet = std::make_unique<SIM_DeployedFleet>();
    // The picker finds this dialog through Live() while it is being constructed. Its rectangle is
    // 153 wide with a gap of 10 before the map, and Layout has to follow SetRect because it places
    // the icons from that rectangle.
    picker = MakeChildWindow<GUI_CampaignDeploymentPicker>();
    picker->SetRect(static_cast<float>(mapArea.left - 163), static_cast<float>(clientRect.top),
                    static_cast<float>(mapArea.left - 10), static_cast<float>(clientRect.bottom));
    picker->Layout();

    const float r = static_cast<float>(rect.right);
    const float b = static_cast<float>(rect.bottom);
    // The buttons are laid out from the bottom right corner leftwards: FIGHT ends 10 from the
    // edge, and auto-deploy and auto-range take 160 each beside it. FIGHT starts disabled and
    // stays so until RefreshFightButton finds the ships placed.
    fightButton = MakeButton<GUI_ButtonText>(OnFight, "CAMPAIGN_FIGHT", 0);
    fightButton->SetRect(r - 160.0f, b - 30.0f, r - 10.0f, b - 10.0f);
    fightButton->SetTooltip(GetString("CAMPAIGN_FIGHT_NOTDEPLOYED_TOOLTIP"), 60);
    fightButton->enabled = false;
    autoDeployButton = MakeButton<GUI_ButtonText>(OnAutoDeploy, "CAMPAIGN_AUTODEPLOY", 0);
    autoDeployButton->SetRect(r - 320.0f, b - 30.0f, r - 160.0f, b - 10.0f);
    autoDeployButton->SetTooltip(GetString("CAMPAIGN_AUTODEPLOY_TOOLTIP"), 60);
    autoRangeButton = MakeButton<GUI_ButtonText>(OnAutoRange, "CAMPAIGN_AUTORANGE", 0);
    autoRangeButton->SetRect(r - 480.0f, b - 30.0f, r - 320.0f, b - 10.0f);
    autoRangeButton->SetTooltip(GetString("CAMPAIGN_AUTORANGE_TOOLTIP"), 60);

    // Continues the row to the left of the auto-range button, whose left edge is at right - 480:
    // the box runs from right - 670 to right - 510. The check button reaches a little beyond the
    // box to the left and top, and its own label is off because Draw writes checkBoxLabel itself.
    const int rangeLeft = rect.right - 480;
    checkBoxArea.left = rangeLeft - 190;
    checkBoxArea.top = rect.bottom - 38;
    checkBoxArea.right = rangeLeft - 30;
    checkBoxArea.bottom = rect.bottom - 6;
    directControl = MakeButton<GUI_CheckButton>([](intptr_t) {}, "", 0);
    directControl->showLabel = false;
    directControl->SetRect(
        static_cast<float>(checkBoxArea.left - 15), static_cast<float>(checkBoxArea.top - 6),
        static_cast<float>(checkBoxArea.right), static_cast<float>(checkBoxArea.bottom));
    directControl->SetTooltip(GetString("DIRECT_CONTROL_CHECKBOX_TT"), 60);
    checkBoxLabel = GetString("DIRECT_CONTROL_CHECKBOX");

    if (world && world->hasAnomalies)
    {
        const int centre = (mapArea.left + mapArea.right) / 2;
        // Sits 25 above the map, centred over it, and is held at the screen's top edge when the
        // map starts higher than that.
        const int top = std::max(mapArea.top - 25, 0);
        anomaliesButton = MakeButton<GUI_ButtonText>(OnAnomalies, "CAMP_DEPLOY_ANOMALIES", 0);
        anomaliesButton->SetRect(static_cast<float>(centre - 90), static_cast<float>(top),
                                 static_cast<float>(centre + 90), static_cast<float>(top + 20));
        anomaliesButton->SetTooltip(GetString("CAMP_DEPLOY_ANOMALIES_TOOLTIP"), 60);
    }

    // Clears icons from an earlier screen before the saved placement creates new ones. Loading
    // needs the picker, playerFleet and fightButton, so it comes after all of them; the orders are
    // checked last, once the loaded ships are in the fleet.
    GUI_DeploymentIcon::DeleteAll();
    LoadLastDeployment();
    RemoveInvalidOrders();
}

GUI_CampaignDeployment::~GUI_CampaignDeployment()
{
    // Done first so that code run by the cleanup below no longer finds this half-destroyed dialog
    // through Live().
    Forget();
    // The star map hid for the deployment; a deployment closed with the campaign screen
    // still up (a battle result booked over it) leaves the map to play on.
    if (GUI_CampaignMap* map = GUI_CampaignMap::Live())
    {
        map->visible = true;
    }
    // The hook goes before the icons do. Otherwise each deletion below would try to hand its ship
    // back to the picker of a dialog that is being torn down.
    CampaignIconHooks().Install(nullptr);
    CloseModulePopup();
    GUI_RCMenuBase::CloseOpenMenu();
    CloseDeploymentDetails();
    CloseDeploymentShipDetails();
    GUI_DeploymentDetails::campaignDialog.reset();
    // The icons point at records owned by playerFleet. Deleting them in the destructor's body
    // means the records still exist, as members are destroyed only after the body ends.
    GUI_DeploymentIcon::DeleteAll();
    GUI_DeploymentAIIcon::DeleteAll();
    GetDeploymentMap().SetScenario(nullptr);
}

GUI_CampaignDeployment* GUI_CampaignDeployment::Open(SIM_CampaignPendingBattle* battle)
{
    ReportAssertFailure(battle != nullptr, kDeploymentSource, 95);
    if (!battle)
    {
        return nullptr;
    }
    GUI_WindowManager& windows = GetWindowManager();
    // The old dialog must be fully gone before the new one is constructed: its destructor clears
    // the icon hook, the details rectangle and the map's scenario, which the new constructor sets.
    // Run the other way round, it would wipe the new dialog's setup.
    CloseLive();
    windows.DeletePendingWindows();
    // Logged, as the game's modes are, for scripts that follow the log.
    GetDebugLog().WriteLine("Campaign window: deployment");
    return windows.Open<GUI_CampaignDeployment>(battle, GetAIMovesManager().TakePreparedEnemy());
}

bool GUI_CampaignDeployment::IsInsideDeploymentZone(float mapX, float mapY) const
{
    return world != nullptr && IsInsidePlayerZone(*world, mapX, mapY);
}

void GUI_CampaignDeployment::RemoveInvalidOrders()
{
    for (SIM_DeployedFleet* fleet : {playerFleet.get(), enemyFleet.get()})
    {
        if (!fleet)
        {
            continue;
        }
        for (SIM_DeployedShip* ship : fleet->Ships())
        {
            // Each ship's orders are checked against its own side's fleet, not the opposing one.
            ship->orders->RemoveInvalidOrders(*fleet);
        }
    }
}

// Resolves the references afresh on each call, so callers should not keep the pointers longer than
// the fleets are sure to live. The result may be empty, and callers that use front() test for that
// first.
std::vector<SIM_CampaignFleet*> GUI_CampaignDeployment::LiveFleets() const
{
    std::vector<SIM_CampaignFleet*> live;
    for (const SIM_CampaignFleetRef& fleet : fleets)
    {
        if (SIM_CampaignFleet* alive = fleet.Get())
        {
            live.push_back(alive);
        }
    }
    return live;
}

// Compares by ship id the ships of the living fleets with the records in playerFleet. With three
// ships and two records, the third lookup fails and the button is disabled. Must be called after
// any change to playerFleet, since nothing polls it.
void GUI_CampaignDeployment::RefreshFightButton()
{
    bool all = true;
    for (const SIM_CampaignFleet* fleet : LiveFleets())
    {
        for (const SIM_CampaignShip* ship : fleet->ships)
        {
            if (!playerFleet->FindShip(ship->id))
            {
                all = false;
                break;
            }
        }
        if (!all)
        {
            break;
        }
    }
    // A battle is fought with every ship of the committed fleets or not at all.
    fightButton->enabled = all;
    fightButton->SetTooltip(
        GetString(all ? "CAMPAIGN_FIGHT_TOOLTIP" : "CAMPAIGN_FIGHT_NOTDEPLOYED_TOOLTIP"), 60);
}

// Writes the icons' map positions back into the records, then stores the fleet under the first
// living fleet's id. StartBattle relies on that write-back too, because it clones playerFleet
// right afterwards. Icons of other owners are passed over.
void GUI_CampaignDeployment::SaveLastDeployment()
{
    const std::vector<SIM_CampaignFleet*> live = LiveFleets();
    if (live.empty())
    {
        return;
    }
    // The icons hold where the player left the ships.
    for (const auto& icon : GUI_DeploymentIcon::All())
    {
        if (icon->ship && icon->owner == DeploymentIconOwner::Campaign)
        {
            icon->ship->x = icon->mapX;
            icon->ship->y = icon->mapY;
        }
    }
    ::SaveLastDeployment(live.front()->Owner().progress.GetFolder(), live.front()->fleetId,
                         *playerFleet);
}

// Restores the placement saved for the first living fleet and gives each restored ship an icon.
// Without a world or a living fleet nothing is loaded and FIGHT stays as it was.
void GUI_CampaignDeployment::LoadLastDeployment()
{
    const std::vector<SIM_CampaignFleet*> live = LiveFleets();
    if (!world || live.empty())
    {
        return;
    }
    // The free function appends to playerFleet, so the records from this index on are the loaded
    // ones: with 2 before and 5 after, they are indices 2 to 4.
    const std::size_t before = playerFleet->Ships().size();
    ::LoadLastDeployment(live.front()->Owner().progress.GetFolder(), live, *world, *playerFleet);
    // A copy of the pointers, because RemoveShip in the loop below changes the fleet's own list.
    const std::vector<SIM_DeployedShip*> loaded(playerFleet->Ships().begin() +
                                                    static_cast<std::ptrdiff_t>(before),
                                                playerFleet->Ships().end());
    for (SIM_DeployedShip* record : loaded)
    {
        GUI_CampaignShipIcon* shipIcon = picker->FindShipIcon(record->shipid, record->name);
        if (!shipIcon)
        {
            // No waiting ship has both this id and this name, so the record would be a ship the
            // player cannot field. A second record for the same ship ends here too, as the first
            // one has already taken its icon off the waiting list.
            playerFleet->RemoveShip(*record);
            continue;
        }
        GUI_DeploymentIcon* icon = picker->PlaceRecord(shipIcon, *record);
        // A ship that no longer fits the zone goes back to the picker.
        if (!icon->IsInsideZone())
        {
            GUI_DeploymentIcon::Delete(icon);
        }
    }
    // Carries out the queued deletions now, so that the rejected ships are out of playerFleet
    // before the button check counts them.
    GUI_DeploymentIcon::FlushDeleteQueue();
    RefreshFightButton();
}

void GUI_CampaignDeployment::ReturnIcon(GUI_DeploymentIcon& icon)
{
    if (picker)
    {
        picker->ReturnIcon(icon);
    }
}

// Makes a record for the ship with its design's default orders and puts an icon for it under the
// mouse, already being dragged. A ship without a design is refused, as its orders and design name
// come from there.
void GUI_CampaignDeployment::DeployFromPicker(GUI_CampaignShipIcon* shipIcon)
{
    ReportAssertFailure(shipIcon && shipIcon->ship, kDeploymentSource, 420);
    if (!shipIcon || !shipIcon->ship || !shipIcon->ship->design)
    {
        return;
    }
    GUI_DeploymentIcon::DeselectAll();
    SIM_CampaignShip* ship = shipIcon->ship.Get();
    const CInput& input = GetInput();
    auto record = std::make_unique<SIM_DeployedShip>();
    record->name = ship->name;
    record->design = ship->design->name;
    record->angle = 90.0f;
    SIM_ShipOrders::ApplyDefaultOrders(*ship->design, *record->orders);
    // The id is the link back to the campaign ship; RefreshFightButton and the picker match
    // records by it.
    record->shipid = ship->id;
    record->quantity = ship->quantity;
    // The fleet takes ownership of the record, and the icon keeps a pointer to the fleet's entry,
    // so the record has to be added before SetShip.
    SIM_DeployedShip& added = playerFleet->AddShip(std::move(record));
    GUI_DeploymentIcon& icon = GUI_DeploymentIcon::Create(DeploymentIconOwner::Campaign);
    icon.SetShip(&added);
    icon.newlyPlaced = true;
    icon.screenX = input.MouseX();
    icon.screenY = input.MouseY();
    icon.BeginDrag(input.MouseX(), input.MouseY());
    // Ties the two icons together, which is how ReturnIcon later finds the ship to give back.
    picker->MarkDeployed(shipIcon, &icon);
    GUI_DeploymentIcon::SortList();
    RefreshFightButton();
}

void GUI_CampaignDeployment::Update()
{
    // Deletions are queued where they are requested and carried out here, before the base class
    // updates the child windows.
    GUI_DeploymentIcon::FlushDeleteQueue();
    GUI_Dialog::Update();
}

bool GUI_CampaignDeployment::OnClick(float x, float y)
{
    GUI_DeploymentTools& tools = GetDeploymentTools();
    // While an order waits for its target, the next click is used up by it wherever it lands, even
    // over a button or the picker. The flag is cleared only after the click has been handled.
    if (tools.awaitingTarget == 1)
    {
        GUI_DeploymentIcon::HandleMapClick();
        tools.awaitingTarget = 0;
        return true;
    }
    // The left and top edges belong to the map, the right and bottom ones do not.
    const bool onMap =
        x >= mapArea.left && x < mapArea.right && y >= mapArea.top && y < mapArea.bottom;
    if (onMap)
    {
        GUI_DeploymentIcon::HandleMapClick();
        // A selection box starts only when the click did not pick up an icon; otherwise one drag
        // would move a ship and select an area at once.
        if (GUI_DeploymentIcon::Dragged() == nullptr)
        {
            GetDeploymentMap().BeginSelectionBox();
        }
        return true;
    }
    return GUI_Dialog::OnClick(x, y);
}

bool GUI_CampaignDeployment::OnRightClick(float x, float y)
{
    // Passed on wherever the click lands, and the base class still gets it afterwards.
    GUI_DeploymentIcon::HandleMapRightClick();
    return GUI_Dialog::OnRightClick(x, y);
}

void GUI_CampaignDeployment::OnWheelUp()
{
    // The wheel scrolls the picker's list wherever the mouse is, as the position is not looked at.
    if (picker && picker->scroller)
    {
        picker->scroller->OnWheelUp();
    }
}

void GUI_CampaignDeployment::OnWheelDown()
{
    if (picker && picker->scroller)
    {
        picker->scroller->OnWheelDown();
    }
}

void GUI_CampaignDeployment::OnKey(int keyCode)
{
    const CInput& input = GetInput();
    // The shortcuts work only with either Shift key held; a bare E, F or C does nothing here.
    if (!input.IsKeyDown(keycode::LeftShift) && !input.IsKeyDown(keycode::RightShift))
    {
        return;
    }
    GUI_DeploymentTools& tools = GetDeploymentTools();
    if (keyCode == kKeyE)
    {
        tools.AddOrderToSelected("ESCORT");
    }
    else if (keyCode == kKeyF)
    {
        tools.AddOrderToSelected("FORMATION");
    }
    else if (keyCode == kKeyC)
    {
        tools.AddOrderToSelected("CO_OPERATIVE");
    }
}

void GUI_CampaignDeployment::Draw()
{
    GetCampaignBackdrop().Draw();
    DrawBoxTextured("box_background.jpg", 32.0f, 1.0f, rect.left, rect.top, rect.right,
                    rect.bottom);
    DrawBox(15, 32.0f, 1.0f, false, rect.left, rect.top, rect.right, rect.bottom);
    GetDeploymentMap().Draw();
    GetDeploymentZone().Draw();
    // Only an attacking player sees the enemy icons. Any other battle kind, or no battle, gets the
    // mystery text.
    if (battle && battle->kind == BATTLE_PLAYER_ATTACK)
    {
        GUI_DeploymentAIIcon::DrawAll();
    }
    else
    {
        // The defender does not see who comes.
        GetDeploymentGUI().DrawMysteryText();
    }
    GUI_DeploymentIcon::DrawAllWithOverlays();
    if (GetDeploymentTools().awaitingTarget == 1)
    {
        GetDeploymentTools().DrawTargetLines();
    }
    // Moved on every draw so that the title tab stands over the map's left end instead of the
    // dialog's.
    titleBar.SetRect(static_cast<float>(mapArea.left), static_cast<float>(rect.top),
                     static_cast<float>(mapArea.left + 300), static_cast<float>(rect.top + 42));
    if (!title.empty())
    {
        titleBar.Draw();
    }
    DrawChildWindows();
    DrawBox(8, 16.0f, 1.0f, true, checkBoxArea.left, checkBoxArea.top, checkBoxArea.right,
            checkBoxArea.bottom);
    DrawButtons();
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignLeft, checkBoxLabel,
                  static_cast<float>(checkBoxArea.left + 50),
                  static_cast<float>(checkBoxArea.top + 1), 0xFFFFFFFFu);
    // The text so far is flushed before the dragged icon is drawn, so the icon lies on top of it.
    // The second flush brings out text the icon itself has added.
    text.Flush();
    GUI_DeploymentIcon::DrawDragged();
    text.Flush();
}

void GUI_CampaignDeployment::OnAutoRange(intptr_t)
{
    ReportAssertFailure(Live() && Live()->world, kDeploymentSource, 600);
    if (!Live() || !Live()->world)
    {
        return;
    }
    GetDeploymentTools().SetAttackRangeOfSelected(Live()->world);
    // An open details window would go on showing the old range, so it is told to read the orders
    // again.
    if (GUI_DeploymentDetails::Live())
    {
        GUI_DeploymentDetails::Live()->Refresh();
    }
}

void GUI_CampaignDeployment::OnAutoDeploy(intptr_t)
{
    if (Live() && Live()->picker)
    {
        Live()->picker->AutoDeploy();
    }
}

void GUI_CampaignDeployment::OnAnomalies(intptr_t)
{
    if (Live() && Live()->world)
    {
        GUI_CampaignAnomalies::Open(Live()->world);
    }
}

void GUI_CampaignDeployment::OnFight(intptr_t)
{
    GUI_CampaignDeployment* dialog = Live();
    // The uploading flag stops a second press from starting another worker while the first is
    // running; the enabled test keeps the rule that all ships are placed.
    if (!dialog || dialog->uploading || !dialog->fightButton->enabled)
    {
        return;
    }
    // The worker gets plain pointers taken here, so it never goes through Live() itself. With no
    // living fleet, first is null and the worker skips the upload.
    const std::vector<SIM_CampaignFleet*> live = dialog->LiveFleets();
    SIM_CampaignFleet* first = live.empty() ? nullptr : live.front();
    SIM_DeployedFleet* deployed = dialog->playerFleet.get();
    ShowPleaseWait();
    dialog->uploading = true;
    try
    {
        // The worker reads the fleet and the placement; the wait box keeps both still.
        GetCampaignScreen().StartUploadWorker(
            [first, deployed]
            {
                if (first && deployed)
                {
                    Uploader().UploadIfDue(*first, *deployed);
                }
            },
            []
            {
                HidePleaseWait();
                // Looked up again because the dialog may have been closed while the worker ran;
                // the pointer taken at the press could be stale by now.
                if (GUI_CampaignDeployment* live = GUI_CampaignDeployment::Live())
                {
                    live->StartBattle();
                }
            });
    }
    catch (const std::system_error& error)
    {
        VLT_WARNING(std::string("Thread creation b0rked: ") + error.what());
        // No upload this time; the battle itself is not held up by it.
        HidePleaseWait();
        dialog->uploading = false;
        // Last statement on this path, since starting the battle can delete the dialog.
        dialog->StartBattle();
    }
}

void GUI_CampaignDeployment::StartBattle()
{
    // Comes before the clones below, as it also moves the icons' positions into the records that
    // are cloned.
    SaveLastDeployment();
    BattleStart start;
    start.world = world;
    start.directControl = directControl && directControl->ticked;
    // Clones, because the battle keeps its fleets after this dialog and its own fleets are gone.
    start.player = playerFleet->Clone();
    start.enemy = enemyFleet->Clone();
    // Only BATTLE_AI_ATTACK makes the player the defender; every other kind, or no battle at all,
    // counts as the player attacking.
    start.playerAttacks = !battle || battle->kind != BATTLE_AI_ATTACK;
    start.fleets = LiveFleets();
    start.aiFleet = battle ? battle->aiFleet : nullptr;
    GetSoundManager().PlayGuiSound(kGuiSoundBeep1);
    uploading = false;
    SIM_CampaignState* campaign = world ? world->Owner() : nullptr;
    // Without an owning campaign there is no seed to draw and the battle is not started. The
    // dialog stays open, and because uploading was reset above, FIGHT can be pressed again.
    if (!campaign)
    {
        return;
    }
    // Drawn last, where the headless turn draws it, so a seeded campaign fights the same
    // battle.
    start.seed = SIM_CampaignTurnDriver(*campaign).NextBattleSeed();
    // The battle's start leaves the campaign mode, which deletes this dialog: nothing of it
    // is used after this call.
    Starter()(start);
}
