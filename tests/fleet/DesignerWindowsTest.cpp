/*
 * Drives the ship designer's windows on loaded game data: entering and leaving, docking, comparing
 * figures, filtering the picker and picking up modules. Each test starts on a neutral screen,
 * opens the designer through Enter or directly through Activate, and then works its buttons, keys
 * and mouse handlers. Open windows are found through Live, which gives null when there is none, so
 * pointers have to be fetched again after a window is replaced. Hulls, module types and the screen
 * size are shared with the rest of the program, so changes to them are undone by the test or by
 * TearDown.
 */
#include <map>
#include <string>

#include "DesignerFixture.h"
#include "app/APP_UsageMetrics.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/D3DEngine.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "fleet/GUI_DataItem.h"
#include "fleet/GUI_DesignStats.h"
#include "fleet/GUI_DesignerCampaignHooks.h"
#include "fleet/GUI_HullPicker.h"
#include "fleet/GUI_ModuleDetails.h"
#include "fleet/GUI_ModulePicker.h"
#include "fleet/GUI_ModulePickerIcon.h"
#include "fleet/GUI_ModuleStatComparison.h"
#include "fleet/GUI_ModuleStatStrip.h"
#include "fleet/GUI_ShipBlueprint.h"
#include "fleet/GUI_ShipDesignGUI.h"
#include "fleet/GUI_ShipDesignSummaryStrip.h"
#include "gui/CInput.h"
#include "gui/GUI_ButtonTab.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_CloseButton.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_ScreenFader.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"

