#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "GuiTestSupport.h"
#include "app/SIM_Options.h"
#include "app/UserFolderService.h"
#include "app/UserFolderTable.h"
#include "battle/SIM_BehaviourType.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_DeployedShip.h"
#include "battle/SIM_SurvivalWaveSource.h"
#include "data/AnomalyTypes.h"
#include "data/GameData.h"
#include "data/SIM_Race.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "data/SIM_ShipNameGenerator.h"
#include "data/SIM_ShipNameList.h"
#include "engine/ErrorFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "fleet/DeploymentFiles.h"
#include "fleet/GUI_BehaviourEditor.h"
#include "fleet/GUI_BehaviourPicker.h"
#include "fleet/GUI_BehaviourPickerStrip.h"
#include "fleet/GUI_BehaviourStrip.h"
#include "fleet/GUI_DeploymentControlPanel.h"
#include "fleet/GUI_DeploymentDesignPicker.h"
#include "fleet/GUI_DeploymentDetails.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "fleet/GUI_DeploymentIcon.h"
#include "fleet/GUI_DeploymentMap.h"
#include "fleet/GUI_DeploymentShipDetails.h"
#include "fleet/GUI_DeploymentTools.h"
#include "fleet/GUI_DeploymentTutorialHooks.h"
#include "fleet/GUI_DeploymentZone.h"
#include "fleet/GUI_DesignerCampaignHooks.h"
#include "fleet/GUI_FleetSummaryBar.h"
#include "fleet/GUI_OrdersSlider.h"
#include "fleet/GUI_RaceScreenHook.h"
#include "fleet/GUI_RandomShipName.h"
#include "fleet/GUI_RangeBehaviorEditor.h"
#include "fleet/GUI_ShipDesignGUI.h"
#include "fleet/GUI_ShipIcon.h"
#include "fleet/GUI_ShipIconRCMenu.h"
#include "fleet/GUI_ShipNameList.h"
#include "fleet/GUI_SquadronSize.h"
#include "fleet/GUI_SupplyLimitsHook.h"
#include "fleet/GUI_WeaponRangeStrip.h"
#include "frontend/GUI_DeploymentSupplyLimits.h"
#include "frontend/GUI_RaceScreen.h"
#include "frontend/GUI_RaceSelector.h"
#include "frontend/GUI_SupplyLimitStrip.h"
#include "frontend/GUI_SupplyLimits.h"
#include "gui/GUI_ButtonBase.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_TimedNotice.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "platform/KeyCodes.h"
#include "tutorial/GUI_HighlightFrame.h"
#include "tutorial/GUI_Tutorial.h"
#include "tutorial/GUI_TutorialHighlighter.h"

namespace
{
// The deployment screen on the install's own data, in a user folder of the test's own.
class DeploymentGUITest : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        UserFolderTable::CreateUnder(UserRoot());
        UserFolders().UseUserRoot(UserRoot());
        GameData::Load();
        GetOptions().SetChosenRace(SIM_Race::GetRace("federation", false), "federation");
        scenario_ = FindScenario("skirmish_convoy");
    }
    void TearDown() override
    {
        GUI_DeploymentGUI& screen = GetDeploymentGUI();
        if (screen.active)
        {
            screen.Deactivate();
        }
        GUI_DeploymentIcon::DeleteAll();
        // The screen lives for the whole run: a refusal shown here is not the next case's, nor
        // is an order still waiting for its target ship.
        screen.refusalNotice.Show("");
        GetDeploymentTools().awaitingTarget = 0;
        screen.playerFleet.reset();
        screen.enemyFleet.reset();
        screen.SetScenario(nullptr);
        GetWindowManager().DeleteAllWindows();
        GameData::Release();
        UserFolders().UseUserRoot("");
        GuiFixture::TearDown();
    }
    static SIM_Scenario* FindScenario(const std::string& name)
    {
        for (SIM_Scenario* scenario : SIM_Scenario::AllScenarios.Items())
        {
            if (scenario->name == name)
                return scenario;
        }
        return nullptr;
    }
    // The first player design of the race and hull class.
    static SIM_ShipDesign* PlayerDesign(SIM_ShipClass shipClass)
    {
        for (SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
        {
            if (design->playerDesign && design->hull != nullptr &&
                design->hull->GetRaceName() == "federation" && design->hull->shipClass == shipClass)
                return design;
        }
        return nullptr;
    }
    GUI_DeploymentGUI& Activate()
    {
        GUI_DeploymentGUI& screen = GetDeploymentGUI();
        screen.SetScenario(scenario_);
        screen.Activate();
        return screen;
    }
    // A ship of that design added to the screen's fleet, with its icon on the map.
    static GUI_DeploymentIcon& PlaceShip(GUI_DeploymentGUI& screen, const SIM_ShipDesign& design,
                                         int shipid, const std::string& name = "")
    {
        auto record = std::make_unique<SIM_DeployedShip>();
        record->design = design.name;
        record->shipid = shipid;
        record->name = name;
        SIM_DeployedShip& ship = screen.PlayerFleet()->AddShip(std::move(record));
        GUI_DeploymentIcon& icon = GUI_DeploymentIcon::Create(DeploymentIconOwner::Screen);
        icon.SetShip(&ship);
        return icon;
    }
    std::string ScenarioFolder() const { return UserRoot() + "/deployments/" + scenario_->name; }

    SIM_Scenario* scenario_ = nullptr;
};

TEST_F(DeploymentGUITest, CheckAddDesignTestsItsRulesInOrder)
{
    ASSERT_NE(scenario_, nullptr);
    GUI_DeploymentGUI& screen = Activate();
    SIM_ShipDesign* cruiser = PlayerDesign(SIM_ShipClass::CRUISER);
    ASSERT_NE(cruiser, nullptr);
    ASSERT_NE(screen.PlayerFleet(), nullptr);
    const SIM_ShipModuleType* fitted = nullptr;
    for (const SIM_DesignSlot& slot : cruiser->slots)
        if (slot.moduleType != nullptr)
            fitted = slot.moduleType;
    ASSERT_NE(fitted, nullptr);

    struct Case
    {
        const char* what;
        bool overCost, overPilots, refused, overSupplies;
        AddDesignResult expected;
    };
    const Case cases[] = {
        {"everything fits", false, false, false, false, AddDesignResult::Allowed},
        {"cost is tested first", true, true, true, true, AddDesignResult::OverCost},
        {"then pilots", false, true, true, true, AddDesignResult::OverPilots},
        {"then the scenario's rules", false, false, true, true, AddDesignResult::NotAllowed},
        {"then the supplies", false, false, false, true, AddDesignResult::OverSupplies},
    };
    const auto cruisersInoperable = static_cast<int>(SIM_AnomalyFlag::CRUISERS_INOPERABLE);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        screen.PlayerFleet()->Clear();
        screen.PlayerFleet()->ClearSupplyUsage();
        scenario_->fleetcostlimit = c.overCost ? static_cast<int>(cruiser->cost) - 1 : 1000000;
        scenario_->pilotlimit = c.overPilots ? 0 : 50;
        scenario_->flags[static_cast<std::size_t>(cruisersInoperable)] = c.refused;
        scenario_->ClearSupplyLimits();
        if (c.overSupplies)
            scenario_->AddSupplyLimit(fitted->name, cruiser->CountModulesOfType(fitted->name) - 1);
        EXPECT_EQ(screen.CheckAddDesign(*cruiser), c.expected);
    }
}

