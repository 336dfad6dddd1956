#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "ButtonLabelFit.h"
#include "CampaignUIFixture.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignModuleDamage.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignShipsLog.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_CampaignFacility.h"
#include "campaignui/GUI_CampaignRepairIcon.h"
#include "campaignui/GUI_CampaignRepairList.h"
#include "campaignui/GUI_CampaignRepairListItem.h"
#include "campaignui/GUI_CampaignRepairSounds.h"
#include "campaignui/GUI_CampaignRepairs.h"
#include "campaignui/GUI_EncounterDetails.h"
#include "campaignui/GUI_RepairIconRCMenu.h"
#include "campaignui/GUI_RepairStatus.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_IconButton.h"
#include "gui/GUI_RCMenuBase.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowManager.h"
#include "platform/AudioChannel.h"

namespace
{
// One world with the yards a case names, and a fleet of damaged ships standing there.
class DrydockTest : public CampaignUIFixture
{
protected:
    void SetUp() override
    {
        CampaignUIFixture::SetUp();
        auto map = std::make_unique<SIM_Campaign>();
        map->mapSizeX = map->mapSizeY = 1000.0f;
        auto place = std::make_unique<SIM_CampaignEncounter>(map.get());
        place->encounterId = 1;
        place->name = place->guiname = "Drydock World";
        place->loyalty.value = 1.0f;
        place->territory = TERRITORY_PLAYER;
        world_ = map->AdoptWorld(std::move(place));
        State().AdoptCampaign(std::move(map));
        fleet_ = State().CreateFleet();
        fleet_->SetLocation(world_);
        State().progress.cash = 100000;
    }
    void TearDown() override
    {
        GetWindowManager().DeleteAllWindows();
        CampaignUIFixture::TearDown();
    }
    SIM_CampaignFacility* AddYard(const std::string& type)
    {
        world_->facilities.push_back(std::make_unique<SIM_CampaignFacility>(
            world_, SIM_CampaignFacilityType::FindByName(type)));
        return world_->facilities.back().get();
    }
    // A ship with `pieces` damage items of `cost` each on its first module.
    SIM_CampaignShip* AddDamagedShip(int pieces, int cost, bool captured = false)
    {
        SIM_CampaignShip* ship = State().CreateShip();
        ship->SetDesign(SIM_ShipDesign::GetDesign("ai_fed_line"));
        ship->CreateModuleRecords();
        ship->id = State().NextShipId();
        ship->name = "Ship " + std::to_string(ship->id);
        ship->captured = captured;
        ship->integrity = 0.6f;
        SIM_CampaignModuleDamage& record = *ship->records.front();
        record.health = 0.5f;
        for (int i = 0; i < pieces; ++i)
            record.items.push_back({"DAMAGEDESC_ALL_1", 10.0f, cost});
        fleet_->AddShip(ship);
        return ship;
    }
    SIM_CampaignEncounter* world_ = nullptr;
    SIM_CampaignFleet* fleet_ = nullptr;
};

// What a whole-ship or whole-fleet button that cannot repair says, with the numbers the player
// compares: the price, the treasury and the yard's capacity left (as its bar shows it).
std::string Refusal(const char* key, int cost, int cash, int left)
{
    std::string text = GetString(key);
    ReplaceTextToken("<COST>", FormatThousands(cost), text);
    ReplaceTextToken("<CASH>", FormatThousands(cash), text);
    ReplaceTextToken("<LEFT>", FormatThousands(left), text);
    return text;
}

TEST_F(DrydockTest, LabelsKeepTheirOwnSpacing)
{
    EXPECT_EQ(GUI_CampaignRepairs::CostLabel("CAMPAIGN_REPAIRALL", 1250.0f),
              GetString("CAMPAIGN_REPAIRALL") + " (1,250 CR)");
    EXPECT_EQ(GUI_CampaignRepairListItem::RepairLabel(1250),
              GetString("CAMPAIGN_REPAIR_BUT") + " ( 1,250 CR)");
}

// The header names the ship and its design as the player knows it, not the design's file name.
TEST_F(DrydockTest, TheHeaderNamesTheDesignAsThePlayerKnowsIt)
{
    AddYard("repairyard");
    SIM_CampaignShip* ship = AddDamagedShip(1, 100);
    ASSERT_NE(ship->design->guiname, ship->design->name);
    GUI_CampaignRepairs* dialog = GUI_CampaignRepairs::Open(fleet_);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, ship->name + " (" + ship->design->guiname + ")");
    GetWindowManager().DeleteWindow(dialog);
}

