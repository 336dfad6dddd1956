#include "campaignui/GUI_CampaignStats.h"

#include <algorithm>

#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignStats.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"

namespace
{
// The totals shown, with their label keys.
constexpr std::pair<const char*, const char*> kShown[] = {
    {"turns", "CAMP_STAT_TURNS"},
    {"battles_fought", "CAMP_STAT_BATTLES_FOUGHT"},
    {"battles_won", "CAMP_STAT_BATTLES_WON"},
    {"battles_lost", "CAMP_STAT_BATTLES_LOST"},
    {"fleets_retreated", "CAMP_STAT_FLEETS_RETREATED"},
    {"ships_built", "CAMP_STAT_SHIPS_BUILT"},
    {"ships_scrapped", "CAMP_STAT_SHIPS_SCRAPPED"},
    {"ships_captured", "CAMP_STAT_SHIPS_CAPTURED"},
    {"ships_destroyed", "CAMP_STAT_SHIPS_DESTROYED"},
    {"enemy_ships_destroyed", "CAMP_STAT_ENEMY_SHIPS_DESTROYED"},
};
} // namespace

GUI_CampaignStats::GUI_CampaignStats() : rows(Rows()) {}

std::vector<std::pair<std::string, std::string>> GUI_CampaignStats::Rows()
{
    const SIM_CampaignProgress& progress = GetCampaignProgress();
    std::vector<std::pair<std::string, std::string>> result;
    for (const auto& [name, key] : kShown)
    {
        // The turn count is the progress's own; the others are named totals.
        const std::string stat = name;
        int value = 0;
        if (stat == "turns")
            value = progress.turn;
        else if (progress.stats)
            value = progress.stats->GetInt(stat);
        result.emplace_back(GetString(key), FormatThousands(value));
    }
    return result;
}

void GUI_CampaignStats::Draw()
{
    LibTextRenderer& text = GetTextRenderer();
    if (!text.IsInitialised())
        return;
    // What others queued goes first, so the batch's typing counts only its own glyphs.
    text.Flush();
    text.SetFont("zekton16.dds", 16.0f);
    // Two columns when the rows do not fit one under the other.
    const int perColumn = std::max(1, (rect.bottom - rect.top - 20) / kRowSpacing);
    const float columnWidth = static_cast<float>(rect.right - rect.left) * 0.5f;
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const int column = static_cast<int>(i) / perColumn;
        const int line = static_cast<int>(i) % perColumn;
        const float x =
            static_cast<float>(rect.left + 20) + columnWidth * static_cast<float>(column);
        const float y = static_cast<float>(rect.top + 10 + line * kRowSpacing);
        textBatch.AddText(rows[i].first, x, y, 0, 0.0f, false);
        textBatch.AddText(rows[i].second, x + columnWidth - 120.0f, y, 1, 80.0f, false);
    }
    textBatch.Draw();
}
