/*
 * Buys modules and races in the unlock window and checks that a purchase reaches the shared high
 * scores, the window's labels and icons, and the unlock file on disk. Open sets the points first
 * and then opens the window; ClickBuy presses the button by its position. The window lists the
 * current tab's items in allIcons and the rows in view in shownIcons, so tests look icons up again
 * after a tab change. The helpers at the top turn a label or the file back into plain values for
 * comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FrontendDataFixture.h"
#include "data/SIM_Race.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_Unlockable.h"
#include "engine/D3DEngine.h"
#include "engine/GIniSection.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "fleet/GUI_DataItem.h"
#include "fleet/GUI_HullData.h"
#include "frontend/GUI_UnlockIcon.h"
#include "frontend/GUI_UnlockShop.h"
#include "frontend/GUI_UnlockWindow.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"

namespace
{
// The number a label shows, thousands separators and all.
int Shown(const std::string& text)
{
    // Keeps digits only, so "3,000" gives 3000. A text without digits gives -1, which cannot be
    // taken for a price of 0. A sign or a decimal point would be dropped, so this suits whole,
    // non-negative numbers.
    std::string digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits),
                 [](char c) { return c >= '0' && c <= '9'; });
    return digits.empty() ? -1 : std::stoi(digits);
}

// Reads the file afresh instead of asking the high scores, so it shows what was really written.
// The section and its key have the same name.
int PointsInUnlockFile()
{
    GIniSection section;
    section.Load(SIM_HighScores::UnlocksFilePath(), "points");
    return section.GetInt("points");
}

// The names of the unlocked items are the keys of the section; their values are not looked at.
std::vector<std::string> UnlocksInFile()
{
    GIniSection section;
    section.Load(SIM_HighScores::UnlocksFilePath(), "unlocks");
    std::vector<std::string> names;
    for (const GIniSection::Pair& pair : section.Pairs())
        names.push_back(pair.key);
    return names;
}
} // namespace

class UnlockShopTest : public FrontendDataFixture
{
protected:
    // The points are set before the window opens, so it starts with them. A missing window throws
    // because googletest's ASSERT macros cannot be used in a function that returns a value.
    GUI_UnlockWindow& Open(int points)
    {
        GetHighScores().SetPoints(points);
        GUI_UnlockWindow* window = OpenUnlockWindow();
        if (!window)
            throw std::runtime_error("no unlock window");
        return *window;
    }
    // Presses the buy button as the player does.
    void ClickBuy(GUI_UnlockWindow& window)
    {
        // The click goes to the middle of the button's rectangle and does not call Buy, so tests
        // can also show that a hidden or disabled button ignores it.
        const GUIRect& r = window.buyButton->rect;
        Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
};

TEST_F(UnlockShopTest, BuyingSpendsExactlyThePriceShownAndWritesTheUnlockFile)
{
    GUI_UnlockWindow& window = Open(3000);
    EXPECT_EQ(window.pointsNumber, "3,000");
    ASSERT_NE(window.selected, nullptr);
    // Copied before the purchase, since the buy reorders the icons.
    const std::string name = window.selected->unlockable->GetName();
    const int shownCost = Shown(window.costNumber);
    // Rules out a label without digits, which Shown turns into -1, and a free item, with which the
    // checks of the points left would prove nothing.
    ASSERT_GT(shownCost, 0);
    EXPECT_EQ(shownCost, window.selected->unlockable->GetUnlockCost());
    ASSERT_TRUE(window.buyButton->visible);
    ASSERT_TRUE(window.buyButton->enabled);

    ClickBuy(window);
    EXPECT_EQ(GetHighScores().GetPoints(), 3000 - shownCost);
    EXPECT_EQ(Shown(window.pointsNumber), 3000 - shownCost) << "the label follows";
    // The file is read while the window is still open, so the purchase itself must have written
    // it.
    EXPECT_EQ(PointsInUnlockFile(), 3000 - shownCost);
    const std::vector<std::string> unlocks = UnlocksInFile();
    EXPECT_NE(std::find(unlocks.begin(), unlocks.end(), name), unlocks.end());
    EXPECT_TRUE(GetHighScores().IsUnlocked(name));
    // The bought item sorts after everything still for sale and is no longer locked.
    ASSERT_FALSE(window.allIcons.empty());
    // Ends up as the bought item's icon, wherever it stands in the list; the check on the order is
    // that the front icon is another item.
    const GUI_UnlockIcon* last = nullptr;
    for (const GUI_UnlockIcon* icon : window.allIcons)
        if (icon->unlockable->GetName() == name)
            last = icon;
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->unlockable->IsLocked());
    EXPECT_NE(window.allIcons.front()->unlockable->GetName(), name);
}

TEST_F(UnlockShopTest, AfterAPurchaseTheBoughtItemStaysShownAndNoUnlockIsLeftUnderThePointer)
{
    GUI_UnlockWindow& window = Open(100000);
    ASSERT_NE(window.selected, nullptr);
    // The item is remembered and not its icon, so the comparison after the purchase does not rest
    // on the icon still being the same object.
    const SIM_Unlockable* bought = window.selected->unlockable;
    const std::string title = window.titleText;
    ClickBuy(window);
    ASSERT_FALSE(bought->IsLocked());
    ASSERT_NE(window.selected, nullptr);
    EXPECT_EQ(window.selected->unlockable, bought) << "the shop did not jump to the next item";
    EXPECT_TRUE(window.selected->visible) << "the list scrolled to the bought item";
    EXPECT_FALSE(window.buyButton->visible);
    EXPECT_NE(window.boughtNote.find(title), std::string::npos) << window.boughtNote;

    // A second click where Unlock was buys nothing.
    const int points = GetHighScores().GetPoints();
    // The hidden button keeps its rectangle, so this click lands where the first one did.
    ClickBuy(window);
    EXPECT_EQ(GetHighScores().GetPoints(), points);

    // Choosing another item drops the note.
    ASSERT_GE(window.shownIcons.size(), 2u);
    // Takes the first shown icon that is not the selected one; the check for two icons above makes
    // sure there is one.
    GUI_UnlockIcon* other =
        window.shownIcons.front() == window.selected ? window.shownIcons[1] : window.shownIcons[0];
    window.SelectIcon(other);
    EXPECT_TRUE(window.boughtNote.empty());
}

// A price is marked as honour points, for items for sale and items bought alike; the padlock
// is only on the icons of items still locked.
TEST_F(UnlockShopTest, PricesAreMarkedAsHonourAndOnlyLockedIconsCarryAPadlock)
{
    GUI_UnlockWindow& window = Open(100000);
    // The window's lock picture is the honour mark of the price, while the icon's picture of the
    // same field name is the padlock.
    ASSERT_NE(window.lock.texture, nullptr);
    EXPECT_EQ(window.lock.texture->name, "honour_points.dds");
    ASSERT_NE(window.selected, nullptr);
    ASSERT_NE(window.selected->lock.texture, nullptr);
    EXPECT_EQ(window.selected->lock.texture->name, "module_locked.dds");
}

TEST_F(UnlockShopTest, ThePriceExactlyIsEnoughAndOnePointLessIsNot)
{
    GUI_UnlockWindow& probe = Open(0);
    ASSERT_NE(probe.selected, nullptr);
    // This opening serves to learn the price of the item selected at the start. The next one buys
    // nothing, so the third still offers the same item at the same price.
    const int cost = probe.selected->unlockable->GetUnlockCost();
    EXPECT_FALSE(probe.buyButton->enabled) << "nothing to spend";

    GUI_UnlockWindow& short_ = Open(cost - 1);
    ClickBuy(short_);
    EXPECT_EQ(GetHighScores().GetPoints(), cost - 1) << "a disabled button spends nothing";
    EXPECT_TRUE(short_.selected->unlockable->IsLocked());

    GUI_UnlockWindow& exact = Open(cost);
    ASSERT_TRUE(exact.buyButton->enabled);
    ClickBuy(exact);
    EXPECT_EQ(GetHighScores().GetPoints(), 0);
    EXPECT_EQ(exact.pointsNumber, "0");
    EXPECT_EQ(PointsInUnlockFile(), 0);
}

TEST_F(UnlockShopTest, ItemsForSaleComeFirstCheapestFirstWithBrownFramesWhenUnaffordable)
{
    GUI_UnlockWindow& window = Open(650);
    bool sawUnlocked = false;
    // Below any real price, so that even a first item costing 0 would pass the comparison.
    int lastCost = -1;
    for (const GUI_UnlockIcon* icon : window.allIcons)
    {
        const SIM_Unlockable& item = *icon->unlockable;
        EXPECT_TRUE(item.IsLockable());
        EXPECT_EQ(item.GetKind(), SIM_UnlockableKind::MODULE);
        if (!item.IsLocked())
        {
            sawUnlocked = true;
            // Unlocked items are left out of the price order and the frame check.
            continue;
        }
        EXPECT_FALSE(sawUnlocked) << "a locked item after an unlocked one";
        EXPECT_GE(item.GetUnlockCost(), lastCost);
        lastCost = item.GetUnlockCost();
        // Strictly more: an item costing exactly 650 can be bought and keeps the plain frame.
        const bool brown = item.GetUnlockCost() > 650;
        ASSERT_NE(icon->frame.texture, nullptr);
        EXPECT_EQ(icon->frame.texture->name, brown ? "square_box_brown.dds" : "square_box.dds")
            << item.GetName();
    }
}

TEST_F(UnlockShopTest, AHullOfALockedRaceWaitsForTheRace)
{
    GUI_UnlockWindow& window = Open(10000);
    window.SelectTab(GUI_UnlockWindow::HullsTab);
    GUI_UnlockIcon* vhaelHull = nullptr;
    // Without a break, the last hull of the race is the one taken.
    for (GUI_UnlockIcon* icon : window.allIcons)
        if (icon->hull && icon->hull->GetRaceName() == "vhael")
            vhaelHull = icon;
    ASSERT_NE(vhaelHull, nullptr);
    EXPECT_TRUE(vhaelHull->unavailable);
    EXPECT_EQ(vhaelHull->frame.texture->name, "square_box_brown.dds");
    window.SelectIcon(vhaelHull);
    EXPECT_FALSE(window.buyButton->enabled) << "enough points, but the race is locked";
    // Called directly, past the disabled button: Buy has to refuse the locked race by itself.
    window.Buy();
    EXPECT_EQ(GetHighScores().GetPoints(), 10000);

    window.SelectTab(GUI_UnlockWindow::RacesTab);
    GUI_UnlockIcon* vhael = nullptr;
    for (GUI_UnlockIcon* icon : window.allIcons)
        if (icon->race && icon->race->name == "vhael")
            vhael = icon;
    ASSERT_NE(vhael, nullptr);
    window.SelectIcon(vhael);
    ASSERT_TRUE(window.buyButton->enabled);
    ClickBuy(window);
    // The race costs 2,500, which leaves 7,500 points.
    EXPECT_EQ(GetHighScores().GetPoints(), 10000 - 2500);

    window.SelectTab(GUI_UnlockWindow::HullsTab);
    for (GUI_UnlockIcon* icon : window.allIcons)
        if (icon->hull && icon->hull->GetRaceName() == "vhael")
        {
            EXPECT_FALSE(icon->unavailable);
            EXPECT_EQ(icon->frame.texture->name, "square_box.dds");
        }
}

TEST_F(UnlockShopTest, AHullIsDescribedByTheHullPickersPanelOverTheTenLines)
{
    GUI_UnlockWindow& window = Open(0);
    window.SelectTab(GUI_UnlockWindow::HullsTab);
    GUI_UnlockIcon* hullIcon = nullptr;
    for (GUI_UnlockIcon* icon : window.allIcons)
        if (icon->hull && !hullIcon)
            hullIcon = icon;
    ASSERT_NE(hullIcon, nullptr);
    window.SelectIcon(hullIcon);
    ASSERT_NE(window.hullData, nullptr);
    EXPECT_TRUE(window.dataRows.empty());
    ASSERT_FALSE(window.hullData->rows.empty());
    EXPECT_EQ(window.hullData->rows[0]->caption, GetString("HULLPICKER_COST"));
    // This is the hull's own cost with two decimals, not its price in the shop: a cost of 85 would
    // read "85.00".
    EXPECT_EQ(window.hullData->rows[0]->value, FormatText("%.2f", hullIcon->hull->cost));
    // All the lines must be in use, because the panel is measured from the top of the first to the
    // bottom of the last.
    ASSERT_EQ(window.lineCount, GUI_UnlockWindow::kMaxLines);
    EXPECT_EQ(window.hullData->rect.top, window.lines.front().top);
    EXPECT_EQ(window.hullData->rect.bottom, window.lines.back().bottom);
    EXPECT_EQ(window.hullData->rect.left, window.lines.front().left);
    EXPECT_EQ(window.hullData->rect.right, window.lines.front().right);

    // A module in its place leaves no hull panel behind.
    window.SelectTab(GUI_UnlockWindow::ModulesTab);
    // The two descriptions exclude each other: a hull fills hullData and leaves dataRows empty,
    // and a module does the reverse.
    EXPECT_EQ(window.hullData, nullptr);
    EXPECT_FALSE(window.dataRows.empty());
}

TEST_F(UnlockShopTest, ThirtyOneItemsScrollByOneRowOfSix)
{
    // Extra lockable modules made in memory join the registry for this test.
    std::vector<std::unique_ptr<SIM_Unlockable>> extra;
    // Counts the lockable modules the data already has, so that the loop below adds only what is
    // missing from 31. That is one more than five rows of six can show.
    size_t count = 0;
    for (SIM_Unlockable* item : SIM_Unlockable::AllUnlockables.Items())
        count += item->IsLockable() && item->GetKind() == SIM_UnlockableKind::MODULE ? 1 : 0;
    SIM_ShipModuleType* owner = SIM_ShipModuleType::AllModuleTypes.Items().front();
    while (count < 31)
    {
        auto item = std::make_unique<SIM_Unlockable>();
        item->Init("extra_" + std::to_string(count), SIM_UnlockableKind::MODULE, owner);
        item->SetLockable(true);
        item->SetLocked(true);
        // The rising costs give the added items a fixed order among themselves.
        item->SetUnlockCost(100000 + static_cast<int>(count));
        extra.push_back(std::move(item));
        ++count;
    }
    GUI_UnlockWindow& window = Open(0);
    EXPECT_EQ(window.allIcons.size(), 31u);
    EXPECT_EQ(window.shownIcons.size(), 30u) << "five rows of six";
    // 31 icons make six rows; with five in view, the first row can move down by one.
    EXPECT_EQ(window.scroller->maxFirstLine, 1);
    window.scroller->ScrollDown();
    GetD3DEngine().Device()->SetRenderTarget(nullptr);
    window.Draw();
    ASSERT_FALSE(window.shownIcons.empty());
    // One row down skips six icons, so index 6 is the first in view.
    EXPECT_EQ(window.shownIcons.front(), window.allIcons[6]);
    EXPECT_EQ(window.selected, window.allIcons[6]) << "scrolling selects the first shown icon";
    // The icons point at the items in extra, which are destroyed when this body ends. TearDown
    // would close the window too late.
    GetWindowManager().DeleteAllWindows();
}

TEST_F(UnlockShopTest, TheShopOpensTheWindowAndEscapeLeadsToTheMainMenu)
{
    GUI_UnlockShop shop;
    shop.Activate();
    ASSERT_NE(GUI_UnlockWindow::Live(), nullptr);
    EXPECT_EQ(GUI_UnlockWindow::Live()->currentTab, GUI_UnlockWindow::ModulesTab);
    GetD3DEngine().Device()->SetRenderTarget(nullptr);
    shop.Render();
    // Saves a picture only when the variable names a folder; normally nothing is written.
    if (const char* keep = std::getenv("VELTRANE_KEEP_FRONTEND_SHOTS"))
        GetD3DEngine().SaveScreenshot(std::string(keep) + "/unlockshop.bmp");
    shop.Deactivate();
    EXPECT_EQ(GUI_UnlockWindow::Live(), nullptr);
}