TEST_F(DeploymentGUITest, ARefusedShipSaysWhyOverTheMap)
{
    ASSERT_NE(scenario_, nullptr);
    GUI_DeploymentGUI& screen = Activate();
    // The first cruiser the picker offers.
    GUI_ShipIcon* icon = nullptr;
    for (GUI_ShipIcon* each : GUI_ShipIcon::All())
        if (icon == nullptr && each->kind == ShipIconKind::Design && each->design != nullptr &&
            each->design->hull->shipClass == SIM_ShipClass::CRUISER)
            icon = each;
    ASSERT_NE(icon, nullptr);
    SIM_ShipDesign* cruiser = icon->design;
    ASSERT_TRUE(screen.refusalNotice.Text().empty());

    struct Case
    {
        const char* what;
        int costLimit, pilots;
        std::vector<std::string> words;
    };
    const int cost = static_cast<int>(cruiser->cost);
    const Case cases[] = {
        {"over the budget", cost - 1, 50, {cruiser->guiname, "CR", FormatThousands(cost - 1)}},
        {"no pilot left", 1000000, 0, {"pilots", "0"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        screen.PlayerFleet()->Clear();
        scenario_->fleetcostlimit = c.costLimit;
        scenario_->pilotlimit = c.pilots;
        screen.refusalNotice.Show("");
        // The icon is pressed as a player does, and again while placing many on the map.
        icon->OnClick(icon->GetCentreX(), icon->GetCentreY());
        EXPECT_TRUE(screen.PlayerFleet()->Ships().empty());
        ASSERT_FALSE(screen.refusalNotice.Text().empty());
        for (const std::string& word : c.words)
            EXPECT_NE(screen.refusalNotice.Text().find(word), std::string::npos)
                << word << " in: " << screen.refusalNotice.Text();
        EXPECT_EQ(screen.refusalNotice.Text().find('<'), std::string::npos) << "every token filled";
    }
    // Drawn, the band is one a tutorial step keeps clear of; leaving the screen takes it away.
    screen.Render();
    EXPECT_EQ(GUI_TimedNotice::ShownBands().size(), 1u);
    screen.Deactivate();
    EXPECT_TRUE(screen.refusalNotice.Text().empty());
    EXPECT_TRUE(GUI_TimedNotice::ShownBands().empty());
    scenario_->fleetcostlimit = 26000;
    scenario_->pilotlimit = 24;
}

TEST_F(DeploymentGUITest, AnEmptyFleetSaysHowToBeginAndADesignOnALockedHullIsNotOffered)
{
    ASSERT_NE(scenario_, nullptr);
    // The bastion's battleship hull is for sale in the shipped data; lock a frigate hull too.
    const SIM_ShipDesign* bastion = nullptr;
    for (const SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
        if (design->guiname == "Condor Bastion")
            bastion = design;
    ASSERT_NE(bastion, nullptr);
    ASSERT_TRUE(bastion->hull->GetUnlockable().IsLocked());
    SIM_ShipDesign* frigate = PlayerDesign(SIM_ShipClass::FRIGATE);
    ASSERT_NE(frigate, nullptr);
    frigate->hull->GetUnlockable().SetLocked(true);

    GUI_DeploymentGUI& screen = Activate();
    ASSERT_TRUE(screen.PlayerFleet()->Ships().empty());
    EXPECT_FALSE(screen.GetButton(GUI_DeploymentGUI::FIGHT).enabled);
    EXPECT_EQ(screen.GetButton(GUI_DeploymentGUI::FIGHT).Tooltip()->lines.front(),
              GetString("GUI_DEPLOYMENT_FIGHT_EMPTY"));
    int offered = 0;
    for (const GUI_ShipIcon* icon : GUI_ShipIcon::All())
        if (icon->kind == ShipIconKind::Design)
        {
            ASSERT_NE(icon->design, nullptr);
            EXPECT_NE(icon->design->hull, bastion->hull) << icon->design->guiname;
            EXPECT_NE(icon->design->hull, frigate->hull) << icon->design->guiname;
            ++offered;
        }
    EXPECT_GT(offered, 0) << "the unlocked hulls' designs are still offered";
    frigate->hull->GetUnlockable().SetLocked(false);
}

// Entering a deployment looks for the fleet last saved for its scenario; on a first visit
// there is none, and the log says so before the reader names the file it could not open.
TEST_F(DeploymentGUITest, AFirstVisitLogsWhyItLooksForASavedFleet)
{
    ASSERT_NE(scenario_, nullptr);
    GetDebugLog().Open(UserRoot());
    GUI_DeploymentGUI& screen = Activate();
    EXPECT_TRUE(screen.PlayerFleet()->Ships().empty());
    const std::string saved = ScenarioFolder() + "/deployed.txt";
    const std::string debug = testsupport::ReadFile(UserRoot() + "/debug/debug.txt");
    const std::size_t why = debug.find(
        "No fleet saved for skirmish_convoy yet, so the deployment starts empty: " + saved + "\n");
    ASSERT_NE(why, std::string::npos) << debug;
    EXPECT_NE(debug.find("GBufferedFile failed to open file: " + saved + "\n", why),
              std::string::npos)
        << debug;
}

TEST_F(DeploymentGUITest, DeletingEveryShipTakesTheLastPortraitAway)
{
    GUI_DeploymentGUI& screen = Activate();
    SIM_ShipDesign* frigate = PlayerDesign(SIM_ShipClass::FRIGATE);
    ASSERT_NE(frigate, nullptr);
    PlaceShip(screen, *frigate, 1, "First");
    PlaceShip(screen, *frigate, 2, "Second");
    GUI_DeploymentIcon::SelectFirst();
    ASSERT_NE(GUI_DeploymentShipDetails::Live(), nullptr);

    // One deleted: the other ship is shown.
    GUI_DeploymentIcon::Delete(GUI_DeploymentIcon::All().front().get());
    GUI_DeploymentIcon::FlushDeleteQueue();
    ASSERT_NE(GUI_DeploymentDetails::Live(), nullptr);
    EXPECT_NE(GUI_DeploymentShipDetails::Live(), nullptr);

    // The last one deleted: no portrait of a ship that is gone.
    GUI_DeploymentIcon::Delete(GUI_DeploymentIcon::All().front().get());
    GUI_DeploymentIcon::FlushDeleteQueue();
    EXPECT_TRUE(screen.PlayerFleet()->Ships().empty());
    EXPECT_EQ(GUI_DeploymentDetails::Live(), nullptr);
    EXPECT_EQ(GUI_DeploymentShipDetails::Live(), nullptr);
}

TEST_F(DeploymentGUITest, ZoneSnapsToTheNearestFreeCellThenRingsAroundIt)
{
    GUI_DeploymentZone& zone = GetDeploymentZone();
    zone.SetZone(-1000, -1000, 1000, 1000);
    GUI_DeploymentIcon& first = GUI_DeploymentIcon::Create(DeploymentIconOwner::Screen);
    const DeploymentMapPoint a = zone.FindFreePosition(&first, 140.0f, 250.0f);
    EXPECT_FLOAT_EQ(a.x, 96.0f);
    EXPECT_FLOAT_EQ(a.y, 288.0f);
    first.mapX = a.x;
    first.mapY = a.y;

    GUI_DeploymentIcon& second = GUI_DeploymentIcon::Create(DeploymentIconOwner::Screen);
    const DeploymentMapPoint b = zone.FindFreePosition(&second, 140.0f, 250.0f);
    EXPECT_FLOAT_EQ(b.x, 0.0f);
    EXPECT_FLOAT_EQ(b.y, 192.0f);

    // Halves go up; a point outside the zone stays where it is.
    const DeploymentMapPoint half = zone.FindFreePosition(&second, 48.0f, 144.0f);
    EXPECT_FLOAT_EQ(half.x, 96.0f);
    EXPECT_FLOAT_EQ(half.y, 192.0f);
    const DeploymentMapPoint outside = zone.FindFreePosition(&second, 1500.5f, 20.25f);
    EXPECT_FLOAT_EQ(outside.x, 1500.5f);
    EXPECT_FLOAT_EQ(outside.y, 20.25f);
}

// A cell is free strictly inside the zone where no other icon stands within 2 units on both
// axes; the icon asking does not count against itself.
TEST_F(DeploymentGUITest, ACellIsFreeInsideTheZoneWhereNoOtherIconStands)
{
    GUI_DeploymentZone& zone = GetDeploymentZone();
    zone.SetZone(0, 0, 1000, 1000);
    GUI_DeploymentIcon& standing = GUI_DeploymentIcon::Create(DeploymentIconOwner::Screen);
    standing.mapX = 96.9f;
    standing.mapY = 192.0f;
    GUI_DeploymentIcon& asking = GUI_DeploymentIcon::Create(DeploymentIconOwner::Screen);
    struct Case
    {
        const char* what;
        const GUI_DeploymentIcon* icon;
        float x, y;
        bool free;
    };
    const Case cases[] = {
        {"an empty cell", &asking, 288.0f, 288.0f, true},
        {"on another icon", &asking, 96.0f, 192.0f, false},
        {"within 2 units of it on both axes", &asking, 97.5f, 193.9f, false},
        {"2 units off on one axis", &asking, 98.0f, 192.0f, true},
        {"the icon's own place", &standing, 96.0f, 192.0f, true},
        {"on the zone's edge", &asking, 0.0f, 500.0f, false},
        {"on the far edge", &asking, 500.0f, 1000.0f, false},
        {"outside the zone", &asking, -96.0f, 500.0f, false},
        {"just inside the edge", &asking, 0.5f, 999.5f, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(zone.IsCellFree(c.icon, c.x, c.y), c.free) << c.what;
    }
}

TEST_F(DeploymentGUITest, SavedDeploymentIsByteExactAndLoadsBackTheSame)
{
    GUI_DeploymentGUI& screen = Activate();
    SIM_ShipDesign* frigate = PlayerDesign(SIM_ShipClass::FRIGATE);
    ASSERT_NE(frigate, nullptr);
    const std::string source = ScenarioFolder() + "/mine.txt";
    testsupport::WriteFile(source,
                           "[ship0]\nshipid = 3\nname = Kestrel\ndesign = " + frigate->name +
                               "\npos = 480,960\nquantity = 1\nangle = 90\n"
                               "behaviour_0 = CAUTIOUS,-1,0.50,0.00\n\n"
                               "[ship1]\nshipid = 5\nname = Osprey\ndesign = " +
                               frigate->name +
                               "\npos = 672,1248\nquantity = 1\nangle = 90\n"
                               "behaviour_0 = ESCORT,3,100.00,0.00\n\n");
    screen.LoadDeployment(source);
    ASSERT_EQ(GUI_DeploymentIcon::All().size(), 2u);
    const std::string saved = ScenarioFolder() + "/copy.txt";
    ASSERT_TRUE(screen.SaveDeployment(saved));
    EXPECT_EQ(testsupport::ReadFile(saved), testsupport::ReadFile(source));
    EXPECT_FALSE(GetDeploymentTools().deploymentChanged);

    screen.LoadDeployment(saved);
    const std::string again = ScenarioFolder() + "/again.txt";
    ASSERT_TRUE(screen.SaveDeployment(again));
    EXPECT_EQ(testsupport::ReadFile(again), testsupport::ReadFile(source));
}

TEST_F(DeploymentGUITest, OrderSlidersShowWholeValuesAndPercentages)
{
    GUI_OrdersSlider range("Range", 100.0f, 900.0f, "FLOAT");
    range.SetValue(500.0f);
    EXPECT_FLOAT_EQ(range.position, 0.5f);
    EXPECT_EQ(range.ValueText(), "500");
    range.SetValue(5000.0f);
    EXPECT_FLOAT_EQ(range.position, 1.0f);
    EXPECT_FLOAT_EQ(range.GetValue(), 900.0f);

    GUI_OrdersSlider priority("Priority", 0.0f, 1.0f, "PERCENTAGE");
    priority.SetValue(0.35f);
    EXPECT_EQ(priority.ValueText(), "35%");
    priority.SetValue(-2.0f);
    EXPECT_EQ(priority.ValueText(), "0%");
}

TEST_F(DeploymentGUITest, RangeEditorShowsTheScaledRangeAndSetsTheSlider)
{
    const std::string caption = GetString("WEAPON_RANGE");
    EXPECT_EQ(GUI_WeaponRangeStrip::MakeRangeText(400.0f, 1.5f), caption + ":  400.00 (600.00)");
    EXPECT_EQ(GUI_WeaponRangeStrip::MakeRangeText(400.0f, 1.0f), caption + ":  400.00");

    const auto weapons = static_cast<std::size_t>(SIM_AnomalyMultiplier::WEAPON_RANGE_MULTIPLIER);
    scenario_->multipliers[weapons] = 1.5f;
    GUI_DeploymentGUI& screen = Activate();
    SIM_ShipDesign* frigate = PlayerDesign(SIM_ShipClass::FRIGATE);
    ASSERT_NE(frigate, nullptr);
    screen.AddShip(frigate, 400.0f, 400.0f);
    GUI_DeploymentIcon* icon = GUI_DeploymentIcon::Dragged();
    ASSERT_NE(icon, nullptr);
    icon->dragging = false;
    GUI_DeploymentIcon::Dragged() = nullptr;
    OpenDeploymentDetails(icon->ship, icon);
    OpenBehaviourEditor(&GetBehaviourType("ATTACK_FRIGATES"));
    GUI_RangeBehaviorEditor* editor = GUI_RangeBehaviorEditor::Live();
    ASSERT_NE(editor, nullptr);
    ASSERT_FALSE(editor->weaponRows.empty());
    GUI_WeaponRangeStrip& row = *editor->weaponRows.front();
    EXPECT_NE(row.rangeText.find(" ("), std::string::npos) << row.rangeText;
    EXPECT_EQ(editor->height, static_cast<int>(44 * editor->weaponRows.size() + 280));
    row.OnClick(row.GetCentreX(), row.GetCentreY());
    ASSERT_NE(editor->float2Slider, nullptr);
    EXPECT_FLOAT_EQ(editor->currentRange, row.range);
    EXPECT_FLOAT_EQ(editor->float2Slider->GetValue(),
                    std::min(row.range, editor->float2Slider->maximum));
    scenario_->multipliers[weapons] = 1.0f;
}

TEST_F(DeploymentGUITest, UnsafeNamesAreRefused)
{
    const std::string root = UserRoot() + "/deployments";
    EXPECT_EQ(DeploymentFiles::FilePath("skirmish_convoy", "my fleet"),
              root + "/skirmish_convoy/my fleet.txt");
    const std::vector<std::string> bad = {
        "", "../escape", "a/b", "a\\b", ".hidden", "tab\there", "..", "x..y", std::string(65, 'n')};
    for (const std::string& name : bad)
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DeploymentFiles::IsSafeName(name));
        EXPECT_EQ(DeploymentFiles::FilePath("skirmish_convoy", name), "");
        EXPECT_EQ(DeploymentFiles::FilePath(name, "fleet"), "");
    }

    // Typed into the save dialog: a message, and nothing written anywhere.
    Activate();
    GUI_DeploymentControlPanel::SaveAs("../../outside");
    EXPECT_NE(GUI_Message::Live(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(root + "/outside.txt"));
    EXPECT_FALSE(std::filesystem::exists(UserRoot() + "/outside.txt"));
}

TEST_F(DeploymentGUITest, AFailedWriteShowsAMessageAndTheScreenStays)
{
    GUI_DeploymentGUI& screen = Activate();
    // The scenario's folder is taken by a file, so nothing can be written inside it.
    std::filesystem::remove_all(ScenarioFolder());
    testsupport::WriteFile(ScenarioFolder(), "not a folder");
    EXPECT_FALSE(screen.SaveDeployment(DeploymentFiles::FilePath(scenario_->name, "fleet")));
    EXPECT_NE(GUI_Message::Live(), nullptr);
    EXPECT_TRUE(screen.active);
}

TEST_F(DeploymentGUITest, FightSavesTheWorkingCopyAndBackRemovesIt)
{
    GUI_DeploymentGUI& screen = Activate();
    SIM_ShipDesign* frigate = PlayerDesign(SIM_ShipClass::FRIGATE);
    ASSERT_NE(frigate, nullptr);
    screen.AddShip(frigate, 0.0f, 0.0f);
    GUI_DeploymentIcon* icon = GUI_DeploymentIcon::Dragged();
    ASSERT_NE(icon, nullptr);
    icon->dragging = false;
    GUI_DeploymentIcon::Dragged() = nullptr;
    const GUI_DeploymentZone& zone = GetDeploymentZone();
    icon->SetMapPosition(static_cast<float>(zone.left + 192), static_cast<float>(zone.top + 192));
    const std::string temp = DeploymentFiles::TempPath(scenario_->name);
    EXPECT_EQ(temp, ScenarioFolder() + "/_temp_deployment.txt");
    ASSERT_TRUE(screen.SaveTempDeployment());
    EXPECT_TRUE(std::filesystem::exists(temp));

    // The next activation takes the working copy.
    screen.Deactivate();
    GUI_DeploymentIcon::DeleteAll();
    screen.Activate();
    ASSERT_EQ(screen.PlayerFleet()->Ships().size(), 1u);
    EXPECT_EQ(screen.PlayerFleet()->Ships()[0]->design, frigate->name);

    DeploymentFiles::RemoveTemp(scenario_->name);
    EXPECT_FALSE(std::filesystem::exists(temp));
}

TEST_F(DeploymentGUITest, EscortWaitsForATargetAndTakesTheClickedShip)
{
    GUI_DeploymentGUI& screen = Activate();
    SIM_ShipDesign* frigate = PlayerDesign(SIM_ShipClass::FRIGATE);
    ASSERT_NE(frigate, nullptr);
    GUI_DeploymentTools& tools = GetDeploymentTools();
    tools.awaitingTarget = 0;
    tools.AddOrderToSelected("ESCORT"); // nobody selected: nothing armed
    EXPECT_EQ(tools.awaitingTarget, 0);

    std::vector<SIM_DeployedShip*> ships;
    for (int i = 0; i < 2; ++i)
    {
        ships.push_back(PlaceShip(screen, *frigate, i + 1, "ship" + std::to_string(i)).ship);
    }
    GUI_DeploymentIcon::All()[0]->selected = true;
    SIM_DeployedShip* escort = GUI_DeploymentIcon::All()[0]->ship;
    SIM_DeployedShip* leader = GUI_DeploymentIcon::All()[1]->ship;
    tools.AddOrderToSelected("ESCORT");
    ASSERT_EQ(tools.awaitingTarget, 1);
    SIM_ShipOrder* order = escort->orders->FindOrder("ESCORT");
    ASSERT_NE(order, nullptr);
    EXPECT_FLOAT_EQ(order->float1, 100.0f);
    EXPECT_EQ(order->targetId, -1);
    tools.SetOrderTarget(leader);
    EXPECT_EQ(order->targetId, leader->shipid);
    EXPECT_FALSE(leader->orders->HasOrder("ESCORT"));
}

TEST_F(DeploymentGUITest, OrderEditorClosesWhenItsOrderIsGone)
{
    GUI_DeploymentGUI& screen = Activate();
    SIM_ShipDesign* frigate = PlayerDesign(SIM_ShipClass::FRIGATE);
    ASSERT_NE(frigate, nullptr);
    auto record = std::make_unique<SIM_DeployedShip>();
    record->design = frigate->name;
    record->shipid = 1;
    record->orders->AddOrder("CAUTIOUS", 0.5f, 0.0f);
    SIM_DeployedShip& ship = screen.PlayerFleet()->AddShip(std::move(record));
    GUI_DeploymentIcon& icon = GUI_DeploymentIcon::Create(DeploymentIconOwner::Screen);
    icon.SetShip(&ship);
    icon.selected = true;
    OpenDeploymentDetails(&ship, &icon);
    OpenBehaviourEditor(&GetBehaviourType("CAUTIOUS"));
    ASSERT_NE(GUI_BehaviourEditor::Live(), nullptr);
    screen.RemoveOrderFromSelected("CAUTIOUS");
    Render();
    Frame();
    EXPECT_EQ(GUI_BehaviourEditor::Live(), nullptr);
}

TEST_F(DeploymentGUITest, RandomNameWithoutListsDoesNothing)
{
    GUI_DeploymentGUI& screen = Activate();
    SIM_ShipDesign* frigate = PlayerDesign(SIM_ShipClass::FRIGATE);
    ASSERT_NE(frigate, nullptr);
    GUI_DeploymentIcon& icon = PlaceShip(screen, *frigate, 0, "Keeps");
    SIM_DeployedShip& ship = *icon.ship;
    GetShipNameGenerator().Clear();
    OpenRandomShipNameForIcon(&icon);
    ASSERT_NE(GUI_RandomShipName::Live(), nullptr);
    EXPECT_EQ(GUI_RandomShipName::Live()->selectedRow, nullptr);
    GUI_RandomShipName::Live()->DrawRandomName();
    EXPECT_EQ(ship.name, "Keeps");
    GetShipNameGenerator().Load();
}
} // namespace

namespace
{
TEST_F(DeploymentGUITest, NewSquadronTakesAsManyFightersAsBudgetAndPilotsAllow)
{
    GUI_DeploymentGUI& screen = Activate();
    SIM_ShipDesign* fighter = PlayerDesign(SIM_ShipClass::FIGHTER);
    ASSERT_NE(fighter, nullptr);
    ASSERT_GT(fighter->cost, 0.0f);
    struct Case
    {
        const char* what;
        float budgetInFighters;
        int freePilots;
        int expected;
    };
    const Case cases[] = {
        {"the budget decides", 6.5f, 10, 6},         {"the budget just short of six", 5.99f, 10, 5},
        {"the budget for exactly six", 6.0f, 10, 6}, {"the pilots decide", 6.5f, 4, 4},
        {"pilots for exactly five", 40.0f, 5, 5},    {"pilots for exactly sixteen", 40.0f, 16, 16},
        {"never more than sixteen", 40.0f, 40, 16},  {"one when none fits", 0.5f, 10, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GUI_DeploymentIcon::DeleteAll();
        screen.PlayerFleet()->Clear();
        scenario_->fleetcostlimit = static_cast<int>(fighter->cost * c.budgetInFighters);
        scenario_->pilotlimit = c.freePilots;
        screen.AddShip(fighter, 300.0f, 300.0f);
        ASSERT_EQ(screen.PlayerFleet()->Ships().size(), 1u);
        EXPECT_EQ(screen.PlayerFleet()->Ships()[0]->quantity, c.expected);
    }
}

// A new ship takes the id after the highest in the fleet, whatever order the ids stand in.
TEST_F(DeploymentGUITest, ANewShipTakesTheNextIdAfterTheHighest)
{
    GUI_DeploymentGUI& screen = Activate();
    SIM_ShipDesign* frigate = PlayerDesign(SIM_ShipClass::FRIGATE);
    ASSERT_NE(frigate, nullptr);
    scenario_->fleetcostlimit = 1000000;
    scenario_->pilotlimit = 50;
    struct Case
    {
        std::vector<int> ids;
        int expected;
    };
    const Case cases[] = {
        {{}, 1},
        {{-1}, 1},
        {{1}, 2},
        {{4, 9, 2}, 10},
    };
    for (const Case& c : cases)
    {
        GUI_DeploymentIcon::DeleteAll();
        screen.PlayerFleet()->Clear();
        for (int id : c.ids)
        {
            auto record = std::make_unique<SIM_DeployedShip>();
            record->design = frigate->name;
            record->shipid = id;
            screen.PlayerFleet()->AddShip(std::move(record));
        }
        screen.AddShip(frigate, 300.0f, 300.0f);
        ASSERT_EQ(screen.PlayerFleet()->Ships().size(), c.ids.size() + 1);
        EXPECT_EQ(screen.PlayerFleet()->Ships().back()->shipid, c.expected);
    }
}

TEST_F(DeploymentGUITest, ADropOutsideTheZoneDeletesTheShip)
{
    GUI_DeploymentGUI& screen = Activate();
    SIM_ShipDesign* frigate = PlayerDesign(SIM_ShipClass::FRIGATE);
    ASSERT_NE(frigate, nullptr);
    screen.AddShip(frigate, 5.0f, 5.0f); // far outside the zone
    GUI_DeploymentIcon* icon = GUI_DeploymentIcon::Dragged();
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->IsInsideZone());
    EXPECT_TRUE(GetDeploymentTools().deploymentChanged);
    icon->EndDrag();
    GUI_DeploymentIcon::FlushDeleteQueue();
    EXPECT_TRUE(GUI_DeploymentIcon::All().empty());
    EXPECT_TRUE(screen.PlayerFleet()->Ships().empty());
    EXPECT_FLOAT_EQ(screen.PlayerFleet()->cost, 0.0f);
}

TEST_F(DeploymentGUITest, PickerFitsSevenDesignsOnA768PixelScreen)
{
    Activate();
    GUI_DeploymentDesignPicker* picker = GUI_DeploymentDesignPicker::Live();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->height, 714);
    std::size_t designsShown = 0;
    for (GUI_ShipIcon* icon : picker->visibleIcons)
        designsShown += icon->kind == ShipIconKind::Design ? 1 : 0;
    EXPECT_EQ(designsShown, std::min<std::size_t>(7, picker->icons.size()));
    // Every class filter off: no design is listed.
    for (int hullClass = 0; hullClass < 3; ++hullClass)
        picker->ToggleFilter(hullClass);
    EXPECT_TRUE(picker->icons.empty());
    for (int hullClass = 0; hullClass < 3; ++hullClass)
        picker->ToggleFilter(hullClass);
}

// The map fills the height of the screen's column where the screen is wide enough: a field
// wider than tall left a large empty panel under it (157 px on 1,280 x 800), its column kept
// as wide as a square field's.
TEST_F(DeploymentGUITest, TheMapLeavesNoLargeEmptyPanelUnderIt)
{
    for (const char* name : {"skirmish_outpost", "skirmish_convoy", "skirmish_deepfield"})
    {
        for (const auto& [w, h] : {std::pair{1280, 800}, std::pair{1920, 1080}})
        {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(w));
            ScreenSize() = {w, h};
            scenario_ = FindScenario(name);
            ASSERT_NE(scenario_, nullptr);
            GUI_DeploymentGUI& screen = Activate();
            const GUIRect& map = GetDeploymentMap().rect;
            EXPECT_GE(map.left, screen.layout.left);
            EXPECT_LE(map.right, screen.layout.right);
            EXPECT_LE(screen.layout.right - screen.layout.left, w);
            EXPECT_LE(screen.layout.bottom - map.bottom, 64) << "empty below the map";
            screen.Deactivate();
        }
    }
    ScreenSize() = {guitest::kScreenWidth, guitest::kScreenHeight};
}

TEST_F(DeploymentGUITest, ASquadronIsNeverAnEscortTarget)
{
    GUI_DeploymentGUI& screen = Activate();
    SIM_ShipDesign* frigate = PlayerDesign(SIM_ShipClass::FRIGATE);
    SIM_ShipDesign* fighter = PlayerDesign(SIM_ShipClass::FIGHTER);
    ASSERT_NE(frigate, nullptr);
    ASSERT_NE(fighter, nullptr);
    std::vector<SIM_DeployedShip*> ships;
    for (SIM_ShipDesign* design : {frigate, fighter})
    {
        ships.push_back(PlaceShip(screen, *design, static_cast<int>(ships.size()) + 1).ship);
    }
    GUI_DeploymentIcon::FindByShipId(1)->selected = true;
    GUI_DeploymentTools& tools = GetDeploymentTools();
    tools.AddOrderToSelected("ESCORT");
    ASSERT_TRUE(ships[0]->orders->HasOrder("ESCORT"));
    tools.SetOrderTarget(ships[1]);
    EXPECT_FALSE(ships[0]->orders->HasOrder("ESCORT"));
}
} // namespace