namespace
{
constexpr int kEscape = 1;

// A screen with nothing on it, current before the designer is entered.
class NeutralMode : public GUI_GameModeBase
{
};

// Records what the campaign was told when the designer returned to it.
class RecordingReturns : public GUI_DesignerCampaignHooks
{
public:
    // The other hooks answer with nothing, so the return to the campaign is the one event
    // recorded.
    bool OfferRefit(const std::string&) override { return false; }
    std::map<std::string, std::string> CampaignDesignUsers() override { return {}; }
    void DesignsReloaded() override {}
    void ReturnedToCampaign() override { ++campaign; }
    int campaign = 0;
};

// The designer's windows on the install's own data, entered from a neutral screen.
class DesignerWindowsTest : public DesignerFixture
{
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        // Comes after the base SetUp, which loads the game data. The neutral screen borrows the
        // options mode's number, so a later switch always has a current mode to leave.
        Navigation().SwitchMode(MODE_OPTIONS, &neutral_);
    }
    void TearDown() override
    {
        // Whichever screen is current leaves properly (the main menu's windows die below).
        Navigation().SwitchMode(MODE_OPTIONS, &neutral_);
        // Several tests call Activate without going through Enter, so the designer is also closed
        // here explicitly and not just by the mode switch.
        GetShipDesignGUI().Deactivate();
        // neutral_ is a member of this test object, so navigation has to let go of it before the
        // object is destroyed.
        Navigation().SwitchMode(0, nullptr);
        // The statistics test changes the shared screen size; without this the next test would be
        // laid out for the wrong screen.
        ScreenSize() = {guitest::kScreenWidth, guitest::kScreenHeight};
        DesignerFixture::TearDown();
    }
    // A registered design other than the one on the blueprint.
    static const SIM_ShipDesign* OtherDesign(const SIM_ShipDesign& shown)
    {
        for (const SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
            if (design->filePath != shown.filePath && !design->filePath.empty())
                return design;
        return nullptr;
    }

    NeutralMode neutral_;
};

// One way into the designer, with the mode its back button leads to, the string key of that
// button's label and how often the campaign is to be told.
struct ReturnCase
{
    DesignerEntry from;
    int mode;
    const char* labelKey;
    int campaignCalls;
};

TEST_F(DesignerWindowsTest, BackButtonReturnsWhereTheDesignerWasEntered)
{
    const ReturnCase cases[] = {
        {DesignerEntry::MainMenu, MODE_MAINMENU, "SHIPDESIGN_MAIN_MENU", 0},
        {DesignerEntry::Deployment, MODE_DEPLOYMENT, "SHIPDESIGN_DEPLOYMENT", 0},
        {DesignerEntry::Campaign, MODE_CAMPAIGN, "CAMPAIGN_RETURN_MAP", 1},
    };
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    for (const ReturnCase& c : cases)
    {
        // A fresh recorder for each case, so the count covers this return alone. The hook is
        // declared after it and therefore destroyed first, while the recorder still exists.
        RecordingReturns returns;
        ScopedHook<GUI_DesignerCampaignHooks> installed(DesignerCampaignHooks(), returns);
        Navigation().SwitchMode(MODE_OPTIONS, &neutral_);
        designer.Enter(c.from);
        ASSERT_EQ(Navigation().GetModeId(), MODE_SHIPDESIGN);
        ASSERT_NE(designer.CurrentDesign(), nullptr);
        EXPECT_EQ(designer.BackButton()->label, GetString(c.labelKey));
        // Nothing changed: the back button leaves at once, without a question.
        designer.BackButton()->Activate();
        EXPECT_EQ(GUI_ConfirmDialog::Live(), nullptr);
        EXPECT_EQ(Navigation().GetModeId(), c.mode) << c.labelKey;
        EXPECT_EQ(designer.CurrentDesign(), nullptr) << "the designer's windows went with it";
        EXPECT_EQ(returns.campaign, c.campaignCalls);
        // Leaves the mode this case ended in while its recorder is still installed.
        Navigation().SwitchMode(MODE_OPTIONS, &neutral_);
    }
}

TEST_F(DesignerWindowsTest, DesignGivenOnEntryIsShownAfterTheActivationsOwnChoice)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    // Designs are loaded here because one has to be chosen before the designer is entered.
    SIM_ShipDesign::LoadAllDesigns();
    const SIM_ShipDesign* wanted = nullptr;
    // The loop does not stop at the first match, so the last design that has a file is used.
    for (const SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
        if (!design->filePath.empty())
            wanted = design;
    ASSERT_NE(wanted, nullptr);
    // Copied so that the checks after Enter do not rely on wanted still being valid.
    const std::string path = wanted->filePath;
    designer.Enter(DesignerEntry::Deployment, wanted);
    ASSERT_NE(designer.CurrentDesign(), nullptr);
    EXPECT_EQ(designer.CurrentDesign()->filePath, path);
    // The designer edits a copy: it has the same file but is another object than the registered
    // design, which stays untouched while the player works.
    EXPECT_NE(designer.CurrentDesign(), SIM_ShipDesign::GetDesignByFile(path));
    EXPECT_FALSE(designer.modified);
}

TEST_F(DesignerWindowsTest, ModifiedDesignAsksBeforeLeavingAndEscapeClosesDialogsFirst)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    designer.Enter(DesignerEntry::MainMenu);
    ASSERT_NE(designer.CurrentDesign(), nullptr);
    // The designer's own panels are no dialogs: Escape with none open asks to leave.
    designer.OnKey(kEscape);
    EXPECT_EQ(Navigation().GetModeId(), MODE_MAINMENU) << "an unchanged design leaves at once";

    Navigation().SwitchMode(MODE_OPTIONS, &neutral_);
    designer.Enter(DesignerEntry::MainMenu);
    ASSERT_NE(designer.Picker(), nullptr);
    // Set by hand, since the question depends on this flag and not on a real edit.
    designer.modified = true;
    GUI_HullPicker* hulls = OpenHullPicker(true);
    ASSERT_NE(hulls, nullptr);
    designer.OnKey(kEscape);
    // The first Escape closes the hull picker and does nothing else: no question appears and the
    // mode stays. The module picker checked below is a panel of the designer and must survive it.
    EXPECT_EQ(GUI_HullPicker::Live(), nullptr);
    EXPECT_EQ(GUI_ConfirmDialog::Live(), nullptr);
    EXPECT_EQ(Navigation().GetModeId(), MODE_SHIPDESIGN);
    ASSERT_NE(designer.Picker(), nullptr);

