/*
 * Turns the campaign's totals into twenty lines of text and draws them in two columns. The
 * constructor calls Fill, which walks kRowTable, fetches each row's statistic or the turn,
 * multiplies it by the row's factor and stores the text. Draw only places the stored strings, so
 * later changes in the campaign do not reach an open panel.
 */
#include "campaignui/GUI_CampaignStats.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignStats.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"

namespace
{
constexpr const char* kStatsSource = "GUI_CampaignStats";

// One line of the panel: the string table key of its caption, the source of its number and what
// that number is multiplied by.
struct Row
{
    const char* label;
    // A statistic's name, or null for the campaign turn.
    const char* statistic;
    int factor;
};

// The order sets the layout: even entries go left and odd ones right. The array has a fixed size,
// so an entry taken out without lowering kRows would compile as a null label with factor 0.
constexpr Row kRowTable[GUI_CampaignStats::kRows] = {
    {"CAMP_STAT_BATTLES_FOUGHT", "battles_fought", 1},
    {"CAMP_STAT_SHIPS_BUILT", "ships_built", 1},
    {"CAMP_STAT_SHIPS_SCRAPPED", "ships_scrapped", 1},
    {"CAMP_STAT_ENEMY_SHIPS_DESTROYED", "enemy_ships_destroyed", 1},
    {"CAMP_STAT_BATTLES_WON", "battles_won", 1},
    {"CAMP_STAT_BATTLES_LOST", "battles_lost", 1},
    {"CAMP_STAT_FLEETS_RETREATED", "fleets_retreated", 1},
    {"CAMP_STAT_SHIPS_CAPTURED", "ships_captured", 1},
    {"CAMP_STAT_SHIPS_DESTROYED", "ships_destroyed", 1},
    {"CAMP_STAT_TOTALTURNS", nullptr, 1},
    {"CAMP_STAT_SIL_ENEMYCITIESNUKED", "battles_won", 8},
    {"CAMP_STAT_SIL_ENEMYTENTACLESEATEN", "enemy_ships_destroyed", 32},
    {"CAMP_STAT_SIL_PRISONERSVAPORISED", "battles_won", 122},
    {"CAMP_STAT_SIL_ENEMIESENSLAVED", "battles_won", 2422},
    {"CAMP_STAT_SIL_PROPAGANDAMOVIESMADE", nullptr, 11},
    {"CAMP_STAT_SIL_ENEMYSPIESDISCOVERED", "battles_fought", 11},
    {"CAMP_STAT_SIL_MEDALSAWARDED", "battles_won", 18},
    {"CAMP_STAT_SIL_POSTHUMOUSMEDALSAWARDED", "battles_won", 228},
    {"CAMP_STAT_SIL_SOMBRELETTERS", "battles_fought", 7255},
    {"CAMP_STAT_SIL_DESERTERSCAUGHTANDSHOT", "battles_fought", 15},
};

// A long campaign's multiplied totals stay within what the text can show.
int Scaled(int value, int factor)
{
    // Multiplied in 64 bits so that the product cannot overflow before it is clamped: 300000
    // battles times 7255 is 2176500000, which is shown as 2147483647.
    const std::int64_t product = static_cast<std::int64_t>(value) * factor;
    return static_cast<int>(std::clamp<std::int64_t>(product, INT_MIN, INT_MAX));
}
} // namespace

GUI_CampaignStats::GUI_CampaignStats(const SIM_CampaignProgress& progress)
{
    takesMouse = false;
    swallowsClicks = false;
    Fill(progress);
}

void GUI_CampaignStats::Fill(const SIM_CampaignProgress& progress)
{
    const SIM_CampaignStats* stats = progress.stats.get();
    ReportAssertFailure(stats != nullptr, kStatsSource, 40);
    for (int i = 0; i < kRows; ++i)
    {
        const Row& row = kRowTable[i];
        labels[static_cast<std::size_t>(i)] = GetString(row.label);
        // Rows told from the turn need no statistics object, and their number is written without
        // thousands formatting.
        if (row.statistic == nullptr)
        {
            values[static_cast<std::size_t>(i)] =
                FormatText("%d", Scaled(progress.turn, row.factor));
            continue;
        }
        // Missing statistics are reported above but do not stop the filling; the rows that need
        // them count from 0.
        const int total = stats != nullptr ? stats->GetInt(row.statistic) : 0;
        values[static_cast<std::size_t>(i)] = FormatThousands(Scaled(total, row.factor));
    }
}

void GUI_CampaignStats::Draw()
{
    LibTextRenderer& text = GetTextRenderer();
    if (!text.IsInitialised())
        return;
    text.SetFont("zekton16.dds", 16.0f);
    const float centre = static_cast<float>(rect.left + rect.right) / 2.0f;
    for (int i = 0; i < kRows; ++i)
    {
        // Two entries share a line: entry 5 has i / 2 = 2, so it stands 40 pixels below the top,
        // in the right column.
        const float y = static_cast<float>(rect.top + (i / 2) * 20);
        const bool left = i % 2 == 0;
        const float labelX = left ? static_cast<float>(rect.left) + 10.0f : centre + 10.0f;
        const float valueEnd = left ? centre - 10.0f : static_cast<float>(rect.right) - 10.0f;
        text.DrawText(LibTextRenderer::AlignLeft, labels[static_cast<std::size_t>(i)], labelX, y,
                      0xFFFFFFFFu);
        // The text box is 290 wide and starts 290 before valueEnd, so the numbers of a column line
        // up at their right ends.
        text.DrawText(LibTextRenderer::AlignRight, values[static_cast<std::size_t>(i)],
                      valueEnd - 290.0f, y, 0xFFFFFFFFu, 290.0f);
    }
    text.Flush();
}