// Cash and capacity are both tested inclusively; nothing to pay counts as no cash.
TEST_F(DrydockTest, RepairAllIsOfferedWhenCashAndCapacityCoverItExactly)
{
    SIM_CampaignFacility* yard = AddYard("repairyard"); // capacity 10,000
    AddDamagedShip(2, 1250);
    struct Case
    {
        const char* name;
        int cash;
        float spent;
        float loyalty;
        bool enabled;
        std::string tooltip;
    } cases[] = {
        {"exact", 2500, 7500.0f, 1.0f, true, GetString("CAMPAIGN_REPAIRALL_TOOLTIP")},
        {"short of cash", 2499, 0.0f, 1.0f, false,
         Refusal("CAMPAIGN_REPAIRALL_TIP_NOCASH", 2500, 2499, 10000)},
        {"short of capacity", 100000, 7501.0f, 1.0f, false,
         Refusal("CAMPAIGN_REPAIRALL_TIP_NOCAP", 2500, 100000, 2499)},
        {"half loyal", 100000, 2500.0f, 0.5f, true, GetString("CAMPAIGN_REPAIRALL_TOOLTIP")},
        {"disloyal", 100000, 0.0f, -0.5f, false,
         Refusal("CAMPAIGN_REPAIRALL_TIP_NOCAP", 2500, 100000, 0)},
        {"over loyal", 100000, 7500.0f, 3.0f, true, GetString("CAMPAIGN_REPAIRALL_TOOLTIP")},
    };
    for (const Case& c : cases)
    {
        State().progress.cash = c.cash;
        yard->attributes.Set("construction_spent", c.spent);
        world_->loyalty.value = c.loyalty;
        GUI_CampaignRepairs* dialog = GUI_CampaignRepairs::Open(fleet_);
        ASSERT_NE(dialog, nullptr) << c.name;
        EXPECT_EQ(dialog->repairAll->enabled, c.enabled) << c.name;
        EXPECT_EQ(dialog->repairAll->Tooltip()->lines.front(), c.tooltip) << c.name;
        if (c.enabled)
        {
            EXPECT_EQ(dialog->repairAll->label,
                      GUI_CampaignRepairs::CostLabel("CAMPAIGN_REPAIRALL", 2500.0f))
                << c.name;
        }
        GetWindowManager().DeleteWindow(dialog);
    }
}

// The dialog uses the yard that repairs the ships it lists, and never opens empty.
TEST_F(DrydockTest, CapturedShipsAreRepairedOnlyAtTheFirstShipyardClass)
{
    AddYard("repairyard");
    SIM_CampaignShip* prize = AddDamagedShip(1, 100, true);
    EXPECT_TRUE(fleet_->HasRepairableShips() == false);
    EXPECT_EQ(GUI_CampaignRepairs::FindDrydock(*fleet_).yard, nullptr);
    EXPECT_EQ(GUI_CampaignRepairs::Open(fleet_), nullptr);
    EXPECT_EQ(GUI_CampaignRepairs::Live(), nullptr);
    AddYard("shipyardb");
    EXPECT_EQ(GUI_CampaignRepairs::Open(fleet_), nullptr);
    SIM_CampaignFacility* shipyard = AddYard("shipyarda");
    GUI_CampaignRepairs* dialog = GUI_CampaignRepairs::Open(fleet_);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->yard, shipyard);
    ASSERT_EQ(dialog->ships.size(), 1u);
    EXPECT_EQ(dialog->ships.front().Get(), prize);
    // One ship: both arrows hidden.
    EXPECT_FALSE(dialog->previousShip->visible);
    EXPECT_FALSE(dialog->nextShip->visible);
}