    // With no dialog left, the same key now counts as a request to leave, and the modified flag
    // brings up the question.
    designer.OnKey(kEscape);
    ASSERT_NE(GUI_ConfirmDialog::Live(), nullptr);
    EXPECT_EQ(Navigation().GetModeId(), MODE_SHIPDESIGN);
    // No stays.
    OnConfirmNo(0);
    EXPECT_EQ(Navigation().GetModeId(), MODE_SHIPDESIGN);
    ASSERT_NE(designer.CurrentDesign(), nullptr);

    // Yes leaves without saving, once the screen has faded out.
    designer.BackButton()->Activate();
    ASSERT_NE(GUI_ConfirmDialog::Live(), nullptr);
    OnConfirmYes(0);
    // Yes only starts the fade, so the mode has not changed yet. The switch happens in the fader's
    // callback, which the test calls itself instead of running frames until the screen is dark.
    EXPECT_EQ(Navigation().GetModeId(), MODE_SHIPDESIGN);
    ASSERT_EQ(GetScreenFader().callback, &GUI_ShipDesignGUI::OnReturnConfirmed);
    GetScreenFader().callback(GetScreenFader().userWord);
    EXPECT_EQ(Navigation().GetModeId(), MODE_MAINMENU);
}

TEST_F(DesignerWindowsTest, StatisticsDockOnTallScreensAndToggleOnShortOnes)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    // 1024 is the lowest height that docks the statistics; the second half uses 1023, one pixel
    // less, to pin the limit from both sides.
    ScreenSize() = {1280, 1024};
    designer.Activate();
    GUI_DesignStats* docked = GUI_DesignStats::Live();
    ASSERT_NE(docked, nullptr);
    // Docked, the statistics are a fixed panel and not a dialog, so they have no close button.
    // They sit right below the module details and end at the blueprint's right edge.
    EXPECT_FALSE(docked->IsDialog());
    EXPECT_EQ(docked->closeButton, nullptr);
    ASSERT_NE(GUI_ModuleDetails::Live(), nullptr);
    EXPECT_EQ(docked->rect.top, GUI_ModuleDetails::Live()->rect.bottom);
    EXPECT_EQ(docked->rect.right, designer.Blueprint()->rect.right);
    // Either form is accepted on a tall screen: no button at all or a hidden one.
    EXPECT_TRUE(designer.Blueprint()->StatsButton() == nullptr ||
                !designer.Blueprint()->StatsButton()->visible);
    // The designer is closed before the size changes, so the next Activate lays everything out for
    // the shorter screen.
    designer.Deactivate();
    EXPECT_EQ(GUI_DesignStats::Live(), nullptr);

    ScreenSize() = {1280, 1023};
    designer.Activate();
    EXPECT_EQ(GUI_DesignStats::Live(), nullptr);
    ASSERT_NE(designer.Blueprint()->StatsButton(), nullptr);
    EXPECT_TRUE(designer.Blueprint()->StatsButton()->visible);
    designer.Blueprint()->StatsButton()->Activate();
    ASSERT_NE(GUI_DesignStats::Live(), nullptr);
    EXPECT_TRUE(GUI_DesignStats::Live()->IsDialog());
    EXPECT_TRUE(GUI_DesignStats::Live()->Floating());
    // The same button that opened the window closes it again.
    designer.Blueprint()->StatsButton()->Activate();
    EXPECT_EQ(GUI_DesignStats::Live(), nullptr);
}