namespace
{
TEST_F(DeploymentGUITest, RenameDialogFitsItsListsAndRenamesAsYouType)
{
    GUI_DeploymentGUI& screen = Activate();
    SIM_ShipDesign* frigate = PlayerDesign(SIM_ShipClass::FRIGATE);
    ASSERT_NE(frigate, nullptr);
    GUI_DeploymentIcon& icon = PlaceShip(screen, *frigate, 0, "Before");
    SIM_DeployedShip& ship = *icon.ship;
    SIM_ShipNameGenerator& names = GetShipNameGenerator();
    names.Clear();
    for (const char* list : {"one", "two", "three", "four", "five"})
        names.AddList(std::make_unique<SIM_ShipNameList>(list, std::vector<std::string>{"Only"}));
    OpenRandomShipNameForIcon(&icon);
    GUI_RandomShipName* dialog = GUI_RandomShipName::Live();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->height, 206);
    EXPECT_EQ(dialog->rows.size(), 5u);
    ASSERT_NE(dialog->selectedRow, nullptr);
    EXPECT_EQ(dialog->selectedRow->name, "one");

    dialog->textField->SetText("");
    dialog->Draw();
    EXPECT_EQ(ship.name, "");
    dialog->DrawRandomName();
    EXPECT_EQ(ship.name, "Only");
    dialog->DrawRandomName(); // the name stays in its list
    EXPECT_EQ(ship.name, "Only");
    names.Load();
}
} // namespace