// A whole ship has nothing to repair: the dock lists only damaged ones, and a fleet of whole
// ships opens no dock at all.
TEST_F(DrydockTest, OnlyDamagedShipsAreListed)
{
    AddYard("repairyard");
    SIM_CampaignShip* whole = AddDamagedShip(0, 0);
    whole->integrity = 1.0f;
    EXPECT_EQ(GUI_CampaignRepairs::Open(fleet_), nullptr);
    SIM_CampaignShip* damaged = AddDamagedShip(1, 100);
    GUI_CampaignRepairs* dialog = GUI_CampaignRepairs::Open(fleet_);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->ships.size(), 1u);
    EXPECT_EQ(dialog->ships.front().Get(), damaged);
}

// Repairs are totalled per ship while the dialog is open: one log entry each on closing.
TEST_F(DrydockTest, ClosingWritesOneLogEntryPerRepairedShip)
{
    AddYard("repairyard");
    SIM_CampaignShip* first = AddDamagedShip(3, 100);
    SIM_CampaignShip* second = AddDamagedShip(2, 250);
    const auto firstEntries = first->log->entries.size();
    const auto secondEntries = second->log->entries.size();
    GUI_CampaignRepairs* dialog = GUI_CampaignRepairs::Open(fleet_);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->previousShip->visible);
    EXPECT_TRUE(dialog->nextShip->visible);
    ASSERT_EQ(dialog->repairList->items.size(), 3u);
    dialog->repairList->items[0]->OnRepair();
    EXPECT_EQ(State().progress.cash, 100000 - 100);
    EXPECT_EQ(dialog->repairList->items.size(), 2u);
    dialog->OnRepairFleet();
    EXPECT_EQ(State().progress.cash, 100000 - 300 - 500);
    EXPECT_FALSE(dialog->repairFleet->enabled);
    EXPECT_FLOAT_EQ(dialog->yard->attributes.Get("construction_spent"), 800.0f);
    EXPECT_EQ(first->moved, 1);
    GetWindowManager().DeleteWindow(dialog);
    ASSERT_EQ(first->log->entries.size(), firstEntries + 1);
    ASSERT_EQ(second->log->entries.size(), secondEntries + 1);
    EXPECT_EQ(first->log->entries.back().kind, LOG_REPAIR);
    EXPECT_NE(first->log->entries.back().text.find("300"), std::string::npos)
        << first->log->entries.back().text;
    EXPECT_NE(second->log->entries.back().text.find("500"), std::string::npos)
        << second->log->entries.back().text;
}

// A single piece's button that cannot repair says why, as the ship's and the fleet's do; so
// does the fleet's once the fleet is repaired (nothing is left, so it is not offered again).
TEST_F(DrydockTest, ADisabledRepairButtonSaysWhy)
{
    SIM_CampaignFacility* yard = AddYard("repairyard"); // capacity 10,000
    AddDamagedShip(1, 1250);
    struct Case
    {
        const char* name;
        int cash;
        float spent;
        bool enabled;
        const char* tooltip;
    } cases[] = {
        {"cash and capacity", 1250, 8750.0f, true, "CAMPAIGN_REPAIR_BUT_TOOLTIP"},
        {"short of cash", 1249, 0.0f, false, "CAMPAIGN_REPAIR_BUT_TIP_NOCASH"},
        {"short of capacity", 100000, 8751.0f, false, "CAMPAIGN_REPAIR_BUT_TIP_NOCAP"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        State().progress.cash = c.cash;
        yard->attributes.Set("construction_spent", c.spent);
        GUI_CampaignRepairs* dialog = GUI_CampaignRepairs::Open(fleet_);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->repairList->items.size(), 1u);
        const GUI_ButtonText& button = *dialog->repairList->items.front()->repairButton;
        EXPECT_EQ(button.enabled, c.enabled);
        ASSERT_NE(button.Tooltip(), nullptr);
        EXPECT_EQ(button.Tooltip()->lines.front(), GetString(c.tooltip));
        GetWindowManager().DeleteWindow(dialog);
    }
    State().progress.cash = 100000;
    yard->attributes.Set("construction_spent", 0.0f);
    GUI_CampaignRepairs* dialog = GUI_CampaignRepairs::Open(fleet_);
    ASSERT_NE(dialog, nullptr);
    dialog->OnRepairFleet();
    EXPECT_FALSE(dialog->repairFleet->enabled);
    EXPECT_EQ(dialog->repairFleet->label, GetString("CAMPAIGN_REPAIRFLEET"));
    EXPECT_EQ(dialog->repairFleet->Tooltip()->lines.front(),
              GetString("CAMPAIGN_REPAIRFLEET_TIP_NOTHING"));
    EXPECT_FALSE(dialog->repairAll->enabled);
    EXPECT_EQ(dialog->repairAll->Tooltip()->lines.front(),
              GetString("CAMPAIGN_REPAIRALL_TIP_NOTHING"));
    GetWindowManager().DeleteWindow(dialog);
}

