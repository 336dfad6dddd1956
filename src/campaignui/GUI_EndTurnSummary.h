#pragma once
#include <array>
#include <string>

#include "gui/GUI_Interlace.h"
#include "gui/GUI_TextBatch.h"
#include "gui/GUI_WindowBase.h"

class SIM_CampaignState;

// The top-left panel of the end-of-turn dialog: the player's economy after the turn's
// maintenance, fixed when the panel is built.
class GUI_EndTurnSummary : public GUI_WindowBase
{
public:
    // Rows in drawing order.
    enum Row
    {
        INCOME,
        CASH,
        MAINTENANCE,
        CREW,
        RECRUITS,
        PILOTS,
        ROOKIES,
        TERRITORY,
        ROW_COUNT
    };
    static constexpr int kFirstRow = 10;
    static constexpr int kRowSpacing = 18;

    // The figures of that campaign's turn.
    explicit GUI_EndTurnSummary(const SIM_CampaignState& campaign);

    // The value texts from their numbers, as the rows show them.
    static std::string IncomeText(float income);
    static std::string CashText(int cash);
    static std::string MaintenanceText(int maintenance);
    static std::string TerritoryText(float share);

    // Where a row's texts start: the rows stand 18 px apart from 10 px below the panel's top.
    int RowTop(int row) const { return rect.top + kFirstRow + row * kRowSpacing; }

    void Draw() override;

    std::array<std::string, ROW_COUNT> labels;
    std::array<std::string, ROW_COUNT> values;
    GUI_TextBatch textBatch;
    GUI_Interlace interlace;
};