// The design menu deletes only the player's own design files: a design that came with the
// game keeps its file (and its place in the list) whatever is clicked.
TEST_F(DeploymentGUITest, TheDesignMenuNeverDeletesAnInstalledDesign)
{
    Activate();
    SIM_ShipDesign* installed = PlayerDesign(SIM_ShipClass::FRIGATE);
    ASSERT_NE(installed, nullptr);
    ASSERT_TRUE(std::filesystem::exists(installed->filePath)) << installed->filePath;
    ASSERT_EQ(installed->filePath.rfind(UserRoot(), 0), std::string::npos);

    GUI_ShipIcon icon(ShipIconKind::Design);
    icon.SetDesign(installed);
    {
        GUI_ShipIconRCMenu menu(icon);
        ASSERT_NE(menu.deleteItem, nullptr);
        EXPECT_FALSE(menu.deleteItem->enabled);
        // Even a call that gets past the disabled item deletes nothing.
        ASSERT_TRUE(menu.deleteItem->callback);
        menu.deleteItem->callback(menu.deleteItem->userData);
    }
    EXPECT_TRUE(std::filesystem::exists(installed->filePath));
    EXPECT_TRUE(SIM_ShipDesign::AllDesigns.Contains(installed));

    // The same design saved in the player's ships folder may go.
    const std::string saved =
        UserRoot() + "/ships/" + std::filesystem::path(installed->filePath).filename().string();
    std::filesystem::copy_file(installed->filePath, saved);
    installed->filePath = saved;
    GUI_ShipIconRCMenu own(icon);
    EXPECT_TRUE(own.deleteItem->enabled);
}

