#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"

class GUI_ButtonTab;
class GUI_ButtonText;
class GUI_HullData;
class GUI_ScrollingWindow;
class GUI_UnlockDataRow;
class GUI_UnlockIcon;

// The unlock shop's dialog: tabs for modules, hulls and races, a grid of the lockable items
// (those for sale first, cheapest first), the honour points left, and the selected item's
// details with its price and a buy button.
class GUI_UnlockWindow : public GUI_Dialog, public GUI_OneOpen<GUI_UnlockWindow>
{
public:
    enum Tab
    {
        ModulesTab = 0,
        HullsTab = 1,
        RacesTab = 2
    };
    static constexpr int kWidth = 900;
    static constexpr int kHeight = 490;
    static constexpr int kIconsPerRow = 6;
    static constexpr int kMaxLines = 10;

    GUI_UnlockWindow();

    void Draw() override;

    void RefreshPoints();
    void SelectTab(int tab);
    void BuildIcons();
    void LayoutIcons();
    void SelectIcon(GUI_UnlockIcon* icon);
    // Spends the points on the selected item when there are enough.
    void Buy();

    std::vector<GUI_UnlockIcon*> allIcons;
    std::vector<GUI_UnlockIcon*> shownIcons;
    GUIRect grid;
    GUIRect details;
    GUIRect pointsRect;
    GUIRect header;
    GUI_UnlockIcon* selected = nullptr;
    GUI_ButtonText* buyButton = nullptr;
    CTexturedSprite picture;
    std::vector<GUI_UnlockDataRow*> dataRows;
    // A selected hull's figures and bonuses, over the ten lines.
    GUI_HullData* hullData = nullptr;
    std::array<GUIRect, kMaxLines> lines{};
    int lineCount = 0;
    std::string typeText;
    std::string descriptionText;
    std::string titleText;
    std::string pointsLabel;
    std::string pointsNumber;
    std::string costNumber;
    std::string alreadyUnlocked;
    // Says what the last purchase bought while that item stays selected; empty otherwise.
    std::string boughtNote;
    GUI_ScrollingWindow* scroller = nullptr;
    CTexturedSprite lock;
    int currentTab = ModulesTab;
    std::array<GUI_ButtonTab*, 3> tabs{};

private:
    void ClearSelection();
    void ShowDetails(GUI_UnlockIcon& icon);
    void AddDataRow(const std::string& caption, const std::string& value);
};

// Replaces the open unlock window with a new one.
GUI_UnlockWindow* OpenUnlockWindow();
