/*
 * Turns the campaign's difficulty level into a localized word at construction and at each refresh;
 * drawing only shows the stored text.
 */
#include "campaignui/GUI_DifficultyCounter.h"

#include "campaign/SIM_CampaignState.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_Tooltip.h"

GUI_DifficultyCounter::GUI_DifficultyCounter(const SIM_CampaignState& campaign)
    : GUI_CampaignCounter("CAMPAIGN_COUNTER_DIFFICULTY", "CAMPAIGN_COUNTER_DIFFICULTY_TOOLTIP"),
      campaign_(campaign)
{
    RefreshValue();
}

void GUI_DifficultyCounter::RefreshValue()
{
    static constexpr const char* kWords[] = {
        "CAMPAIGN_COUNTER_DIFF_EASY", "CAMPAIGN_COUNTER_DIFF_MEDIUM", "CAMPAIGN_COUNTER_DIFF_HARD"};
    const int level = campaign_.difficulty.level;
    // The check keeps the index inside the three-word table: level 1 picks the medium word, while
    // 3 or -1 leaves valueText as it was.
    if (level >= 0 && level <= 2)
        valueText = GetString(kWords[level]);
}

void GUI_DifficultyCounter::Draw()
{
    DrawBoxTextured("counter2.dds", 16, 1.0f, rect.left, rect.top, rect.right, rect.bottom);
    DrawTexts(0xA0FFFFFFu);
    tooltip->Draw();
}