namespace
{
// A saved campaign whose ships fly the named designs.
class CampaignUsingDesigns : public GUI_DesignerCampaignHooks
{
public:
    bool OfferRefit(const std::string&) override { return false; }
    std::map<std::string, std::string> CampaignDesignUsers() override { return users; }
    void DesignsReloaded() override {}
    void ReturnedToCampaign() override {}
    std::map<std::string, std::string> users;
};
} // namespace

// A design of the player's that a saved campaign's ships use keeps its file and its place in
// the list when deleted from the design menu (the campaign would no longer load); one no
// campaign uses goes, file and design.
TEST_F(DeploymentGUITest, TheDesignMenuKeepsADesignASavedCampaignUses)
{
    Activate();
    SIM_ShipDesign* installed = PlayerDesign(SIM_ShipClass::FRIGATE);
    ASSERT_NE(installed, nullptr);
    const std::string ships = UserRoot() + "/ships";
    const std::string text = testsupport::ReadFile(installed->filePath);
    for (const char* name : {"flown", "spare"})
    {
        std::string design = text;
        const std::size_t at = design.find("name = " + installed->name);
        ASSERT_NE(at, std::string::npos);
        design.replace(at, 7 + installed->name.size(), std::string("name = ") + name);
        testsupport::WriteFile(ships + "/" + name + ".txt", design);
        ASSERT_NE(SIM_ShipDesign::LoadDesignFile(ships + "/" + name + ".txt", true, true), nullptr);
    }
    CampaignUsingDesigns campaign;
    campaign.users = {{"flown", "Far Reach"}};
    ScopedHook<GUI_DesignerCampaignHooks> installedHook(DesignerCampaignHooks(), campaign);

    struct Case
    {
        const char* design;
        bool goes;
    };
    for (const Case& c : {Case{"flown", false}, Case{"spare", true}})
    {
        SCOPED_TRACE(c.design);
        SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(c.design);
        ASSERT_NE(design, nullptr);
        GUI_ShipIcon icon(ShipIconKind::Design);
        icon.SetDesign(design);
        {
            GUI_ShipIconRCMenu menu(icon);
            EXPECT_EQ(menu.deleteItem->enabled, c.goes);
            // Even a call that gets past the disabled item keeps the campaign's design.
            menu.deleteItem->callback(menu.deleteItem->userData);
        }
        icon.SetDesign(nullptr);
        EXPECT_EQ(std::filesystem::exists(ships + "/" + c.design + ".txt"), !c.goes);
        EXPECT_EQ(SIM_ShipDesign::GetDesign(c.design) != nullptr, !c.goes);
    }
}

TEST_F(DeploymentGUITest, EditingADesignOpensTheDesignerOnItWithTheWayBackHere)
{
    GUI_DeploymentGUI& screen = Activate();
    // Some screen is current, so that switching activates the designer; a blank one, since the
    // screen transition draws it (a screen an earlier case left current is dropped first).
    GUI_GameModeBase blank;
    Navigation().SwitchMode(0, nullptr);
    Navigation().SwitchMode(MODE_OPTIONS, &blank);
    SIM_ShipDesign* frigate = PlayerDesign(SIM_ShipClass::FRIGATE);
    ASSERT_NE(frigate, nullptr);
    const std::string path = frigate->filePath;
    GUI_ShipIcon icon(ShipIconKind::Design);
    icon.SetDesign(frigate);
    {
        GUI_ShipIconRCMenu menu(icon);
        ASSERT_NE(menu.editItem, nullptr);
        ASSERT_TRUE(menu.editItem->callback);
        menu.editItem->callback(menu.editItem->userData);
    }
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    EXPECT_EQ(Navigation().GetModeId(), MODE_SHIPDESIGN);
    EXPECT_EQ(designer.enteredFrom, DesignerEntry::Deployment);
    // The back button names the screen it leads to, not the main menu.
    ASSERT_NE(designer.BackButton(), nullptr);
    EXPECT_EQ(designer.BackButton()->label, GetString("SHIPDESIGN_DEPLOYMENT"));
    ASSERT_NE(designer.CurrentDesign(), nullptr);
    EXPECT_EQ(designer.CurrentDesign()->filePath, path);
    EXPECT_TRUE(std::filesystem::exists(DeploymentFiles::TempPath(scenario_->name)));

    // Leaving the designer goes back to the deployment screen, which takes its fleet again.
    screen.Deactivate();
    designer.ReturnToCaller();
    EXPECT_EQ(Navigation().GetModeId(), MODE_DEPLOYMENT);
    EXPECT_TRUE(screen.active);
    EXPECT_EQ(designer.CurrentDesign(), nullptr);
    EXPECT_NE(screen.PlayerFleet(), nullptr);
    Navigation().SwitchMode(0, nullptr);
}

// Change Race in the design column leads to the race screen, and its way back, by the button
// or by Escape, leads here again with every ship the player had placed where it was.
TEST_F(DeploymentGUITest, ChangeRaceAndBackReturnToTheDeploymentWithItsShipsPlaced)
{
    ScopedHook<GUI_RaceScreenHook> raceScreenInstalled(RaceScreenHook(), GetRaceScreen());
    GUI_DeploymentGUI& screen = GetDeploymentGUI();
    screen.SetScenario(scenario_);
    // Some screen is current, so that switching activates the next one (see above).
    GUI_GameModeBase blank;
    Navigation().SwitchMode(0, nullptr);
    Navigation().SwitchMode(MODE_OPTIONS, &blank);
    Navigation().SetMode(MODE_DEPLOYMENT);
    ASSERT_TRUE(screen.active);
    ASSERT_TRUE(screen.PlayerFleet()->Ships().empty()) << "no fleet saved for the scenario yet";
    const GUI_DeploymentZone& zone = GetDeploymentZone();
    struct Placed
    {
        std::string design;
        float mapX, mapY;
    };
    std::vector<Placed> placed;
    // The mouse button goes to the screen now shown, as in the running game.
    const auto press = [this](float x, float y)
    {
        MoveMouse(static_cast<int>(x), static_cast<int>(y));
        PressLeft();
        ReleaseLeft();
    };
    for (const bool byEscape : {false, true})
    {
        SCOPED_TRACE(byEscape ? "Escape" : "the back button");
        // A ship pressed in the picker and let go inside the zone, as a player does.
        GUI_DeploymentDesignPicker* picker = GUI_DeploymentDesignPicker::Live();
        ASSERT_NE(picker, nullptr);
        GUI_ShipIcon* design = nullptr;
        for (GUI_ShipIcon* icon : picker->visibleIcons)
            if (design == nullptr && icon->kind == ShipIconKind::Design && icon->available)
                design = icon;
        ASSERT_NE(design, nullptr);
        press(design->GetCentreX(), design->GetCentreY());
        GUI_DeploymentIcon* dragged = GUI_DeploymentIcon::Dragged();
        ASSERT_NE(dragged, nullptr);
        dragged->SetMapPosition(static_cast<float>(zone.left + 192 + 192 * placed.size()),
                                static_cast<float>(zone.top + 192));
        GUI_DeploymentIcon::Dragged() = nullptr;
        dragged->EndDrag();
        ASSERT_TRUE(dragged->IsInsideZone());
        placed.push_back({dragged->ship->design, dragged->mapX, dragged->mapY});
        ASSERT_EQ(screen.PlayerFleet()->Ships().size(), placed.size());

        ASSERT_NE(picker->changeRaceButton, nullptr) << "more than one race is open";
        GUI_ShipIcon& changeRace = *picker->changeRaceButton;
        press(changeRace.GetCentreX(), changeRace.GetCentreY());
        ASSERT_EQ(Navigation().GetModeId(), MODE_RACESCREEN);
        EXPECT_FALSE(screen.active);
        EXPECT_NE(GUI_RaceSelector::Live(), nullptr);
        if (byEscape)
        {
            Navigation().OnKey(keycode::Escape);
        }
        else
        {
            const GUI_ButtonText& back = GetRaceScreen().MainMenuButton();
            press(back.GetCentreX(), back.GetCentreY());
        }
        ASSERT_EQ(Navigation().GetModeId(), MODE_DEPLOYMENT);
        EXPECT_TRUE(screen.active);
        EXPECT_EQ(GUI_RaceSelector::Live(), nullptr);
        ASSERT_EQ(screen.PlayerFleet()->Ships().size(), placed.size());
        ASSERT_EQ(GUI_DeploymentIcon::All().size(), placed.size());
        for (const Placed& ship : placed)
        {
            const auto& icons = GUI_DeploymentIcon::All();
            EXPECT_EQ(std::count_if(icons.begin(), icons.end(),
                                    [&](const auto& icon)
                                    {
                                        return icon->ship != nullptr &&
                                               icon->ship->design == ship.design &&
                                               icon->mapX == ship.mapX && icon->mapY == ship.mapY;
                                    }),
                      1)
                << ship.design << " at " << ship.mapX << ", " << ship.mapY;
        }
    }
    Navigation().SwitchMode(0, nullptr);
}