TEST_F(DesignerWindowsTest, StatisticsShowTheDesignsTotalsAndScrollLongBonusLists)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    designer.Activate();
    // Created directly, so the test does not depend on whether the screen is tall enough to dock
    // the statistics.
    GUI_DesignStats* stats = GUI_DesignStats::Create(true);
    ASSERT_NE(stats, nullptr);
    const SIM_ShipDesign& design = *designer.CurrentDesign();
    EXPECT_EQ(stats->RowStrip(GUI_DesignStats::Armour).value,
              FormatText("%.2f", design.GetAverageArmour()));
    EXPECT_EQ(stats->RowStrip(GUI_DesignStats::Hitpoints).value,
              FormatText("%.2f", design.GetTotalHitpoints()));

    // A new hull without modules has no shields.
    SIM_ShipHull* hull = design.hull;
    ASSERT_NE(hull, nullptr);
    // Even a change to the hull already in use starts a design without modules, and the open
    // window has to follow without a call to Refresh.
    designer.ChangeHull(hull);
    EXPECT_EQ(stats->RowStrip(GUI_DesignStats::Shield).value, "0.00");
    EXPECT_EQ(stats->RowStrip(GUI_DesignStats::Resistance).value, "0.00");

    // The hull belongs to the loaded game data and is edited in place, so its bonuses are kept and
    // put back at the end.
    const std::vector<SIM_HullBonus> kept = hull->bonuses;
    hull->bonuses.assign(5, SIM_HullBonus{SIM_HullBonusKind::ARMOURBOOST, 0.1f});
    // The bonuses were changed without the designer taking part, so the window must be told to
    // read them again.
    GUI_DesignStats::Refresh();
    EXPECT_EQ(stats->BonusLines().size(), 5u);
    EXPECT_TRUE(stats->ScrollBar().visible);
    // Three lines fit at once, so five can scroll by 5 - 3 = 2. Exactly three need no scroll bar,
    // as the next step checks.
    EXPECT_EQ(stats->ScrollBar().maxFirstLine, 2);
    hull->bonuses.assign(3, SIM_HullBonus{SIM_HullBonusKind::SPEEDBOOST, 0.1f});
    GUI_DesignStats::Refresh();
    EXPECT_EQ(stats->BonusLines().size(), 3u);
    EXPECT_FALSE(stats->ScrollBar().visible);
    hull->bonuses = kept;
}