// A fleet at a world taken lately (loyalty 10%: 1,000 of the yard's 10,000 this turn) with
// 2,361 CR: every piece of damage can be repaired alone, but the ship needs more capacity
// than is left and the fleet more cash than the treasury holds. Each greyed button says which,
// with the price it dropped from its label and the number it falls short of.
TEST_F(DrydockTest, AGreyedShipOrFleetButtonSaysWhatItLacks)
{
    AddYard("repairyard"); // capacity 10,000
    world_->loyalty.value = 0.1f;
    State().progress.cash = 2361;
    AddDamagedShip(30, 40); // 1,200 CR
    AddDamagedShip(30, 45); // 1,350 CR
    GUI_CampaignRepairs* dialog = GUI_CampaignRepairs::Open(fleet_);
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(dialog->repairList->items.empty());
    for (const GUI_CampaignRepairListItem* item : dialog->repairList->items)
        EXPECT_TRUE(item->repairButton->enabled);
    const auto greyed = [](const GUI_ButtonText& button, const char* label, const std::string& said,
                           std::initializer_list<const char*> numbers)
    {
        EXPECT_FALSE(button.enabled);
        EXPECT_EQ(button.label, GetString(label));
        const std::string& tip = button.Tooltip()->lines.front();
        EXPECT_EQ(tip, said);
        for (const char* number : numbers)
            EXPECT_NE(tip.find(number), std::string::npos) << tip;
    };
    // The ship's price against the capacity left, which the bar shows as 1,000 / 1,000; the
    // fleet's against the treasury.
    greyed(*dialog->repairAll, "CAMPAIGN_REPAIRALL",
           Refusal("CAMPAIGN_REPAIRALL_TIP_NOCAP", 1200, 2361, 1000), {"1,200", "1,000"});
    greyed(*dialog->repairFleet, "CAMPAIGN_REPAIRFLEET",
           Refusal("CAMPAIGN_REPAIRFLEET_TIP_NOCASH", 2550, 2361, 1000), {"2,550 CR", "2,361 CR"});
    GetWindowManager().DeleteWindow(dialog);
}