// The Supplies button opens the scenario's supply limits beside the map, counting the fleet; a
// click on a limit selects exactly the ships that carry its module, with the first one's
// details, and the limits go with the screen.
TEST_F(DeploymentGUITest, SuppliesOpenTheLimitsAndALimitPicksOutTheShipsCarryingIt)
{
    GUI_DeploymentSupplyLimits supplies;
    ScopedHook<GUI_SupplyLimitsHook> installed(SupplyLimitsHook(), supplies);
    ASSERT_NE(scenario_, nullptr);
    ASSERT_FALSE(scenario_->supplyLimits.empty());
    GUI_DeploymentGUI& screen = Activate();
    GUI_DeploymentIcon::DeleteAll();
    // A design that carries a limited module and one that carries none of them.
    const std::string limited = scenario_->supplyLimits.front()->name;
    SIM_ShipDesign* carrying = nullptr;
    SIM_ShipDesign* free = nullptr;
    for (SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
    {
        if (!design->playerDesign || design->hull == nullptr ||
            design->hull->GetRaceName() != "federation")
            continue;
        if (carrying == nullptr && design->CountModulesOfType(limited) > 0)
            carrying = design;
        bool anyLimited = false;
        for (const auto& limit : scenario_->supplyLimits)
            anyLimited = anyLimited || design->CountModulesOfType(limit->name) > 0;
        if (free == nullptr && !anyLimited)
            free = design;
    }
    ASSERT_NE(carrying, nullptr) << limited;
    ASSERT_NE(free, nullptr);
    GUI_DeploymentIcon& first = PlaceShip(screen, *free, 1);
    GUI_DeploymentIcon& second = PlaceShip(screen, *carrying, 2);
    GUI_DeploymentIcon& third = PlaceShip(screen, *carrying, 3);
    first.Select();

    GUI_FleetSummaryBar* bar = screen.summaryBar;
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->suppliesButton, nullptr);
    bar->suppliesButton->Activate();
    GUI_SupplyLimits* dialog = GUI_SupplyLimits::Live();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->form, GUI_SupplyLimits::kDeploymentForm);
    EXPECT_EQ(dialog->fleet, screen.PlayerFleet());
    GUI_SupplyLimitStrip* strip = nullptr;
    for (GUI_SupplyLimitStrip* candidate : dialog->strips)
        if (candidate->moduleType != nullptr && candidate->moduleType->name == limited)
            strip = candidate;
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->used, 2 * carrying->CountModulesOfType(limited));

    EXPECT_TRUE(strip->OnClick(strip->GetCentreX(), strip->GetCentreY()));
    EXPECT_FALSE(first.selected);
    EXPECT_TRUE(second.selected);
    EXPECT_TRUE(third.selected);
    ASSERT_NE(GUI_DeploymentDetails::Live(), nullptr);
    EXPECT_EQ(GUI_DeploymentDetails::Live()->ship, second.ship);

    screen.Deactivate();
    EXPECT_EQ(GUI_SupplyLimits::Live(), nullptr);
}

// A survival scenario's deployment knows the enemy's first wave (the wave is fought first),
// though the screen keeps it a mystery.
TEST_F(DeploymentGUITest, ASurvivalDeploymentHoldsTheFirstWavesFleet)
{
    SIM_SurvivalWaveSource waves;
    ScopedHook<SIM_WaveDeploymentSource> installed(WaveDeploymentHook(), waves);
    scenario_ = FindScenario("survival_siege");
    ASSERT_NE(scenario_, nullptr);
    GUI_DeploymentGUI& screen = Activate();
    SIM_DeployedFleet firstWave;
    ASSERT_TRUE(firstWave.Load("data/deployments/survival_siege/wave_1.txt", scenario_, false));
    ASSERT_FALSE(firstWave.Ships().empty());
    ASSERT_NE(screen.enemyFleet, nullptr);
    ASSERT_EQ(screen.enemyFleet->Ships().size(), firstWave.Ships().size());
    for (std::size_t i = 0; i < firstWave.Ships().size(); ++i)
        EXPECT_EQ(screen.enemyFleet->Ships()[i]->design, firstWave.Ships()[i]->design) << i;
}

// A tutorial step that names DEPLOYMENT_MAP frames the deployment screen's map.
TEST_F(DeploymentGUITest, ATutorialStepFramesTheMapByItsName)
{
    GUI_DeploymentTutorialHooks tutorial;
    ScopedHook<GUI_Tutorial::DeploymentHooks> installed(GUI_Tutorial::Deployment(), tutorial);
    Activate();
    GUI_TutorialHighlighter highlighter;
    highlighter.HighlightByName("DEPLOYMENT_MAP");
    ASSERT_EQ(highlighter.frames.size(), 1u);
    const GUI_DeploymentMap& map = GetDeploymentMap();
    GUI_HighlightFrame& frame = *highlighter.frames.front();
    const float l = static_cast<float>(map.rect.left);
    const float t = static_cast<float>(map.rect.top);
    const float r = static_cast<float>(map.rect.right);
    const float b = static_cast<float>(map.rect.bottom);
    EXPECT_TRUE(frame.top.IsInside((l + r) / 2.0f, t));
    EXPECT_TRUE(frame.left.IsInside(l, (t + b) / 2.0f));
    EXPECT_TRUE(frame.bottom.IsInside((l + r) / 2.0f, b));
    EXPECT_FALSE(frame.top.IsInside((l + r) / 2.0f, (t + b) / 2.0f));
}

namespace
{
// The picker's first icon of a design on a hull of that class.
GUI_ShipIcon* PickerIconOf(SIM_ShipClass shipClass)
{
    for (GUI_ShipIcon* icon : GUI_ShipIcon::All())
        if (icon->kind == ShipIconKind::Design && icon->design != nullptr &&
            icon->design->hull->shipClass == shipClass)
            return icon;
    return nullptr;
}

// A ship that brings the fleet to exactly its cost, pilot or supply limit is taken and the
// fleet may fight; a limit one lower refuses it with a word over the map and greys its icon.
TEST_F(DeploymentGUITest, AShipThatBringsTheFleetExactlyToALimitIsTaken)
{
    GUI_DeploymentGUI& screen = Activate();
    GUI_ShipIcon* icon = PickerIconOf(SIM_ShipClass::FRIGATE);
    ASSERT_NE(icon, nullptr);
    const float cost = icon->design->cost;
    ASSERT_GT(cost, 0.0f);
    ASSERT_EQ(cost, std::floor(cost)) << "a whole price can meet the limit exactly";
    // The supply limit is put on a module the frigate carries.
    std::string module;
    for (const SIM_DesignSlot& slot : icon->design->slots)
        if (module.empty() && slot.moduleType != nullptr)
            module = slot.moduleType->name;
    ASSERT_FALSE(module.empty());
    const int carried = icon->design->CountModulesOfType(module);
    struct Case
    {
        const char* what;
        int costSlack;   // credits the limit leaves over two ships' cost
        int pilotSlack;  // pilots the limit leaves over two ships' crews
        int supplySlack; // modules the limit leaves over two ships' load
        bool second;
        const char* refusalWord; // a word the refusal holds, after the design's name
    };
    const Case cases[] = {
        {"one credit over", 1, 5, 5, true, ""},
        {"exactly the cost limit", 0, 5, 5, true, ""},
        {"one credit short", -1, 5, 5, false, "CR"},
        {"exactly the pilot limit", 1000, 0, 5, true, ""},
        {"one pilot short", 1000, -1, 5, false, "pilots"},
        {"exactly the supply limit", 1000, 5, 0, true, ""},
        {"one module short", 1000, 5, -1, false, "scarce module"},
    };
    const GUI_DeploymentZone& zone = GetDeploymentZone();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GUI_DeploymentIcon::DeleteAll();
        screen.PlayerFleet()->Clear();
        screen.refusalNotice.Show("");
        scenario_->fleetcostlimit = 2 * static_cast<int>(cost) + c.costSlack;
        // A frigate flies with one pilot.
        scenario_->pilotlimit = 2 + c.pilotSlack;
        scenario_->ClearSupplyLimits();
        scenario_->AddSupplyLimit(module, 2 * carried + c.supplySlack);
        // Each ship is pressed in the picker and let go inside the zone, as a player does.
        for (int placed = 0; placed < 2; ++placed)
        {
            screen.RefreshAfterChange();
            const bool offered = icon->available;
            icon->OnClick(icon->GetCentreX(), icon->GetCentreY());
            GUI_DeploymentIcon* dragged = GUI_DeploymentIcon::Dragged();
            if (placed == 1 && !c.second)
            {
                EXPECT_FALSE(offered);
                EXPECT_EQ(dragged, nullptr);
                const std::string said = screen.refusalNotice.Text();
                EXPECT_NE(said.find(c.refusalWord), std::string::npos) << said;
                break;
            }
            EXPECT_TRUE(offered) << "ship " << placed + 1;
            ASSERT_NE(dragged, nullptr) << "ship " << placed + 1;
            dragged->SetMapPosition(static_cast<float>(zone.left + 192 + 192 * placed),
                                    static_cast<float>(zone.top + 192));
            GUI_DeploymentIcon::Dragged() = nullptr;
            dragged->EndDrag();
            screen.RefreshAfterChange();
            EXPECT_EQ(screen.PlayerFleet()->pilots, placed + 1);
        }
        EXPECT_EQ(screen.PlayerFleet()->Ships().size(), c.second ? 2u : 1u);
        EXPECT_EQ(screen.refusalNotice.Text().empty(), c.second);
        EXPECT_TRUE(screen.GetButton(GUI_DeploymentGUI::FIGHT).enabled)
            << screen.GetButton(GUI_DeploymentGUI::FIGHT).Tooltip()->lines.front();
    }
    scenario_->fleetcostlimit = 26000;
    scenario_->pilotlimit = 24;
}