TEST_F(DesignerWindowsTest, DataRowsHighlightAndOnlyModuleRowsOpenAComparison)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    designer.Activate();
    GUI_ModuleDetails* details = GUI_ModuleDetails::Live();
    ASSERT_NE(details, nullptr);
    ASSERT_FALSE(details->Rows().empty());

    // A plain row: highlighted under the mouse with its tooltip, but no hand and no click.
    GUI_DataItem* plain = static_cast<GUI_DataItem*>(
        details->AddChildWindow(AddTextDataItem("Length", "120 m", "How long the hull is")));
    // Placed by hand so that the mouse point (50, 705) falls inside the row.
    plain->SetRect(10, 700, 210, 718);
    MoveMouse(50, 705);
    // Starts from the arrow, so that a hand left by an earlier element cannot be mistaken for this
    // row's doing.
    GetCursors().cursorIndex = GUI_CursorSet::kArrow;
    GetInput().mouseTaken = false;
    plain->Update();
    EXPECT_TRUE(plain->Hovered());
    EXPECT_EQ(GetCursors().cursorIndex, GUI_CursorSet::kArrow);
    ASSERT_NE(plain->Tooltip(), nullptr);
    EXPECT_FALSE(plain->OnClick(50, 705));
    EXPECT_EQ(GUI_ModuleStatComparison::Live(), nullptr);

    // A module's row: the hand, and a click compares its figure.
    GUI_DataItem* row = details->Rows().front();
    const int x = row->rect.left + 20;
    const int y = row->rect.top + 5;
    MoveMouse(x, y);
    // Cleared again because Update is run by hand here, and a claim on the mouse left from before
    // could keep the row from reacting.
    GetInput().mouseTaken = false;
    row->Update();
    EXPECT_TRUE(row->Hovered());
    EXPECT_EQ(GetCursors().cursorIndex, GUI_CursorSet::kHand);
    EXPECT_TRUE(Click(x, y));
    GUI_ModuleStatComparison* comparison = GUI_ModuleStatComparison::Live();
    ASSERT_NE(comparison, nullptr);
    EXPECT_EQ(comparison->Key(), row->dataKey);
    EXPECT_EQ(comparison->ComparedModule(), details->Module());
    // The index is checked against the number of rows before it is used as a subscript below.
    ASSERT_LT(static_cast<std::size_t>(comparison->ComparedIndex()), comparison->Rows().size());
    EXPECT_EQ(comparison->Rows()[static_cast<std::size_t>(comparison->ComparedIndex())].moduleType,
              details->Module());
    // At least one strip on display has to be highlighted, which shows that the list opened where
    // the compared module can be seen.
    bool sawRed = false;
    for (const GUI_ModuleStatStrip* strip : comparison->Strips())
        sawRed = sawRed || strip->highlight;
    EXPECT_TRUE(sawRed) << "the compared module is in view";

    // A second comparison opens where the first one was moved to.
    comparison->MoveTo(40, 50);
    // Called directly with another key, so the new window can be told apart from the first. It is
    // fetched through Live afterwards because the earlier pointer belongs to the first comparison.
    OpenModuleComparison(*details->Module(), "weight", SIM_ModuleDataType::DECIMAL, 0.0f);
    ASSERT_NE(GUI_ModuleStatComparison::Live(), nullptr);
    EXPECT_EQ(GUI_ModuleStatComparison::Live()->Key(), "weight");
    EXPECT_EQ(GUI_ModuleStatComparison::Live()->rect.left, 40);
    EXPECT_EQ(GUI_ModuleStatComparison::Live()->rect.top, 50);

    // Keeps the mouse off the comparison, whose corner is now at (40, 50), so no row in it is
    // hovered in the picture.
    MoveMouse(10, 10);
    DesignerFrame();
    KeepShot("comparison.bmp", "VELTRANE_KEEP_COMPARISON_SHOT");
}

TEST_F(DesignerWindowsTest, DetailsRowsFillTheLeftColumnThenTheRight)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    designer.Activate();
    GUI_ModuleDetails* details = GUI_ModuleDetails::Live();
    ASSERT_NE(details, nullptr);
    // Fourteen figures in a window whose client area fits eight rows per column.
    std::string text = "[config]\nname = many\nguiname = Many Figures\ndescription = Lots.\n"
                       "size = CRUISER\nslot_type = STANDARD\n[dataitems]\n";
    for (int i = 0; i < 14; ++i)
        text += FormatText("%d = stat%d,INTEGER\n", i, i);
    const std::string path = home_ / "many.txt";
    testsupport::WriteFile(path, text);
    // This type is built from a file just for the test and dies when the test ends; it is not
    // among the picker's modules.
    SIM_ShipModuleType many(path);
    ASSERT_EQ(many.GetDataItems().size(), 14u);
    details->SetRect(100, 100, 540, 409);
    // SetModule places the rows by the client area, so that area has to match the new size first.
    details->UpdateClientRect();
    details->SetModule(many);
    ASSERT_EQ(details->Rows().size(), 14u);
    // With edges at 100 and 540 this is 320: left rows end at 318 and right rows begin at 322,
    // which leaves a gap of 4 pixels.
    const int mid = (details->rect.left + details->rect.right) / 2;
    const int first = details->clientRect.top + 70 + 14;
    for (std::size_t i = 0; i < 14; ++i)
    {
        const GUI_DataItem& row = *details->Rows()[i];
        const bool left = i < 8;
        // The row's place within its column. Figure 9 is in the right column with k = 1, so its
        // top is 20 pixels below that of figure 8. Rows are 18 high on a step of 20.
        const int k = static_cast<int>(left ? i : i - 8);
        EXPECT_EQ(row.rect.top, first + 20 * k) << i;
        EXPECT_EQ(row.rect.bottom - row.rect.top, 18);
        EXPECT_EQ(row.rect.left, left ? details->clientRect.left + 2 : mid + 2) << i;
        EXPECT_EQ(row.rect.right, left ? mid - 2 : details->clientRect.right - 2) << i;
    }
    // The caption comes from the string table under a key made of MODULE_DATA_ and the figure's
    // name in upper case.
    EXPECT_EQ(details->Rows()[0]->caption, GetString("MODULE_DATA_STAT0"));
    // The window must not keep rows of a module type that is about to go.
    details->SetModule(*designer.Picker()->Modules().front());
}

