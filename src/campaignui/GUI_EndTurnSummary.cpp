/*
 * Shows the player's economy for the finished turn as rows of label and value. The constructor
 * reads the figures once and turns them into text through the static helpers, so Draw only places
 * finished strings. Labels and values share the Row index, and RowTop turns that index into a
 * height on screen.
 */
#include "campaignui/GUI_EndTurnSummary.h"

#include "campaign/SIM_CampaignFigures.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/BoxDrawing.h"

std::string GUI_EndTurnSummary::IncomeText(float income)
{
    // The cast drops any fraction, so an income of 950.9 shows as "+950 CR".
    return "+" + FormatThousands(static_cast<int>(income)) + " CR";
}

std::string GUI_EndTurnSummary::CashText(int cash)
{
    return FormatThousands(cash) + " CR";
}

std::string GUI_EndTurnSummary::MaintenanceText(int maintenance)
{
    // Nothing paid is no loss: "0 CR", never "-0 CR".
    return (maintenance != 0 ? "-" : "") + FormatThousands(maintenance) + " CR";
}

std::string GUI_EndTurnSummary::TerritoryText(float share)
{
    // The share is a fraction of one: 0.25 gives "25%" followed by the translated word.
    return FormatText("%.0f%% %s", static_cast<double>(share * 100.0f),
                      GetString("CAMPAIGN_ENDTURN_CONTROLLED").c_str());
}

GUI_EndTurnSummary::GUI_EndTurnSummary(const SIM_CampaignState& campaign)
{
    // The turn as it happened: what its update banked, what its upkeep took, and what is left.
    const SIM_CampaignFigures::EndOfTurn figures = SIM_CampaignFigures::ReadEndOfTurn(campaign);
    labels[INCOME] = GetString("CAMPAIGN_ENDTURN_INCOME");
    values[INCOME] = IncomeText(static_cast<float>(figures.income));
    labels[CASH] = GetString("CAMPAIGN_ENDTURN_CASH");
    values[CASH] = CashText(figures.treasury);
    labels[MAINTENANCE] = GetString("CAMPAIGN_ENDTRUN_MAINTENANCE");
    values[MAINTENANCE] = MaintenanceText(figures.upkeep);
    // If 300 was paid of 500 due, the row reads "-300 CR" followed by the due text with 500 in
    // place of its token.
    if (figures.upkeep != figures.upkeepDue)
    {
        // The treasury ran dry: the rest of the bill was taken from the ships.
        std::string due = GetString("CAMPAIGN_ENDTURN_UPKEEP_DUE");
        ReplaceTextToken("<AMOUNT>", FormatThousands(figures.upkeepDue), due);
        values[MAINTENANCE] += " " + due;
    }
    labels[CREW] = GetString("CAMPAIGN_ENDTURN_CREW");
    values[CREW] = FormatThousands(figures.crew) + " " + GetString("CAMPAIGN_ENDTURN_CREW");
    labels[RECRUITS] = GetString("CAMPAIGN_ENDTURN_RECRUIT");
    values[RECRUITS] =
        "+" + FormatThousands(figures.recruits) + " " + GetString("CAMPAIGN_ENDTURN_RECRUITS");
    labels[PILOTS] = GetString("CAMPAIGN_ENDTURN_PILOTS");
    values[PILOTS] = FormatThousands(figures.pilots) + " " + GetString("CAMPAIGN_ENDTURN_PILOTS");
    labels[ROOKIES] = GetString("CAMPAIGN_ENDTURN_ROOKIES");
    values[ROOKIES] =
        "+" + FormatThousands(figures.rookies) + " " + GetString("CAMPAIGN_ENDTURN_ROOKIES2");
    labels[TERRITORY] = GetString("CAMPAIGN_ENDTURN_TERRITORY");
    values[TERRITORY] = TerritoryText(figures.territory);
}

void GUI_EndTurnSummary::Draw()
{
    DrawClientPanel(rect, interlace);
    LibTextRenderer& text = GetTextRenderer();
    // Without a working renderer the panel is still drawn, but empty.
    if (!text.IsInitialised())
        return;
    // What others queued goes first, so the batch's typing counts only its own glyphs.
    text.Flush();
    text.SetFont("zekton16.dds", 16.0f);
    // The rows start at 10, 28, 46 and so on down to 136 px, which fits the 166 px the end-of-turn
    // dialog gives this panel. A ninth row would start at 154 and run past the bottom at this
    // spacing. Any row added to the enum also needs its label and value set in the constructor, or
    // it stays blank.
    for (int row = 0; row < ROW_COUNT; ++row)
    {
        const float y = static_cast<float>(RowTop(row));
        textBatch.AddText(labels[static_cast<std::size_t>(row)], static_cast<float>(rect.left + 10),
                          y, 0, 0.0f, false);
        textBatch.AddText(values[static_cast<std::size_t>(row)],
                          static_cast<float>(rect.left + 220), y, 0, 0.0f, false);
    }
    // AddText only collects the strings; this call puts them on screen.
    textBatch.Draw();
}