// A refusal over a fleet that already costs more than the limit (a lowered limit, or a
// loaded deployment) says no credits are left, never a negative number.
TEST_F(DeploymentGUITest, ARefusalOverAnOverspentFleetSaysNoCreditsAreLeft)
{
    GUI_DeploymentGUI& screen = Activate();
    GUI_ShipIcon* icon = PickerIconOf(SIM_ShipClass::FRIGATE);
    ASSERT_NE(icon, nullptr);
    const int cost = static_cast<int>(icon->design->cost);
    scenario_->fleetcostlimit = 3 * cost;
    scenario_->pilotlimit = 50;
    for (int id = 1; id <= 3; ++id)
        PlaceShip(screen, *icon->design, id);
    scenario_->fleetcostlimit = cost;
    screen.RefreshAfterChange();
    EXPECT_FALSE(icon->available);
    EXPECT_FALSE(screen.GetButton(GUI_DeploymentGUI::FIGHT).enabled);
    icon->OnClick(icon->GetCentreX(), icon->GetCentreY());
    const std::string said = screen.refusalNotice.Text();
    EXPECT_NE(said.find(" 0 CR are left"), std::string::npos) << said;
    EXPECT_EQ(said.find('-'), std::string::npos) << said;
    scenario_->fleetcostlimit = 26000;
    scenario_->pilotlimit = 24;
}

// A fleet in its limits may fight and be posted as a challenge, and picks a difficulty; on a
// challenge's own map it is not posted again (a won challenge is answered from its
// post-mortem) and the challenge's fleet sets the difficulty.
TEST_F(DeploymentGUITest, OnAChallengesMapTheFleetIsNotPostedAgain)
{
    struct Case
    {
        const char* what;
        const char* challengeId;
        bool offered;
    };
    for (const Case& c : {Case{"a skirmish", "", true}, Case{"a challenge", "4321", false}})
    {
        SCOPED_TRACE(c.what);
        scenario_->SetChallengeId(c.challengeId);
        GUI_DeploymentGUI& screen = Activate();
        PlaceShip(screen, *PlayerDesign(SIM_ShipClass::FRIGATE), 1);
        screen.RefreshAfterChange();
        EXPECT_TRUE(screen.GetButton(GUI_DeploymentGUI::FIGHT).enabled);
        EXPECT_EQ(screen.GetButton(GUI_DeploymentGUI::POST_CHALLENGE).enabled, c.offered);
        EXPECT_EQ(screen.GetButton(GUI_DeploymentGUI::EASY).visible, c.offered);
        screen.Deactivate();
        GUI_DeploymentIcon::DeleteAll();
        screen.PlayerFleet()->Clear();
    }
    scenario_->SetChallengeId("");
}
} // namespace

namespace
{
// The squadron-size slider recounts the fleet at every step: its cost, pilots and supply use
// equal a fresh sum over the ships, and FIGHT is refused as soon as the squadron takes the
// fleet over a limit.
TEST_F(DeploymentGUITest, TheSquadronSliderRecountsTheFleetAndFightFollowsTheLimits)
{
    GUI_DeploymentGUI& screen = Activate();
    const int modeBefore = Navigation().GetModeId();
    Navigation().SetMode(MODE_DEPLOYMENT);
    SIM_ShipDesign* frigate = PlayerDesign(SIM_ShipClass::FRIGATE);
    SIM_ShipDesign* fighter = PlayerDesign(SIM_ShipClass::FIGHTER);
    ASSERT_NE(frigate, nullptr);
    ASSERT_NE(fighter, nullptr);
    ASSERT_GT(fighter->cost, 2.0f);
    std::string module;
    for (const SIM_DesignSlot& slot : fighter->slots)
        if (module.empty() && slot.moduleType != nullptr)
            module = slot.moduleType->name;
    ASSERT_FALSE(module.empty());
    const int inFrigate = frigate->CountModulesOfType(module);
    const int inFighter = fighter->CountModulesOfType(module);
    ASSERT_GT(inFighter, 0);

    scenario_->fleetcostlimit = 1000000;
    scenario_->pilotlimit = 100;
    scenario_->ClearSupplyLimits();
    PlaceShip(screen, *frigate, 1);
    GUI_DeploymentIcon& icon = PlaceShip(screen, *fighter, 2);
    // The dialog opens on a full squadron, so the first step of every case moves the slider.
    icon.ship->quantity = 16;
    screen.PlayerFleet()->Recalculate();
    OpenSquadronSize(&icon);
    GUI_SquadronSize* dialog = GUI_SquadronSize::Live();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->slider, nullptr);

    struct Case
    {
        const char* what;
        int mostFighters; // the squadron that brings the fleet exactly to the limit
        int cost, pilots, supply;
    };
    const int loose = 1000000;
    // Half a fighter's price over the cost of that many: it fits, one more does not.
    auto costFor = [&](int fighters) {
        return static_cast<int>(frigate->cost +
                                fighter->cost * (static_cast<float>(fighters) + 0.5f));
    };
    const Case cases[] = {
        {"no limit reached", 16, loose, 100, -1},
        {"the cost limit", 10, costFor(10), 100, -1},
        {"the pilot limit", 7, loose, 1 + 7, -1},
        {"the supply limit", 12, loose, 100, inFrigate + 12 * inFighter},
    };
    const SIM_DeployedFleet& fleet = *screen.PlayerFleet();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        scenario_->fleetcostlimit = c.cost;
        scenario_->pilotlimit = c.pilots;
        scenario_->ClearSupplyLimits();
        if (c.supply >= 0)
            scenario_->AddSupplyLimit(module, c.supply);
        for (int fighters = 1; fighters <= 16; ++fighters)
        {
            SCOPED_TRACE(FormatText("%d fighters", fighters));
            dialog->slider->SetValue(static_cast<float>(fighters) / 16.0f);
            dialog->Draw();
            ASSERT_EQ(icon.ship->quantity, fighters);
            EXPECT_EQ(dialog->countText, std::to_string(fighters));
            EXPECT_FLOAT_EQ(fleet.cost,
                            frigate->cost + fighter->cost * static_cast<float>(fighters));
            EXPECT_EQ(fleet.pilots, 1 + fighters);
            EXPECT_EQ(fleet.GetUsage(module), inFrigate + inFighter * fighters);
            EXPECT_EQ(screen.GetButton(GUI_DeploymentGUI::FIGHT).enabled,
                      fighters <= c.mostFighters);
        }
    }
    GUI_SquadronSize::CloseLive();
    Navigation().SetMode(modeBefore);
    scenario_->ClearSupplyLimits();
    scenario_->fleetcostlimit = 26000;
    scenario_->pilotlimit = 24;
}
} // namespace

namespace
{
// The order picker does not block the map. Driven with the mouse as a player does: a click
// beside it on the map deselects the ship, and a click on another ship selects that one.
class OrderPickerOverTheMapTest : public DeploymentGUITest
{
protected:
    void SetUp() override
    {
        DeploymentGUITest::SetUp();
        modeBefore_ = Navigation().GetModeId();
        screenBefore_ = Navigation().GetMode();
        // Clicks reach the screen through the input manager, as in the game.
        GUI_DeploymentGUI& screen = GetDeploymentGUI();
        screen.SetScenario(scenario_);
        // No order of an earlier case waits for its target ship.
        GetDeploymentTools().awaitingTarget = 0;
        Navigation().SwitchMode(MODE_DEPLOYMENT, &screen);
        if (!screen.active)
            screen.Activate();
    }
    void TearDown() override
    {
        ReleaseLeft();
        static GUI_GameModeBase neutral;
        Navigation().SwitchMode(modeBefore_, screenBefore_ != nullptr ? screenBefore_ : &neutral);
        DeploymentGUITest::TearDown();
    }
    // A press and release at the point, then the screen's frame.
    void ClickAt(float x, float y)
    {
        MoveMouse(static_cast<int>(x), static_cast<int>(y));
        PressLeft();
        ReleaseLeft();
        Frame();
        GetDeploymentGUI().Render();
        GetWindowManager().DeletePendingWindows();
    }
    // Picked up from the design column and let go at the point, as a drag onto the map.
    SIM_DeployedShip* DragIn(const std::string& designName, float x, float y)
    {
        // The screen as the player sees it before pressing.
        Frame();
        GetDeploymentGUI().Render();
        GUI_ShipIcon* from = nullptr;
        for (GUI_ShipIcon* icon : GetDeploymentGUI().designPicker->visibleIcons)
            if (icon->design != nullptr && icon->design->name == designName)
                from = icon;
        if (from == nullptr)
            return nullptr;
        MoveMouse(static_cast<int>(from->GetCentreX()), static_cast<int>(from->GetCentreY()));
        PressLeft();
        MoveMouse(static_cast<int>(x), static_cast<int>(y));
        ReleaseLeft();
        Frame();
        GetDeploymentGUI().Render();
        GetWindowManager().DeletePendingWindows();
        const auto& ships = GetDeploymentGUI().PlayerFleet()->Ships();
        return ships.empty() ? nullptr : ships.back();
    }
    static GUI_BehaviourStrip* AddOrderRow()
    {
        GUI_DeploymentDetails* details = GUI_DeploymentDetails::Live();
        return details != nullptr && !details->strips.empty() ? details->strips.front() : nullptr;
    }
    static GUI_BehaviourPickerStrip* PickerRow(const std::string& behaviour)
    {
        GUI_BehaviourPicker* picker = GUI_BehaviourPicker::Live();
        if (picker != nullptr)
            for (GUI_BehaviourPickerStrip* row : picker->rows)
                if (row->type != nullptr && row->type->name == behaviour)
                    return row;
        return nullptr;
    }
    static std::vector<std::string> OrderNames(const SIM_DeployedShip& ship)
    {
        std::vector<std::string> names;
        for (const auto& order : ship.orders->Orders())
            names.push_back(order->behaviourName);
        return names;
    }