TEST_F(DesignerWindowsTest, PickerTabsFilterByCategoryAndResetTheScroll)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    designer.Activate();
    GUI_ModulePicker* picker = designer.Picker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->CurrentTab(), ModulePickerTab::Weapons);
    EXPECT_TRUE(picker->TabButton(ModulePickerTab::Weapons).selected);
    const SIM_ShipDesign& design = *designer.CurrentDesign();

    std::size_t inTabs = 0;
    for (ModulePickerTab tab : {ModulePickerTab::Weapons, ModulePickerTab::Defenses,
                                ModulePickerTab::Engines, ModulePickerTab::Other})
    {
        picker->TabButton(tab).Activate();
        EXPECT_EQ(picker->CurrentTab(), tab);
        // The comparison through int relies on the tabs and the module categories being numbered
        // alike, so reordering either one breaks it.
        for (const SIM_ShipModuleType* type : picker->Modules())
            EXPECT_EQ(static_cast<int>(type->category), static_cast<int>(tab)) << type->name;
        inTabs += picker->Modules().size();
    }
    picker->TabButton(ModulePickerTab::All).Activate();
    // The sizes add up only if every offered module is in exactly one of the four tabs, so none is
    // lost or listed twice.
    EXPECT_EQ(picker->Modules().size(), inTabs);
    EXPECT_EQ(picker->Modules(), GUI_ModulePicker::OfferedModules(design, ModulePickerTab::All));
    // Unlocked by uisortpos, then the locked ones.
    bool lockedSeen = false;
    int lastSort = -1;
    for (SIM_ShipModuleType* type : picker->Modules())
    {
        // Locked types are left out of the order check; they only set the flag that makes any
        // later unlocked type a failure.
        if (type->GetUnlockable().IsLocked())
        {
            lockedSeen = true;
            continue;
        }
        EXPECT_FALSE(lockedSeen) << type->name;
        EXPECT_GE(type->uisortpos, lastSort);
        lastSort = type->uisortpos;
    }
    EXPECT_EQ(GUI_BaseElement::FindByName("SHIPDESIGN_MODULEPICKER"), picker);

    // Scrolled down, a tab goes back to the top; at the end the wheel does nothing.
    const int last = picker->ScrollBar().maxFirstLine;
    // Makes last + 2 steps, two more than the list can scroll, so the row has to stop at last.
    for (int i = 0; i <= last + 1; ++i)
        picker->OnWheelDown();
    EXPECT_EQ(picker->FirstRow(), last);
    // This tab is already selected, so choosing it again must reset the scroll too.
    picker->TabButton(ModulePickerTab::All).Activate();
    EXPECT_EQ(picker->FirstRow(), 0);
    picker->OnWheelUp();
    EXPECT_EQ(picker->FirstRow(), 0);
}

