#pragma once
#include <array>
#include <string>
#include <vector>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"

class GUI_ScrollingWindow;
class GUI_ShipDesignSummaryStrip;

// The design's combat totals (average armour, shield points, shield resistance, hit points)
// and its hull's bonuses. Docked under the module details on a screen at least 1024 pixels
// high, where it is not a dialog; elsewhere a floating dialog the blueprint opens and closes.
class GUI_DesignStats : public GUI_Dialog, public GUI_OneOpen<GUI_DesignStats>
{
public:
    enum Row
    {
        Armour,
        Shield,
        Resistance,
        Hitpoints,
        kRowCount
    };
    static constexpr int kVisibleBonusLines = 3;

    explicit GUI_DesignStats(bool floating);

    void Draw() override;
    bool IsDialog() override { return floating_; }

    // Replaces an open window with a new one.
    static GUI_DesignStats* Create(bool floating);
    // Rereads the designer's current design into the open window, if any.
    static void Refresh();

    GUI_ShipDesignSummaryStrip& RowStrip(Row row) { return *rows_[row]; }
    GUI_ScrollingWindow& ScrollBar() { return *scrollBar_; }
    const std::vector<std::string>& BonusLines() const { return bonusLines_; }
    bool Floating() const { return floating_; }

private:
    void RefreshValues();

    GUI_Interlace interlace_;
    std::array<GUI_ShipDesignSummaryStrip*, kRowCount> rows_{};
    std::vector<std::string> bonusLines_;
    GUIRect bonusRect_;
    GUIRect bonusOffset_;
    bool floating_ = false;
    GUI_ScrollingWindow* scrollBar_ = nullptr;
};