    int modeBefore_ = 0;
    GUI_GameModeBase* screenBefore_ = nullptr;
};

TEST_F(OrderPickerOverTheMapTest, AClickOnTheMapBesideThePickerClosesItAndAddsNothing)
{
    const GUI_DeploymentZone& zone = GetDeploymentZone();
    const float zoneX = (zone.screenLeft + zone.screenRight) / 2.0f;
    const float zoneY = (zone.screenTop + zone.screenBottom) / 2.0f;
    SIM_DeployedShip* ship = DragIn("fed stalker", zoneX, zoneY);
    ASSERT_NE(ship, nullptr);
    GUI_DeploymentIcon* icon = GUI_DeploymentIcon::FindByShipId(ship->shipid);
    ASSERT_NE(icon, nullptr);
    ClickAt(icon->GetCentreX(), icon->GetCentreY());
    ASSERT_NE(GUI_DeploymentDetails::Live(), nullptr);
    GUI_BehaviourStrip* add = AddOrderRow();
    ASSERT_NE(add, nullptr);
    ClickAt(add->GetCentreX(), add->GetCentreY());
    GUI_BehaviourPicker* picker = GUI_BehaviourPicker::Live();
    ASSERT_NE(picker, nullptr);
    GUI_BehaviourPickerStrip* cautious = PickerRow("CAUTIOUS");
    ASSERT_NE(cautious, nullptr);
    const float rowX = cautious->GetCentreX(), rowY = cautious->GetCentreY();
    const float addX = picker->addButton->GetCentreX(), addY = picker->addButton->GetCentreY();
    const std::vector<std::string> ordersBefore = OrderNames(*ship);

    // Empty battlefield: on the map, clear of the picker and of the ship.
    const GUIRect& map = GetDeploymentMap().rect;
    const float mapX = static_cast<float>(map.right - 12);
    const float mapY = static_cast<float>(map.bottom - 12);
    ASSERT_FALSE(picker->IsInside(mapX, mapY));
    ASSERT_FALSE(icon->IsInside(mapX, mapY));
    const std::string assertionBefore = GetLastAssertionText();
    ClickAt(mapX, mapY);
    EXPECT_EQ(GUI_DeploymentDetails::Live(), nullptr) << "the ship is deselected";
    EXPECT_EQ(GUI_BehaviourPicker::Live(), nullptr) << "the picker goes with it";

    // Where Cautious and the picker's Add Order were.
    ClickAt(rowX, rowY);
    ClickAt(addX, addY);
    EXPECT_EQ(GetLastAssertionText(), assertionBefore);
    EXPECT_EQ(GetLastAssertionText().find("GUI_BehaviourPicker"), std::string::npos);
    EXPECT_EQ(OrderNames(*ship), ordersBefore);
}

TEST_F(OrderPickerOverTheMapTest, ThePickerFollowsAnotherShipClickedOnTheMap)
{
    // Both along the top of the zone, which the picker leaves clear.
    const GUI_DeploymentZone& zone = GetDeploymentZone();
    const float width = static_cast<float>(zone.screenRight - zone.screenLeft);
    const float top = static_cast<float>(zone.screenTop) + 20.0f;
    SIM_DeployedShip* first = DragIn("fed stalker", zone.screenLeft + width / 4.0f, top);
    ASSERT_NE(first, nullptr);
    SIM_DeployedShip* second = DragIn("fed stalker", zone.screenRight - width / 4.0f, top);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    GUI_DeploymentIcon* firstIcon = GUI_DeploymentIcon::FindByShipId(first->shipid);
    GUI_DeploymentIcon* secondIcon = GUI_DeploymentIcon::FindByShipId(second->shipid);
    ASSERT_NE(firstIcon, nullptr);
    ASSERT_NE(secondIcon, nullptr);
    // The second one holds an order the first one lacks, so its picker does not offer it.
    first->orders->RemoveOrder("CAUTIOUS");
    second->orders->RemoveOrder("CAUTIOUS");
    second->orders->AddOrder("CAUTIOUS", 0.5f, 0.0f);

    ClickAt(firstIcon->GetCentreX(), firstIcon->GetCentreY());
    GUI_BehaviourStrip* add = AddOrderRow();
    ASSERT_NE(add, nullptr);
    ClickAt(add->GetCentreX(), add->GetCentreY());
    GUI_BehaviourPicker* picker = GUI_BehaviourPicker::Live();
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(PickerRow("CAUTIOUS"), nullptr);
    ASSERT_FALSE(picker->IsInside(secondIcon->GetCentreX(), secondIcon->GetCentreY()));

    const std::vector<std::string> firstBefore = OrderNames(*first);
    ClickAt(secondIcon->GetCentreX(), secondIcon->GetCentreY());
    ASSERT_NE(GUI_DeploymentDetails::Live(), nullptr);
    EXPECT_EQ(GUI_DeploymentDetails::Live()->ship, second);
    ASSERT_EQ(GUI_BehaviourPicker::Live(), picker) << "the picker stays open";
    EXPECT_EQ(picker->orders, second->orders.get());
    EXPECT_EQ(PickerRow("CAUTIOUS"), nullptr) << "the second ship holds it already";

    GUI_BehaviourPickerStrip* chosen = picker->selected;
    ASSERT_NE(chosen, nullptr);
    const std::string behaviour = chosen->type->name;
    ASSERT_FALSE(second->orders->HasOrder(behaviour));
    ClickAt(picker->addButton->GetCentreX(), picker->addButton->GetCentreY());
    EXPECT_TRUE(second->orders->HasOrder(behaviour));
    EXPECT_EQ(OrderNames(*first), firstBefore) << "nothing for the ship left behind";
    EXPECT_EQ(GUI_BehaviourPicker::Live(), nullptr);
}
} // namespace

namespace
{
// Deep Field collapses cloaks: FIGHT with a cloaked ship asks first, and the question names
// the module the battle disables and the anomaly that does it, once however many ships carry it.
TEST_F(DeploymentGUITest, TheInoperableFleetQuestionNamesTheDisabledModules)
{
    scenario_ = FindScenario("skirmish_deepfield");
    ASSERT_NE(scenario_, nullptr);
    GUI_DeploymentGUI& screen = Activate();
    const SIM_ShipDesign* stalker = SIM_ShipDesign::GetDesign("fed stalker");
    ASSERT_NE(stalker, nullptr);
    const SIM_ShipModuleType* cloak = SIM_ShipModuleType::GetModuleType("cruiser_cloak", false);
    ASSERT_NE(cloak, nullptr);
    ASSERT_GT(stalker->CountModulesOfType(cloak->name), 0);
    PlaceShip(screen, *stalker, 1, "Harmony");
    PlaceShip(screen, *stalker, 2, "Lantern");
    screen.Fight();
    GUI_ConfirmDialog* question = GUI_ConfirmDialog::Live();
    ASSERT_NE(question, nullptr);
    const std::string& said = question->text;
    const std::string named =
        cloak->guiname + " (" + GetAnomalyDisplayName("CLOAK_INOPERABLE") + ")";
    ASSERT_FALSE(GetAnomalyDisplayName("CLOAK_INOPERABLE").empty());
    EXPECT_NE(said.find(named), std::string::npos) << said;
    EXPECT_EQ(said.find(named), said.rfind(named)) << "named once: " << said;
    EXPECT_EQ(said.find('<'), std::string::npos) << said;
    GUI_ConfirmDialog::CloseLive();
}
} // namespace
namespace
{
// A cruiser picked up from the column and let go anywhere over the shaded zone, in one quick
// flick, is placed: near an edge the grid's nearest cell would leave it hanging over the edge
// (reddened, and deleted on release), so it goes to the nearest cell where it lies whole inside.
TEST_F(OrderPickerOverTheMapTest, AShipLetGoOverTheZoneIsPlacedEvenAtItsEdge)
{
    const GUI_DeploymentZone& zone = GetDeploymentZone();
    const int w = zone.screenRight - zone.screenLeft;
    const int h = zone.screenBottom - zone.screenTop;
    const struct
    {
        const char* where;
        int x, y; // from the zone's top-left corner, in pixels
    } drops[] = {
        {"middle", w / 2, h / 2},
        {"right edge", w - 2, h / 2},
        {"near the right edge", w - 12, h / 3},
        {"left edge", 2, h / 2},
        {"top edge", w / 2, 2},
        {"bottom edge", w / 2, h - 2},
        {"top right corner", w - 2, 2},
        {"bottom left corner", 2, h - 2},
    };
    for (const auto& drop : drops)
    {
        SCOPED_TRACE(drop.where);
        GetDeploymentGUI().PlayerFleet()->Clear();
        GUI_DeploymentIcon::DeleteAll();
        SIM_DeployedShip* ship = DragIn("fed stalker", static_cast<float>(zone.screenLeft + drop.x),
                                        static_cast<float>(zone.screenTop + drop.y));
        ASSERT_NE(ship, nullptr) << "the drop placed nothing";
        const GUI_DeploymentIcon* icon = GUI_DeploymentIcon::FindByShipId(ship->shipid);
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->IsInsideZone());
        EXPECT_TRUE(zone.Grid().Inside(ship->x, ship->y));
    }
    // Let go beside the zone, it is still taken off the map.
    GetDeploymentGUI().PlayerFleet()->Clear();
    GUI_DeploymentIcon::DeleteAll();
    EXPECT_EQ(DragIn("fed stalker", static_cast<float>(zone.screenRight + 40),
                     static_cast<float>(zone.screenTop + h / 2)),
              nullptr);
}
} // namespace
