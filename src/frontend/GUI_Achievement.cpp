/*
 * Picks a badge's picture, label and tooltip from the scenario's saved progress when it is
 * constructed; drawing then just places and paints them. A badge that exists before a victory
 * keeps its empty look until a new one is built.
 */
#include "frontend/GUI_Achievement.h"

#include "data/SIM_HighScores.h"
#include "data/SIM_Scenario.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/GUI_Tooltip.h"

namespace
{
struct Award
{
    const char* texture;
    const char* label;
    const char* tooltip;
    const char* notYet;
};
// Indexed by the number of the difficulty, so the rows must follow the enum's order and the
// difficulty must lie in 0 to 2.
constexpr Award kAwards[3] = {
    {"achieve_bronze.dds", "AWARD_EASY", "AWARD_TOOLTIP_EASY", "AWARD_TOOLTIP_EASY_NOTYET"},
    {"achieve_silver.dds", "AWARD_MEDIUM", "AWARD_TOOLTIP_MEDIUM", "AWARD_TOOLTIP_MEDIUM_NOTYET"},
    {"achieve_gold.dds", "AWARD_HARD", "AWARD_TOOLTIP_HARD", "AWARD_TOOLTIP_HARD_NOTYET"},
};
} // namespace

GUI_Achievement::GUI_Achievement(const SIM_Scenario& scenario, SIM_ScenarioDifficulty difficulty)
{
    takesMouse = false;
    const int d = static_cast<int>(difficulty);
    const Award& award = kAwards[d];
    std::string tip = GetString(award.notYet);
    SIM_ScenarioProgress* progress = GetHighScores().GetProgress(scenario.name);
    ReportAssertFailure(progress != nullptr, "GUI_ScenarioDetails", 181);
    // Without a progress record the badge stays empty and keeps the not-yet tooltip.
    if (progress && progress->Beaten(difficulty))
    {
        badgeTexture = award.texture;
        label = GetString(award.label);
        tip = GetString(award.tooltip) + " (" + GetString("AWARD_HONOR") + ": " +
              std::to_string(progress->HighestHonour(difficulty)) + ")";
    }
    badge.SetTexture(badgeTexture);
    badge.width = 110.0f;
    badge.height = 32.0f;
    // 0.859375 is 110 / 128, so a texture 128 texels wide would show one texel per pixel at the
    // width of 110.
    badge.SetTextureCoords(0.0f, 0.0f, 0.859375f, 1.0f);
    tooltip = std::make_unique<GUI_Tooltip>(tip, 0);
}

GUI_Achievement::~GUI_Achievement() = default;

void GUI_Achievement::Draw()
{
    const float centreX = GetCentreX();
    badge.SetPosition(centreX, static_cast<float>(rect.top + 16));
    // The label's box starts 55 to the left of the centre and is 110 wide, the same span as the
    // badge.
    if (!label.empty())
        GetTextRenderer().DrawText(LibTextRenderer::AlignCentre, label, centreX - 55.0f,
                                   static_cast<float>(rect.top + 4), 0xFFFFFFFF, 110.0f);
    badge.Draw();
    if (IsMouseOver(*this))
        tooltip->CheckDelay();
    tooltip->Draw();
}