TEST_F(DesignerWindowsTest, LockedIconIsDimmedAndCannotBePicked)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    designer.Activate();
    GUI_ModulePicker* picker = designer.Picker();
    ASSERT_NE(picker, nullptr);
    ASSERT_FALSE(picker->Modules().empty());
    SIM_ShipModuleType* lockedType = picker->Modules().front();
    lockedType->GetUnlockable().SetLocked(true);
    // Selecting the current tab again rebuilds the icons, which now have to show the lock set
    // above.
    picker->SelectTab(picker->CurrentTab());
    ASSERT_FALSE(picker->Icons().empty());
    GUI_ModulePickerIcon* locked = nullptr;
    // Searched by module and not by position, because locked types are sorted behind the unlocked
    // ones and this one was first before.
    for (GUI_ModulePickerIcon* icon : picker->Icons())
        if (icon->Module() == lockedType)
            locked = icon;
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(locked->Locked());
    EXPECT_EQ(locked->FrameColour(), GUI_ModulePickerIcon::kLockedColour);
    ASSERT_NE(locked->Tooltip(), nullptr);
    ASSERT_FALSE(locked->Tooltip()->lines.empty());
    EXPECT_EQ(locked->Tooltip()->lines.front(), GetString("LOCKED_MODULE_TOOLTIP"));
    EXPECT_FALSE(locked->OnClick(static_cast<float>(locked->rect.left + 20),
                                 static_cast<float>(locked->rect.top + 20)));
    // The refused click must not have started a drag either.
    EXPECT_EQ(designer.DraggedPickerModule(), nullptr);

    // An unlocked icon shows its module in the details window and starts a drag.
    GUI_ModulePickerIcon* open = nullptr;
    // Ends with the last unlocked icon; which one it is does not matter.
    for (GUI_ModulePickerIcon* icon : picker->Icons())
        if (!icon->Locked())
            open = icon;
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->Tooltip()->lines.front(), open->Module()->guiname);
    EXPECT_TRUE(open->OnClick(static_cast<float>(open->rect.left + 20),
                              static_cast<float>(open->rect.top + 20)));
    EXPECT_EQ(designer.DraggedPickerModule(), open->Module());
    ASSERT_NE(GUI_ModuleDetails::Live(), nullptr);
    EXPECT_EQ(GUI_ModuleDetails::Live()->Module(), open->Module());
    EXPECT_EQ(open->FrameColour(), GUI_ModulePickerIcon::kShownColour);
    // The lock sits on the shared module type, so it is taken off again.
    lockedType->GetUnlockable().SetLocked(false);
}
} // namespace

namespace
{
TEST_F(DesignerWindowsTest, PressingAFilledSlotShowsItsModuleInTheDetails)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    designer.Activate();
    ASSERT_NE(designer.Blueprint(), nullptr);
    ASSERT_NE(GUI_ModuleDetails::Live(), nullptr);
    const DesignBlueprintSlots& slots = designer.Blueprint()->Slots();
    const DesignBlueprintSlots::Slot* filled = nullptr;
    // Skips modules of the type already shown in the details, since a click on one of those would
    // change nothing that could be checked.
    for (const DesignBlueprintSlots::Slot& slot : slots.Slots())
        if (slot.module != nullptr && slot.module != GUI_ModuleDetails::Live()->Module())
            filled = &slot;
    ASSERT_NE(filled, nullptr) << "a design of more than one module type";
    // Copied before the click, because the slot is empty while its module is being dragged.
    const SIM_ShipModuleType* module = filled->module;
    const int x = static_cast<int>(filled->centreX);
    const int y = static_cast<int>(filled->centreY);
    EXPECT_TRUE(Click(x, y));
    EXPECT_EQ(GUI_ModuleDetails::Live()->Module(), module);
    // Released where it was picked up, the module goes back to its slot.
    ReleaseLeft();
    // A frame runs after the release so that the designer can deal with the drop before the slot
    // is checked.
    DesignerFrame();
    EXPECT_EQ(filled->module, module);
}
} // namespace