// One piece of damage is repaired with exactly its price in the bank, and not a credit less:
// the button says so and pressing it does it.
TEST_F(DrydockTest, OnePieceIsRepairedWithExactlyItsPriceInTheBank)
{
    AddYard("repairyard");
    struct Case
    {
        const char* name;
        int cash;
        bool repaired;
    } cases[] = {{"cash equals the price", 250, true}, {"a credit short", 249, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SIM_CampaignShip* ship = AddDamagedShip(1, 250);
        State().progress.cash = c.cash;
        GUI_CampaignRepairs* dialog = GUI_CampaignRepairs::Open(fleet_);
        ASSERT_NE(dialog, nullptr);
        dialog->SelectShip(ship);
        ASSERT_EQ(dialog->repairList->items.size(), 1u);
        GUI_CampaignRepairListItem* row = dialog->repairList->items.front();
        EXPECT_EQ(row->repairButton->enabled, c.repaired);
        row->OnRepair();
        EXPECT_EQ(ship->records.front()->items.empty(), c.repaired);
        EXPECT_EQ(State().progress.cash, c.repaired ? 0 : c.cash);
        GetWindowManager().DeleteWindow(dialog);
    }
}

// Every way of repairing uses up the yard's capacity by what it cost (the bar the player reads
// and the test every repair button makes), so no run of small repairs goes past it; the two
// whole-ship buttons also keep the ship in dock for the turn, a single piece or module not.
struct RepairPath
{
    const char* name;
    void (*repair)(GUI_CampaignRepairs& dialog, SIM_CampaignShip& ship);
    int paid;
    bool keptInDock;
};

void PrintTo(const RepairPath& path, std::ostream* out)
{
    *out << path.name;
}

class DrydockRepairPathTest : public DrydockTest, public ::testing::WithParamInterface<RepairPath>
{
};

TEST_P(DrydockRepairPathTest, SpendsTheYardsCapacityAndKeepsTheShipInDockWhenWhole)
{
    const RepairPath& path = GetParam();
    SIM_CampaignFacility* yard = AddYard("repairyard"); // capacity 10,000
    // 2 x 3,000 on the first module, 3,500 on the second: 9,500 for the ship.
    SIM_CampaignShip* ship = AddDamagedShip(2, 3000);
    SIM_CampaignModuleDamage& second = *ship->records[1];
    second.items.push_back({"DAMAGEDESC_ALL_1", 10.0f, 3500});
    ship->RecalcModuleHealth(second);
    ship->moved = 0;
    GUI_CampaignRepairs* dialog = GUI_CampaignRepairs::Open(fleet_);
    ASSERT_NE(dialog, nullptr);
    path.repair(*dialog, *ship);
    EXPECT_EQ(State().progress.cash, 100000 - path.paid);
    EXPECT_FLOAT_EQ(yard->attributes.Get("construction_spent"), static_cast<float>(path.paid));
    EXPECT_EQ(ship->moved != 0, path.keptInDock);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DrydockRepairPathTest,
    ::testing::Values(RepairPath{"OnePiece",
                                 [](GUI_CampaignRepairs& dialog, SIM_CampaignShip&)
                                 {
                                     dialog.repairList->items.front()->OnRepair();
                                     dialog.repairList->items.front()->OnRepair();
                                 },
                                 6000, false},
                      RepairPath{"ModuleMenu",
                                 [](GUI_CampaignRepairs&, SIM_CampaignShip& ship)
                                 {
                                     GUI_CampaignRepairIcon* icon =
                                         GUI_CampaignRepairIcon::FindByModuleRecord(
                                             ship.records.front().get());
                                     ASSERT_NE(icon, nullptr);
                                     GUI_RepairIconRCMenu::Open(*icon);
                                     auto* menu = dynamic_cast<GUI_RepairIconRCMenu*>(
                                         GUI_RCMenuBase::Live());
                                     ASSERT_NE(menu, nullptr);
                                     ASSERT_TRUE(menu->item->enabled);
                                     menu->OnRepair();
                                 },
                                 6000, false},
                      RepairPath{"RepairAll",
                                 [](GUI_CampaignRepairs& dialog, SIM_CampaignShip&)
                                 {
                                     ASSERT_TRUE(dialog.repairAll->enabled);
                                     dialog.OnRepairAll();
                                 },
                                 9500, true},
                      RepairPath{"RepairFleet",
                                 [](GUI_CampaignRepairs& dialog, SIM_CampaignShip&)
                                 {
                                     ASSERT_TRUE(dialog.repairFleet->enabled);
                                     dialog.OnRepairFleet();
                                 },
                                 9500, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Seven rows of 73 px fit the 511 px list; an eighth scrolls.
TEST_F(DrydockTest, EightPiecesOfDamageShowSevenRowsAndScrollOneStep)
{
    AddYard("repairyard");
    AddDamagedShip(8, 10);
    GUI_CampaignRepairs* dialog = GUI_CampaignRepairs::Open(fleet_);
    ASSERT_NE(dialog, nullptr);
    GUI_CampaignRepairList& list = *dialog->repairList;
    EXPECT_EQ(list.rect.bottom - list.rect.top, 511);
    int shown = 0;
    for (GUI_CampaignRepairListItem* item : list.items)
        shown += item->visible ? 1 : 0;
    EXPECT_EQ(shown, 7);
    EXPECT_EQ(list.scroller->maxFirstLine, 1);
    // Every module has an icon on the blueprint; a row finds its module's.
    EXPECT_NE(list.items.front()->blueprintIcon, nullptr);
}

// The fleet's price a player reads is what is left to pay, also after a single piece or a
// whole module is repaired; it matches the model's repair costs of the listed ships.
TEST_F(DrydockTest, TheFleetPriceFollowsEveryRepair)
{
    AddYard("repairyard");
    AddDamagedShip(3, 100);
    AddDamagedShip(2, 250);
    GUI_CampaignRepairs* dialog = GUI_CampaignRepairs::Open(fleet_);
    ASSERT_NE(dialog, nullptr);
    const auto fleetTotal = [&]
    {
        int total = 0;
        for (const SIM_CampaignShipRef& ship : dialog->ships)
            for (const auto& record : ship->records)
                total += record->GetRepairCost();
        return total;
    };
    EXPECT_EQ(fleetTotal(), 800);
    EXPECT_EQ(dialog->repairFleet->label,
              GUI_CampaignRepairs::CostLabel("CAMPAIGN_REPAIRFLEET", 800.0f));
    dialog->repairList->items[0]->OnRepair();
    EXPECT_EQ(fleetTotal(), 700);
    EXPECT_EQ(dialog->repairFleet->label,
              GUI_CampaignRepairs::CostLabel("CAMPAIGN_REPAIRFLEET", 700.0f));
    EXPECT_EQ(dialog->repairAll->label,
              GUI_CampaignRepairs::CostLabel("CAMPAIGN_REPAIRALL", 200.0f));
    GUI_CampaignRepairIcon* icon =
        GUI_CampaignRepairIcon::FindByModuleRecord(dialog->currentShip->records.front().get());
    ASSERT_NE(icon, nullptr);
    GUI_RepairIconRCMenu::Open(*icon);
    auto* menu = dynamic_cast<GUI_RepairIconRCMenu*>(GUI_RCMenuBase::Live());
    ASSERT_NE(menu, nullptr);
    menu->OnRepair();
    EXPECT_EQ(fleetTotal(), 500);
    EXPECT_EQ(dialog->repairFleet->label,
              GUI_CampaignRepairs::CostLabel("CAMPAIGN_REPAIRFLEET", 500.0f));
    EXPECT_EQ(State().progress.cash, 100000 - 300);
}

// Long module names and prices stay inside their rows, buttons and menu: nothing runs under
// the repair button, no label leaves its button, the menu's title is whole.
TEST_F(DrydockTest, NamesAndPricesFitTheirPlaces)
{
    AddYard("repairyard");
    SIM_CampaignShip* ship = AddDamagedShip(2, 12345);
    const SIM_ShipModuleType* type =
        SIM_ShipModuleType::GetModuleType(ship->records.front()->moduleName, false);
    ASSERT_NE(type, nullptr);
    const std::string oldName = type->guiname;
    const_cast<SIM_ShipModuleType*>(type)->guiname = "Cruiser Armour Plating Deluxe";
    GUI_CampaignRepairs* dialog = GUI_CampaignRepairs::Open(fleet_);
    ASSERT_NE(dialog, nullptr);
    dialog->openingTimer.accumulatedTime = 1000.0;
    Render();
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    for (GUI_CampaignRepairListItem* item : dialog->repairList->items)
    {
        if (!item->visible)
            continue;
        const float nameRight = static_cast<float>(item->inner.left) + 26.0f +
                                item->frame.width / 2.0f + 3.0f +
                                static_cast<float>(text.GetTextWidth(item->shownName));
        EXPECT_LT(nameRight, static_cast<float>(item->repairButton->rect.left)) << item->shownName;
        EXPECT_EQ(item->shownName.substr(0, 12), item->name.substr(0, 12));
    }
    GUI_CampaignRepairIcon* icon =
        GUI_CampaignRepairIcon::FindByModuleRecord(ship->records.front().get());
    ASSERT_NE(icon, nullptr);
    GUI_RepairIconRCMenu::Open(*icon);
    auto* menu = dynamic_cast<GUI_RepairIconRCMenu*>(GUI_RCMenuBase::Live());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title, type->guiname);
    EXPECT_EQ(menu->item->label,
              FormatText("%s: %d CR", GetString("REPAIRICON_RC_REPAIR").c_str(), 2 * 12345));
    const auto overflowing = guitest::OverflowingWindowLabels();
    EXPECT_TRUE(overflowing.empty()) << guitest::Describe(overflowing);
    const_cast<SIM_ShipModuleType*>(type)->guiname = oldName;
}

// The yard panels' texts never run into each other, whatever the yard repairs or builds.
TEST_F(DrydockTest, FacilityPanelValuesKeepClearOfTheirLabels)
{
    AddYard("repairyard");
    AddYard("shipyarda");
    AddYard("shipyardb");
    AddYard("factory");
    AddYard("academy");
    GUI_EncounterDetails* details = GUI_EncounterDetails::Open(world_);
    ASSERT_NE(details, nullptr);
    ASSERT_EQ(details->facilityPanels.size(), 5u);
    LibTextRenderer& text = GetTextRenderer();
    for (GUI_CampaignFacility* panel : details->facilityPanels)
    {
        details->textBatch.entries.clear();
        panel->Draw();
        text.SetFont("zekton16.dds", 16.0f);
        const auto& entries = details->textBatch.entries;
        bool valueShown = false;
        for (const auto& label : entries)
        {
            valueShown = valueShown || label.text == panel->line1Value;
            if (label.alignment != 0)
                continue;
            for (const auto& value : entries)
            {
                if (value.alignment != 1 || value.y != label.y)
                    continue;
                const float labelRight =
                    label.x + static_cast<float>(text.GetTextWidth(label.text));
                const float valueLeft =
                    value.x + value.width - static_cast<float>(text.GetTextWidth(value.text));
                EXPECT_LT(labelRight, valueLeft) << label.text << " | " << value.text;
            }
        }
        EXPECT_TRUE(valueShown) << panel->line1Value;
    }
    EXPECT_FALSE(GUI_CampaignFacility::ValueMeetsLabel(60, 100, 300));
    EXPECT_TRUE(GUI_CampaignFacility::ValueMeetsLabel(80, 200, 300));
    GUI_EncounterDetails::CloseLive();
}

// The workshop loop plays while the drydock is open and stops however it closes: its close
// button (a deletion) or Escape.
TEST_F(DrydockTest, TheAmbienceStopsWhenTheDrydockCloses)
{
    AddYard("repairyard");
    AddDamagedShip(1, 10);
    for (bool byEscape : {false, true})
    {
        StopSounds();
        GUI_CampaignRepairs* dialog = GUI_CampaignRepairs::Open(fleet_);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->sounds, nullptr);
        const platform::AudioChannel ambience = dialog->sounds->ambience;
        EXPECT_TRUE(ambience.IsPlaying()) << byEscape;
        EXPECT_EQ(ClickSounds(), 1) << byEscape;
        if (byEscape)
            EXPECT_TRUE(GetWindowManager().CloseTopDialog());
        else
            GetWindowManager().DeleteWindow(dialog);
        EXPECT_EQ(GUI_CampaignRepairs::Live(), nullptr) << byEscape;
        EXPECT_FALSE(ambience.IsPlaying()) << byEscape;
        EXPECT_EQ(ClickSounds(), 0) << byEscape;
    }
}

TEST(DrydockDrawingTest, BarsAndFillsFollowTheValues)
{
    EXPECT_EQ(GUI_RepairStatus::SegmentCount(1.0f), 50);
    EXPECT_EQ(GUI_RepairStatus::SegmentCount(0.5f), 25);
    EXPECT_EQ(GUI_RepairStatus::SegmentCount(0.99f), 49);
    EXPECT_EQ(GUI_RepairStatus::SegmentCount(0.019f), 0);
    EXPECT_EQ(GUI_CampaignRepairIcon::DamageFillTop(100.0f, 42.0f, 0.5f), 79);
    EXPECT_EQ(GUI_CampaignRepairIcon::DamageFillTop(100.0f, 42.0f, 1.0f), 100);
    int left = 0;
    int top = 0;
    GUI_RepairIconRCMenu::Place(1020.0f, 780.0f, 1024, 768, left, top);
    EXPECT_EQ(left, 874);
    EXPECT_EQ(top, 739);
    GUI_RepairIconRCMenu::Place(10.0f, 5.0f, 1024, 768, left, top);
    EXPECT_EQ(left, 26);
    EXPECT_EQ(top, 0);
}
} // namespace
